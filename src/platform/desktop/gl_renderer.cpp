// SPDX-License-Identifier: Zlib
// The OpenGL renderer: 3.3 core on the desktop, ES 3.0 (WebGL 2) in the
// browser (gl_dialect.h spells what differs).
#include "platform/desktop/gl_renderer.h"

#include <SDL2/SDL.h>

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/gl_dialect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::desktop {

namespace {

RendererEvents events;

// A texture belongs to the context it was made in. Several back ends may live
// in one process (tests make them), and handles kept in globals outlive theirs:
// a texture is drawn only by its own renderer and deleted only while its
// context exists, with that context current for the moment.
struct GlTexture : Texture {
    GLuint id = 0;
    bool mipmapped = false;
    bool plainWhite = false;  // one opaque white texel: sampling it changes nothing
    std::weak_ptr<GlContextRecord> owner;
    uint64_t ownerSerial = 0;  // which context, even if a later record reuses the address
    ~GlTexture() override {
        auto record = owner.lock();
        if (!record || id == 0) return;
        SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext previous = SDL_GL_GetCurrentContext();
        if (previous != record->context) SDL_GL_MakeCurrent(record->window, record->context);
        glDeleteTextures(1, &id);
        if (previous != record->context) SDL_GL_MakeCurrent(previousWindow, previous);
    }
};

bool OpaqueCorners(const Vertex corners[4]) {
    return corners[0].a == 255 && corners[1].a == 255 && corners[2].a == 255 && corners[3].a == 255;
}

// Texture coordinates of a plain quad: far outside any texture, so the shaders
// tell plain quads from textured ones by them.
constexpr float PlainTexCoord = -4.0f;

// A plain quad's fragments take the tint alone: max() with 1 gives exactly the
// 1.0 a white texel would, and max() with 0 leaves a texel as it is.
const char* const VertexShader = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 tint;
uniform vec2 scale;
out vec2 uv;
out vec4 colour;
flat out float plain;
void main() {
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
    uv = texCoord;
    colour = tint;
    plain = texCoord.x < -2.0 ? 1.0 : 0.0;
}
)";

const char* const FragmentShader = R"(in vec2 uv;
in vec4 colour;
flat in float plain;
uniform sampler2D image;
out vec4 result;
void main() {
    result = max(texture(image, uv), vec4(plain)) * colour;
}
)";

// Batches of plain quads alone (the stripes of several screens) have a
// program of their own: a software rasteriser runs the fragment shader for
// every pixel, and one without a texture costs each pixel less. (A program
// for textured quads alone, texture times colour, was no faster here, and
// llvmpipe then samples nearest texels with other rounding: the top rows of
// the settings panel's key boxes moved by a texel.)

const char* const PlainFragmentShader = R"(in vec4 colour;
out vec4 result;
void main() {
    result = colour;
}
)";

