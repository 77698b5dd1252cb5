// SPDX-License-Identifier: Zlib
// Recording every game, from end to end on the headless back end: whole runs
// of the program that play a game leave one replay, linked to the record they
// added to scores.dat, whose verification gives that record's score.
//
// After a deliberate change of the rules, run these tests with
// ZANTHRO_UPDATE_REPLAYS=1 to record the fixture games again, then commit them.
#include "game/game_recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/base/replay_file.h"
#include "framework/screens/built_tree.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/input_script.h"
#include "framework/screens/shell_test_support.h"
#include "framework/screens/startup.h"
#include "game/game_hooks.h"
#include "game/verify_replays.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace {

namespace fs = std::filesystem;
using gametest::Verified;
using gametest::Verify;
using platform::headless::ScriptEvent;

using platform::KeyDown;
using platform::KeyEscape;
using platform::KeyLeft;
using platform::KeyReturn;
using platform::KeyRight;
using platform::KeySpace;
using platform::KeyUp;
using platform::KeyZ;
using shelltest::Press;
constexpr int Late = 30000;  // frames: a safety net that ends a run gone wrong

// The wandering game's sequence: one that rescues, collects a costume and
// makes coins (1700 points).
constexpr uint32_t WanderSeed = 13;

// After the game: a name, Enter, then Escape on the title screen and a key on
// the closing screen; the close button and Enter late on end a run whose game
// went on too long.
void NameAndLeave(std::vector<ScriptEvent>& script, int frame) {
    script.push_back({frame, ScriptEvent::Text, 'R'});
    Press(script, KeyReturn, frame + 10);
    Press(script, KeyEscape, frame + 100, 30);
    Press(script, KeySpace, frame + 400);
    script.push_back({Late, ScriptEvent::Close, 0});
    Press(script, KeyReturn, Late);
}

// Easy: walks and jumps about, opens the pause menu and goes on, then quits
// through it.
std::vector<ScriptEvent> WalkJumpPauseQuit() {
    std::vector<ScriptEvent> s;
    Press(s, KeyZ, 400);  // start on Easy
    Press(s, KeyRight, 600, 90);
    for (int f = 620; f < 1400; f += 47) {
        if (f < 1080 || f > 1150) Press(s, KeyZ, f, 12);  // Z would also confirm in the menu
    }
    Press(s, KeyLeft, 760, 200);
    Press(s, KeyUp, 1000, 20);
    // Escape is held for one frame only: the menu takes Escape still held
    // after its first frame as a choice.
    Press(s, KeyEscape, 1100, 1);  // pause, down to "Quit", up to "Continue", confirm
    Press(s, KeyDown, 1120);
    Press(s, KeyUp, 1130);
    Press(s, KeySpace, 1140);
    Press(s, KeyRight, 1200, 300);
    Press(s, KeyEscape, 1600, 1);  // pause, down, confirm "Quit"
    Press(s, KeyDown, 1620);
    Press(s, KeySpace, 1640);
    NameAndLeave(s, 1800);
    return s;
}

// Hard: jumps on the spot until the ghosts have taken every life.
std::vector<ScriptEvent> HardUntilGameOver() {
    std::vector<ScriptEvent> s;
    Press(s, KeyUp, 395);  // Easy wraps round to Hard
    Press(s, KeyZ, 420);
    for (int f = 500; f < 3000; f += 61) Press(s, KeyZ, f, 20);
    NameAndLeave(s, 3900);
    return s;
}

// Easy: wanders at random (a fixed sequence) for two minutes of play,
// walking, turning and jumping, so blocks are bumped and points are made;
// then quits through the pause menu.
std::vector<ScriptEvent> EasyWander() {
    std::vector<ScriptEvent> s;
    Press(s, KeyZ, 420);
    shelltest::Wander(s, WanderSeed, 500, 7700);
    Press(s, KeyEscape, 7800, 1);
    Press(s, KeyDown, 7820);
    Press(s, KeySpace, 7840);
    NameAndLeave(s, 8000);
    return s;
}

struct RecordedRun {
    const char* name;
    std::vector<ScriptEvent> (*script)();
};
const RecordedRun Runs[] = {
    {"easy_pause_quit", WalkJumpPauseQuit},
    {"hard_game_over", HardUntilGameOver},
    {"easy_wander", EasyWander},
};

class ReplayRun : public ::testing::Test {
protected:
    // A fresh copy of the run-time tree without a player's files.
    void FreshTree() {
        files = shelltest::CopyBuiltTree(fs::path(ZANTHRO_BINARY_DIR) / "Files", temp.Path());
        ASSERT_FALSE(files.empty()) << "build the runtime_tree target first";
    }

    int Play(const std::vector<ScriptEvent>& script) {
        const std::string root = temp.Path();
        return shelltest::RunInChild([&] {
            SetPathRoots({root + "/Files/", root + "/Files/"});
            auto& backend = platform::headless::Install({});
            for (const ScriptEvent& event : script) backend.Schedule(event);
            ClosingHooks.EndProcess = [](int code) { _exit(code); };
            GameHooks = GameHookTable{};
            InstallGameHooks();
            RunProgram();
        });
    }

    std::vector<fs::path> Replays() {
        std::vector<fs::path> found;
        if (!fs::is_directory(files / "243/replays")) return found;
        for (const auto& entry : fs::directory_iterator(files / "243/replays"))
            found.push_back(entry.path());
        return found;
    }

    TempFolder temp;
    fs::path files;
};

TEST_F(ReplayRun, EachGamePlayedIsRecordedAndVerifiesWithTheScoreItLeftInScoresDat) {
    for (const RecordedRun& run : Runs) {
        SCOPED_TRACE(run.name);
        FreshTree();
        ASSERT_EQ(Play(run.script()), 0);
        const std::vector<fs::path> replays = Replays();
        ASSERT_EQ(replays.size(), 1u);
        EXPECT_EQ(replays[0].filename().string(), "2026-12-12_12-00-00.rpl");

        Replay replay;
        ASSERT_EQ(ReadReplayFile(replays[0].string(), replay), "");
        const std::vector<std::string> scores =
            shelltest::FileLines((files / "243/scores.dat").string());
        ASSERT_EQ(scores.size(), 2u);
        const std::string recordedScore = scores[0].substr(0, scores[0].find('|'));
        EXPECT_EQ(std::to_string(replay.finalScore), recordedScore);
        EXPECT_EQ(replay.quit, std::string(run.name) != "hard_game_over");

        const Verified verified = Verify(temp.Path(), {replays[0].string()});
        EXPECT_EQ(verified.status, 0);
        ASSERT_EQ(verified.lines.size(), 1u);
        EXPECT_NE(verified.lines[0].find(", score " + recordedScore + ", "), std::string::npos)
            << verified.lines[0];
        EXPECT_NE(verified.lines[0].find("score matches"), std::string::npos) << verified.lines[0];

        const char* update = std::getenv("ZANTHRO_UPDATE_REPLAYS");
        if (update && std::string(update) == "1")
            fs::copy_file(replays[0],
                          fs::path(ZANTHRO_FIXTURES) / "replays" / (std::string(run.name) + ".rpl"),
                          fs::copy_options::overwrite_existing);
    }
}

}  // namespace
