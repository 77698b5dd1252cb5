// SPDX-License-Identifier: Zlib
// What an Image handle holds: one texture with every frame, where each frame
// sits in it, and per-frame row bit masks for pixel-exact overlap tests. Only
// code inside src/platform/ includes this header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/load_limits.h"

namespace platform {

struct ImageFrame {
    int atlasX = 0, atlasY = 0;  // top-left texel of the frame in the texture
    // The frame's texels with any alpha, as a rectangle (right and bottom
    // exclusive); the whole frame when it has none.
    int shownLeft = 0, shownTop = 0, shownRight = 0, shownBottom = 0;
};

struct ImageData {
    int width = 0, height = 0;  // of one frame
    int flags = 0;
    double handleX = 0, handleY = 0;
    std::vector<ImageFrame> frames;
    // Until the texture exists (no display was open at load): the atlas pixels.
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<uint32_t> atlas;
    TextureRef texture;
    // Bit x of word (frame, y, x / 64) is set where the pixel is opaque (alpha >= 128).
    int maskWords = 0;  // per row
    std::vector<uint64_t> masks;
    LoadCharge charge;  // the picture file's, shared with its pixmap
};

// Makes the texture if it does not exist yet and a display is open.
Texture* ImageTexture(ImageData& image);

}  // namespace platform
