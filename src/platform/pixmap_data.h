// SPDX-License-Identifier: Zlib
// The pixel buffer behind a Pixmap handle. Only code inside src/platform/
// includes this header.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/load_limits.h"

namespace platform {

// The largest side a pixmap (and so an image) may have.
constexpr int MaxPixmapSide = 16384;

struct PixmapData {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom, pitch = width
    LoadCharge charge;             // counted against the pictures' total when read from a file
};

}  // namespace platform
