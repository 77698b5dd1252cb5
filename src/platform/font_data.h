// SPDX-License-Identifier: Zlib
// What a Font handle holds: one glyph atlas texture for the codes 32-255 and
// each glyph's place, offset and advance. Only code inside src/platform/
// includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform {

struct Glyph {
    bool drawn = false;  // false for blanks and codes the font lacks
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    double left = 0, top = 0;      // of the quad, from the pen position at the line's top
    double width = 0, height = 0;  // of the quad
    double advance = 0;
};

struct FontData {
    std::array<Glyph, 256> glyphs{};
    int height = 0;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<uint32_t> atlas;  // until the texture exists: white, coverage in alpha
    bool filtered = true;
    TextureRef texture;
};

// The font used while none is selected: drawn from a table, needs no file.
Font BuiltInFont();

// Places the glyph bitmaps in rows across an atlas `atlasWidth` wide and fills
// the glyphs' texture coordinates. Each entry: code, bitmap size, coverage.
struct GlyphBitmap {
    int code = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height, 0-255
};
bool PackGlyphs(FontData& font, const std::vector<GlyphBitmap>& bitmaps);

}  // namespace platform
