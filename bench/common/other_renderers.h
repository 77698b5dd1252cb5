// SPDX-License-Identifier: Zlib
// Two other ways of drawing a frame of textured quads, for the benchmarks that
// set our renderer against them on the same work: SDL2's own SDL_Renderer, and
// a bare OpenGL 3.3 program that draws every quad of a frame from one atlas in
// one draw call (or in one call per run of blended or unblended quads).
//
// A benchmark describes its pictures once and each frame as a list of quads;
// both renderers draw exactly those quads, in that order, none skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A picture: ARGB pixels (0xAARRGGBB), sampled linearly or to the nearest texel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    bool filtered = false;
};

// One quad, placed as the platform API places a frame: the rectangle
// (left, top)-(right, bottom) around the handle, already scaled, turned by
// `angle` degrees about the handle, which sits at (x, y) on the virtual
// screen. `picture` indexes the pictures (-1: a plain rectangle of the colour)
// and (sx, sy, sw, sh) is the part of it shown.
struct Quad {
    int picture = -1;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    float x = 0, y = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    float angle = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blended = true;  // alpha blending; otherwise the quad replaces what is under it
};

class OtherRenderer {
public:
    virtual ~OtherRenderer() = default;
    // Opens a window of the given size showing the virtual screen, with the
    // pictures loaded; false (with a message on stderr) when it cannot.
    virtual bool Open(int windowWidth, int windowHeight, int virtualWidth, int virtualHeight,
                      const std::vector<Picture>& pictures) = 0;
    // Clears to black and draws the quads in order.
    virtual void Draw(const std::vector<Quad>& quads) = 0;
    // Hands everything drawn so far to the driver, so that it rasterises while
    // the program waits for the frame's time (as our renderer does at the end
    // of a frame); without it the drawing starts only when the frame is shown.
    virtual void Submit() = 0;
    // Puts the frame on the window (no wait for the vertical blank) and takes
    // the window's events.
    virtual void Present() = 0;
    virtual void Close() = 0;
    virtual std::string Name() const = 0;
};

// SDL_Renderer on its opengl driver, batching on, no vertical-blank wait.
std::unique_ptr<OtherRenderer> MakeSdlRenderer();
// Bare OpenGL: one draw call a frame, every quad blended (`splitByBlend`
// false), or one call per run of quads of the same blending.
std::unique_ptr<OtherRenderer> MakeBareGlRenderer(bool splitByBlend);

}  // namespace bench
