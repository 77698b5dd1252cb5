// SPDX-License-Identifier: Zlib
// The soak: the whole program on the headless back end, played at random for
// the given minutes of game time at 60 frames a second (title screen, settings panel, games on
// every difficulty, pause menu, name entry), with the game's rules checked every frame and
// scores.dat and Setup.ini read back after every game. At the end it prints the games, frames and
// live heap at the start and the end, and exits 1 if a rule broke, a saved file lost a game or the
// heap grew.
//   soak MINUTES [SEED [FOLDER]]
// FOLDER: play in FOLDER/Files (kept afterwards, with the files of earlier
// runs) instead of a scratch copy of the run-time tree. The kill test uses it
// with SOAK_QUICK_GAMES=1 (short games) and reads the "saved N" lines;
// SOAK_NO_READBACK=1 leaves out reading the files back (for a failing disk);
// SOAK_KILL_AT=STEP:N kills the program (SIGKILL, itself) at that step of
// its N-th save of scores.dat ("written", "synced" or "renamed"), after
// printing "killing at STEP of save N".
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/safe_file.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/startup.h"
#include "framework/services/score_store.h"
#include "game/game_hooks.h"
#include "game/play_game.h"
#include "platform/shared_state.h"
#include "platform/system.h"
#include "random_input.h"

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

struct SoakState {
    RandomPlayer* player = nullptr;
    uint32_t seed = 0;
    int64_t budgetFrames = 0;  // game time, at 60 frames a second
    int32_t startMillis = 0;
    int games = 0;
    int64_t playFrames = 0;
    int64_t lastScore = 0;
    size_t heapAfterFirstGame = 0;
    size_t largestCreatures = 0, largestParticles = 0, largestPickups = 0, largestPopups = 0;
    std::string folder;
    bool keepFolder = false;
};
SoakState soak;

// Bytes of heap in use: exact under AddressSanitizer, the platform's figure
// (the debug overlay's) otherwise.
size_t LiveHeapBytes() {
    if (&__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return static_cast<size_t>(std::max<int64_t>(platform::MemoryInUse(), 0));
}

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "soak: %s (game %d, frame %d, seed %u)\n", what.c_str(), soak.games + 1,
                 soak.player->FramesPresented(), soak.seed);
    std::fflush(stderr);
    _exit(2);
}

// Creatures and pickups are brought back into the world at the start of their
// step and then move, so they may stand up to one cell past an edge between frames.
bool Inside(double x, double y, double margin = 0) {
    return x >= -margin && x <= WorldPixelsX + margin && y >= -margin &&
           y <= WorldPixelsY + margin;
}

void CheckFrame(const GameState& g) {
    ++soak.playFrames;
    if (!Inside(g.player.px, g.player.py))
        Broken("player outside the world at " + std::to_string(g.player.px) + "," +
               std::to_string(g.player.py));
    for (const Creature& c : g.creatures)
        if (!Inside(c.x, c.y, CellPixels))
            Broken("creature outside the world at " + std::to_string(c.x) + "," +
                   std::to_string(c.y));
    for (const Pickup& p : g.pickups)
        if (!Inside(p.x, p.y, CellPixels))
            Broken("pickup outside the world at " + std::to_string(p.x) + "," + std::to_string(p.y));
    // Particles are never brought back into the world (a piece may fall through
    // several worlds' height before it fades), so only a real number is asked of them.
    for (const Particle& p : g.particles)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7 ||
            std::fabs(p.y) > 1e7)
            Broken("particle lost at " + std::to_string(p.x) + "," + std::to_string(p.y));
    for (const Star& s : g.stars)
        if (!std::isfinite(s.x) || !std::isfinite(s.y)) Broken("star at NaN");
    if (!std::isfinite(g.camera.x) || !std::isfinite(g.camera.y)) Broken("camera at NaN");
    if (g.creatures.size() > 1000 || g.particles.size() > 50000 || g.pickups.size() > 5000 ||
        Screens.ScorePopups.size() > 5000 || Base.Notices.NoticeList.size() > 100)
        Broken("a list grew past its bound");
    // The home count is clamped to 0..9 before it moves by one each frame; lives
    // at -1 are the game over.
    struct Counter {
        const char* name;
        int32_t value, low, high;
    };
    const Counter counters[] = {
        {"lives", g.lives, -1, 1000},        {"chain length", g.ChainLength, 0, 100000},
        {"home count", g.HomeCount, -1, 10}, {"ghosts", g.ghostCount, 0, 100000},
        {"followers", g.followerCount, 0, 100000}, {"max ghosts", g.maxGhosts, 0, 100000},
        {"ghost kinds", g.ghostKinds, 0, 100000}};
    for (const Counter& c : counters)
        if (c.value < c.low || c.value > c.high)
            Broken(std::string(c.name) + " out of range: " + std::to_string(c.value));
    for (int32_t code : g.CellMap)
        if (code < 0 || code > CellGreen) Broken("a cell code out of range");
    if (g.GameScore < soak.lastScore)
        Broken("score went down from " + std::to_string(soak.lastScore) + " to " +
               std::to_string(g.GameScore));
    soak.lastScore = g.GameScore;
    if (g.endFlag != EndPlaying) {
        std::printf("ended\n");
        std::fflush(stdout);
    }
    soak.largestCreatures = std::max(soak.largestCreatures, g.creatures.size());
    soak.largestParticles = std::max(soak.largestParticles, g.particles.size());
    soak.largestPickups = std::max(soak.largestPickups, g.pickups.size());
    soak.largestPopups = std::max(soak.largestPopups, Screens.ScorePopups.size());
}

