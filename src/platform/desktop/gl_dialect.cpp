// SPDX-License-Identifier: Zlib
// Pixel transfers and shader preambles for the renderer's two GL dialects.
#include "platform/desktop/gl_dialect.h"

#include <vector>

namespace platform::desktop {

#ifdef __EMSCRIPTEN__

namespace {

// OpenGL ES has no BGRA upload: the bytes are put in R, G, B, A order.
void ToRgbaBytes(const uint32_t* argb, int width, int height, int rowLength,
                 std::vector<uint8_t>& out) {
    // Packed output, 4 bytes per pixel with no gap between rows, which matches the unpack state of
    // alignment 4 and row length 0 that the callers set.
    out.resize(size_t(width) * size_t(height) * 4);
    uint8_t* to = out.data();
    for (int row = 0; row < height; ++row) {
        // Source rows are rowLength pixels apart: with width 3 and rowLength 5, the pixels at 3
        // and 4 of each row are skipped.
        const uint32_t* from = argb + size_t(row) * size_t(rowLength);
        for (int col = 0; col < width; ++col) {
            const uint32_t p = from[col];
            *to++ = uint8_t(p >> 16);
            *to++ = uint8_t(p >> 8);
            *to++ = uint8_t(p);
            *to++ = uint8_t(p >> 24);
        }
    }
}

}  // namespace

const char* GlShaderPreamble() {
    // Coordinates reach 1600 and atlases 2048 texels: medium precision would blur them.
    return "#version 300 es\nprecision highp float;\n";
}

void GlTextureImage(int width, int height, const uint32_t* argb) {
    std::vector<uint8_t> bytes;
    // With no pixels the vector stays empty and nullptr is passed, so GL only allocates the
    // texels.
    if (argb) ToRgbaBytes(argb, width, height, width, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 argb ? bytes.data() : nullptr);
}

void GlTextureSubImage(int x, int y, int width, int height, const uint32_t* argb,
                       int rowLength) {
    std::vector<uint8_t> bytes;
    // The copy has already dropped the source's row gap, so GL reads packed rows.
    ToRgbaBytes(argb, width, height, rowLength, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bytes.data());
}

void GlReadPixels(int x, int y, int width, int height, uint32_t* argb, int rowLength) {
    std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The frame is read as packed RGBA bytes, then repacked into the caller's stride: bytes 10,
    // 20, 30, 255 become 0xFF0A141E.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    const uint8_t* from = bytes.data();
    for (int row = 0; row < height; ++row) {
        uint32_t* to = argb + size_t(row) * size_t(rowLength);
        for (int col = 0; col < width; ++col, from += 4) {
            to[col] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 |
                      uint32_t(from[1]) << 8 | uint32_t(from[2]);
        }
    }
}

#else

const char* GlShaderPreamble() {
    return "#version 330 core\n";
}

// 0xAARRGGBB words are BGRA bytes in GL's packed-reverse reading on any host.
void GlTextureImage(int width, int height, const uint32_t* argb) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 argb);
}

void GlTextureSubImage(int x, int y, int width, int height, const uint32_t* argb,
                       int rowLength) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL skips the gap between source rows itself; the row length goes back to 0 afterwards,
    // because pixel-store state belongs to the context and other uploads expect packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    argb);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlReadPixels(int x, int y, int width, int height, uint32_t* argb, int rowLength) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The rows are written rowLength pixels apart in the caller's buffer, and the pack row length
    // is set back to 0 afterwards for later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

#endif

}  // namespace platform::desktop
