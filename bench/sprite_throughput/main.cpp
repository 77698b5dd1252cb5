// SPDX-License-Identifier: Zlib
// Sprite throughput of three renderers on the same workload: n sprites, each a
// 16x16 unfiltered frame at scale 2 with a random rotation, black at alpha 0
// with alpha blending, at random positions, over 97 rotated stripe rectangles,
// in an 800x600 window showing a 1280x960 virtual screen. For each renderer it
// prints the largest n (in steps of 500) that holds 58 frames a second.
//
//   ours        the platform API (DrawImageFrame, DrawRect, Flip)
//   sdl         SDL2's SDL_Renderer, opengl driver, batching on, nearest sampling
//   ceiling     a bare OpenGL 3.3 program: every quad of a frame in one draw call
//               (so the stripes are alpha blended too), and the same program with
//               two calls, the stripes unblended as the other renderers draw them
//
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" ./sprite_throughput_bench [frames] [--at n] [--cpu] [--ours]
// (--at n prints only each renderer's frame rate at n sprites; --cpu times by
// the process's CPU time instead of the wall clock, for a machine that is busy;
// --ours measures only our renderer, as bench/frame_time does.)
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int kWindowWidth = 800, kWindowHeight = 600;
constexpr int kVirtualWidth = 1280, kVirtualHeight = 960;
constexpr double kTargetFps = 58.0;
constexpr int kStep = 500, kLargest = 60000;
constexpr int kSpriteSize = 16, kSpriteScale = 2;

int timedFrames = 16;
int fixedCount = 0;     // with --at N: only the frame rate at N sprites, three times over
bool cpuClock = false;  // with --cpu: time is the CPU time of the whole process
bool oursOnly = false;  // with --ours: only the platform API's renderer

// Seconds on the chosen clock. The process's CPU time (all its threads, the
// rasteriser's included) does not count time lost to other programs, so on a
// busy machine it compares renderers where the wall clock cannot; the X
// server's share of presenting is not in it.
double Now() {
    if (cpuClock) {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + t.tv_nsec * 1e-9;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sprite: a ring, so that each texel matters to the sampler.
std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> pixels(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            double d = std::hypot(x - 7.5, y - 7.5);
            pixels[size_t(y * kSpriteSize + x)] = (d > 4 && d < 8) ? 0xFFFFC040u : 0x00000000u;
        }
    }
    return pixels;
}

// One stripe as the engine test draws it: rotated -45 degrees about its corner.
struct Stripe {
    float x, y, width, height;
    uint8_t blue;
};

std::vector<Stripe> Stripes() {
    std::vector<Stripe> stripes;
    double blue = 50;
    for (int y = 0; y <= kVirtualHeight; y += 10) {
        blue += 0.5;
        stripes.push_back(
            {-100.0f, float(3 * y), float(kVirtualWidth + 1800), 30.0f, uint8_t(blue)});
    }
    return stripes;
}

// Frames a second over `timedFrames` frames after three unmeasured ones, the
// better of two tries, since other work on the machine can spoil one.
double MeasureFps(const std::function<void(int)>& frame, int n) {
    double best = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        platform::SeedRandom(12345);
        for (int i = 0; i < 3; ++i) frame(n);
        double start = Now();
        for (int i = 0; i < timedFrames; ++i) frame(n);
        double seconds = Now() - start;
        best = std::max(best, timedFrames / seconds);
        if (best >= kTargetFps) break;
    }
    return best;
}

int LargestHolding(const char* name, const std::function<void(int)>& frame) {
    if (fixedCount > 0) {
        for (int round = 0; round < 3; ++round) {
            std::printf("  %-8s n=%-6d %7.1f fps\n", name, fixedCount,
                        MeasureFps(frame, fixedCount));
        }
        return 0;
    }
    int best = 0;
    for (int n = kStep; n <= kLargest; n += kStep) {
        double fps = MeasureFps(frame, n);
        std::fprintf(stderr, "  %-8s n=%-6d %7.1f fps\n", name, n, fps);
        if (fps < kTargetFps) break;
        best = n;
    }
    return best;
}

// ---- ours -------------------------------------------------------------------

