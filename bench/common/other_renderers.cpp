// SPDX-License-Identifier: Zlib
// SDL_Renderer and bare OpenGL drawing the benchmarks' quads (see the header).
#include "common/other_renderers.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace bench {

namespace {

// Reads and discards every pending SDL event until the queue is empty, so each present also keeps
// the window's events from piling up.
void TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

// ---- SDL_Renderer -------------------------------------------------------------

class SdlRenderer : public OtherRenderer {
public:
    // The hints are set before the renderer is created because SDL reads them at creation: they
    // ask for the opengl driver, batched drawing and no wait for the vertical blank.
    bool Open(int windowWidth, int windowHeight, int virtualWidth, int virtualHeight,
              const std::vector<Picture>& pictures) override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        window_ =
            SDL_CreateWindow("benchmark: SDL_Renderer", SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, SDL_WINDOW_OPENGL);
        // If the window failed, no renderer is tried, and Close, which checks each pointer, tears
        // down whatever was made.
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer_) {
            std::fprintf(stderr, "sdl: no renderer: %s\n", SDL_GetError());
            Close();
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        std::fprintf(stderr, "  sdl driver: %s\n", info.name);
        // Maps virtual coordinates onto the window, for example a 1280 x 960 window showing a 640
        // x 480 virtual screen gets a scale of 2 on both axes, so quads are given in virtual
        // pixels.
        SDL_RenderSetScale(renderer_, float(windowWidth) / float(virtualWidth),
                           float(windowHeight) / float(virtualHeight));
        // Textures are made in the order of the pictures, so a quad's picture index is also its
        // index into textures_. The pitch is width * 4 because ARGB8888 takes four bytes a pixel.
        for (const Picture& p : pictures) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            SDL_UpdateTexture(t, nullptr, p.argb.data(), p.width * 4);
            SDL_SetTextureScaleMode(t, p.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // The cached modulation of 255 and the blending flag match what the texture now has,
            // so Draw only calls SDL when a quad asks for something different.
            textures_.push_back({t, 255, 255, 255, 255, true});
        }
        // A 1 x 1 white texture stands in for plain rectangles (picture < 0): colour modulation
        // turns it into the quad's colour, and a null source rectangle stretches the whole texel
        // over the quad.
        const uint32_t whitePixel = 0xFFFFFFFFu;
        SDL_Texture* white =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        SDL_UpdateTexture(white, nullptr, &whitePixel, 4);
        SDL_SetTextureScaleMode(white, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
        white_ = {white, 255, 255, 255, 255, true};
        return true;
    }

    void Draw(const std::vector<Quad>& quads) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Quad& q : quads) {
            // Negative picture indices select the white texture; any other index is used unchecked
            // into textures_.
            Texture& t = q.picture < 0 ? white_ : textures_[size_t(q.picture)];
            // SDL keeps the modulation and blending per texture: set only changes.
            if (t.r != q.r || t.g != q.g || t.b != q.b) {
                SDL_SetTextureColorMod(t.texture, q.r, q.g, q.b);
                t.r = q.r, t.g = q.g, t.b = q.b;
            }
            if (t.a != q.a) {
                SDL_SetTextureAlphaMod(t.texture, q.a);
                t.a = q.a;
            }
            if (t.blended != q.blended) {
                SDL_SetTextureBlendMode(t.texture,
                                        q.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                t.blended = q.blended;
            }
            // The source rectangle is cut to whole pixels because SDL_Rect holds ints. The
            // destination's top-left is the handle plus (left, top), and its size is (right -
            // left) by (bottom - top). For example, x = 100 with left = -16 and right = 16 gives
            // dst.x = 84 and a width of 32.
            SDL_Rect source{int(q.sx), int(q.sy), int(q.sw), int(q.sh)};
            SDL_FRect dst{q.x + q.left, q.y + q.top, q.right - q.left, q.bottom - q.top};
            // SDL turns about a point relative to the destination's top-left, so (-left, -top) is
            // the handle itself. In the example it is 16, which lands back on x = 100.
            const SDL_FPoint handle{-q.left, -q.top};
            SDL_RenderCopyExF(renderer_, t.texture, q.picture < 0 ? nullptr : &source, &dst,
                              q.angle, &handle, SDL_FLIP_NONE);
        }
    }

