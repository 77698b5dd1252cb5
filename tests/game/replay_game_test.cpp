// SPDX-License-Identifier: Zlib
// Replaying recorded games: the replays kept under tests/fixtures/replays/
// still verify, so a change to the game's rules shows up here; a recording
// the game leaves, or one refused, is reported and never hangs. The games
// recorded afresh are in game_recording_test.cpp.
#include "game/replay_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/replay_file.h"
#include "framework/screens/shell_test_support.h"
#include "game/verify_replays.h"

namespace {

namespace fs = std::filesystem;
using gametest::Verified;
using gametest::Verify;

std::vector<std::string> FixtureReplays() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(ZANTHRO_FIXTURES) / "replays"))
        if (entry.path().extension() == ".rpl") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The kept games are regression tests of the rules: each must still end with
// its recorded score at its recorded frame.
TEST(KeptReplays, EveryFixtureGameStillEndsWithItsRecordedScore) {
    const std::vector<std::string> paths = FixtureReplays();
    ASSERT_GE(paths.size(), 2u);
    const Verified verified = Verify(ZANTHRO_BINARY_DIR, paths);
    EXPECT_EQ(verified.status, 0);
    ASSERT_EQ(verified.lines.size(), paths.size());
    for (const std::string& line : verified.lines)
        EXPECT_NE(line.find("score matches"), std::string::npos) << line;
}

// Changed recordings: the verification names what is wrong, exits 1 and ends.
TEST(KeptReplays, ChangedRecordingsAreReportedNotReplayedWrongly) {
    const std::string source = FixtureReplays().at(0);
    Replay original;
    ASSERT_EQ(ReadReplayFile(source, original), "");
    TempFolder temp;

    struct Case {
        const char* name;
        void (*change)(Replay&);
        const char* expected;
    } cases[] = {
        {"other_version", [](Replay& r) { r.programVersion = "0.0.1"; },
         "refused: recorded by version 0.0.1"},
        {"other_level", [](Replay& r) { r.levelChecksum ^= 1; },
         "refused: recorded on another level file"},
        {"other_score", [](Replay& r) { r.finalScore += 5; }, "SCORE DIFFERS"},
        {"cut_short",
         [](Replay& r) {
             r.controls.resize(r.controls.size() / 2);
             const int32_t end = static_cast<int32_t>(r.controls.size());
             std::erase_if(r.seeds, [end](const ReplaySeed& s) { return s.frame > end; });
         },
         "went on past the end of the recording"},
        {"longer", [](Replay& r) { r.controls.resize(r.controls.size() + 100, 0); },
         "the game ended at frame"},
        {"lost_seed", [](Replay& r) { r.seeds.erase(r.seeds.begin()); },
         "seeded its random numbers where the recording did not"},
        // Escape codes that would set the terminal's title and clear its screen.
        {"escape_codes",
         [](Replay& r) {
             r.programVersion =
                 "\x1b]0;owned\x07\x1b[2J\x9b"
                 "1m";
         },
         "refused: recorded by version \\x1b]0;owned\\x07\\x1b[2J\\x9b1m, this is"},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        Replay changed = original;
        c.change(changed);
        paths.push_back(temp.Path() + "/" + c.name + ".rpl");
        ASSERT_TRUE(WriteReplayFile(paths.back(), changed));
    }
    paths.push_back(temp.Path() + "/missing.rpl");
    // A folder, and a FIFO (which once kept --verify waiting for ever).
    paths.push_back(temp.Path() + "/folder.rpl");
    fs::create_directory(paths.back());
    paths.push_back(temp.Path() + "/fifo.rpl");
    ASSERT_EQ(mkfifo(paths.back().c_str(), 0600), 0);
    const Verified verified = Verify(ZANTHRO_BINARY_DIR, paths);
    EXPECT_EQ(verified.status, 1);
    ASSERT_EQ(verified.lines.size(), paths.size());
    for (const std::string& line : verified.lines) {
        for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(verified.lines[i].rfind(paths[i] + ": ", 0), 0u) << verified.lines[i];
        EXPECT_NE(verified.lines[i].find(cases[i].expected), std::string::npos)
            << verified.lines[i];
    }
    const size_t n = paths.size();
    EXPECT_NE(verified.lines[n - 3].find("cannot be read: no such file"), std::string::npos);
    EXPECT_NE(verified.lines[n - 2].find("cannot be read: not a regular file: a folder"),
              std::string::npos)
        << verified.lines[n - 2];
    EXPECT_NE(verified.lines[n - 1].find("cannot be read: not a regular file: a FIFO"),
              std::string::npos)
        << verified.lines[n - 1];
}

}  // namespace
