// SPDX-License-Identifier: Zlib
// The replay folder: names after the date and time that sort in playing
// order, and the deletion that keeps the replays of listed games and the
// newest others.
#include "framework/services/replay_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/base/replay_file.h"
#include "platform/headless/headless.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplayStore, NamesFollowTheDateAndTimeAndSortInPlayingOrder) {
    const platform::CalendarTime t{2026, 3, 7, 9, 5, 2};
    EXPECT_EQ(ReplayFileName(t, 1), "2026-03-07_09-05-02.rpl");
    EXPECT_EQ(ReplayFileName(t, 2), "2026-03-07_09-05-02_2.rpl");
    EXPECT_EQ(ReplayDateText(t), "2026-03-07 09:05:02");
    const platform::CalendarTime later{2026, 3, 7, 9, 5, 3};
    EXPECT_LT(ReplayFileName(t, 1), ReplayFileName(t, 2));
    EXPECT_LT(ReplayFileName(t, 2), ReplayFileName(later, 1));
}

TEST(ReplayStore, ANewNameNeverReplacesAnEarlierReplay) {
    platform::headless::Install({});  // its clock stands at 2026-12-12 12:00:00
    TempFolder temp;
    const std::string folder = temp.Path() + "/";
    const std::string first = NewReplayPath(folder);
    EXPECT_EQ(first, folder + "2026-12-12_12-00-00.rpl");
    std::ofstream(first) << "x";
    EXPECT_EQ(NewReplayPath(folder), folder + "2026-12-12_12-00-00_2.rpl");
}

Scores Game(int64_t score, int64_t timestamp, int mode) {
    Scores s;
    s.Score = score;
    s.Timestamp = timestamp;
    s.GameMode = static_cast<Difficulty>(mode);
    return s;
}

// 40 games on Easy (timestamps 1-40, score = 100 x timestamp for the first 16,
// 1 for the rest) and one on Hard: the listed ones are the 16 best of Easy and
// the Hard one; of the other 24 Easy games only the newest 20 files stay.
TEST(ReplayStore, ListedGamesAndTheNewestTwentyOthersAreKept) {
    platform::headless::Install({});
    TempFolder temp;
    const std::string folder = temp.Path() + "/";
    std::vector<Scores> list;
    auto write = [&](const Scores& game, const std::string& name) {
        Replay r;
        r.timestamp = game.Timestamp;
        ASSERT_TRUE(WriteReplayFile(folder + name, r));
    };
    for (int t = 1; t <= 40; ++t) {
        list.push_back(Game(t <= 16 ? 100 * t : 1, t, 0));
        char name[32];
        std::snprintf(name, sizeof name, "2026-01-01_00-00-%02d.rpl", t);
        write(list.back(), name);
    }
    list.push_back(Game(5, 41, 2));
    write(list.back(), "2000-01-01_00-00-00.rpl");  // oldest by name, but listed
    std::ofstream(folder + "2000-01-01_00-00-01.rpl") << "damaged";  // unreadable: an other
    std::ofstream(folder + "notes.txt") << "not a replay";

    std::vector<std::string> doomed = ReplaysToDelete(folder, list);
    std::sort(doomed.begin(), doomed.end());
    // Others by name, newest first: t = 40 .. 17 (24 files), then the damaged
    // one; the 20 newest are t = 40 .. 21.
    std::vector<std::string> expected = {folder + "2000-01-01_00-00-01.rpl"};
    for (int t = 17; t <= 20; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "2026-01-01_00-00-%02d.rpl", t);
        expected.push_back(folder + name);
    }
    EXPECT_EQ(doomed, expected);

    PruneReplays(folder, list);
    EXPECT_FALSE(fs::exists(folder + "2026-01-01_00-00-17.rpl"));
    EXPECT_TRUE(fs::exists(folder + "2026-01-01_00-00-01.rpl"));  // listed: 16th best
    EXPECT_TRUE(fs::exists(folder + "2000-01-01_00-00-00.rpl"));
    EXPECT_TRUE(fs::exists(folder + "notes.txt"));
    EXPECT_TRUE(ReplaysToDelete(folder, list).empty());
}

}  // namespace