// Mask blending has its own program: a shader that may discard costs every
// fragment of the other modes time on a software rasteriser.
const char* const MaskFragmentShader = R"(in vec2 uv;
in vec4 colour;
flat in float plain;
uniform sampler2D image;
out vec4 result;
void main() {
    vec4 c = max(texture(image, uv), vec4(plain)) * colour;
    if (c.a < 0.5) discard;
    result = c;
}
)";

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    const char* const parts[2] = {GlShaderPreamble(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "renderer: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void SetFilters(const GlTexture& texture, bool filtered) {
    GLint minFilter = filtered ? (texture.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                               : (texture.mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// 0 (with a message) when the program does not build.
GLuint BuildProgram(const char* fragmentSource) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, VertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "renderer: shaders do not link: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    return program;
}

}  // namespace

RendererEvents RendererEventCounts() {
    return events;
}

bool GlRenderer::Init(SDL_Window* window, SDL_GLContext context) {
    static uint64_t contextsMade = 0;
    context_ = std::make_shared<GlContextRecord>(GlContextRecord{window, context, ++contextsMade});
    const char* const sources[ProgramCount] = {FragmentShader, PlainFragmentShader,
                                               MaskFragmentShader};
    for (int i = 0; i < ProgramCount; ++i) {
        programs_[i] = BuildProgram(sources[i]);
        if (programs_[i] == 0) {
            for (int j = 0; j < i; ++j) glDeleteProgram(programs_[j]);
            for (unsigned& p : programs_) p = 0;
            return false;
        }
        scaleLocations_[i] = glGetUniformLocation(programs_[i], "scale");
    }
    program_ = programs_[MixedProgram];
    glUseProgram(program_);
    usedProgram_ = program_;

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(RingBytes), nullptr, GL_STREAM_DRAW);
    ringOffset_ = 0;
    lapStart_ = donePosition_ = 0;
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointVertexFormatAt(0);

    // Corners arrive in order around the quad: two triangles 0-1-2 and 0-2-3.
    std::vector<GLuint> indices(size_t(QuadCapacity) * 6);
    for (GLuint q = 0; q < GLuint(QuadCapacity); ++q) {
        GLuint* i = &indices[q * 6];
        GLuint base = q * 4;
        i[0] = base;
        i[1] = base + 1;
        i[2] = base + 2;
        i[3] = base;
        i[4] = base + 2;
        i[5] = base + 3;
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);

    glGenFramebuffers(1, &copyFramebuffer_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    batch_.assign(size_t(QuadCapacity) * 4, Vertex{});
    quads_ = 0;
    batchTextured_ = false;
    appliedBlend_ = -1;
    boundTexture_ = 0;
    const uint32_t whitePixel = 0xFFFFFFFF;
    white_ = CreateTexture(1, 1, &whitePixel, false, false);
    UpdateProjection();
    return true;
}

void GlRenderer::Shutdown() {
    if (program_ == 0) return;
    MakeCurrent();
    white_.reset();
    DeleteFences();
    glDeleteFramebuffers(1, &copyFramebuffer_);
    if (surfaceFramebuffer_ != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &surfaceFramebuffer_);
        glDeleteRenderbuffers(1, &surfaceColour_);
        surfaceFramebuffer_ = surfaceColour_ = 0;
    }
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    for (unsigned& p : programs_) {
        glDeleteProgram(p);
        p = 0;
    }
    usedProgram_ = 0;
    program_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = copyFramebuffer_ = 0;
    context_.reset();
}

bool GlRenderer::MakeCurrent() {
    if (!context_) return false;
    if (SDL_GL_GetCurrentContext() == context_->context) return true;
    return SDL_GL_MakeCurrent(context_->window, context_->context) == 0;
}

bool GlRenderer::Owns(const Texture& texture) const {
    const auto& gl = static_cast<const GlTexture&>(texture);
    return context_ && gl.id != 0 && gl.ownerSerial == context_->serial;
}

void GlRenderer::SetDrawableSize(int width, int height) {
    Flush();
    if (!MakeCurrent()) return;
    drawableWidth_ = std::max(1, width);
    drawableHeight_ = std::max(1, height);
    if constexpr (GlDrawsOffscreen) MakeSurface();
    glViewport(0, 0, drawableWidth_, drawableHeight_);
}

void GlRenderer::MakeSurface() {
    if (surfaceFramebuffer_ == 0) {
        glGenFramebuffers(1, &surfaceFramebuffer_);
        glGenRenderbuffers(1, &surfaceColour_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, surfaceColour_);
    // No alpha, like a window's frame. With it, every translucent sprite would
    // lower the frame's alpha (blending treats it as a fourth colour), and a
    // copy of the frame (the pause menu's snapshot) would come out partly
    // transparent and darker when drawn over black.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, drawableWidth_, drawableHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surfaceColour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "renderer: no %dx%d frame to draw into; drawing on the window\n",
                     drawableWidth_, drawableHeight_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &surfaceFramebuffer_);
        glDeleteRenderbuffers(1, &surfaceColour_);
        surfaceFramebuffer_ = surfaceColour_ = 0;
    }
}

void GlRenderer::ShowFrame() {
    Flush();
    if (surfaceFramebuffer_ == 0 || !MakeCurrent()) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawableWidth_, drawableHeight_, 0, 0, drawableWidth_,
                      drawableHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surfaceFramebuffer_);
}

