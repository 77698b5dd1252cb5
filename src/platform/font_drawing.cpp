// SPDX-License-Identifier: Zlib
// Drawing and measuring text: upright text drawn one picture pixel on one
// screen pixel, from pictures rendered for the size it has on the screen,
// and the measures the layout goes by.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/font_data.h"
#include "platform/graphics_state.h"

namespace platform {
namespace {

FontData& CurrentFont() {
    const Font& selected = Graphics().draw.font;
    if (selected) return *selected;
    return *BuiltInFont();
}

// Other screen sizes are rendered to a 1/128 of a screen pixel per layout
// unit; each font keeps a few, and only within these scales.
constexpr double DrawnScaleStep = 128;
constexpr double SmallestDrawnScale = 1.0 / 16, LargestDrawnScale = 16;
uint64_t drawCount = 0;

bool SameScale(double a, double b) {
    return std::abs(a - b) <= 1e-4 * std::max(a, b);
}

// The pictures of `font` for text drawn at `across` x `down` screen pixels per
// layout unit: the font's own when they were made for that, otherwise one of
// its drawn sizes, rendered the first time it is asked for; null when there
// are none (the built-in font, a scale out of range, a size that failed).
FontData* PicturesFor(FontData& font, double across, double down) {
    if (SameScale(across, font.pixelsX / font.shrunk) &&
        SameScale(down, font.pixelsY / font.shrunk))
        return &font;
    if (!font.source || !(across >= SmallestDrawnScale && across <= LargestDrawnScale &&
                          down >= SmallestDrawnScale && down <= LargestDrawnScale))
        return nullptr;
    across = std::round(across * DrawnScaleStep) / DrawnScaleStep;
    down = std::round(down * DrawnScaleStep) / DrawnScaleStep;
    ++drawCount;
    for (DrawnSize& drawn : font.drawnSizes) {
        if (drawn.across == across && drawn.down == down) {
            drawn.lastDrawn = drawCount;
            return drawn.font.get();
        }
    }
    DrawnSize made{across, down, drawCount, std::make_shared<FontData>()};
    if (!RenderSource(*font.source, ScreenScale{down, across}, *made.font)) made.font = nullptr;
    if (font.drawnSizes.size() < MaxDrawnSizes) {
        font.drawnSizes.push_back(made);
    } else {
        auto oldest = std::min_element(
            font.drawnSizes.begin(), font.drawnSizes.end(),
            [](const DrawnSize& a, const DrawnSize& b) { return a.lastDrawn < b.lastDrawn; });
        *oldest = made;
    }
    return made.font.get();
}

}  // namespace

Texture* FontTexture(FontData& font) {
    if (!font.texture && Graphics().open && !font.atlas.empty()) {
        font.texture = CurrentDisplay().CreateTexture(font.atlasWidth, font.atlasHeight,
                                                      font.atlas.data(), font.filtered, false);
        if (font.texture) {
            font.atlas.clear();
            font.atlas.shrink_to_fit();
        }
    }
    return font.texture.get();
}

// Screen pixels per virtual-screen pixel in the open window (1 with none).
ScreenScale WindowScale() {
    const GraphicsState& g = Graphics();
    if (!g.open || g.virtualWidth <= 0 || g.virtualHeight <= 0) return {};
    return {double(g.height) / g.virtualHeight, double(g.width) / g.virtualWidth};
}

namespace {

// The pictures upright text is drawn from at the current scale in the open
// window; null for turned or mirrored text.
FontData* UprightPictures(FontData& font) {
    const DrawState& d = Graphics().draw;
    if (d.m01 != 0 || d.m10 != 0 || d.m00 <= 0 || d.m11 <= 0) return nullptr;
    const ScreenScale window = WindowScale();
    return PicturesFor(font, d.m00 * window.across, d.m11 * window.down);
}

// Screen pixels one glyph's advance takes in pictures drawn one to one.
double AdvancePixels(const FontData& pictures, unsigned char code) {
    return pictures.glyphs[code].advance * pictures.pixelsX / pictures.shrunk;
}

}  // namespace

// Upright text is drawn from pictures made for its size on the screen, each
// glyph starting on a whole screen pixel and moving on by its own advance in
// those pictures, so it is drawn one to one and sharp. Turned or mirrored
// text, and the built-in font, are drawn from the font's own pictures,
// transformed, moving on by the font's advances.
void DrawString(const std::string& text, double x, double y) {
    if (!Graphics().open || text.empty()) return;
    FontData& font = CurrentFont();
    const DrawState& d = Graphics().draw;
    FontData* sized = UprightPictures(font);
    FontData& pictures = sized ? *sized : font;
    Texture* texture = FontTexture(pictures);
    if (!sized) {
        double pen = 0;
        for (char c : text) {
            const Glyph& glyph = font.glyphs[static_cast<unsigned char>(c)];
            if (glyph.drawn)
                EmitQuad(texture, x, y, pen + glyph.left, glyph.top, pen + glyph.left + glyph.width,
                         glyph.top + glyph.height, glyph.u0, glyph.v0, glyph.u1, glyph.v1);
            pen += glyph.advance;
        }
        return;
    }
    const ScreenScale window = WindowScale();
    const double left = std::round(x * window.across), top = std::round(y * window.down);
    // Picture pixels to layout units at the drawn scale: each picture pixel
    // covers one screen pixel even where its size was rounded to a step
    // (and 1 / shrunk of them where the atlas budget rendered it smaller).
    const double acrossUnits = pictures.pixelsX / pictures.shrunk / (d.m00 * window.across);
    const double downUnits = pictures.pixelsY / pictures.shrunk / (d.m11 * window.down);
    double pen = 0;  // screen pixels
    for (char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        const Glyph& glyph = pictures.glyphs[code];
        if (glyph.drawn)
            EmitQuad(texture, (left + std::round(pen)) / window.across, top / window.down,
                     glyph.left * acrossUnits, glyph.top * downUnits,
                     (glyph.left + glyph.width) * acrossUnits,
                     (glyph.top + glyph.height) * downUnits, glyph.u0, glyph.v0, glyph.u1,
                     glyph.v1);
        pen += AdvancePixels(pictures, code);
    }
}

double DrawnStringWidth(const std::string& text) {
    FontData& font = CurrentFont();
    FontData* sized = Graphics().open ? UprightPictures(font) : nullptr;
    if (!sized) return StringWidth(text) * std::abs(Graphics().draw.m00);
    double pixels = 0;
    for (char c : text) pixels += AdvancePixels(*sized, static_cast<unsigned char>(c));
    return pixels / WindowScale().across;
}

int StringWidth(const std::string& text) {
    const FontData& font = CurrentFont();
    double width = 0;
    for (char c : text) width += font.glyphs[static_cast<unsigned char>(c)].advance;
    // Advances are screen pixels over the window's scale, seldom whole: the
    // width rounds up, so right-aligned text ends at its edge, not past it.
    return static_cast<int>(std::ceil(width - 1e-6));
}

double DrawnFontHeight() {
    FontData& font = CurrentFont();
    FontData* sized = Graphics().open ? UprightPictures(font) : nullptr;
    if (!sized) return font.height * std::abs(Graphics().draw.m11);
    return sized->height * sized->pixelsY / sized->shrunk / WindowScale().down;
}

int FontHeight() {
    return CurrentFont().height;
}

}  // namespace platform