int RunOurs() {
    platform::InstallBackend(platform::desktop::CreateBackend());
    if (!platform::OpenDisplay(kWindowWidth, kWindowHeight, 0, 0, 0)) {
        std::fprintf(stderr, "ours: no display\n");
        return 0;
    }
    platform::SetWindowTitle("sprite throughput: ours");
    platform::SetVirtualScreen(kVirtualWidth, kVirtualHeight);
    platform::Pixmap pixmap = platform::CreatePixmap(kSpriteSize, kSpriteSize);
    auto pixels = SpritePixels();
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            platform::WritePixel(pixmap, x, y, pixels[size_t(y * kSpriteSize + x)]);
    platform::Image sprite =
        platform::ImageStripFromPixmap(pixmap, kSpriteSize, kSpriteSize, 0, 1, 0);
    platform::SetImageOrigin(sprite, kSpriteSize / 2.0, kSpriteSize / 2.0);
    const auto stripes = Stripes();

    auto frame = [&](int n) {
        platform::Cls();
        platform::SetBlend(platform::SolidBlend);
        platform::SetAlpha(1);
        platform::SetScaleXY(1, 1);
        platform::SetAngle(-45);
        for (const Stripe& s : stripes) {
            platform::SetColor(0, 0, s.blue);
            platform::DrawRect(s.x, s.y, s.width, s.height);
        }
        platform::SetBlend(platform::AlphaBlend);
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0);
        platform::SetScaleXY(kSpriteScale, kSpriteScale);
        for (int i = 0; i <= n; ++i) {
            platform::SetAngle(platform::RandomInt(1, 360));
            int x = platform::RandomInt(1, kVirtualWidth);
            int y = platform::RandomInt(1, kVirtualHeight);
            platform::DrawImageFrame(sprite, x, y, 0);
        }
        platform::Flip(0);
        platform::CurrentInput().PumpEvents();
    };
    int best = LargestHolding("ours", frame);
    platform::CloseDisplay();
    return best;
}

// ---- SDL_Renderer -------------------------------------------------------------

int RunSdlRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Window* window =
        SDL_CreateWindow("sprite throughput: SDL_Renderer", SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl: no renderer: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 0;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "  sdl driver: %s\n", info.name);
    SDL_RenderSetScale(renderer, float(kWindowWidth) / kVirtualWidth,
                       float(kWindowHeight) / kVirtualHeight);
    auto pixels = SpritePixels();
    SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sprite, 0, 0, 0);
    SDL_SetTextureAlphaMod(sprite, 0);
    const uint32_t whitePixel = 0xFFFFFFFFu;
    SDL_Texture* white =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    SDL_UpdateTexture(white, nullptr, &whitePixel, 4);
    SDL_SetTextureScaleMode(white, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_NONE);
    const auto stripes = Stripes();
    const float half = kSpriteSize * kSpriteScale / 2.0f;

    auto frame = [&](int n) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_FPoint corner{0, 0};
        for (const Stripe& s : stripes) {
            SDL_SetTextureColorMod(white, 0, 0, s.blue);
            SDL_FRect dst{s.x, s.y, s.width, s.height};
            SDL_RenderCopyExF(renderer, white, nullptr, &dst, -45, &corner, SDL_FLIP_NONE);
        }
        const SDL_FPoint centre{half, half};
        for (int i = 0; i <= n; ++i) {
            double angle = platform::RandomInt(1, 360);
            int x = platform::RandomInt(1, kVirtualWidth);
            int y = platform::RandomInt(1, kVirtualHeight);
            SDL_FRect dst{x - half, y - half, 2 * half, 2 * half};
            SDL_RenderCopyExF(renderer, sprite, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    };
    int best = LargestHolding("sdl", frame);
    SDL_DestroyTexture(white);
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return best;
}

// ---- the ceiling: one draw call of prepared quads ------------------------------

struct RawVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