void GlRenderer::SetVirtualSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == virtualWidth_ && height == virtualHeight_) return;
    Flush();
    virtualWidth_ = width;
    virtualHeight_ = height;
    UpdateProjection();
}

void GlRenderer::UpdateProjection() {
    if (program_ == 0 || !MakeCurrent()) return;
    float sx = 2.0f / float(virtualWidth_), sy = 2.0f / float(virtualHeight_);
    for (int i = 0; i < ProgramCount; ++i) {
        glUseProgram(programs_[i]);
        glUniform2f(scaleLocations_[i], sx, sy);
    }
    glUseProgram(program_);
    usedProgram_ = program_;
}

TextureRef GlRenderer::CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                                     bool mipmapped) {
    if (width <= 0 || height <= 0 || program_ == 0 || !MakeCurrent()) return nullptr;
    auto texture = std::make_shared<GlTexture>();
    texture->width = width;
    texture->height = height;
    texture->mipmapped = mipmapped;
    texture->plainWhite = width == 1 && height == 1 && argb && argb[0] == 0xFFFFFFFFu;
    texture->owner = context_;
    texture->ownerSerial = context_->serial;
    glGenTextures(1, &texture->id);
    ++events.texturesMade;
    glBindTexture(GL_TEXTURE_2D, texture->id);
    boundTexture_ = texture->id;
    GlTextureImage(width, height, argb);
    SetFilters(*texture, filtered);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

void GlRenderer::UpdateTexture(Texture& texture, int x, int y, int width, int height,
                               const uint32_t* argb) {
    auto& gl = static_cast<GlTexture&>(texture);
    if (!Owns(texture) || argb == nullptr || !MakeCurrent()) return;
    // Clip to the texture; rows of the source keep their full width.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = int(std::min<int64_t>(texture.width, int64_t(x) + width));
    int y1 = int(std::min<int64_t>(texture.height, int64_t(y) + height));
    if (x0 >= x1 || y0 >= y1) return;
    if (batchTextured_ && batchTexture_ == gl.id) Flush();
    // Plain quads batched so far were drawn as white whatever this writes.
    gl.plainWhite = false;
    ++events.textureUploads;
    glBindTexture(GL_TEXTURE_2D, gl.id);
    boundTexture_ = gl.id;
    GlTextureSubImage(x0, y0, x1 - x0, y1 - y0, argb + size_t(y0 - y) * width + (x0 - x), width);
    if (gl.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlRenderer::Clear(uint8_t r, uint8_t g, uint8_t b) {
    if (program_ == 0 || !MakeCurrent()) return;
    quads_ = 0;  // everything batched would be covered anyway
    batchTextured_ = false;
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::DrawQuad(Texture* texture, BlendMode mode, const Vertex corners[4]) {
    if (program_ == 0) return;
    BlendMode blend = DrawnBlend(mode);
    const Texture& chosen = texture ? *texture : *white_;
    if (!Owns(chosen)) return;  // another renderer's or a dead context's: nothing to draw with
    const auto& gl = static_cast<const GlTexture&>(chosen);
    bool plain = gl.plainWhite;
    // An opaque plain quad covers what is under it in either mode, and blending
    // costs a software rasteriser a read of every pixel: unless an alpha batch
    // is open (which it joins rather than break), it goes into a solid one.
    if (blend == AlphaBlend && plain && OpaqueCorners(corners) &&
        !(quads_ > 0 && batchBlend_ == AlphaBlend))
        blend = SolidBlend;
    if (quads_ > 0 && (blend != batchBlend_ || quads_ == QuadCapacity ||
                       (!plain && batchTextured_ && gl.id != batchTexture_)))
        Flush();
    if (quads_ == 0) batchTextured_ = false;
    if (!plain && !batchTextured_) {
        batchTexture_ = gl.id;
        batchTextured_ = true;
    }
    batchBlend_ = blend;
    Vertex* out = &batch_[size_t(quads_) * 4];
    std::memcpy(out, corners, 4 * sizeof(Vertex));
    if (plain) {
        for (int i = 0; i < 4; ++i) out[i].u = out[i].v = PlainTexCoord;
    }
    ++quads_;
}

void GlRenderer::ApplyBlend(BlendMode blend) {
    if (blend == appliedBlend_) return;
    switch (blend) {
        case AlphaBlend:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case LightBlend:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case ShadeBlend:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        case MaskBlend:
        case SolidBlend:
            glDisable(GL_BLEND);
            break;
    }
    appliedBlend_ = blend;
}

void GlRenderer::Flush() {
    if (quads_ == 0 || program_ == 0 || !MakeCurrent()) return;
    ApplyBlend(batchBlend_);
    // The mask mode draws with the program that discards half-transparent texels.
    // A batch of plain quads alone needs no texel at all.
    const unsigned wanted = batchBlend_ == MaskBlend ? programs_[MaskProgram]
                            : !batchTextured_        ? programs_[PlainProgram]
                                                     : programs_[MixedProgram];
    if (wanted != usedProgram_) {
        glUseProgram(wanted);
        usedProgram_ = wanted;
    }
    // A batch of plain quads samples nothing: any texture bound will do.
    if (batchTextured_ && boundTexture_ != batchTexture_) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        boundTexture_ = batchTexture_;
    }
    long bytes = long(quads_) * 4 * long(sizeof(Vertex));
    long offset = ClaimRing(bytes);
    Upload(offset, batch_.data(), bytes);
#ifdef __EMSCRIPTEN__
    // No base vertex in OpenGL ES 3.0: the attributes start at the batch instead.
    PointVertexFormatAt(offset);
    glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_INT, nullptr);
#else
    glDrawElementsBaseVertex(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_INT, nullptr,
                             GLint(offset / long(sizeof(Vertex))));
#endif
    ringOffset_ = offset + bytes;
    ++drawCalls_;
    ++events.drawCalls;
    quads_ = 0;
}

long GlRenderer::ClaimRing(long bytes) {
    long offset = ringOffset_;
    if (offset + bytes > RingBytes) {
        lapStart_ += RingBytes;
        offset = 0;
    }
    // WebGL orders a buffer write after the draws issued before it by itself
    // (every call is a command to the browser's GPU process).
    if constexpr (!GlMapsAndFences) return offset;
    // The range held the bytes one lap back; the draws reading them must be done.
    const int64_t needed = lapStart_ + offset + bytes - RingBytes;
    if (needed <= donePosition_) return offset;
    // Frames submitted before those bytes were written say nothing of them.
    while (!frameFences_.empty() && frameFences_.front().position < needed) DropOldestFence();
    FrameFence wait{nullptr, lapStart_ + offset};
    if (!frameFences_.empty()) {
        wait = frameFences_.front();
        frameFences_.pop_front();
    } else {
        // One frame has drawn a whole lap: wait for everything issued so far.
        wait.sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    ++events.ringWaits;
    if (WaitAndDelete(wait.sync)) {
        donePosition_ = wait.position;
        return offset;
    }
    // The driver cannot say the old draws are done: a fresh store cannot be
    // read by them, whatever they are doing.
    DeleteFences();
    ++events.ringRenewals;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(RingBytes), nullptr, GL_STREAM_DRAW);
    donePosition_ = lapStart_ + offset;
    return offset;
}

bool GlRenderer::WaitAndDelete(void* fence) {
    if (!fence) return false;
    GLenum status = glClientWaitSync(static_cast<GLsync>(fence), GL_SYNC_FLUSH_COMMANDS_BIT,
                                     GLuint64(2'000'000'000));
    glDeleteSync(static_cast<GLsync>(fence));
    return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
}

void GlRenderer::DropOldestFence() {
    glDeleteSync(static_cast<GLsync>(frameFences_.front().sync));
    frameFences_.pop_front();
}

void GlRenderer::DeleteFences() {
    while (!frameFences_.empty()) DropOldestFence();
}

void GlRenderer::PointVertexFormatAt(long offset) {
    const auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + long(field)); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
}

void GlRenderer::Upload(long offset, const void* data, long bytes) {
#ifdef __EMSCRIPTEN__
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
#else
    // No draw still to be done reads this range of the ring (ClaimRing saw to
    // that): no need for the driver to check, and the old contents need not be kept.
    void* target = glMapBufferRange(
        GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (target) {
        std::memcpy(target, data, size_t(bytes));
        if (glUnmapBuffer(GL_ARRAY_BUFFER)) return;
    }
    // The mapping failed or its contents were lost: copy the ordinary way.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
#endif
}

void GlRenderer::Submit() {
    Flush();
    if (program_ == 0 || !MakeCurrent()) return;
    if constexpr (!GlMapsAndFences) return;
    // Frames already drawn need no fence any more. A fence costs nothing
    // extra here: setting one hands the frame to the driver, which is what
    // submitting does.
    while (!frameFences_.empty() && glClientWaitSync(static_cast<GLsync>(frameFences_.front().sync),
                                                     0, 0) == GL_ALREADY_SIGNALED) {
        donePosition_ = std::max(donePosition_, frameFences_.front().position);
        DropOldestFence();
    }
    // A driver slow to signal gets no more than a few fences kept: with fewer,
    // a lap may wait for all drawing, never for less than it must.
    constexpr size_t MostFrameFences = 16;
    if (frameFences_.size() >= MostFrameFences) DropOldestFence();
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        frameFences_.push_back({fence, lapStart_ + ringOffset_});
    glFlush();
}

void GlRenderer::CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width,
                               int height) {
    auto& gl = static_cast<GlTexture&>(texture);
    if (!Owns(texture) || width <= 0 || height <= 0 || program_ == 0 || !MakeCurrent()) return;
    Flush();
    // Real pixels one to one. Only the part inside the window can be copied; the
    // texels for the rest are cleared to transparent black rather than left undefined.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = int(std::min<int64_t>(drawableWidth_, int64_t(x) + width));
    int y1 = int(std::min<int64_t>(drawableHeight_, int64_t(y) + height));
    if (x0 >= x1 || y0 >= y1 || x0 != x || y0 != y || x1 - x0 != width || y1 - y0 != height) {
        std::vector<uint32_t> black(size_t(width) * size_t(height), 0u);
        UpdateTexture(texture, dstX, dstY, width, height, black.data());
    }
    if (x0 >= x1 || y0 >= y1) return;
    ++events.textureUploads;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.id, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // GL counts window rows from the bottom and texture row 0 is the top of
        // the picture, so the copy turns upside down.
        int tx0 = dstX + (x0 - x), ty0 = dstY + (y0 - y);
        glBlitFramebuffer(x0, drawableHeight_ - y1, x1, drawableHeight_ - y0, tx0, ty0 + (y1 - y0),
                          tx0 + (x1 - x0), ty0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        std::fprintf(stderr, "renderer: cannot copy into a %dx%d texture\n", texture.width,
                     texture.height);
    }
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surfaceFramebuffer_);
    gl.plainWhite = false;
    if (gl.mipmapped) {
        glBindTexture(GL_TEXTURE_2D, gl.id);
        boundTexture_ = gl.id;
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

bool GlRenderer::ReadPixels(int x, int y, int width, int height, uint32_t* argb) {
    if (width <= 0 || height <= 0 || argb == nullptr || program_ == 0 || !MakeCurrent())
        return false;
    Flush();
    std::fill(argb, argb + size_t(width) * height, 0u);
    // Only the part inside the window is read; the rest stays transparent black.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = int(std::min<int64_t>(drawableWidth_, int64_t(x) + width));
    int y1 = int(std::min<int64_t>(drawableHeight_, int64_t(y) + height));
    if (x0 >= x1 || y0 >= y1) return true;
    // GL's first row is the bottom one: read into place, then turn the rows over.
    int rows = y1 - y0;
    uint32_t* first = argb + size_t(y0 - y) * width + (x0 - x);
    GlReadPixels(x0, drawableHeight_ - y1, x1 - x0, rows, first, width);
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(first + size_t(top) * width, first + size_t(top) * width + (x1 - x0),
                         first + size_t(bottom) * width);
    }
    // The window has no transparency; what was read is opaque.
    for (int row = 0; row < rows; ++row) {
        uint32_t* line = first + size_t(row) * width;
        for (int col = 0; col < x1 - x0; ++col) line[col] |= 0xFF000000u;
    }
    return true;
}

}  // namespace platform::desktop
