// SPDX-License-Identifier: Zlib
// Frame cost of the real program's screens on the desktop back end: the title
// screen with a score table of 500 games, the settings panel over it, a game in
// play with 12 Zavadoruz, 20 ghosts and 1000 particles, the pause menu over
// that game, one engine-test step at n = 2500 and the name entry. For each
// screen it prints the median and 99th percentile of the main thread's CPU
// time per frame, of the wall time per frame (paced to at least 15 ms) and of
// the GL driver's rasteriser threads' CPU time, the smoothed frame rate the
// overlay would show, and the draw calls and allocations per frame. After
// every frame it runs a probe of fixed computation about a median frame long:
// the probe's own spread shows how much of a screen's tail the host put
// there. Then it counts the frames in which the main thread did work a steady
// frame does not do (its own large allocations, page faults, texture uploads,
// waits for the driver, memory collection), and prints the engine test's best
// from this run's start-up next to sprite_throughput's figure for our
// renderer, measured right after.
//
// The program starts as the game does (loading screen, engine test, title) on
// a fresh copy of the run-time tree with its own scores.dat, so the player's
// files are not touched. The screens' sprite budgets are set generously and
// frame skipping off, so that every build draws the same work.
//
// Run (about a minute), from the build folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench/frame_time/frame_time_bench [frames]
//   [--no-sprites] [--sweep] [--screen NAME]
// frames: measured frames per screen (default 300); --no-sprites leaves out the
// sprite_throughput run; --sweep measures only the engine-test frame, at each
// count from 2500 to 7000; --screen NAME measures that screen alone (title,
// settings, play, pause, "engine test 2500", "name entry"), for a profiler.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/play_scene.h"
#include "frame_events.h"
#include "framework/base/draw_helpers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/engine_test.h"
#include "framework/screens/name_entry.h"
#include "framework/screens/pause_menu.h"
#include "framework/screens/settings_panel.h"
#include "framework/screens/startup.h"
#include "framework/screens/title_screen.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/play_game.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

using platform::KeyRight;
using platform::KeyZ;  // the first start control by default
constexpr int WarmUpFrames = 40;
constexpr int StoredGames = 500;

int measuredFrames = 300;
bool withSprites = true;
bool sweep = false;
std::string onlyScreen;   // --screen NAME: only that screen is measured (for profiling)       // --sweep: the engine-test frame's cost at each count instead
std::string spriteBench;  // the sprite_throughput program beside this one

double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double ProcessCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double WallMillis() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

struct ScreenFigures {
    std::string name;
    std::vector<double> cpu, wall, raster, probe;
    std::vector<double> allocations, largeAllocations, drawCalls;
    int frameRate = 0;  // the smoothed rate after the last frame
    // Frames in which the main thread did work a steady frame does not, by
    // kind. The driver's large allocations (its blocks of drawing commands,
    // made and freed every frame) are shown apart, as a median.
    int extraFrames = 0, largeAllocFrames = 0, faultFrames = 0, uploadFrames = 0,
        waitFrames = 0, collectionFrames = 0;
};
std::vector<ScreenFigures> results;

// Readings taken at the start of a frame and compared at its end.
class FrameMeter {
public:
    // The rasteriser threads are read outside the counted span: reading them
    // allocates.
    void Begin() {
        raster_ = frame_events::RasteriserMillis();
        counts_ = frame_events::Now();
        renderer_ = platform::desktop::RendererEventCounts();
        collections_ = Base.Frame.CollectionsSinceTrim;
        cpu_ = ThreadCpuMillis();
        wall_ = WallMillis();
    }
    void End(ScreenFigures& f) {
        double cpu = ThreadCpuMillis() - cpu_, wall = WallMillis() - wall_;
        frame_events::Counts counts = frame_events::Now();
        platform::desktop::RendererEvents renderer = platform::desktop::RendererEventCounts();
        f.raster.push_back(frame_events::RasteriserMillis() - raster_);
        f.cpu.push_back(cpu);
        f.wall.push_back(wall);
        f.allocations.push_back(double(counts.allocations - counts_.allocations));
        f.drawCalls.push_back(double(renderer.drawCalls - renderer_.drawCalls));
        f.largeAllocations.push_back(double(counts.largeAllocations - counts_.largeAllocations));
        bool large = counts.ourLargeAllocations > counts_.ourLargeAllocations;
        bool faults = counts.minorFaults > counts_.minorFaults ||
                      counts.majorFaults > counts_.majorFaults;
        bool uploads = renderer.textureUploads > renderer_.textureUploads ||
                       renderer.texturesMade > renderer_.texturesMade;
        bool waits = renderer.ringWaits > renderer_.ringWaits ||
                     renderer.ringRenewals > renderer_.ringRenewals;
        // The collection counter starts again from 0 when memory was released.
        bool collection = Base.Frame.CollectionsSinceTrim < collections_;
        f.largeAllocFrames += large;
        f.faultFrames += faults;
        f.uploadFrames += uploads;
        f.waitFrames += waits;
        f.collectionFrames += collection;
        f.extraFrames += large || faults || uploads || waits || collection;
    }

private:
    frame_events::Counts counts_;
    platform::desktop::RendererEvents renderer_;
    double raster_ = 0, cpu_ = 0, wall_ = 0;
    int collections_ = 0;
};

