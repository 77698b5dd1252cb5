// SPDX-License-Identifier: Zlib
// The drawing state and the shapes drawn with it: every call becomes quads
// with four corners rotated and scaled about the drawing position.
#include <cmath>

#include "platform/graphics_state.h"
#include "platform/shared_state.h"

namespace platform {
namespace {

GraphicsState graphics;

uint8_t ClampByte(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The drawing turn's sine and cosine. Those of whole degrees from -720 to 720
// are worked out once each by the exact routines (which cost microseconds) and
// then read back: sprites turned by whole degrees are drawn thousands of times
// a frame. Other angles only place corners on the screen, where the C
// library's sine and cosine do (on glibc they give the same bits, being
// correctly rounded too; elsewhere at most an ulp apart, far below a pixel).
struct TurnTable {
    static constexpr int Largest = 720;
    struct Entry {
        bool known = false;
        double sine = 0, cosine = 0;
    };
    Entry entries[2 * Largest + 1];
};
TurnTable turns;

void SineAndCosine(double degrees, double& sine, double& cosine) {
    // -0 is left out: its sine keeps the sign.
    const bool whole = degrees == std::floor(degrees) && degrees >= -TurnTable::Largest &&
                       degrees <= TurnTable::Largest && !(degrees == 0 && std::signbit(degrees));
    if (!whole) {
        const double radians = degrees * (3.14159265358979323846 / 180.0);
        sine = std::sin(radians);
        cosine = std::cos(radians);
        return;
    }
    TurnTable::Entry& e = turns.entries[static_cast<int>(degrees) + TurnTable::Largest];
    if (!e.known) {
        e.sine = SinDeg(degrees);
        e.cosine = CosDeg(degrees);
        e.known = true;
    }
    sine = e.sine;
    cosine = e.cosine;
}

void UpdateMatrix() {
    DrawState& d = graphics.draw;
    double c = 0, s = 0;
    SineAndCosine(d.angle, s, c);
    d.m00 = c * d.scaleX;
    d.m01 = -s * d.scaleY;
    d.m10 = s * d.scaleX;
    d.m11 = c * d.scaleY;
}

}  // namespace

GraphicsState& Graphics() {
    return graphics;
}

void ResetGraphicsState() {
    graphics = GraphicsState{};
}

void ReleaseLayerTextures() {
    graphics.white.reset();
    graphics.builtInFont.reset();
}

Texture* WhiteTexture() {
    if (!graphics.white && graphics.open) {
        const uint32_t texel = 0xFFFFFFFFu;
        graphics.white = CurrentDisplay().CreateTexture(1, 1, &texel, false, false);
    }
    return graphics.white.get();
}

void EmitQuad(Texture* texture, double x, double y, double left, double top, double right,
              double bottom, float u0, float v0, float u1, float v1) {
    // No texture means the back end could not make one: nothing to draw with.
    if (!graphics.open || !texture) return;
    const DrawState& d = graphics.draw;
    Vertex corners[4];
    const double lx[4] = {left, right, right, left};
    const double ly[4] = {top, top, bottom, bottom};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = static_cast<float>(x + d.m00 * lx[i] + d.m01 * ly[i]);
        corners[i].y = static_cast<float>(y + d.m10 * lx[i] + d.m11 * ly[i]);
        corners[i].u = us[i];
        corners[i].v = vs[i];
        corners[i].r = d.vertexR;
        corners[i].g = d.vertexG;
        corners[i].b = d.vertexB;
        corners[i].a = d.vertexA;
    }
    CurrentDisplay().DrawQuad(texture, d.quadBlend, corners);
}

void SetColor(int r, int g, int b) {
    DrawState& d = graphics.draw;
    d.r = ClampByte(r);
    d.g = ClampByte(g);
    d.b = ClampByte(b);
    d.vertexR = static_cast<uint8_t>(d.r);
    d.vertexG = static_cast<uint8_t>(d.g);
    d.vertexB = static_cast<uint8_t>(d.b);
}

void CurrentColor(int& r, int& g, int& b) {
    r = graphics.draw.r;
    g = graphics.draw.g;
    b = graphics.draw.b;
}

void SetAlpha(double alpha) {
    if (!(alpha >= 0)) alpha = 0;  // also catches NaN
    if (alpha > 1) alpha = 1;
    graphics.draw.alpha = alpha;
    graphics.draw.vertexA = static_cast<uint8_t>(alpha * 255.0 + 0.5);
}

double CurrentAlpha() {
    return graphics.draw.alpha;
}

void SetBlend(BlendMode mode) {
    if (mode == graphics.draw.blend) return;
    graphics.draw.blend = mode;
    graphics.draw.quadBlend = DrawnBlend(mode);
}

BlendMode CurrentBlend() {
    return graphics.draw.blend;
}

void SetAngle(double degrees) {
    if (degrees == graphics.draw.angle) return;
    graphics.draw.angle = degrees;
    UpdateMatrix();
}

double CurrentAngle() {
    return graphics.draw.angle;
}

void SetScaleXY(double sx, double sy) {
    if (sx == graphics.draw.scaleX && sy == graphics.draw.scaleY) return;
    graphics.draw.scaleX = sx;
    graphics.draw.scaleY = sy;
    UpdateMatrix();
}

void CurrentScale(double& sx, double& sy) {
    sx = graphics.draw.scaleX;
    sy = graphics.draw.scaleY;
}

void SelectFont(const Font& font) {
    graphics.draw.font = font;
}

void SetClsColor(int r, int g, int b) {
    graphics.draw.clsR = ClampByte(r);
    graphics.draw.clsG = ClampByte(g);
    graphics.draw.clsB = ClampByte(b);
}

void DrawRect(double x, double y, double width, double height) {
    if (!graphics.open) return;
    EmitQuad(WhiteTexture(), x, y, 0, 0, width, height, 0, 0, 1, 1);
}

void DrawLine(double x1, double y1, double x2, double y2, bool drawLastPixel) {
    if (!graphics.open || !WhiteTexture()) return;
    // A one-pixel-wide quad along the line through the pixel centres, from the
    // near edge of the first pixel to the far (or near) edge of the last one.
    const DrawState& d = graphics.draw;
    double vx = x2 - x1, vy = y2 - y1;
    double ex = d.m00 * vx + d.m01 * vy, ey = d.m10 * vx + d.m11 * vy;  // transformed end
    double length = std::sqrt(ex * ex + ey * ey);
    double dx = 1, dy = 0;
    if (length > 0) {
        dx = ex / length;
        dy = ey / length;
    }
    double startX = x1 + 0.5 - dx * 0.5, startY = y1 + 0.5 - dy * 0.5;
    double endExtend = drawLastPixel ? 0.5 : -0.5;
    double endX = x1 + 0.5 + ex + dx * endExtend, endY = y1 + 0.5 + ey + dy * endExtend;
    if (!drawLastPixel && length <= 0.5) return;
    // Half a pixel either side of the line.
    double nx = dy * 0.5, ny = -dx * 0.5;
    Vertex corners[4];
    const double px[4] = {startX + nx, endX + nx, endX - nx, startX - nx};
    const double py[4] = {startY + ny, endY + ny, endY - ny, startY - ny};
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vertex{static_cast<float>(px[i]),
                            static_cast<float>(py[i]),
                            0.5f,
                            0.5f,
                            d.vertexR,
                            d.vertexG,
                            d.vertexB,
                            d.vertexA};
    }
    CurrentDisplay().DrawQuad(WhiteTexture(), d.quadBlend, corners);
}

}  // namespace platform