std::vector<std::string> Lines(const std::vector<Scores>& list) {
    std::vector<std::string> lines;
    for (const Scores& s : list) {
        lines.push_back(ScoreFirstLine(s));
        lines.push_back(ScoreSecondLine(s));
    }
    return lines;
}

// scores.dat holds every game so far, exactly as the list in memory; Setup.ini,
// when written, is whole.
void ReadBackFiles(size_t expectedGames) {
    const std::vector<Scores> kept = Services.ScoreStore.ScoreList;
    const std::string keptName = Services.ScoreStore.LastName;
    if (kept.size() != expectedGames)
        Broken("the list holds " + std::to_string(kept.size()) + " games, not " +
               std::to_string(expectedGames));
    if (!ReadScoreFile(PlayerGameFile(ScoreFileName))) Broken("scores.dat cannot be read back");
    const std::vector<std::string> read = Lines(Services.ScoreStore.ScoreList),
                                   played = Lines(kept);
    for (size_t i = 0; i < std::max(read.size(), played.size()); ++i)
        if (i >= read.size() || i >= played.size() || read[i] != played[i])
            Broken("scores.dat differs from the games played at line " + std::to_string(i + 1) +
                   ": \"" + (i < read.size() ? read[i] : "") + "\" read, \"" +
                   (i < played.size() ? played[i] : "") + "\" played");
    Services.ScoreStore.ScoreList = kept;
    Services.ScoreStore.LastName = keptName;
    const std::string setup = PlayerFile("Setup.ini");
    if (fs::exists(setup)) {
        std::ifstream in(setup, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.rfind("[Graphics]\r\n", 0) != 0 || text.find("[Controls]\r\n") == std::string::npos)
            Broken("Setup.ini is not whole");
    }
    // Screenshots taken at random are not kept.
    for (const auto& entry : fs::directory_iterator(PlayerFolder()))
        if (entry.path().extension() == ".png") fs::remove(entry.path());
}

void SoakGame() {
    const size_t before = Services.ScoreStore.ScoreList.size();
    soak.lastScore = 0;
    soak.player->inGame = true;
    soak.player->gameFrames = 0;
    const int spread = std::getenv("SOAK_QUICK_GAMES") ? 120 : 1800;
    soak.player->gameLength =
        (spread == 120 ? 10 : 200) + int(soak.seed * 7919u + unsigned(soak.games) * 104729u) % spread;
    PlayGame();
    soak.player->inGame = false;
    ++soak.games;
    // The game's save is over: a kill from now on must not lose it.
    std::printf("saved %zu\n", Services.ScoreStore.ScoreList.size());
    std::fflush(stdout);
    if (!std::getenv("SOAK_NO_READBACK")) ReadBackFiles(before + 1);
    if (soak.games == 1) soak.heapAfterFirstGame = LiveHeapBytes();
    if (soak.player->FramesPresented() > soak.budgetFrames) soak.player->closing = true;
    if (soak.games % 50 == 0)
        std::printf("soak: %d games, %d frames, heap %.2f MB\n", soak.games,
                    soak.player->FramesPresented(), LiveHeapBytes() / 1048576.0);
    std::fflush(stdout);
}

