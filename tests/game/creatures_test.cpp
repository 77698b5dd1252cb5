// SPDX-License-Identifier: Zlib
// Tests for the Zavadoruz and ghosts: rescues and their values, the home
// counter, the chain closing its gaps, knocking loose, hurting, joining,
// walking and the bounded spawning.
#include "game/creatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "framework/base/draw_helpers.h"
#include "framework/screens/end_frame.h"
#include "game/game_assets.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

// The home cell shared by every test; SetUp stores it in g.HomeCell, and HomePx and HomePy below
// are derived from it.
constexpr int HomeX = 10;
constexpr int HomeY = 10;

// Each test gets a fresh GameState g, the headless platform and a fixed random seed, so every
// random draw in a test repeats from run to run. TearDown resets the global Game and the score
// popups so nothing carries into the next test.
class CreaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        Game = GameContext{};
        Screens.ScorePopups.clear();
        platform::SeedRandom(12345);
        g.HomeCell = {HomeX, HomeY};
        // Starting with no invulnerability lets the first touch in the hurt and join tests take
        // effect.
        g.invulnerable = 0;
        g.camera = Camera{};
    }
    void TearDown() override {
        Game = GameContext{};
        Screens.ScorePopups.clear();
    }

    void SetCell(int x, int y, int code) { g.CellMap[CellIndex(x, y)] = code; }
    void FillWorld(int code) { std::fill(g.CellMap.begin(), g.CellMap.end(), code); }

    // The player stood still at (x, y) for as long as the history reaches.
    void FillHistory(int x, int y, int facing = 1) {
        std::fill(g.history.x.begin(), g.history.x.end(), x);
        std::fill(g.history.y.begin(), g.history.y.end(), y);
        std::fill(g.history.facing.begin(), g.history.facing.end(), facing);
    }

    void PlacePlayer(int px, int py) {
        g.player.px = px;
        g.player.py = py;
    }

    // Returns a reference to the element just added, so a test can set more fields on it or check
    // it after a step. Several tests keep such a reference across later Add calls and steps, so
    // they need the creature list to keep element addresses stable.
    Creature& Add(CreatureState t, int x, int y) {
        Creature c;
        c.t = t;
        c.x = x;
        c.y = y;
        g.creatures.push_back(c);
        return g.creatures.back();
    }

    Creature& AddFollower(int follow) {
        Creature& c = Add(CreatureFollowing, 0, 0);
        c.follow = follow;
        return c;
    }

    // A sprite sheet whose 64 frames are solid 64 x 64 squares, so every
    // overlap test answers by the squares' positions.
    void UseSolidSpriteSheet() {
        // 512 x 512 all-white pixels cut into 64 x 64 frames gives 64 fully opaque frames, so any
        // sprite overlap test hits whenever the two squares overlap.
        platform::Pixmap sheet = platform::CreatePixmap(64 * 8, 64 * 8);
        for (int y = 0; y < 64 * 8; ++y) {
            for (int x = 0; x < 64 * 8; ++x) platform::WritePixel(sheet, x, y, 0xFFFFFFFFu);
        }
        Game.Assets.SpriteSheet = platform::ImageStripFromPixmap(sheet, 64, 64, 0, 64, 3);
        ASSERT_NE(Game.Assets.SpriteSheet, nullptr);
    }

    GameState g;
};

// The centre of the home cell's rescue area, standing on its floor.
constexpr int HomePx = HomeX * 64 + 32;
// Feet on the home cell's top edge, in the horizontal middle of the cell.
constexpr int HomePy = HomeY * 64;

struct RescueCase {
    int costumeTime;
    std::vector<int> values;
};

// Without this gtest prints the case as raw bytes, padding included.
void PrintTo(const RescueCase& rc, std::ostream* os) {
    *os << "costume time " << rc.costumeTime;
}

class RescueValues : public CreaturesTest, public ::testing::WithParamInterface<RescueCase> {};

