// SPDX-License-Identifier: Zlib
// The two dialects the renderer speaks: OpenGL 3.3 core on the desktop
// (entry points through libepoxy) and OpenGL ES 3.0 in the browser (WebGL 2,
// Emscripten's own entry points). What differs is spelled here: the GL
// header, the shaders' first lines, how 0xAARRGGBB pixels go into and come
// out of textures and the frame, whether buffers can be mapped and fenced
// with waits, and where a frame is drawn before it is shown.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>

namespace platform::desktop {

#ifdef __EMSCRIPTEN__
// WebGL 2 cannot map a buffer or wait on a fence, and draws nothing a frame
// early: a tab shows the canvas whenever the program yields, and the frame
// loop yields while pacing, before the frame is finished. Frames are drawn
// into a framebuffer of their own and copied to the canvas when presented.
constexpr bool GlMapsAndFences = false;
constexpr bool GlDrawsOffscreen = true;
#else
constexpr bool GlMapsAndFences = true;
constexpr bool GlDrawsOffscreen = false;
#endif

// The version line and defaults every shader of the renderer starts with.
const char* GlShaderPreamble();

// glTexImage2D of a whole RGBA8 texture from 0xAARRGGBB pixels (none: undefined texels).
void GlTextureImage(int width, int height, const uint32_t* argb);
// glTexSubImage2D of the rectangle (x, y, width, height) of the bound texture
// from 0xAARRGGBB pixels whose rows are rowLength pixels apart.
void GlTextureSubImage(int x, int y, int width, int height, const uint32_t* argb,
                       int rowLength);
// glReadPixels of the bound read framebuffer's rectangle (GL's rows, from the
// bottom) into 0xAARRGGBB pixels whose rows are rowLength pixels apart.
void GlReadPixels(int x, int y, int width, int height, uint32_t* argb, int rowLength);

}  // namespace platform::desktop
