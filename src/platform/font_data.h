// SPDX-License-Identifier: Zlib
// What a Font handle holds: one glyph atlas texture for the codes 32-255 and
// each glyph's place, offset and advance. Only code inside src/platform/
// includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform {

// Glyph measures are in layout units: virtual-screen pixels at draw scale 1.
struct Glyph {
    bool drawn = false;  // false for blanks and codes the font lacks
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    double left = 0, top = 0;      // of the quad, from the pen position at the line's top
    double width = 0, height = 0;  // of the quad
    double advance = 0;
};

// What a TrueType font was loaded from, kept so that it can be rendered again
// at the size it is drawn on the screen.
struct FontSource {
    std::vector<uint8_t> bytes;
    std::string path;
    int size = 0;
    FontFit fit;
};

struct FontData;
// How many other sizes a font keeps, the least recently drawn replaced: more
// than the settings panel's key names use (eight narrowings) with room for
// text scaled besides.
constexpr size_t MaxDrawnSizes = 12;

struct DrawnSize {
    double across = 0, down = 0;  // screen pixels per layout unit asked for
    uint64_t lastDrawn = 0;
    std::shared_ptr<FontData> font;  // null: it could not be rendered
};

struct FontData {
    std::array<Glyph, 256> glyphs{};
    int height = 0;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<uint32_t> atlas;  // until the texture exists: white, coverage in alpha
    bool filtered = true;
    TextureRef texture;
    // Screen pixels per layout unit the pictures were rendered for, across
    // and down: one picture pixel lands on one screen pixel when drawn so.
    double pixelsX = 1, pixelsY = 1;
    // Below 1 where the atlas budget had them rendered smaller than asked:
    // they are then drawn larger by its inverse.
    double shrunk = 1;
    // Null for the built-in font: it is only ever drawn scaled.
    std::shared_ptr<const FontSource> source;
    // The same font rendered for other screen scales (text drawn scaled, or
    // in a window of another scale), the least recently drawn replaced first.
    // Their advances and height are never used: the layout goes by this one's.
    std::vector<DrawnSize> drawnSizes;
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

// How many screen pixels a font's layout unit covers, down and across.
struct ScreenScale {
    double down = 1, across = 1;
    double Stretch() const { return across / down; }
};

// Screen pixels per virtual-screen pixel in the open window (1 with none).
ScreenScale WindowScale();

// Renders a loaded file's face for `scale` into `font`; false when FreeType
// cannot read it or its glyphs cannot be rendered.
bool RenderSource(const FontSource& source, ScreenScale scale, FontData& font);

// The font's atlas texture, made the first time it is needed with a display open.
Texture* FontTexture(FontData& font);

}  // namespace platform
