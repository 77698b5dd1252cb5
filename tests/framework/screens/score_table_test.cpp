// SPDX-License-Identifier: Zlib
// The high-score panel: ranking, trimming old games, selection by hover and
// pin, and the graph's scroll zones.
#include "framework/screens/score_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/screens/screen_test_support.h"
#include "platform/backend.h"

namespace {

// A record of the given difficulty; the list is kept newest first, so callers
// pass timestamps that fall along it.
Scores Game(int64_t score, int mode, int64_t timestamp, const std::string& name = "P") {
    // Level and GameFlags keep their defaults, which RankScores(list, mode, 0, 0) accepts. A test
    // changes them to build records that ranking must skip.
    Scores s;
    s.Score = score;
    s.GameMode = static_cast<Difficulty>(mode);
    s.Timestamp = timestamp;
    s.Name = name;
    return s;
}

std::vector<int64_t> RankedScores(const std::vector<Scores>& list, const ScoreRanking& r) {
    std::vector<int64_t> out;
    // Ranking slots are 1-based and Top holds indices into list, so slot 1's score is
    // list[Top[1]].Score.
    for (int slot = 1; slot <= r.Filled; slot++) out.push_back(list[r.Top[slot]].Score);
    return out;
}

TEST(RankScores, OrdersByScoreWithTheNewerOfEqualScoresFirst) {
    std::vector<Scores> list = {Game(5, 0, 900), Game(9, 0, 800), Game(70, 1, 750),
                                Game(5, 0, 700), Game(1, 0, 600), Game(9, 0, 500)};
    // Difficulty 0 ranks indices 1 (9 at 800), 5 (9 at 500), 0 (5 at 900), 3 (5 at 700) and 4 (1).
    // Index 2 is another difficulty and drops out, so slot 6 stays -1 and BestScore is 9, not 70.
    ScoreRanking r = RankScores(list, 0, 0, 0);
    EXPECT_EQ(r.Filled, 5);
    EXPECT_EQ((std::vector<int>{r.Top[1], r.Top[2], r.Top[3], r.Top[4], r.Top[5]}),
              (std::vector<int>{1, 5, 0, 3, 4}));
    EXPECT_EQ(r.Top[6], -1);
    EXPECT_EQ(r.BestScore, 9);
}

TEST(RankScores, KeepsTheTwentyFiveBestAndSkipsOtherLevelsAndFlags) {
    std::vector<Scores> list;
    // Because 7 and 40 share no factor, (i * 7) % 40 gives each score from 0 to 39 exactly once.
    // The 25 best are 39 down to 15; the higher-scoring records on another level or with other
    // flags stay out.
    for (int i = 0; i < 40; i++) list.push_back(Game((i * 7) % 40, 2, 1000 - i));
    Scores otherLevel = Game(500, 2, 10);
    otherLevel.Level = 1;
    Scores otherFlags = Game(600, 2, 9);
    otherFlags.GameFlags = 4;
    list.push_back(otherLevel);
    list.push_back(otherFlags);
    ScoreRanking r = RankScores(list, 2, 0, 0);
    ASSERT_EQ(r.Filled, 25);
    std::vector<int64_t> expected;
    for (int s = 39; s >= 15; s--) expected.push_back(s);
    EXPECT_EQ(RankedScores(list, r), expected);
    EXPECT_EQ(r.BestScore, 39);
}

TEST(RankScores, BestScoreIsAtLeastOne) {
    // BestScore has a floor of 1: an empty list and a list holding only 0 and -40 both give 1.
    EXPECT_EQ(RankScores({}, 0, 0, 0).BestScore, 1);
    EXPECT_EQ(RankScores({Game(0, 0, 5), Game(-40, 0, 4)}, 0, 0, 0).BestScore, 1);
}

TEST(ScoreTexts, ListAndGraphFigures) {
    EXPECT_EQ(ListedScoreText(1234), "000000001234");
    EXPECT_EQ(ListedScoreText(0), "000000000000");
    // Listed scores are 12 zero-padded digits; a longer value keeps only its last 12.
    EXPECT_EQ(ListedScoreText(1234567890123LL), "234567890123");
    EXPECT_EQ(GraphHeight(50, 100), 75);
    // GraphHeight scales to 150 at the best score and truncates, so 99 of 100 (148.5) gives 148.
    // Even at the int64 maximum the full ratio gives exactly 150, and a third of the maximum gives
    // 49, just under 50.
    EXPECT_EQ(GraphHeight(99, 100), 148);
    const int64_t huge = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(GraphHeight(huge, huge), 150);
    EXPECT_EQ(GraphHeight(huge / 3, huge), 49);
    // A hugely negative score bottoms out at -100000.
    EXPECT_EQ(GraphHeight(std::numeric_limits<int64_t>::min(), 1), -100000);
}

class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override { backend = &screentest::FreshWorld(); }
    platform::headless::HeadlessBackend* backend = nullptr;
    // Panel fully slid in on the 1280 x 960 virtual screen.
    static constexpr int X = 320;
    // Lx is the list's left edge (952), B the panel bottom (950) and R0 the top of list row 1
    // (524). Rows are 17 apart.
    static constexpr int Lx = 1280 - 8 - X;
    static constexpr int B = 960 - 10;
    static constexpr int R0 = B - 426;
};

