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
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/other_renderers.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int WindowWidth = 800, WindowHeight = 600;
constexpr int VirtualWidth = 1280, VirtualHeight = 960;
constexpr double TargetFps = 58.0;
constexpr int Step = 500, Largest = 60000;
constexpr int SpriteSize = 16, SpriteScale = 2;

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
    std::vector<uint32_t> pixels(SpriteSize * SpriteSize);
    for (int y = 0; y < SpriteSize; ++y) {
        for (int x = 0; x < SpriteSize; ++x) {
            double d = std::hypot(x - 7.5, y - 7.5);
            pixels[size_t(y * SpriteSize + x)] = (d > 4 && d < 8) ? 0xFFFFC040u : 0x00000000u;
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
    for (int y = 0; y <= VirtualHeight; y += 10) {
        blue += 0.5;
        stripes.push_back(
            {-100.0f, float(3 * y), float(VirtualWidth + 1800), 30.0f, uint8_t(blue)});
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
        if (best >= TargetFps) break;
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
    for (int n = Step; n <= Largest; n += Step) {
        double fps = MeasureFps(frame, n);
        std::fprintf(stderr, "  %-8s n=%-6d %7.1f fps\n", name, n, fps);
        if (fps < TargetFps) break;
        best = n;
    }
    return best;
}

// ---- ours -------------------------------------------------------------------

int RunOurs() {
    platform::InstallBackend(platform::desktop::CreateBackend());
    if (!platform::OpenDisplay(WindowWidth, WindowHeight, 0, 0, 0)) {
        std::fprintf(stderr, "ours: no display\n");
        return 0;
    }
    platform::SetWindowTitle("sprite throughput: ours");
    platform::SetVirtualScreen(VirtualWidth, VirtualHeight);
    platform::Pixmap pixmap = platform::CreatePixmap(SpriteSize, SpriteSize);
    auto pixels = SpritePixels();
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x)
            platform::WritePixel(pixmap, x, y, pixels[size_t(y * SpriteSize + x)]);
    platform::Image sprite =
        platform::ImageStripFromPixmap(pixmap, SpriteSize, SpriteSize, 0, 1, 0);
    platform::SetImageOrigin(sprite, SpriteSize / 2.0, SpriteSize / 2.0);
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
        platform::SetScaleXY(SpriteScale, SpriteScale);
        for (int i = 0; i <= n; ++i) {
            platform::SetAngle(platform::RandomInt(1, 360));
            int x = platform::RandomInt(1, VirtualWidth);
            int y = platform::RandomInt(1, VirtualHeight);
            platform::DrawImageFrame(sprite, x, y, 0);
        }
        platform::Flip(0);
        platform::CurrentInput().PumpEvents();
    };
    int best = LargestHolding("ours", frame);
    platform::CloseDisplay();
    return best;
}

// ---- the other renderers (bench/common) -----------------------------------------

// The same frame as a list of quads for SDL_Renderer and bare OpenGL.
int RunOther(bench::OtherRenderer& renderer, const char* name) {
    bench::Picture sprite{SpriteSize, SpriteSize, SpritePixels(), false};
    if (!renderer.Open(WindowWidth, WindowHeight, VirtualWidth, VirtualHeight, {sprite})) return 0;
    const auto stripes = Stripes();
    std::vector<bench::Quad> quads;
    const float half = SpriteSize * SpriteScale / 2.0f;
    auto frame = [&](int n) {
        quads.clear();
        for (const Stripe& s : stripes) {
            bench::Quad q;
            q.x = s.x, q.y = s.y;
            q.right = s.width, q.bottom = s.height;
            q.angle = -45;
            q.r = 0, q.g = 0, q.b = s.blue;
            q.blended = false;
            quads.push_back(q);
        }
        for (int i = 0; i <= n; ++i) {
            bench::Quad q;
            q.picture = 0;
            q.sw = q.sh = SpriteSize;
            q.angle = float(platform::RandomInt(1, 360));
            q.x = float(platform::RandomInt(1, VirtualWidth));
            q.y = float(platform::RandomInt(1, VirtualHeight));
            q.left = q.top = -half;
            q.right = q.bottom = half;
            q.r = q.g = q.b = q.a = 0;
            quads.push_back(q);
        }
        renderer.Draw(quads);
        renderer.Present();
    };
    int best = LargestHolding(name, frame);
    renderer.Close();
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
    int sdl = oursOnly ? 0 : RunOther(*bench::MakeSdlRenderer(), "sdl");
    int ceiling = oursOnly ? 0 : RunOther(*bench::MakeBareGlRenderer(false), "ceiling");
    int ceilingSplit = oursOnly ? 0 : RunOther(*bench::MakeBareGlRenderer(true), "ceiling2");
    if (fixedCount > 0) return 0;
    std::printf(
        "Largest sprite count holding %.0f frames a second (steps of %d, %d frames timed, "
        "%s):\n",
        TargetFps, Step, timedFrames, cpuClock ? "process CPU time" : "wall clock");
    std::printf("  ours (platform API)   %6d\n", ours);
    std::printf("  SDL_Renderer (opengl) %6d\n", sdl);
    std::printf("  OpenGL, one draw call %6d\n", ceiling);
    std::printf("  OpenGL, two draw calls (stripes unblended) %6d\n", ceilingSplit);
    if (sdl > 0) std::printf("ours / SDL_Renderer = %.2f\n", double(ours) / sdl);
    if (ceiling > 0) std::printf("ours / ceiling      = %.2f\n", double(ours) / ceiling);
    if (ceilingSplit > 0) std::printf("ours / two-call GL  = %.2f\n", double(ours) / ceilingSplit);
    return 0;
}