    // SDL_RenderFlush sends the batched quads to GL, and glFlush then hands them to the driver
    // without waiting for the present.
    void Submit() override {
        SDL_RenderFlush(renderer_);
        glFlush();  // the renderer's context is the current one
    }

    void Present() override {
        SDL_RenderPresent(renderer_);
        TakeEvents();
    }

    // Textures are destroyed before the renderer that owns them. Every handle is reset, so the
    // destructor's Close after an explicit one destroys nothing twice.
    void Close() override {
        for (Texture& t : textures_) SDL_DestroyTexture(t.texture);
        textures_.clear();
        if (white_.texture) SDL_DestroyTexture(white_.texture);
        white_ = {};
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
    }

    std::string Name() const override { return "sdl"; }
    ~SdlRenderer() override { Close(); }

private:
    // The colour, alpha and blending last sent to SDL for one texture, kept to skip calls that
    // would change nothing.
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool blended = true;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Texture> textures_;
    Texture white_;
};

// ---- bare OpenGL ----------------------------------------------------------------

struct RawVertex {
    // The four fields here are 24 bytes in all and match vertex attributes 0 to 3 by offset.
    // Position is in virtual pixels, and u and v are atlas coordinates from 0 to 1.
    float x, y, u, v;
    uint8_t r, g, b, a;
    // The filtered byte is 255 for linear sampling and 0 for nearest. The pad bytes round the
    // vertex out to a multiple of four bytes.
    uint8_t filtered, pad[3];
};

// Returns the shader object without reading its compile status.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Every picture in one atlas texture, sampled through two samplers (nearest
// and linear) so that one call can draw pictures of both kinds.
class BareGlRenderer : public OtherRenderer {
public:
    // When split_ is true, Draw makes one call per run of quads with the same blending. Otherwise
    // it makes one call for the whole frame.
    explicit BareGlRenderer(bool split) : split_(split) {}

    // The context attributes must be set before the window and context are made, so that the
    // context is a 3.3 core one. The program and atlas are built while the new context is current.
    bool Open(int windowWidth, int windowHeight, int virtualWidth, int virtualHeight,
              const std::vector<Picture>& pictures) override {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ =
            SDL_CreateWindow("benchmark: bare OpenGL", SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, SDL_WINDOW_OPENGL);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            std::fprintf(stderr, "bare GL: no GL 3.3 context: %s\n", SDL_GetError());
            Close();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(0);
        BuildProgram(virtualWidth, virtualHeight);
        BuildAtlas(pictures);
        glGenVertexArrays(1, &vao_);
        // The core profile needs a bound vertex array. The attribute layout, and the element
        // buffer bound below, are recorded in it and stay in force for every later draw.
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                              reinterpret_cast<void*>(offsetof(RawVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                              reinterpret_cast<void*>(offsetof(RawVertex, r)));
        glEnableVertexAttribArray(3);
        // The byte is normalised, so 255 reaches the shader as 1.0 and 0 as 0.0. The shader then
        // compares it against 0.5.
        glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                              reinterpret_cast<void*>(offsetof(RawVertex, filtered)));
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Reserves indices for 4096 quads up front. Draw grows this only when a frame has more.
        EnsureIndices(4096);
        // The blend function is set once here; Draw only switches blending on and off.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, windowWidth, windowHeight);
        return true;
    }

