// SPDX-License-Identifier: Zlib
// Drawing helpers: frame start, drawing state, aligned text and the budgeted
// sprite draw.
#include "framework/base/draw_helpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/base_context.h"
#include "framework/base/setup_file.h"
#include "platform/system.h"

using namespace platform;

void ResetSpriteTables() {
    Base.Sprites = SpriteTables{};
    Base.Sprites.SpriteBudgets[MainSpriteClass] = 50000;
    Base.Sprites.SpriteBudgets[GlowSpriteClass] = 50000;
}

void ClearFrame() {
    Cls();
    std::fill(Base.Sprites.SpriteCounts.begin() + 1, Base.Sprites.SpriteCounts.begin() + 11, 0);
}

void ResetDrawState() {
    SetAngle(0);
    SetScaleXY(1, 1);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(AlphaBlend);
}

void SetDrawColour(double r, double g, double b, std::optional<double> alpha) {
    SetColor(static_cast<int>(ClampF(r, 0, 255)), static_cast<int>(ClampF(g, 0, 255)),
             static_cast<int>(ClampF(b, 0, 255)));
    if (alpha) SetAlpha(ClampF(*alpha, 0, 1));
}

void SetDrawScale(double sx, std::optional<double> sy) {
    SetScaleXY(sx, sy.value_or(sx));
}

void SetDrawRotation(double degrees) {
    SetAngle(degrees);
}

void DrawTextAt(int x, int y, const std::string& text, int alignX, int alignY) {
    if (alignX == 1) x -= StringWidth(text) / 2;
    if (alignX == 2) x -= StringWidth(text);
    if (alignY == 1) y -= FontHeight() / 2;
    if (alignY == 2) y -= FontHeight();
    DrawString(text, x, y);
}

void DrawSprite(const Image& image, int x, int y, int frame, int spriteClass) {
    if (Base.Setup.Settings[Setting::SlowSystem] == 1 && Base.Frame.FrameParity == 1) return;
    if (spriteClass < 0 || spriteClass >= SpriteClassCount) return;
    if (Base.Sprites.SpriteCounts[spriteClass] >= Base.Sprites.SpriteBudgets[spriteClass]) return;
    Base.Sprites.SpriteCounts[spriteClass] += 1;
    double sx = 1, sy = 1;
    CurrentScale(sx, sy);
    // Images keep their handle at the centre; (x, y) names the scaled top-left.
    DrawImageFrame(image, x + ImageFrameWidth(image) * sx / 2, y + ImageFrameHeight(image) * sy / 2,
                   frame);
}

bool MouseInRect(int x, int y, int w, int h) {
    return Base.Frame.MouseX > x && Base.Frame.MouseY > y && Base.Frame.MouseX < x + w &&
           Base.Frame.MouseY < y + h;
}

double ClampF(double value, double low, double high) {
    // A value that is not a number would survive both comparisons and later
    // become an undefined integer; it takes the low bound instead.
    if (std::isnan(value)) return low;
    return std::max(std::min(value, high), low);
}