void Finish(int code) {
    const size_t heapAtEnd = LiveHeapBytes();
    const int frames = soak.player->FramesPresented();
    std::printf("soak: seed %u: %d games, %d frames (%lld in play): %.1f minutes of game time at "
                "60 frames a second, %.1f on the program's clock\n",
                soak.seed, soak.games, frames, static_cast<long long>(soak.playFrames),
                frames / 3600.0, (platform::ClockMillis() - soak.startMillis) / 60000.0);
    // Random input can close the program from the title screen before the
    // budget is spent; the run is still sound, but shorter than asked for.
    if (!soak.player->closing)
        std::printf("soak: the random input closed the program before the %lld frames asked for\n",
                    static_cast<long long>(soak.budgetFrames));
    std::printf("soak: largest lists: %zu creatures, %zu particles, %zu pickups, %zu popups\n",
                soak.largestCreatures, soak.largestParticles, soak.largestPickups,
                soak.largestPopups);
    std::printf("soak: live heap after the first game %.2f MB, at the end %.2f MB\n",
                soak.heapAfterFirstGame / 1048576.0, heapAtEnd / 1048576.0);
    int status = code;
    if (soak.games == 0) {
        std::printf("soak: no game was played\n");
        status = 1;
    }
    // A record is a few hundred bytes a game; anything beyond a few MB is a leak.
    if (heapAtEnd > soak.heapAfterFirstGame + (size_t(4) << 20) + size_t(soak.games) * 1024) {
        std::printf("soak: the heap grew\n");
        status = 1;
    }
    std::fflush(stdout);
    std::error_code ignored;
    if (!soak.keepFolder) fs::remove_all(soak.folder, ignored);
    _exit(status);
}

}  // namespace

namespace {

struct KillPoint {
    std::string step;
    int save = 0;  // 1-based; 0: no kill
    int savesSeen = 0;
};
KillPoint killPoint;

void KillAtStep(const char* step, const std::string& path) {
    const std::string name = ScoreFileName;
    if (path.size() < name.size() ||
        path.compare(path.size() - name.size(), name.size(), name) != 0)
        return;
    if (std::string(step) == "written") ++killPoint.savesSeen;
    if (killPoint.savesSeen == killPoint.save && killPoint.step == step) {
        std::printf("killing at %s of save %d\n", step, killPoint.save);
        std::fflush(stdout);
        raise(SIGKILL);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* at = std::getenv("SOAK_KILL_AT")) {
        const std::string text = at;
        const size_t colon = text.find(':');
        killPoint.step = text.substr(0, colon);
        killPoint.save = colon == std::string::npos ? 1 : std::atoi(text.c_str() + colon + 1);
        SafeSaveHooks.AfterStep = KillAtStep;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak MINUTES [SEED]\n");
        return 2;
    }
    const double minutes = std::atof(argv[1]);
    soak.seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : uint32_t(time(nullptr));
    soak.budgetFrames = static_cast<int64_t>(minutes * 60 * 60);

    if (argc > 3) {
        soak.folder = argv[3];
        soak.keepFolder = true;
    } else {
        // A scratch copy of the run-time tree, without files an earlier run wrote.
        std::string pattern = (fs::temp_directory_path() / "zanthro-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 2;
        soak.folder = pattern;
        const fs::path files = fs::path(soak.folder) / "Files";
        fs::copy(fs::path(ZANTHRO_BINARY_DIR) / "Files", files, fs::copy_options::recursive);
        for (const char* leftover : {"Setup.ini", "Debug.txt", "243/scores.dat"})
            fs::remove(files / leftover);
    }

    platform::headless::Options options;
    options.joysticks.resize(1);
    auto player = std::make_shared<RandomPlayer>(options, soak.seed);
    soak.player = player.get();
    platform::InstallBackend(platform::headless::PartsOf(player));
    platform::ResetSharedState();
    InstallGameIdentity();  // the folders below are named after the game
    const std::string root = soak.folder + "/Files/";
    SetPathRoots({root, root});
    soak.startMillis = platform::ClockMillis();
    std::printf("soak: seed %u, %.1f minutes of game time, heap at start %.2f MB\n", soak.seed,
                minutes, LiveHeapBytes() / 1048576.0);
    std::fflush(stdout);

    InstallGameHooks();
    GameHooks.PlayGame = SoakGame;
    PlayHooks.AfterFrame = CheckFrame;
    ClosingHooks.EndProcess = Finish;
    RunProgram();
    std::printf("soak: the program returned without its closing screen\n");
    return 1;
}