int RunCeiling(bool solidStripes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("sprite throughput: ceiling", SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "ceiling: no GL 3.3 context: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 0;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);

    const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 tint;
uniform vec2 scale;
out vec2 uv;
out vec4 colour;
void main() {
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
    uv = texCoord;
    colour = tint;
})";
    const char* fragmentSource = R"(#version 330 core
in vec2 uv;
in vec4 colour;
uniform sampler2D image;
out vec4 result;
void main() { result = texture(image, uv) * colour; })";
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "scale"), 2.0f / kVirtualWidth,
                2.0f / kVirtualHeight);
    glUniform1i(glGetUniformLocation(program, "image"), 0);

    // An atlas: the sprite on the left, a white block on the right for the stripes.
    auto sprite = SpritePixels();
    std::vector<uint32_t> atlas(size_t(2 * kSpriteSize) * kSpriteSize, 0xFFFFFFFFu);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            atlas[size_t(y * 2 * kSpriteSize + x)] = sprite[size_t(y * kSpriteSize + x)];
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2 * kSpriteSize, kSpriteSize, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                          reinterpret_cast<void*>(offsetof(RawVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                          reinterpret_cast<void*>(offsetof(RawVertex, r)));
    const size_t maxQuads = size_t(kLargest) + 200;
    std::vector<GLuint> indices(maxQuads * 6);
    for (GLuint q = 0; q < GLuint(maxQuads); ++q) {
        const GLuint pattern[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) indices[q * 6 + k] = q * 4 + pattern[k];
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, kWindowWidth, kWindowHeight);

    std::vector<RawVertex> vertices;
    vertices.reserve(maxQuads * 4);
    const auto stripes = Stripes();
    auto addQuad = [&](double x, double y, double angle, double left, double top, double right,
                       double bottom, float u0, float u1, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a) {
        double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
        const double lx[4] = {left, right, right, left};
        const double ly[4] = {top, top, bottom, bottom};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({float(x + c * lx[i] - s * ly[i]), float(y + s * lx[i] + c * ly[i]),
                                us[i], vs[i], r, g, b, a});
        }
    };

    auto frame = [&](int n) {
        vertices.clear();
        for (const Stripe& st : stripes) {
            addQuad(st.x, st.y, -45, 0, 0, st.width, st.height, 0.75f, 0.75f, 0, 0, st.blue, 255);
        }
        const double half = kSpriteSize * kSpriteScale / 2.0;
        for (int i = 0; i <= n; ++i) {
            double angle = platform::RandomInt(1, 360);
            int x = platform::RandomInt(1, kVirtualWidth);
            int y = platform::RandomInt(1, kVirtualHeight);
            addQuad(x, y, angle, -half, -half, half, half, 0.0f, 0.5f, 0, 0, 0, 0);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(RawVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        if (solidStripes) {
            // Two calls: the stripes without blending, as the other two draw them.
            GLsizei stripeIndices = GLsizei(stripes.size() * 6);
            glDisable(GL_BLEND);
            glDrawElements(GL_TRIANGLES, stripeIndices, GL_UNSIGNED_INT, nullptr);
            glEnable(GL_BLEND);
            glDrawElements(GL_TRIANGLES, GLsizei(vertices.size() / 4 * 6) - stripeIndices,
                           GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(stripeIndices) * sizeof(GLuint)));
        } else {
            glDrawElements(GL_TRIANGLES, GLsizei(vertices.size() / 4 * 6), GL_UNSIGNED_INT,
                           nullptr);
        }
        SDL_GL_SwapWindow(window);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    };
    int best = LargestHolding(solidStripes ? "ceiling2" : "ceiling", frame);
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--cpu") {
            cpuClock = true;
        } else if (arg == "--ours") {
            oursOnly = true;
        } else if (arg == "--at" && i + 1 < argc) {
            fixedCount = std::max(1, std::atoi(argv[++i]));
        } else {
            timedFrames = std::max(4, std::atoi(argv[i]));
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    int ours = RunOurs();
    int sdl = oursOnly ? 0 : RunSdlRenderer();
    int ceiling = oursOnly ? 0 : RunCeiling(false);
    int ceilingSplit = oursOnly ? 0 : RunCeiling(true);
    if (fixedCount > 0) return 0;
    std::printf(
        "Largest sprite count holding %.0f frames a second (steps of %d, %d frames timed, "
        "%s):\n",
        kTargetFps, kStep, timedFrames, cpuClock ? "process CPU time" : "wall clock");
    std::printf("  ours (platform API)   %6d\n", ours);
    std::printf("  SDL_Renderer (opengl) %6d\n", sdl);
    std::printf("  OpenGL, one draw call %6d\n", ceiling);
    std::printf("  OpenGL, two draw calls (stripes unblended) %6d\n", ceilingSplit);
    if (sdl > 0) std::printf("ours / SDL_Renderer = %.2f\n", double(ours) / sdl);
    if (ceiling > 0) std::printf("ours / ceiling      = %.2f\n", double(ours) / ceiling);
    if (ceilingSplit > 0) std::printf("ours / two-call GL  = %.2f\n", double(ours) / ceilingSplit);
    return 0;
}
