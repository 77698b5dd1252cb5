// SPDX-License-Identifier: Zlib
// The engine test's own frame (the stripes, the two logos at scale 1.5, n + 1
// transparent icon sprites at scale 2 with random turns and places), drawn by
// our renderer through the real program, by SDL_Renderer and by bare OpenGL in
// one call and in one call per blending run. Each is judged by the engine
// test's own rule: 8 paced frames per step, n from 500 in steps of 500, the
// smoothed integer frame rate of the end of frame, a step holds at 58 or more
// and the first step below ends the test. Every renderer starts from the same
// fixed seed. It prints each renderer's best and the best the program's own
// start-up engine test reached in the same process, in an 800 x 600 and in a
// 1280 x 960 window (each size in a process of its own), and the median CPU
// time of the process (all threads) per frame at 2500 sprites, the figure a
// busy machine disturbs least.
//
// Run from the build folder, on a screen where 1280 x 960 is a display mode:
//   xvfb-run -a -s "-screen 0 1280x960x24" bench/engine_frame/engine_frame_bench
//   [--size WxH] (one size only)
#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/other_renderers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/engine_test.h"
#include "framework/screens/startup.h"
#include "framework/services/graphics_mode.h"
#include "game/game_hooks.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

constexpr int Target = 60, Scale = 2;
constexpr int Seed = 20261213;
int wantWidth = 800, wantHeight = 600;

// The engine test's rule over any way of drawing a frame: the best count and
// each step's rate on stderr.
int Judge(const char* name, const std::function<void(int)>& frame,
          const std::function<int()>& rate) {
    platform::SeedRandom(Seed);
    int best = 0;
    for (int n = 500; n <= 20000; n += 500) {
        for (int i = 0; i < 8; ++i) frame(n);
        int r = rate();
        std::fprintf(stderr, "  %-8s n=%-6d rate %d\n", name, n, r);
        if (n > 500) {
            if (r >= Target - 2) best = n;
            if (r <= Target - 2) break;
        }
    }
    return best;
}

// The CPU time of the whole process (every thread: the main one and the
// rasteriser's) in milliseconds: what a frame costs the machine, which other
// programs' load disturbs far less than the wall clock.
double ProcessCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

constexpr int CostCount = 2500, CostFrames = 40;

// The median CPU time of a frame of CostCount sprites, all threads.
double FrameCost(const std::function<void(int)>& frame) {
    platform::SeedRandom(Seed);
    for (int i = 0; i < 8; ++i) frame(CostCount);
    std::vector<double> costs;
    for (int i = 0; i < CostFrames; ++i) {
        double start = ProcessCpuMillis();
        frame(CostCount);
        costs.push_back(ProcessCpuMillis() - start);
    }
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

// The end of a frame as the program's end of frame paces, presents and counts
// it, for the renderers that are not ours.
struct Pacer {
    int32_t last = 0;
    int rate = 0;
    void EndOfFrame(bench::OtherRenderer& renderer) {
        renderer.Submit();
        do {
            platform::SleepMillis(1);
        } while (double(platform::ClockMillis()) < double(last) - 2 + 1000.0 / 60);
        renderer.Present();
        rate = NextFrameRate(rate, platform::ClockMillis() - last);
        last = platform::ClockMillis();
    }
};

// A picture file as the program loads it masked: black texels are transparent.
bench::Picture MaskedPicture(const std::string& path, bool filtered, int width = 0,
                             int height = 0) {
    platform::Pixmap pixmap = platform::LoadPixmapFile(path);
    bench::Picture picture;
    picture.width = width ? width : platform::PixmapWidth(pixmap);
    picture.height = height ? height : platform::PixmapHeight(pixmap);
    picture.filtered = filtered;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t p = platform::ReadPixel(pixmap, x, y);
            picture.argb.push_back((p & 0x00FFFFFFu) == 0 ? 0u : p);
        }
    }
    return picture;
}