// Three followers, with the player and the whole history at home, are all rescued in the same
// frame once the home count is high enough. Each value is 25 above the one before it, each popup
// sits 25 pixels above the one before it, and counter 4 ends at the number rescued while counter 5
// ends at the largest single value.
TEST_P(RescueValues, ChainOfThreePaysRisingValuesWithRisingPopups) {
    const RescueCase& rc = GetParam();
    g.CostumeTime = rc.costumeTime;
    PlacePlayer(HomePx, HomePy);
    FillHistory(HomePx, HomePy);
    for (int f = 1; f <= 3; ++f) AddFollower(f);
    g.followerCount = 3;  // counted by the pass before the player arrived

    // HomeCount passes 5 in the sixth frame near home: no rescue before it.
    for (int frame = 1; frame <= 5; ++frame) {
        UpdateHome(g);
        UpdateChainLength(g);
        StepCreatures(g);
        ASSERT_EQ(g.creatures.size(), 3u) << "frame " << frame;
    }
    UpdateHome(g);
    UpdateChainLength(g);
    StepCreatures(g);

    // The single step that crosses the threshold rescues the whole chain, not one follower per
    // frame.
    EXPECT_TRUE(g.creatures.empty());
    EXPECT_EQ(g.ChainLength, 3);
    EXPECT_EQ(g.RescueBonus, 15);
    EXPECT_EQ(g.GameCounters[4], 3);
    EXPECT_EQ(g.GameCounters[5], rc.values[2]);
    EXPECT_EQ(g.GameScore, rc.values[0] + rc.values[1] + rc.values[2]);
    EXPECT_EQ(g.followerCount, 3);  // rescued followers still count in their pass

    ASSERT_EQ(Screens.ScorePopups.size(), 3u);
    int i = 0;
    for (const ScorePopup& p : Screens.ScorePopups) {
        EXPECT_EQ(p.n, rc.values[i]);
        EXPECT_EQ(p.x, HomePx);
        EXPECT_EQ(p.y, HomePy - 32 - 25 * (i + 1));
        EXPECT_EQ(p.t, 120);
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 255);
        EXPECT_EQ(p.b, 0);
        ++i;
    }
    // Three rescues bring one more ghost; the kinds need five.
    EXPECT_EQ(g.maxGhosts, 3);
    EXPECT_EQ(g.rescuesToNextGhost, 3);
    EXPECT_EQ(g.ghostKinds, 1);
    EXPECT_EQ(g.rescuesToNextKind, 2);
    // 16 sparks per rescue.
    EXPECT_EQ(g.particles.size(), 48u);
}

// A running costume adds 100 to every value: 40, 65 and 90 become 140, 165 and 190.
INSTANTIATE_TEST_SUITE_P(Costume, RescueValues,
                         ::testing::Values(RescueCase{0, {40, 65, 90}},
                                           RescueCase{300, {140, 165, 190}}));

// HomeCount is set straight to 6 so the rescue area is active without calling UpdateHome. At the
// cap of three kinds the countdown still resets to 5, but the kind count stays at 3. The second
// half shows a loose Zavadoruz is rescued too and raises the kinds from 1 to 2.
TEST_F(CreaturesTest, FifthRescueRaisesGhostKindsButNotPastThree) {
    PlacePlayer(HomePx, HomePy);
    g.HomeCount = 6;
    g.ghostKinds = 3;
    g.rescuesToNextKind = 1;
    Add(CreatureWaiting, HomePx, HomePy);
    StepCreatures(g);
    EXPECT_EQ(g.ghostKinds, 3);
    EXPECT_EQ(g.rescuesToNextKind, 5);

    g.ghostKinds = 1;
    g.rescuesToNextKind = 1;
    Add(CreatureLoose, HomePx, HomePy);
    StepCreatures(g);
    EXPECT_EQ(g.ghostKinds, 2);
}

TEST_F(CreaturesTest, NothingIsRescuedOutsideTheNarrowArea) {
    PlacePlayer(HomePx, HomePy);
    // The count is well above the threshold, so only the narrow area and the creature type can
    // stop these rescues.
    g.HomeCount = 9;
    Add(CreatureWaiting, HomePx + 32, HomePy);  // |x - 32 - hx*64| = 32: not inside
    Add(CreatureGhost, HomePx, HomePy);         // ghosts are never rescued
    g.creatures.back().stuck = 10;
    StepCreatures(g);
    EXPECT_EQ(g.creatures.size(), 2u);
    EXPECT_EQ(g.GameScore, 0);
}