TEST_F(ScoreTableTest, FiftySecondGameDropsOnlyOldGamesOutsideTheBestOfItsDifficulty) {
    // 52 Easy games, newest first: the oldest has the best score, the one
    // before it the worst; Medium holds 60 games that must all stay.
    int64_t t = 100000;
    // Easy games 1 to 50 score 101 to 150, the older E51 scores 1 and the oldest E52 scores 5000.
    // A Medium game follows each Easy one, and 8 more bring Medium to 60.
    for (int i = 1; i <= 52; i++) {
        int64_t score = i == 52 ? 5000 : i == 51 ? 1 : 100 + i;
        Services.ScoreStore.ScoreList.push_back(Game(score, 0, t--, "E" + std::to_string(i)));
        if (i <= 60) Services.ScoreStore.ScoreList.push_back(Game(10, 1, t--));
    }
    for (int i = 0; i < 8; i++) Services.ScoreStore.ScoreList.push_back(Game(10, 1, t--));
    // Drawing Easy trims Easy only. E1 to E50 stay as the newest fifty, E52 stays as one of the
    // best 25, and E51 is dropped. Medium keeps all 60 although it holds more than fifty.
    DrawScoreTable(X, 0, 0, 0);
    int easy = 0, medium = 0;
    bool kept52 = false, kept51 = false;
    for (const Scores& s : Services.ScoreStore.ScoreList) {
        (s.GameMode == 0 ? easy : medium)++;
        kept52 |= s.Name == "E52";
        kept51 |= s.Name == "E51";
    }
    EXPECT_EQ(easy, 51);
    EXPECT_EQ(medium, 60);
    EXPECT_TRUE(kept52);
    EXPECT_FALSE(kept51);
    // The list order (newest first) is kept.
    for (size_t i = 1; i < Services.ScoreStore.ScoreList.size(); i++) {
        EXPECT_GT(Services.ScoreStore.ScoreList[i - 1].Timestamp,
                  Services.ScoreStore.ScoreList[i].Timestamp);
    }
}

TEST_F(ScoreTableTest, ThousandsOfGamesAreTrimmedToTheNewestFiftyAndTheBestTwentyFive) {
    // Scores rise with age, so the 25 best are all among the oldest.
    for (int i = 0; i < 3000; i++) Services.ScoreStore.ScoreList.push_back(Game(i, 2, 1000000 - i));
    DrawScoreTable(X, 2, 0, 0);
    // Positions 0 to 49 hold the newest games (scores 0 to 49) and positions 50 to 74 the best 25
    // (2975 to 2999), still newest first. A second draw finds nothing more to trim.
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 75u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[49].Score, 49);
    EXPECT_EQ(Services.ScoreStore.ScoreList[50].Score, 2975);
    EXPECT_EQ(Services.ScoreStore.ScoreList[74].Score, 2999);
    DrawScoreTable(X, 2, 0, 0);
    EXPECT_EQ(Services.ScoreStore.ScoreList.size(), 75u);
}

TEST_F(ScoreTableTest, HoveringAListRowSelectsItAndHoldingTheButtonPinsIt) {
    Services.ScoreStore.ScoreList = {Game(30, 0, 50, "Low"), Game(90, 0, 40, "High"),
                                     Game(60, 0, 30, "Mid")};
    // The ranking is High, Mid, Low, so row 2, 5 pixels into it, is Mid.
    screentest::PlaceMouse(Lx + 10, R0 + 17 + 5);  // row 2: "Mid"
    DrawScoreTable(X, 0, 0, 0);
    ASSERT_TRUE(Screens.ScoreTable.Selected);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Mid");
    EXPECT_EQ(Screens.ScoreTable.Pinned, 0);

    platform::PostMouseButton(1, true);
    DrawScoreTable(X, 0, 0, 0);
    // Holding button 1 over list row 2 pins it as 1002.
    EXPECT_EQ(Screens.ScoreTable.Pinned, 1002);
    platform::PostMouseButton(1, false);

    screentest::PlaceMouse(10, 10);  // away: the pinned row stays selected
    DrawScoreTable(X, 0, 0, 0);
    ASSERT_TRUE(Screens.ScoreTable.Selected);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Mid");

    screentest::PlaceMouse(Lx + 10, R0 + 2 * 17 + 5);  // hovering beats the pin
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Low");
}