int RunOther(bench::OtherRenderer& renderer, double& cost) {
    const int vw = Services.Graphics.VirtualWidth, vh = Services.Graphics.VirtualHeight;
    std::vector<bench::Picture> pictures = {
        MaskedPicture(CommonDataFile("logo.png"), true),
        MaskedPicture(CommonDataFile("Vexalo.png"), true),
        MaskedPicture(CommonDataFile("icons.png"), false, 16, 16),  // frame 0 of the strip
    };
    if (!renderer.Open(Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, vw, vh,
                       pictures))
        return 0;
    std::vector<bench::Quad> quads;
    Pacer pacer;
    pacer.last = platform::ClockMillis();
    auto logo = [&](int picture, double x, double y) {
        const bench::Picture& p = pictures[size_t(picture)];
        bench::Quad q;
        q.picture = picture;
        q.sw = float(p.width), q.sh = float(p.height);
        q.x = float(x), q.y = float(y);
        q.right = float(p.width * 1.5 / 2), q.bottom = float(p.height * 1.5 / 2);
        q.left = -q.right, q.top = -q.bottom;
        quads.push_back(q);
    };
    auto frame = [&](int n) {
        quads.clear();
        double blue = 50;
        for (int y = 0; y <= vh; y += 10) {
            blue += 0.5;
            bench::Quad q;
            q.x = -100, q.y = float(3 * y);
            q.right = float(vw + 1800), q.bottom = 30;
            q.angle = -45;
            q.r = 0, q.g = 0, q.b = uint8_t(blue);
            q.blended = false;  // opaque plain rectangles replace what is under them
            quads.push_back(q);
        }
        logo(0, 0.3 * vw, 0.3 * vh);
        logo(1, 0.7 * vw, 0.7 * vh);
        for (int i = 0; i <= n; ++i) {
            bench::Quad q;
            q.picture = 2;
            q.sw = q.sh = 16;
            q.angle = float(platform::RandomInt(1, 360));
            q.x = float(platform::RandomInt(1, vw));
            q.y = float(platform::RandomInt(1, vh));
            q.left = q.top = -8.0f * Scale;
            q.right = q.bottom = 8.0f * Scale;
            q.r = q.g = q.b = q.a = 0;
            quads.push_back(q);
        }
        renderer.Draw(quads);
        pacer.EndOfFrame(renderer);
    };
    int best = Judge(renderer.Name().c_str(), frame, [&] { return pacer.rate; });
    cost = FrameCost(frame);
    renderer.Close();
    return best;
}

// Runs in place of a game: the start-up (with its engine test) is over.
void MeasureRenderers() {
    platform::PostKeyUp(platform::KeyZ);
    const int startup = LastEngineTestBest();
    if (Services.Graphics.ScreenWidth != wantWidth ||
        Services.Graphics.ScreenHeight != wantHeight) {
        std::fprintf(
            stderr, "engine_frame: the window is %dx%d, not %dx%d (no such display mode)\n",
            Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, wantWidth, wantHeight);
    }
    // Every frame drawn and presented, as on a machine in normal mode.
    Base.Setup.Settings[Setting::SlowSystem] = 0;
    Base.Frame.FrameRate = 0;
    auto ourFrame = [](int n) { EngineTestFrame(n, Scale); };
    int ours = Judge("ours", ourFrame, [] { return Base.Frame.FrameRate; });
    double oursCost = FrameCost(ourFrame);
    platform::CloseDisplay();
    double sdlCost = 0, glOneCost = 0, glSplitCost = 0;
    int sdl = RunOther(*bench::MakeSdlRenderer(), sdlCost);
    int glOne = RunOther(*bench::MakeBareGlRenderer(false), glOneCost);
    int glSplit = RunOther(*bench::MakeBareGlRenderer(true), glSplitCost);
    std::printf(
        "%dx%d best: start-up %d ours %d sdl %d gl-one %d gl-split %d | cpu ms a frame "
        "at n=%d: ours %.1f sdl %.1f gl-one %.1f gl-split %.1f\n",
        Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, startup, ours, sdl, glOne,
        glSplit, CostCount, oursCost, sdlCost, glOneCost, glSplitCost);
    std::fflush(stdout);
    std::exit(0);
}

fs::path WorkFolder() {
    return fs::temp_directory_path() / ("engine_frame." + std::to_string(getpid()));
}

// A fresh run-time tree with a settings file asking for the window size.
bool PrepareFolder(const fs::path& files) {
    std::error_code error;
    fs::path work = WorkFolder();
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    fs::copy(files, work / "Files", fs::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "engine_frame: cannot copy %s: %s\n", files.c_str(),
                     error.message().c_str());
        return false;
    }
    fs::remove(work / "Files" / "Debug.txt", error);
    FILE* setup = std::fopen((work / "Files" / "Setup.ini").c_str(), "w");
    if (!setup) return false;
    std::fprintf(setup, "Width=%d\nHeight=%d\n", wantWidth, wantHeight);
    std::fclose(setup);
    std::string root = (work / "Files").string() + "/";
    SetPathRoots({root, root});
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(WorkFolder(), ignored);
    });
    return true;
}

int RunOneSize(const fs::path& here) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {  // keeps video up after our display closes
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    platform::InstallBackend(platform::desktop::CreateBackend());
    if (!PrepareFolder(here / ".." / ".." / "Files")) return 1;
    InstallGameHooks();
    GameHooks.PlayGame = MeasureRenderers;
    platform::PostKeyDown(platform::KeyZ);  // the title screen starts a "game" at once
    RunProgram();
    std::fprintf(stderr, "engine_frame: the title screen was left before the game started\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path here = fs::absolute(argv[0]).parent_path();
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--size" && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%dx%d", &wantWidth, &wantHeight) == 2) {
            return RunOneSize(here);
        }
    }
    // Each size in a process of its own, one after the other.
    std::vector<std::string> lines;
    for (const char* size : {"800x600", "1280x960"}) {
        std::string command = "'" + fs::absolute(argv[0]).string() + "' --size " + size;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return 1;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line);
        pclose(pipe);
    }
    std::printf(
        "Engine-test frame: best n holding 58 (8 frames a step, steps of 500), and the "
        "median CPU time of a frame of %d sprites (all threads):\n",
        CostCount);
    for (const std::string& line : lines) std::printf("  %s", line.c_str());
    return 0;
}