// Runs `frame` (one whole frame, ending with the end-of-frame step) for the
// warm-up frames, then measures each of the measured ones, each followed by a
// run of the probe.
void Measure(const std::string& name, const std::function<void()>& frame) {
    if (!onlyScreen.empty() && name != onlyScreen) return;
    for (int i = 0; i < WarmUpFrames; ++i) frame();
    ScreenFigures figures;
    figures.name = name;
    FrameMeter meter;
    frame_events::TraceFromNow();
    for (int i = 0; i < measuredFrames; ++i) {
        meter.Begin();
        frame();
        meter.End(figures);
        figures.probe.push_back(frame_events::RunProbe());
    }
    figures.frameRate = Base.Frame.FrameRate;
    results.push_back(std::move(figures));
}

// The input part of the desktop back end, telling a watcher of every frame
// shown: for screens that run their own loop.
class WatchedInput : public platform::InputPart {
public:
    explicit WatchedInput(std::shared_ptr<platform::InputPart> inner) : inner_(std::move(inner)) {}
    std::function<void()> onFrame;
    void PumpEvents() override { inner_->PumpEvents(); }
    void FramePresented() override {
        inner_->FramePresented();
        if (onFrame) onFrame();
    }
    int JoystickCount() override { return inner_->JoystickCount(); }
    std::string JoystickName(int port) override { return inner_->JoystickName(port); }
    int JoystickButtonMask(int port) override { return inner_->JoystickButtonMask(port); }
    bool JoystickButtonHeld(int button, int port) override {
        return inner_->JoystickButtonHeld(button, port);
    }
    double JoystickAxis(int port, int axis) override { return inner_->JoystickAxis(port, axis); }
    double JoystickHat(int port) override { return inner_->JoystickHat(port); }

private:
    std::shared_ptr<platform::InputPart> inner_;
};
std::shared_ptr<WatchedInput> watchedInput;

// A screen with a loop of its own (`run` returns when it is left): each
// measured frame runs from one frame shown to the next. Return is pressed
// once all are measured.
void MeasureByFrames(const std::string& name, const std::function<void()>& run) {
    if (!onlyScreen.empty() && name != onlyScreen) return;
    ScreenFigures figures;
    figures.name = name;
    FrameMeter meter;
    int shown = 0;
    watchedInput->onFrame = [&] {
        ++shown;
        if (shown > WarmUpFrames && shown <= WarmUpFrames + measuredFrames) meter.End(figures);
        if (shown >= WarmUpFrames && shown < WarmUpFrames + measuredFrames) {
            if (shown > WarmUpFrames) figures.probe.push_back(frame_events::RunProbe());
            meter.Begin();
        }
        if (shown == WarmUpFrames + measuredFrames) {
            figures.probe.push_back(frame_events::RunProbe());
            platform::PostKeyDown(platform::KeyReturn);
            platform::PostKeyUp(platform::KeyReturn);
        }
    };
    run();
    watchedInput->onFrame = nullptr;
    figures.frameRate = Base.Frame.FrameRate;
    results.push_back(std::move(figures));
}

// The start-up's own engine test, already run: the best count it recorded.
int EngineTestBest() {
    return LastEngineTestBest();
}

// sprite_throughput's figure for our renderer, run as its own process.
int OurSpriteThroughput() {
    std::string command = "'" + spriteBench + "' --ours 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    int figure = -1;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        int value = 0;
        if (std::sscanf(line, "  ours (platform API) %d", &value) == 1) figure = value;
    }
    pclose(pipe);
    return figure;
}