    void Draw(const std::vector<Quad>& quads) override {
        vertices_.clear();
        for (const Quad& q : quads) AddQuad(q);
        // Indices are ensured before the vertex upload. Both uploads go to buffers bound in Open,
        // because nothing else rebinds them.
        EnsureIndices(quads.size());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(RawVertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        // In this mode every quad, the opaque ones included, is drawn with blending on in a single
        // call. An empty frame draws zero elements.
        if (!split_) {
            glEnable(GL_BLEND);
            DrawRange(0, quads.size());
            return;
        }
        // The loop splits the quads into runs of equal blending. For example, the flags F F T T T
        // F give the ranges [0,2), [2,5) and [5,6), which means three calls, each preceded by the
        // blending state its run needs.
        size_t start = 0;
        while (start < quads.size()) {
            size_t end = start + 1;
            while (end < quads.size() && quads[end].blended == quads[start].blended) ++end;
            if (quads[start].blended)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            DrawRange(start, end);
            start = end;
        }
    }

    void Submit() override { glFlush(); }

    void Present() override {
        SDL_GL_SwapWindow(window_);
        TakeEvents();
    }

    // GL objects are deleted only while the context exists. Zero names, for objects never made,
    // are ignored by GL.
    void Close() override {
        if (context_) {
            glDeleteBuffers(1, &ibo_);
            glDeleteBuffers(1, &vbo_);
            glDeleteVertexArrays(1, &vao_);
            glDeleteTextures(1, &texture_);
            glDeleteSamplers(2, samplers_);
            glDeleteProgram(program_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }

    std::string Name() const override { return split_ ? "GL split" : "GL one"; }
    ~BareGlRenderer() override { Close(); }

private:
    // The vertex shader maps virtual pixels to clip space with y pointing down. With a width of
    // 640, scale.x is 2/640, so x = 0 maps to -1, x = 320 to 0 and x = 640 to 1.
    void BuildProgram(int virtualWidth, int virtualHeight) {
        const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 tint;
layout(location = 3) in float filtered;
uniform vec2 scale;
out vec2 uv;
out vec4 colour;
flat out float linear;
void main() {
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
    uv = texCoord;
    colour = tint;
    linear = filtered;
})";
        const char* fragmentSource = R"(#version 330 core
in vec2 uv;
in vec4 colour;
flat in float linear;
uniform sampler2D nearestImage;
uniform sampler2D linearImage;
out vec4 result;
void main() {
    vec4 texel = linear > 0.5 ? texture(linearImage, uv) : texture(nearestImage, uv);
    result = texel * colour;
})";
        program_ = glCreateProgram();
        GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        glUseProgram(program_);
        // Uniforms belong to the program, which stays in use. The sampler uniforms therefore read
        // texture units 0 and 1 for every later draw.
        glUniform2f(glGetUniformLocation(program_, "scale"), 2.0f / float(virtualWidth),
                    2.0f / float(virtualHeight));
        glUniform1i(glGetUniformLocation(program_, "nearestImage"), 0);
        glUniform1i(glGetUniformLocation(program_, "linearImage"), 1);
    }

    // Pictures stacked one above the other with a gap, then a white block for
    // plain rectangles.
    void BuildAtlas(const std::vector<Picture>& pictures) {
        // Each picture goes at x = 0, below the one before it, with a 2-row gap, and a 4 x 4 white
        // block goes at the bottom. For example, pictures 100 and 16 rows tall go at y = 0 and y =
        // 102, so whiteY_ is 120 and the atlas is 124 rows tall. The width is the widest picture,
        // and never less than 4.
        constexpr int Gap = 2, White = 4;
        atlasWidth_ = White;
        atlasHeight_ = 0;
        for (const Picture& p : pictures) {
            atlasWidth_ = std::max(atlasWidth_, p.width);
            places_.push_back({0, atlasHeight_, p.filtered});
            atlasHeight_ += p.height + Gap;
        }
        whiteY_ = atlasHeight_;
        atlasHeight_ += White;
        // The atlas starts as zeros, so the gaps and the area right of narrow pictures are
        // transparent black.
        std::vector<uint32_t> atlas(size_t(atlasWidth_) * size_t(atlasHeight_), 0u);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Picture& p = pictures[i];
            for (int y = 0; y < p.height; ++y)
                std::copy_n(&p.argb[size_t(y) * size_t(p.width)], p.width,
                            &atlas[size_t(places_[i].y + y) * size_t(atlasWidth_)]);
        }
        for (int y = whiteY_; y < whiteY_ + White; ++y)
            std::fill_n(&atlas[size_t(y) * size_t(atlasWidth_)], White, 0xFFFFFFFFu);
        glGenTextures(1, &texture_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads each 0xAARRGGBB word as its packed
        // channels, whatever the byte order.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlasWidth_, atlasHeight_, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, atlas.data());
        // With only level 0 declared, the texture is complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // The same atlas is bound on units 0 and 1. The samplers bound to those units decide the
        // filtering, and this is what lets one call mix nearest and linear pictures.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glActiveTexture(GL_TEXTURE0);
        glGenSamplers(2, samplers_);
        for (int i = 0; i < 2; ++i) {
            GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindSampler(GLuint(i), samplers_[i]);
        }
    }

    // Corners go in the order top-left, top-right, bottom-right, bottom-left, which the index
    // pattern 0 1 2 / 0 2 3 splits into two triangles. Each corner is turned about the handle: at
    // 90 degrees, c = 0 and s = 1, so the corner (16, -16) lands at (x + 16, y + 16).
    void AddQuad(const Quad& q) {
        const double turn = q.angle * M_PI / 180;
        const double c = std::cos(turn), s = std::sin(turn);
        const double lx[4] = {q.left, q.right, q.right, q.left};
        const double ly[4] = {q.top, q.top, q.bottom, q.bottom};
        float u0, v0, u1, v1;
        uint8_t filtered = 0;
        if (q.picture < 0) {
            // All four corners sample the point (2, whiteY_ + 2), the middle of the 4 x 4 white
            // block. Even a linear sampler would then read only white texels there.
            u0 = u1 = 2.0f / float(atlasWidth_);
            v0 = v1 = (float(whiteY_) + 2.0f) / float(atlasHeight_);
        } else {
            const Place& at = places_[size_t(q.picture)];
            // Texture coordinates come from the picture's place in the atlas plus the quad's
            // source rectangle, divided by the atlas size.
            u0 = (float(at.x) + q.sx) / float(atlasWidth_);
            u1 = (float(at.x) + q.sx + q.sw) / float(atlasWidth_);
            v0 = (float(at.y) + q.sy) / float(atlasHeight_);
            v1 = (float(at.y) + q.sy + q.sh) / float(atlasHeight_);
            filtered = at.filtered ? 255 : 0;
        }
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back({float(q.x + c * lx[i] - s * ly[i]),
                                 float(q.y + s * lx[i] + c * ly[i]),
                                 us[i],
                                 vs[i],
                                 q.r,
                                 q.g,
                                 q.b,
                                 q.a,
                                 filtered,
                                 {0, 0, 0}});
        }
    }

