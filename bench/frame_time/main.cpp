// SPDX-License-Identifier: Zlib
// Frame cost of the real program's screens on the desktop back end: the title
// screen with a score table of 500 games, the settings panel over it, a game in
// play with 12 Zavadoruz, 20 ghosts and 1000 particles, the pause menu over
// that game, and one engine-test step at n = 2500. For each screen it prints
// the median and 99th percentile of the main thread's CPU time per frame (the
// GL driver's rasteriser threads are not in it) and of the wall time per frame
// (paced to at least 15 ms), and the smoothed frame rate the overlay would show.
// Then it prints the engine test's best from this run's start-up next to
// sprite_throughput's figure for our renderer, measured right after.
//
// The program starts as the game does (loading screen, engine test, title) on
// a fresh copy of the run-time tree with its own scores.dat, so the player's
// files are not touched. The screens' sprite budgets are set generously and
// frame skipping off, so that every build draws the same work.
//
// Run (about a minute), from the build folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench/frame_time/frame_time_bench [frames]
//   [--no-sprites] [--sweep]
// frames: measured frames per screen (default 300); --no-sprites leaves out the
// sprite_throughput run; --sweep measures only the engine-test frame, at each
// count from 2500 to 7000.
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
#include "framework/base/draw_helpers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/engine_test.h"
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
constexpr int kStoredGames = 500;

int measuredFrames = 300;
bool withSprites = true;
bool sweep = false;       // --sweep: the engine-test frame's cost at each count instead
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

struct ScreenFigures {
    std::string name;
    std::vector<double> cpu, wall;
    int frameRate = 0;  // the smoothed rate after the last frame
};
std::vector<ScreenFigures> results;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Runs `frame` (one whole frame, ending with the end-of-frame step) for the
// warm-up frames, then times each of the measured ones.
void Measure(const std::string& name, const std::function<void()>& frame) {
    for (int i = 0; i < WarmUpFrames; ++i) frame();
    ScreenFigures figures;
    figures.name = name;
    for (int i = 0; i < measuredFrames; ++i) {
        double cpu = ThreadCpuMillis(), wall = WallMillis();
        frame();
        figures.cpu.push_back(ThreadCpuMillis() - cpu);
        figures.wall.push_back(WallMillis() - wall);
    }
    figures.frameRate = Frame.FrameRate;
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
                kStoredGames, ScoreStore.ScoreList.size());
    std::printf("%-22s %10s %10s %10s %10s %6s\n", "screen (frames)", "cpu med", "cpu p99",
                "wall med", "wall p99", "rate");
    for (const ScreenFigures& s : results) {
        std::printf("%-16s (%3zu) %7.2f ms %7.2f ms %7.2f ms %7.2f ms %6d\n", s.name.c_str(),
                    s.cpu.size(), Percentile(s.cpu, 0.5), Percentile(s.cpu, 0.99),
                    Percentile(s.wall, 0.5), Percentile(s.wall, 0.99), s.frameRate);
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
        int rate = Frame.FrameRate;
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
    PopupCamera.x = g.camera.x;
    PopupCamera.y = g.camera.y;
    EndFrame(Shell.PointerMode);
}

// Runs in place of a game, started from the title screen: every screen is
// measured from here, then the program ends without its closing screen.
void MeasureScreens() {
    platform::PostKeyUp(KeyZ);
    Setup.Settings[Setting::SlowSystem] = 0;
    Sprites.SpriteBudgets[1] = Sprites.SpriteBudgets[2] = 8000;
    Sprites.SpriteBudgets[3] = 4000;

    if (sweep) {
        SweepEngineTest();
        std::exit(0);
    }
    Shell.ShellState = NoGameRunning;
    TitleLoopState title;
    Measure("title", [&] { TitleScreenFrame(title); });
    SettingsPanel.SettingsOpen = 1;
    Measure("settings", [&] { TitleScreenFrame(title); });
    SettingsPanel.SettingsOpen = 0;
    for (int i = 0; i < 20; ++i) TitleScreenFrame(title);  // the panel slides away

    auto state = std::make_unique<GameState>();
    GameState& g = *state;
    g.viewWidth = Graphics.VirtualWidth;
    g.viewHeight = Graphics.VirtualHeight;
    if (!StartGame(g, 1, GameDataFile(LevelFileName(1)))) {
        std::fprintf(stderr, "frame_time: level 1 cannot be played\n");
        std::exit(1);
    }
    // All about the player, so that they are on the screen.
    const int px = g.player.px, py = g.player.py;
    AddCreatures(
        g, [&](int i) { return std::make_pair(px + (i - 6) * 48, py - 64); },
        [&](int i) { return std::make_pair(px + (i - 10) * 40, py - 200 + (i % 5) * 40); });
    g.maxGhosts = 20;
    Shell.ShellState = GameRunning;
    platform::PostKeyDown(KeyRight);  // the player walks, so the camera moves
    Measure("play", [&] { PlayFrames(g); });
    platform::PostKeyUp(KeyRight);

    Shell.ShellState = GamePaused;
    PauseMenuState menu = OpenPauseMenu();
    Measure("pause", [&] { PauseMenuFrame(menu); });
    Shell.ShellState = NoGameRunning;

    Measure("engine test 2500", [] { EngineTestFrame(2500, 2); });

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
    for (int i = 0; i < kStoredGames; i++) {
        Scores s;
        s.Score = (i * 7919) % 100000;
        s.GameMode = i % 3;
        s.Timestamp = timestamp - i * 3600;
        s.Name = "Player " + std::to_string(i % 97);
        s.Badges = i % 16384;
        ScoreStore.ScoreList.push_back(s);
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
        } else {
            measuredFrames = std::max(10, std::atoi(argv[i]));
        }
    }
    platform::InstallBackend(platform::desktop::CreateBackend());
    fs::path here = platform::ProgramFolder();
    spriteBench = (here / ".." / "sprite_throughput" / "sprite_throughput_bench").string();
    if (!PrepareFolder(here / ".." / ".." / "Files")) return 1;

    // The title screen starts a "game" at once: the start control is held.
    InstallGameHooks();
    GameHooks.PlayGame = MeasureScreens;
    platform::PostKeyDown(KeyZ);
    RunProgram();
    std::fprintf(stderr, "frame_time: the title screen was left before the game started\n");
    return 1;
}