void Report() {
    std::printf("games in scores.dat: %d; kept by the score table after the title: %zu\n",
                StoredGames, Services.ScoreStore.ScoreList.size());
    std::printf("%-22s %9s %9s %9s %9s %9s %9s %5s %9s %9s %9s %6s %5s\n", "screen (frames)",
                "cpu med", "cpu p99", "wall med", "wall p99", "rast med", "rast p99", "rate",
                "probe med", "probe p99", "p99 limit", "allocs", "calls");
    for (const ScreenFigures& s : results) {
        double probeMedian = Percentile(s.probe, 0.5), probeTail = Percentile(s.probe, 0.99);
        double cpuMedian = Percentile(s.cpu, 0.5), cpuTail = Percentile(s.cpu, 0.99);
        // The tail the host alone would give a frame of this median, with room of a half.
        double limit = probeMedian > 0 ? 1.5 * probeTail / probeMedian * cpuMedian : 0;
        std::printf("%-16s (%3zu) %6.2f ms %6.2f ms %6.2f ms %6.2f ms %6.2f ms %6.2f ms %5d "
                    "%6.2f ms %6.2f ms %6.2f ms %6.0f %5.0f %s\n",
                    s.name.c_str(), s.cpu.size(), cpuMedian, cpuTail, Percentile(s.wall, 0.5),
                    Percentile(s.wall, 0.99), Percentile(s.raster, 0.5),
                    Percentile(s.raster, 0.99), s.frameRate, probeMedian, probeTail, limit,
                    Percentile(s.allocations, 0.5), Percentile(s.drawCalls, 0.5),
                    cpuMedian < 2 && cpuTail <= limit ? "" : "(over)");
    }
    std::printf("frames with work a steady frame does not do (our allocations of %zu bytes or "
                "more, page faults, texture uploads, waits for the driver, memory "
                "collection), and the median count of all large allocations, the driver's "
                "included:\n",
                frame_events::LargeAllocation);
    for (const ScreenFigures& s : results) {
        std::printf("  %-16s %4d of %3zu  (allocations %d, faults %d, uploads %d, waits %d, "
                    "collection %d; all large allocations: %.0f a frame)\n",
                    s.name.c_str(), s.extraFrames, s.cpu.size(), s.largeAllocFrames,
                    s.faultFrames, s.uploadFrames, s.waitFrames, s.collectionFrames,
                    Percentile(s.largeAllocations, 0.5));
    }
    std::printf("engine test best at start-up: %d (Main sprites : %d)\n", EngineTestBest(),
                EngineTestBest() * 2 / 5);
    std::fflush(stdout);
    if (withSprites) {
        // Our window goes first, so the two programs do not share the rasteriser.
        platform::CloseDisplay();
        int ours = OurSpriteThroughput();
        std::printf("sprite_throughput, our renderer: %d\n", ours);
        if (ours > 0)
            std::printf("engine test best / sprite_throughput = %.2f\n",
                        double(EngineTestBest()) / ours);
    }
    std::fflush(stdout);
}

// The engine test's frame at each count it may try, 60 frames each: the
// median of the main thread's CPU time and of the whole process's (the
// rasteriser threads too, a figure other programs on the machine disturb
// less), the median and 90th percentile of the wall time, and the smoothed
// rate the test would read after eight of them.
void SweepEngineTest() {
    std::printf("%6s %10s %10s %10s %10s %6s\n", "n", "cpu med", "all med", "wall med", "wall p90",
                "rate");
    for (int n = 2500; n <= 7000; n += 500) {
        for (int i = 0; i < 8; ++i) EngineTestFrame(n, 2);
        int rate = Base.Frame.FrameRate;
        std::vector<double> cpu, all, wall;
        for (int i = 0; i < 60; ++i) {
            double c = ThreadCpuMillis(), a = ProcessCpuMillis(), w = WallMillis();
            EngineTestFrame(n, 2);
            cpu.push_back(ThreadCpuMillis() - c);
            all.push_back(ProcessCpuMillis() - a);
            wall.push_back(WallMillis() - w);
        }
        std::printf("%6d %7.2f ms %7.2f ms %7.2f ms %7.2f ms %6d\n", n, Percentile(cpu, 0.5),
                    Percentile(all, 0.5), Percentile(wall, 0.5), Percentile(wall, 0.9), rate);
        std::fflush(stdout);
    }
}

void PlayFrames(GameState& g) {
    TopUpParticles(g, 1000);
    g.invulnerable = 2;  // ghosts cannot end the game
    PlayFrame(g);
    Screens.PopupCamera.x = g.camera.x;
    Screens.PopupCamera.y = g.camera.y;
    EndFrame(Base.Shell.PointerMode);
}