struct HomeCase {
    int homeCount;
    bool near;
    int bonusAfter;
    int countAfter;
};

// Without this gtest prints the case as raw bytes, padding included.
void PrintTo(const HomeCase& hc, std::ostream* os) {
    *os << "home count " << hc.homeCount << (hc.near ? " near" : " away");
}

class HomeCounter : public CreaturesTest, public ::testing::WithParamInterface<HomeCase> {};

// Traced from the cases: near home the count climbs by 1 and stops at 10; away from home it drops
// by 1, except that 10 drops to 8, and it stops at -1. The bonus is wiped only when the count is
// already 0 or below at the call, so {1, away} keeps 15 while {0, near} loses it.
TEST_P(HomeCounter, ClampsCountsAndResetsBonusOnlyAtZero) {
    const HomeCase& hc = GetParam();
    g.HomeCount = hc.homeCount;
    g.RescueBonus = 15;
    // An offset of 40 pixels from the cell's middle still counts as near; an offset of 64 does
    // not.
    PlacePlayer(hc.near ? HomePx + 40 : HomePx + 64, HomePy);
    UpdateHome(g);
    EXPECT_EQ(g.RescueBonus, hc.bonusAfter);
    EXPECT_EQ(g.HomeCount, hc.countAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeCounter,
                         ::testing::Values(HomeCase{1, false, 15, 0}, HomeCase{0, false, 0, -1},
                                           HomeCase{-1, false, 0, -1}, HomeCase{0, true, 0, 1},
                                           HomeCase{5, true, 15, 6}, HomeCase{9, true, 15, 10},
                                           HomeCase{10, true, 15, 10}, HomeCase{10, false, 15, 8}));

// Starting from 9, nine away frames bring the count down to 0 with the bonus kept; the tenth frame
// sees 0 and clears it.
TEST_F(CreaturesTest, LeavingHomeKeepsTheBonusUntilTheCountRunsDown) {
    g.HomeCount = 9;
    g.RescueBonus = 15;
    PlacePlayer(HomePx + 500, HomePy);
    for (int frame = 1; frame <= 9; ++frame) {
        UpdateHome(g);
        EXPECT_EQ(g.RescueBonus, 15) << "frame " << frame;
    }
    UpdateHome(g);
    EXPECT_EQ(g.RescueBonus, 0);
}

// With HomeCount 1 the chain length copies followerCount. With HomeCount 2 it keeps its last
// value, even when the count falls to 0. Counter 8 keeps the largest length seen.
TEST_F(CreaturesTest, ChainLengthFollowsTheCountAwayFromHomeAndFreezesThere) {
    g.followerCount = 4;
    g.HomeCount = 1;
    UpdateChainLength(g);
    EXPECT_EQ(g.ChainLength, 4);
    EXPECT_EQ(g.GameCounters[8], 4);

    g.followerCount = 2;
    UpdateChainLength(g);
    EXPECT_EQ(g.ChainLength, 2);
    EXPECT_EQ(g.GameCounters[8], 4);  // the longest chain is kept

    g.HomeCount = 2;
    g.followerCount = 0;
    UpdateChainLength(g);
    EXPECT_EQ(g.ChainLength, 2);
}

// Thirty pushes fill entries 0 to 30: entry 0 duplicates entry 1, and entries past 30 keep their
// zero start values.
TEST_F(CreaturesTest, HistoryEntryIHoldsThePlayerOfIMinusOneFramesAgo) {
    g.player = PlayerState{};
    for (int frame = 0; frame < 30; ++frame) {
        g.player.px = 1000 + frame;
        g.player.py = 2000 + frame;
        g.player.facing = frame % 2;
        PushPositionHistory(g);
    }
    // The last push was frame 29.
    EXPECT_EQ(g.history.x[0], 1029);
    EXPECT_EQ(g.history.x[1], 1029);
    EXPECT_EQ(g.history.x[2], 1028);
    EXPECT_EQ(g.history.y[12], 2000 + 29 - 11);
    EXPECT_EQ(g.history.x[30], 1000);
    EXPECT_EQ(g.history.x[31], 0);
    EXPECT_EQ(g.history.facing[1], -1);  // frame 29 faced left
    EXPECT_EQ(g.history.facing[2], 1);
}

// After HistoryUsed pushes, the first push has shifted down to the last index; one more push moves
// it out, leaving a later value there.
TEST_F(CreaturesTest, HistoryKeepsTenThousandFrames) {
    g.player.px = 7;
    PushPositionHistory(g);
    g.player.px = 8;
    for (int i = 0; i < HistoryUsed - 1; ++i) PushPositionHistory(g);
    EXPECT_EQ(g.history.x[HistoryUsed], 7);
    PushPositionHistory(g);
    EXPECT_EQ(g.history.x[HistoryUsed], 8);
}

struct GapCase {
    int homeCount;
    std::vector<int> before;
    std::vector<int> after;
};

// Without this gtest prints the case as raw bytes, padding included.
void PrintTo(const GapCase& gc, std::ostream* os) {
    *os << "home count " << gc.homeCount;
}

class ClosingGaps : public CreaturesTest, public ::testing::WithParamInterface<GapCase> {};

// The history's x is 100 + i, so a follower's x shows which entry it read: FollowSpacing times its
// follow number before the move. At home counts 0 and 3 a follower with an empty place ahead moves
// up one place; {1, 3, 4} becomes {1, 2, 3} in a single frame. At home counts 4 and 9 nothing
// moves.
TEST_P(ClosingGaps, FollowersMoveUpOnePlacePerFrame) {
    const GapCase& gc = GetParam();
    g.HomeCount = gc.homeCount;
    // Far from home, so the frame's rescue check cannot remove any follower.
    PlacePlayer(3000, 1500);  // far from home so nothing is rescued
    for (int i = 0; i <= HistoryUsed; ++i) {
        g.history.x[i] = 100 + i;
        g.history.y[i] = 200;
        g.history.facing[i] = -1;
    }
    for (int f : gc.before) AddFollower(f);
    StepCreatures(g);
    std::vector<int> follows;
    auto b = gc.before.begin();
    for (const Creature& c : g.creatures) {
        follows.push_back(c.follow);
        // The place is taken from the history before the follower moves up.
        EXPECT_EQ(c.x, 100 + FollowSpacing * *b);
        EXPECT_EQ(c.d, -1);
        ++b;
    }
    EXPECT_EQ(follows, gc.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingGaps,
                         ::testing::Values(GapCase{0, {2, 3}, {1, 2}}, GapCase{3, {3, 2}, {3, 1}},
                                           GapCase{0, {1, 3, 4}, {1, 2, 3}},
                                           GapCase{0, {1, 2}, {1, 2}}, GapCase{4, {2, 3}, {2, 3}},
                                           GapCase{9, {1, 3}, {1, 3}}));

// The history is pushed before each step, so the followers read positions that include the current
// frame.
TEST_F(CreaturesTest, FollowersTrailTwelveFramesApartAlongThePlayersPath) {
    g.player.py = 1000;
    AddFollower(1);
    AddFollower(2);
    for (int frame = 0; frame < 40; ++frame) {
        g.player.px = 500 + 8 * frame;  // walking right, 8 pixels a frame
        PushPositionHistory(g);
        StepCreatures(g);
    }
    const int px = g.player.px;
    // Entry 12 is the player of 11 frames ago, entry 24 of 23 frames ago.
    EXPECT_EQ(g.creatures.front().x, px - 8 * 11);
    EXPECT_EQ(g.creatures.back().x, px - 8 * 23);
    EXPECT_EQ(g.creatures.back().y, 1000);
    EXPECT_EQ(g.creatures.back().d, 1);
}

// Follow 5000 lies past the history's end, so the follower reads the last entry, HistoryUsed.
TEST_F(CreaturesTest, ChainLongerThanTheHistoryStaysAtItsOldestEntry) {
    PlacePlayer(3000, 1500);
    g.HomeCount = 9;  // at home the gaps do not close
    g.history.x[HistoryUsed] = 321;
    AddFollower(5000);
    StepCreatures(g);
    EXPECT_EQ(g.creatures.front().x, 321);
}

// The follower stands at (800, 600) and the stunned ghost 39 pixels off on each axis; with the
// next test's 40 pixels across this gives the knock's reach. A knocked follower gets the full
// LooseSafeFrames of safety and a random direction from -1 to 1.
TEST_F(CreaturesTest, StunnedGhostKnocksNearbyFollowersLoose) {
    PlacePlayer(3000, 1500);
    FillHistory(800, 600);
    AddFollower(1);
    Creature& ghost = Add(CreatureGhost, 839, 639);
    ghost.stuck = 100;
    StepCreatures(g);

    const Creature& near = g.creatures.front();
    EXPECT_EQ(near.t, CreatureLoose);
    EXPECT_EQ(near.safe, LooseSafeFrames);
    EXPECT_GE(near.d, -1);
    EXPECT_LE(near.d, 1);
    // A stunned ghost stays where it is and counts its stun down.
    EXPECT_EQ(ghost.x, 839);
    EXPECT_EQ(ghost.y, 639);
    EXPECT_EQ(ghost.stuck, 99);
}

TEST_F(CreaturesTest, GhostFortyPixelsAwayKnocksNothing) {
    PlacePlayer(3000, 1500);
    FillHistory(800, 600);
    AddFollower(1);
    Creature& ghost = Add(CreatureGhost, 840, 600);
    ghost.stuck = 5;
    StepCreatures(g);
    EXPECT_EQ(g.creatures.front().t, CreatureFollowing);
    EXPECT_EQ(g.creatures.front().follow, 1);
}

// The solid sheet makes the ghost's square, 10 pixels to the right, overlap the player. Unlike a
// knock, the hurt scatters followers with no safe frames. It also puts the hurt burst at the
// player's x and 32 pixels below the player's y.
TEST_F(CreaturesTest, StunnedGhostStillHurtsAndScattersTheChain) {
    UseSolidSpriteSheet();
    PlacePlayer(2000, 1000);
    g.lives = 3;
    FillHistory(100, 100);
    AddFollower(1);
    Creature& ghost = Add(CreatureGhost, 2010, 1000);
    ghost.stuck = 50;
    StepCreatures(g);

    EXPECT_EQ(g.lives, 2);
    EXPECT_EQ(g.invulnerable, HurtInvulnerableFrames);
    const Creature& scattered = g.creatures.front();
    EXPECT_EQ(scattered.t, CreatureLoose);
    EXPECT_EQ(scattered.safe, 0);
    ASSERT_EQ(g.particles.size(), 36u);
    for (const Particle& p : g.particles) {
        EXPECT_EQ(p.n, 59);
        EXPECT_FLOAT_EQ(p.x, 2000.0f);
        EXPECT_FLOAT_EQ(p.y, 1032.0f);
    }

    // Invulnerable: a second touch costs nothing.
    StepCreatures(g);
    EXPECT_EQ(g.lives, 2);
}

// Joining creatures are numbered in list order after the current chain: with ChainLength 2 the
// waiting one becomes follower 3 and the ready loose one becomes 4, and ChainLength is raised to 4
// within the same pass. A loose creature with safe frames left only counts them down.
TEST_F(CreaturesTest, TouchingJoinsTheChainUnlessSafeOrInvulnerable) {
    UseSolidSpriteSheet();
    PlacePlayer(2000, 1000);
    FillHistory(2000, 1000);
    g.ChainLength = 2;
    Add(CreatureWaiting, 2020, 1000);
    Creature& blinking = Add(CreatureLoose, 1990, 1000);
    blinking.safe = 30;
    Creature& ready = Add(CreatureLoose, 2000, 1010);
    ready.safe = 1;  // reaches 0 in this pass, before the join test

    StepCreatures(g);
    auto it = g.creatures.begin();
    EXPECT_EQ(it->t, CreatureFollowing);
    EXPECT_EQ(it->follow, 3);
    ++it;
    EXPECT_EQ(it->t, CreatureLoose);
    EXPECT_EQ(it->safe, 29);
    ++it;
    EXPECT_EQ(it->t, CreatureFollowing);
    EXPECT_EQ(it->follow, 4);
    EXPECT_EQ(g.ChainLength, 4);

    g.invulnerable = 10;
    Add(CreatureWaiting, 2000, 1000);
    StepCreatures(g);
    EXPECT_EQ(g.creatures.back().t, CreatureWaiting);
}

struct SpeedCase {
    int kind;
    int speed;
};

class WalkingSpeed : public CreaturesTest, public ::testing::WithParamInterface<SpeedCase> {};

// A floor row at 11 keeps the ghost standing at y = 10 * 64, so only x changes. Turning round for
// one frame brings it back exactly, which shows the speed is the same in both directions.
TEST_P(WalkingSpeed, GhostWalksAlongTheFloorAtItsKindsSpeed) {
    for (int x = 0; x < WorldCellsX; ++x) SetCell(x, 11, 1);
    PlacePlayer(64 * 40, 64 * 20);
    Creature& ghost = Add(CreatureGhost, 5 * 64 + 10, 10 * 64);
    ghost.c = GetParam().kind;
    ghost.d = 1;
    StepCreatures(g);
    EXPECT_EQ(ghost.x, 5 * 64 + 10 + GetParam().speed);
    EXPECT_EQ(ghost.y, 10 * 64);
    EXPECT_EQ(ghost.ys, 0);

    ghost.d = -1;
    StepCreatures(g);
    EXPECT_EQ(ghost.x, 5 * 64 + 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkingSpeed,
                         ::testing::Values(SpeedCase{0, 4}, SpeedCase{1, 5}, SpeedCase{2, 6},
                                           SpeedCase{3, 8}));

// The hopper faces a single step at column 6, and the other faces a two-high wall at column 3.
// Both stop in place this frame with direction 0, but only the one facing the step gets an upward
// speed of -12.
TEST_F(CreaturesTest, LooseZavadoruzHopsUpAOneCellStepAndStopsAtAHighWall) {
    for (int x = 0; x < WorldCellsX; ++x) SetCell(x, 11, 1);
    SetCell(6, 10, 1);  // a step: free above it
    SetCell(3, 10, 1);  // a wall two cells high
    SetCell(3, 9, 1);
    PlacePlayer(64 * 40, 64 * 20);

    Creature& hopper = Add(CreatureLoose, 5 * 64 + 40, 10 * 64);
    hopper.d = 1;
    Creature& stopped = Add(CreatureLoose, 4 * 64 + 20, 10 * 64);
    stopped.d = -1;
    StepCreatures(g);

    EXPECT_EQ(hopper.x, 5 * 64 + 40);
    EXPECT_EQ(hopper.d, 0);
    EXPECT_EQ(hopper.ys, -12);
    EXPECT_EQ(stopped.x, 4 * 64 + 20);
    EXPECT_EQ(stopped.d, 0);
    EXPECT_EQ(stopped.ys, 0);

    // The hop carries the Zavadoruz up: the next frame it rises by 12.
    hopper.d = 1;
    StepCreatures(g);
    EXPECT_EQ(hopper.y, 10 * 64 - 12);
}

// Moving 12 pixels from 5 above the floor would sink it 7 pixels in, so the landing snaps it to
// the cell top and clears its fall speed.
TEST_F(CreaturesTest, FallingCreatureLandsOnTheFloor) {
    SetCell(5, 11, 1);
    PlacePlayer(64 * 40, 64 * 20);
    Creature& c = Add(CreatureLoose, 5 * 64 + 32, 10 * 64 - 5);
    c.ys = 12;
    c.d = 0;
    StepCreatures(g);
    EXPECT_EQ(c.y, 10 * 64);
    EXPECT_EQ(c.ys, 0);
}

// Positions outside the world in either direction are moved by a whole world size: -10 becomes
// WorldPixelsX - 10, and WorldPixelsX + 10 becomes 10.
TEST_F(CreaturesTest, CreaturesWrapAroundTheWorld) {
    PlacePlayer(64 * 40, 64 * 20);
    Creature& c = Add(CreatureWaiting, -10, -20);
    Add(CreatureWaiting, WorldPixelsX + 10, WorldPixelsY + 20);
    StepCreatures(g);
    EXPECT_EQ(c.x, WorldPixelsX - 10);
    EXPECT_EQ(c.y, WorldPixelsY - 20);
    EXPECT_EQ(g.creatures.back().x, 10);
    EXPECT_EQ(g.creatures.back().y, 20);
}

// Waiting, loose and following creatures all count as Zavadoruz, so the count is 3. Stun and safe
// frames change neither count.
TEST_F(CreaturesTest, PassCountsZavadoruzAndGhosts) {
    PlacePlayer(64 * 40, 64 * 20);
    Add(CreatureWaiting, 100, 100);
    Add(CreatureLoose, 300, 100).safe = 50;
    Add(CreatureGhost, 500, 100).stuck = 50;
    AddFollower(1);
    StepCreatures(g);
    EXPECT_EQ(g.zavadoruzCount, 3);
    EXPECT_EQ(g.ghostCount, 1);
    EXPECT_EQ(g.followerCount, 1);
}

// The search fails for both kinds, and 3000 frames of spawning still return and add nothing.
TEST_F(CreaturesTest, SpawningInAFullWorldPlacesNothingAndEnds) {
    FillWorld(1);
    PlacePlayer(64 * 40, 64 * 20);
    g.maxGhosts = 8;
    CellPos cell;
    EXPECT_FALSE(FindSpawnCell(g, false, cell));
    EXPECT_FALSE(FindSpawnCell(g, true, cell));
    for (int frame = 0; frame < 3000; ++frame) SpawnCreatures(g);
    EXPECT_TRUE(g.creatures.empty());
}

// An empty world has no ground under any cell, so no cell fits.
TEST_F(CreaturesTest, SpawningInAWorldWithoutFloorsPlacesNothing) {
    PlacePlayer(64 * 40, 64 * 20);
    g.maxGhosts = 8;
    for (int frame = 0; frame < 3000; ++frame) SpawnCreatures(g);
    EXPECT_TRUE(g.creatures.empty());
}

// Only (20, 5) is free. The samples put the ghost's keep-away edge at 360 pixels across from the
// cell's left edge and 128 pixels vertically from its top. A player within either distance blocks
// a ghost, while a Zavadoruz may still appear.
TEST_F(CreaturesTest, SearchFindsALoneFittingCell) {
    FillWorld(1);
    SetCell(20, 5, 0);  // free, with solid ground right under it
    CellPos cell;
    PlacePlayer(64 * 50, 64 * 25);
    ASSERT_TRUE(FindSpawnCell(g, false, cell));
    EXPECT_EQ(cell.x, 20);
    EXPECT_EQ(cell.y, 5);
    ASSERT_TRUE(FindSpawnCell(g, true, cell));
    EXPECT_EQ(cell.x, 20);

    // A ghost never appears near the player, along either axis.
    PlacePlayer(20 * 64 + 359, 64 * 25);
    EXPECT_FALSE(FindSpawnCell(g, true, cell));
    EXPECT_TRUE(FindSpawnCell(g, false, cell));
    PlacePlayer(64 * 50, 5 * 64 - 127);
    EXPECT_FALSE(FindSpawnCell(g, true, cell));
    PlacePlayer(20 * 64 + 360, 5 * 64 + 128);
    EXPECT_TRUE(FindSpawnCell(g, true, cell));
}

// The world is empty apart from one block at (7, 9); forty searches give both fitting rows a
// chance to come up.
TEST_F(CreaturesTest, FloorTwoCellsDownAlsoFits) {
    SetCell(7, 9, 1);
    CellPos cell;
    PlacePlayer(64 * 50, 64 * 25);
    // Only (7, 7) and (7, 8) have the floor one or two cells below; both are used.
    bool seen7 = false;
    bool seen8 = false;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(FindSpawnCell(g, false, cell));
        EXPECT_EQ(cell.x, 7);
        EXPECT_TRUE(cell.y == 7 || cell.y == 8) << cell.y;
        seen7 = seen7 || cell.y == 7;
        seen8 = seen8 || cell.y == 8;
    }
    EXPECT_TRUE(seen7);
    EXPECT_TRUE(seen8);
}

// Stun 1000 keeps the eight ghosts still for the whole run. StepCreatures recounts the Zavadoruz
// each frame, so the count is forced back to MaxZavadoruz before every SpawnCreatures call,
// leaving only ghost spawns possible. At the cap of 8 no ghost appears in 2000 frames. Three
// rescues raise the cap to 9, and the second loop stops as soon as the ninth ghost appears.
TEST_F(CreaturesTest, OnHardANinthGhostNeedsThreeRescues) {
    for (int x = 0; x < WorldCellsX; ++x) SetCell(x, 20, 1);
    PlacePlayer(HomePx, HomePy);
    g.maxGhosts = 8;
    for (int i = 0; i < 8; ++i) Add(CreatureGhost, 64 * (8 * i) + 32, 64 * 19).stuck = 1000;
    for (int frame = 0; frame < 2000; ++frame) {
        StepCreatures(g);
        g.zavadoruzCount = MaxZavadoruz;  // only ghosts may appear here
        SpawnCreatures(g);
    }
    ASSERT_EQ(g.creatures.size(), 8u);

    g.HomeCount = 6;
    for (int rescue = 0; rescue < 3; ++rescue) {
        Add(CreatureWaiting, HomePx, HomePy);
        StepCreatures(g);
    }
    EXPECT_EQ(g.maxGhosts, 9);
    g.HomeCount = 0;
    for (int frame = 0; frame < 2000 && g.creatures.size() == 8u; ++frame) {
        StepCreatures(g);
        g.zavadoruzCount = MaxZavadoruz;  // only ghosts may appear here
        SpawnCreatures(g);
    }
    EXPECT_EQ(g.creatures.size(), 9u);
}

// With one fitting cell and a ghost cap of 0, only a Zavadoruz can appear. It stands in the middle
// of the cell on the cell's top edge, and its spawn burst adds one ring of 16 sparks. A ghost's
// burst adds two rings, 32 sparks.
TEST_F(CreaturesTest, SpawnedCreaturesStartAsSpecified) {
    FillWorld(1);
    SetCell(20, 5, 0);
    PlacePlayer(64 * 50, 64 * 25);
    g.maxGhosts = 0;
    g.ghostKinds = 2;
    for (int frame = 0; frame < 5000 && g.creatures.empty(); ++frame) SpawnCreatures(g);
    ASSERT_EQ(g.creatures.size(), 1u);
    const Creature& b = g.creatures.front();
    EXPECT_EQ(b.t, CreatureWaiting);
    EXPECT_EQ(b.x, 20 * 64 + 32);
    EXPECT_EQ(b.y, 5 * 64);
    EXPECT_GE(b.sign, 1);
    EXPECT_LE(b.sign, 360);
    EXPECT_EQ(g.particles.size(), 16u);

    g.creatures.clear();
    g.particles.clear();
    g.maxGhosts = 1;
    g.zavadoruzCount = MaxZavadoruz;  // no more Zavadoruz may appear
    for (int frame = 0; frame < 5000 && g.creatures.empty(); ++frame) SpawnCreatures(g);
    ASSERT_EQ(g.creatures.size(), 1u);
    const Creature& ghost = g.creatures.front();
    EXPECT_EQ(ghost.t, CreatureGhost);
    EXPECT_GE(ghost.c, 0);
    EXPECT_LE(ghost.c, 2);
    EXPECT_EQ(g.particles.size(), 32u);

    // At the limits nothing more appears.
    g.ghostCount = 1;
    for (int frame = 0; frame < 3000; ++frame) SpawnCreatures(g);
    EXPECT_EQ(g.creatures.size(), 1u);
}

}  // namespace
