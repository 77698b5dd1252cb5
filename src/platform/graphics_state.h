// SPDX-License-Identifier: Zlib
// The drawing layer's process-wide state (display, drawing state, frame
// timer) and the one routine every draw call ends in. Only code inside
// src/platform/ includes this header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform {

struct GraphicsDriver {
    std::string name;
};

// The drawing state: reset to these values whenever a display opens.
struct DrawState {
    int r = 255, g = 255, b = 255;
    double alpha = 1.0;
    BlendMode blend = SolidBlend;
    double angle = 0;
    double scaleX = 1, scaleY = 1;
    Font font;  // Null: the built-in font
    int clsR = 0, clsG = 0, clsB = 0;
    bool centreHandles = false;
    // Derived, so a sprite costs no trigonometry: the rotation-and-scale matrix.
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    uint8_t vertexR = 255, vertexG = 255, vertexB = 255, vertexA = 255;
    BlendMode quadBlend = SolidBlend;  // the mode handed to the back end
};

struct GraphicsState {
    DrawState draw;
    GraphicsBackEnd driver;  // Null until chosen: OpenDisplay then uses OpenGL
    bool driverChosen = false;
    bool open = false;
    int width = 0, height = 0, depth = 0, hertz = 0;
    int virtualWidth = 0, virtualHeight = 0;
    std::string title;
    // Flip(-1)'s software frame timer.
    uint32_t flipDue = 0;
    int flipRemainder = 0;
    TextureRef white;  // one opaque white texel for rectangles and lines
    Font builtInFont;  // made on first use
};

GraphicsState& Graphics();

// Sends one quad: the rectangle (left, top)-(right, bottom), given relative to
// the origin (x, y), rotated and scaled about that origin with the current
// state, textured with (u0, v0)-(u1, v1). Allocates nothing.
void EmitQuad(Texture* texture, double x, double y, double left, double top, double right,
              double bottom, float u0, float v0, float u1, float v1);

// Creates the texture the first time it is needed with a display open.
Texture* WhiteTexture();

}  // namespace platform