    // Capacity at least doubles, so 4096 quads followed by a frame of 5000 gives 8192. Quad q uses
    // vertices 4q to 4q+3, and the GLuint indices would overflow only past about a billion quads.
    void EnsureIndices(size_t quads) {
        if (quads <= indexQuads_) return;
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<GLuint> indices(indexQuads_ * 6);
        for (GLuint q = 0; q < GLuint(indexQuads_); ++q) {
            const GLuint pattern[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) indices[q * 6 + GLuint(k)] = q * 4 + pattern[k];
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
    }

    // The offset is in bytes into the index buffer: six 4-byte indices a quad, so first = 2 starts
    // at byte 48, and the count is six indices a quad.
    void DrawRange(size_t first, size_t end) {
        glDrawElements(GL_TRIANGLES, GLsizei((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(GLuint)));
    }

    // A picture's top-left in the atlas, and whether it is sampled linearly.
    struct Place {
        int x, y;
        bool filtered;
    };
    bool split_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    GLuint samplers_[2] = {0, 0};
    int atlasWidth_ = 0, atlasHeight_ = 0, whiteY_ = 0;
    std::vector<Place> places_;
    std::vector<RawVertex> vertices_;
    // The number of quads the uploaded index buffer covers.
    size_t indexQuads_ = 0;
};

}  // namespace

std::unique_ptr<OtherRenderer> MakeSdlRenderer() {
    return std::make_unique<SdlRenderer>();
}

// The flag chooses between one draw call a frame and one call per run of quads with equal
// blending.
std::unique_ptr<OtherRenderer> MakeBareGlRenderer(bool splitByBlend) {
    return std::make_unique<BareGlRenderer>(splitByBlend);
}

}  // namespace bench