// Runs in place of a game, started from the title screen: every screen is
// measured from here, then the program ends without its closing screen.
void MeasureScreens() {
    platform::PostKeyUp(KeyZ);
    Base.Setup.Settings[Setting::SlowSystem] = 0;
    Base.Sprites.SpriteBudgets[1] = Base.Sprites.SpriteBudgets[2] = 8000;
    Base.Sprites.SpriteBudgets[3] = 4000;

    if (sweep) {
        SweepEngineTest();
        std::exit(0);
    }
    Base.Shell.ShellState = NoGameRunning;
    TitleLoopState title;
    Measure("title", [&] { TitleScreenFrame(title); });
    Screens.SettingsPanel.SettingsOpen = 1;
    Measure("settings", [&] { TitleScreenFrame(title); });
    // Every binding box showing a key whose name is narrowed to fit it, each
    // by its own amount.
    const auto keys = Base.Input.KeyMap;
    constexpr int LongNames[] = {32, 13, 19, 160, 46, 27, 34, 36, 162, 20, 45, 35, 161, 163};
    for (int slot = 0; slot < KeyMapSlots; ++slot)
        Base.Input.KeyMap[slot] = LongNames[slot % std::size(LongNames)];
    Measure("settings, keys bound", [&] { TitleScreenFrame(title); });
    Base.Input.KeyMap = keys;
    Screens.SettingsPanel.SettingsOpen = 0;
    for (int i = 0; i < 20; ++i) TitleScreenFrame(title);  // the panel slides away

    auto state = std::make_unique<GameState>();
    GameState& g = *state;
    g.viewWidth = Services.Graphics.VirtualWidth;
    g.viewHeight = Services.Graphics.VirtualHeight;
    if (!StartGame(g, MediumDifficulty, GameDataFile(LevelFileName(1)))) {
        std::fprintf(stderr, "frame_time: level 1 cannot be played\n");
        std::exit(1);
    }
    // All about the player, so that they are on the screen.
    const int px = g.player.px, py = g.player.py;
    AddCreatures(
        g, [&](int i) { return std::make_pair(px + (i - 6) * 48, py - 64); },
        [&](int i) { return std::make_pair(px + (i - 10) * 40, py - 200 + (i % 5) * 40); });
    g.maxGhosts = 20;
    Base.Shell.ShellState = GameRunning;
    platform::PostKeyDown(KeyRight);  // the player walks, so the camera moves
    Measure("play", [&] { PlayFrames(g); });
    platform::PostKeyUp(KeyRight);

    Base.Shell.ShellState = GamePaused;
    PauseMenuState menu = OpenPauseMenu();
    Measure("pause", [&] { PauseMenuFrame(menu); });
    Base.Shell.ShellState = NoGameRunning;

    Measure("engine test 2500", [] { EngineTestFrame(2500, 2); });

    MeasureByFrames("name entry", [] { EnterName(); });

    Report();
    std::exit(0);
}

// A fresh run-time tree in a temporary folder, with a scores.dat of 500 games.
bool PrepareFolder(const fs::path& files) {
    std::error_code error;
    fs::path work = fs::temp_directory_path() / ("frame_time." + std::to_string(getpid()));
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    fs::copy(files, work / "Files", fs::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "frame_time: cannot copy %s: %s\n", files.c_str(),
                     error.message().c_str());
        return false;
    }
    for (const char* name : {"Setup.ini", "Debug.txt"}) fs::remove(work / "Files" / name, error);
    ResetScoreStore();
    int64_t timestamp = 64547245800;
    for (int i = 0; i < StoredGames; i++) {
        Scores s;
        s.Score = (i * 7919) % 100000;
        s.GameMode = static_cast<Difficulty>(i % DifficultyCount);
        s.Timestamp = timestamp - i * 3600;
        s.Name = "Player " + std::to_string(i % 97);
        s.Badges = i % 16384;
        Services.ScoreStore.ScoreList.push_back(s);
    }
    std::string root = (work / "Files").string() + "/";
    SetPathRoots({root, root});
    bool written = WriteScoreFile(PlayerGameFile(ScoreFileName));
    ResetScoreStore();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(fs::temp_directory_path() / ("frame_time." + std::to_string(getpid())),
                       ignored);
    });
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--no-sprites") {
            withSprites = false;
        } else if (arg == "--sweep") {
            sweep = true;
        } else if (arg == "--screen" && i + 1 < argc) {
            onlyScreen = argv[++i];
        } else {
            measuredFrames = std::max(10, std::atoi(argv[i]));
        }
    }
    platform::Backend backend = platform::desktop::CreateBackend();
    watchedInput = std::make_shared<WatchedInput>(backend.input);
    backend.input = watchedInput;
    platform::InstallBackend(backend);
    frame_events::CountThisThread();
    frame_events::CalibrateProbe(1.3);
    fs::path here = platform::ProgramFolder();
    spriteBench = (here / ".." / "sprite_throughput" / "sprite_throughput_bench").string();
    InstallGameIdentity();  // the score file's folder is named after the game
    if (!PrepareFolder(here / ".." / ".." / "Files")) return 1;

    // The title screen starts a "game" at once: the start control is held.
    InstallGameHooks();
    GameHooks.PlayGame = MeasureScreens;
    platform::PostKeyDown(KeyZ);
    RunProgram();
    std::fprintf(stderr, "frame_time: the title screen was left before the game started\n");
    return 1;
}