TEST_F(ScoreTableTest, HoveringTheGraphSelectsByAgeAndPinsByPosition) {
    Services.ScoreStore.ScoreList = {Game(30, 0, 50, "Newest"), Game(20, 1, 45, "Medium"),
                                     Game(90, 0, 40, "Second"), Game(60, 0, 30, "Third")};
    // The n-th game's column is centred on x = 1280 - 320 + 306 - 18 (n - 1).
    const int columnOfSecond = 1280 - X + 306 - 18;
    // B - 75 lies inside the column, whose height for Second's best score of 90 is 150.
    screentest::PlaceMouse(columnOfSecond, B - 75);
    platform::PostMouseButton(1, true);
    DrawScoreTable(X, 0, 0, 0);
    ASSERT_TRUE(Screens.ScoreTable.Selected);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Second");
    EXPECT_EQ(Screens.ScoreTable.Pinned, 2);
    platform::PostMouseButton(1, false);

    screentest::PlaceMouse(columnOfSecond - 18, B - 75);  // hovering beats the pin
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Third");
    screentest::PlaceMouse(5, 5);
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Selected->Name, "Second");
}

TEST_F(ScoreTableTest, GraphStopsAtThePanelsLeftEdgeUntilScrolled) {
    // Example: at scroll 0, game 18 is centred at 960 and is hovered, while game 19 at 942 is not.
    // Scroll 4 puts game 19 on the edge at 946, and scroll 5 moves it to 947.
    for (int i = 1; i <= 20; i++)
        Services.ScoreStore.ScoreList.push_back(Game(10, 0, 100 - i, "G" + std::to_string(i)));
    // The n-th game's column is centred on 1266 + Scroll - 18 (n - 1); columns
    // at or left of 946 are neither drawn nor hovered, nor are older games.
    const struct {
        int scroll;
        int game;
        const char* selected;  // nullptr: nothing
    } cases[] = {
        {0, 18, "G18"},   {0, 19, nullptr}, {0, 20, nullptr},
        {4, 19, nullptr}, {5, 19, "G19"},  // the edge itself is outside
        {8, 19, "G19"},   {8, 20, nullptr}, {40, 20, "G20"},
    };
    for (const auto& c : cases) {
        Screens.ScoreTable.Scroll = c.scroll;
        // The pin is cleared in each case so that an earlier pin cannot supply the selection.
        Screens.ScoreTable.Pinned = 0;
        screentest::PlaceMouse(1266 + c.scroll - 18 * (c.game - 1), B - 75);
        DrawScoreTable(X, 0, 0, 0);
        if (c.selected) {
            ASSERT_TRUE(Screens.ScoreTable.Selected) << c.scroll << " " << c.game;
            EXPECT_EQ(Screens.ScoreTable.Selected->Name, c.selected) << c.scroll;
        } else {
            EXPECT_FALSE(Screens.ScoreTable.Selected) << c.scroll << " " << c.game;
        }
    }
}

TEST_F(ScoreTableTest, NothingIsSelectedWithoutHoverOrPin) {
    Services.ScoreStore.ScoreList = {Game(30, 0, 50)};
    screentest::PlaceMouse(5, 5);
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_FALSE(Screens.ScoreTable.Selected);
    // Only one game is listed, so row 2 holds nothing and the pin selects nothing.
    Screens.ScoreTable.Pinned = 1002;  // a row that holds nothing
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_FALSE(Screens.ScoreTable.Selected);
}

TEST_F(ScoreTableTest, ScrollZonesMoveTheGraphInStepsOfEightWithinBounds) {
    // x = 949 is in the left zone. Each draw adds 8, so 130 draws (1040) stop at 1000.
    screentest::PlaceMouse(1280 - 12 - X + 1, B - 10);  // left zone
    for (int i = 0; i < 130; i++) DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Scroll, 1000);
    // x = 1235 is in the right zone, which subtracts 8 per draw and stops at 0.
    screentest::PlaceMouse(1280 + 270 - X + 5, B - 10);  // right zone
    DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Scroll, 992);
    for (int i = 0; i < 130; i++) DrawScoreTable(X, 0, 0, 0);
    EXPECT_EQ(Screens.ScoreTable.Scroll, 0);
}

}  // namespace
