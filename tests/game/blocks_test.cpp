// SPDX-License-Identifier: Zlib
// Bumped blocks and their events, coins and the costume, red and green
// blocks, stunning ghosts, the special block, pickups, the camera and the
// screen wrap rule.
#include "game/blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/screens/end_frame.h"
#include "game/game_counters.h"
#include "game/play_game.h"
#include "game_test_world.h"

namespace {

class BlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenHeadlessScreen();
        Game = GameContext{};
        Screens.ScorePopups.clear();
        g = EmptyWorld();
        FloorRow(*g, 10);
        g->player.px = 20 * 64 + 32;
        g->player.py = 9 * 64;
        PlaceCamera(*g);
    }
    // Cell passes until the event fires; returns the pass it fired in (1-based).
    int PassesUntil(const std::function<bool()>& fired, int most = 10) {
        for (int pass = 1; pass <= most; ++pass) {
            CellPass(*g);
            if (fired()) return pass;
        }
        return 0;
    }
    std::unique_ptr<GameState> g;
};

TEST_F(BlocksTest, NormalBumpFiresInTheFirstPassAndSettlesAfterThree) {
    SetCell(*g, 4, 6, 5);
    BumpBlock(*g, 4, 6);
    EXPECT_EQ(g->BumpOffset[CellIndex(4, 6)], -12);
    EXPECT_EQ(PassesUntil([&] { return g->GameCounters[BlocksHit] == 1; }), 1);
    CellPass(*g);
    EXPECT_EQ(g->BumpOffset[CellIndex(4, 6)], -4);
    CellPass(*g);
    EXPECT_EQ(g->BumpOffset[CellIndex(4, 6)], 0);
    CellPass(*g);
    EXPECT_EQ(g->GameCounters[BlocksHit], 1);
    EXPECT_TRUE(g->pickups.empty());
    EXPECT_EQ(g->GameScore, 0);
}

TEST_F(BlocksTest, BumpWrapsItsCell) {
    BumpBlock(*g, -1, 32);
    EXPECT_EQ(g->BumpOffset[CellIndex(63, 0)], -12);
}

TEST_F(BlocksTest, CostumeBumpGivesOneCoinInTheFourthPass) {
    SetCell(*g, 4, 6, 5);
    g->costumeCollected = 1;
    UpdateCostume(*g);
    ASSERT_EQ(g->CoinFlag[CellIndex(4, 6)], 1);
    BumpBlock(*g, 4, 6);
    EXPECT_EQ(g->BumpOffset[CellIndex(4, 6)], -24);
    EXPECT_EQ(PassesUntil([&] { return g->GameCounters[CoinsReleased] == 1; }), 4);
    EXPECT_EQ(g->GameCounters[BlocksHit], 0);  // not a plain block hit during the costume
    EXPECT_EQ(g->GameScore, 5);
    ASSERT_EQ(g->pickups.size(), 1u);
    const Pickup& coin = g->pickups.front();
    EXPECT_EQ(coin.t, PickupCoin);
    EXPECT_EQ(coin.x, 4 * 64);
    EXPECT_EQ(coin.y, 5 * 64);
    EXPECT_EQ(coin.ys, -8);
    EXPECT_EQ(coin.time, 1200);
    ASSERT_EQ(Screens.ScorePopups.size(), 1u);
    EXPECT_EQ(Screens.ScorePopups.back().n, 5);
    EXPECT_EQ(Screens.ScorePopups.back().t, 120);
    EXPECT_EQ(Screens.ScorePopups.back().b, 0);
    EXPECT_EQ(g->particles.size(), 16u);  // the coin sparks
    CellPass(*g);
    CellPass(*g);
    EXPECT_EQ(g->BumpOffset[CellIndex(4, 6)], 0);

    // Bumped again in the same costume: it springs, but the coin is spent.
    BumpBlock(*g, 4, 6);
    PassesUntil([] { return false; }, 6);
    EXPECT_EQ(g->GameCounters[CoinsReleased], 1);
    EXPECT_EQ(g->pickups.size(), 1u);

    // A new costume renews every coin.
    g->costumeCollected = 1;
    UpdateCostume(*g);
    BumpBlock(*g, 4, 6);
    PassesUntil([] { return false; }, 6);
    EXPECT_EQ(g->GameCounters[CoinsReleased], 2);
}

TEST_F(BlocksTest, BumpOutsideTheCostumeSpendsTheCoin) {
    SetCell(*g, 4, 6, 5);
    g->CoinFlag[CellIndex(4, 6)] = 1;
    BumpBlock(*g, 4, 6);
    PassesUntil([] { return false; }, 3);
    EXPECT_EQ(g->CoinFlag[CellIndex(4, 6)], 0);
    EXPECT_EQ(g->GameCounters[CoinsReleased], 0);
}

TEST_F(BlocksTest, RedAndGreenBlocksSpringButCountNothing) {
    struct Case {
        int code;
        int costumeTime;
    } cases[] = {{CellRed, 0}, {CellGreen, 500}, {CellRed, 500}, {CellGreen, 0}};
    for (const Case& c : cases) {
        g = EmptyWorld();
        SetCell(*g, 4, 6, c.code);
        g->CoinFlag[CellIndex(4, 6)] = 1;
        g->CostumeTime = c.costumeTime;
        BumpBlock(*g, 4, 6);
        PassesUntil([] { return false; }, 6);
        EXPECT_EQ(g->GameCounters[CoinsReleased] + g->GameCounters[SpecialBlocksFound] +
                      g->GameCounters[BlocksHit],
                  0)
            << c.code;
        EXPECT_TRUE(g->pickups.empty());
        EXPECT_EQ(g->CoinFlag[CellIndex(4, 6)], 1);  // they keep their coin
        EXPECT_EQ(CellAt(*g, 4, 6), c.code);
    }
}

TEST_F(BlocksTest, GhostOnABumpedBlockIsStunnedOnce) {
    SetCell(*g, 4, 6, 5);
    Creature ghost;
    ghost.t = CreatureGhost;
    ghost.x = 4 * 64 + 32;
    ghost.y = 5 * 64;
    g->creatures.push_back(ghost);
    Creature zavadoruz = ghost;
    zavadoruz.t = CreatureLoose;
    g->creatures.push_back(zavadoruz);
    Creature farGhost = ghost;
    farGhost.x += 64;  // standing on the next block
    g->creatures.push_back(farGhost);

    BumpBlock(*g, 4, 6);
    CellPass(*g);
    EXPECT_EQ(g->creatures.front().stuck, 180);
    EXPECT_EQ(std::next(g->creatures.begin())->stuck, 0);
    EXPECT_EQ(g->creatures.back().stuck, 0);
    EXPECT_EQ(g->GameCounters[GhostsBumped], 1);

    PassesUntil([] { return false; }, 3);
    BumpBlock(*g, 4, 6);
    PassesUntil([] { return false; }, 3);
    EXPECT_EQ(g->GameCounters[GhostsBumped], 1);  // still stunned: not counted again
}

// The stun reaches a ghost whose left edge is less than 48 pixels from the
// block's left edge and whose feet are less than 16 pixels from the block's
// top as it was drawn in the pass that fires (12 pixels up).
TEST_F(BlocksTest, StunReachesGhostsWithinFortyEightAcrossAndSixteenDown) {
    struct Place {
        int x, y;
        bool stunned;
    };
    // Block (4, 6): left edge 256, drawn top 6 * 64 - 12 = 372.
    const Place places[] = {
        {288, 320, true},  {241, 320, true},  {240, 320, false},
        {335, 320, true},  {336, 320, false}, {288, 293, true},
        {288, 292, false}, {288, 323, true},  {288, 324, false},
    };
    for (const bool costume : {false, true}) {
        for (const Place& place : places) {
            g->creatures.clear();
            g->GameCounters[GhostsBumped] = 0;
            g->CostumeTime = costume ? 500 : 0;
            SetCell(*g, 4, 6, 5);
            Creature ghost;
            ghost.t = CreatureGhost;
            ghost.x = place.x;
            ghost.y = place.y;
            g->creatures.push_back(ghost);
            BumpBlock(*g, 4, 6);
            PassesUntil([] { return false; }, 6);
            EXPECT_EQ(g->creatures.front().stuck, place.stunned ? 180 : 0)
                << place.x << ", " << place.y << (costume ? " in costume" : "");
            EXPECT_EQ(g->GameCounters[GhostsBumped], place.stunned ? 1 : 0);
        }
    }
}

TEST_F(BlocksTest, SpecialBlockReleasesTheCostume) {
    SetCell(*g, 4, 6, CellSpecial);
    CellPass(*g);
    EXPECT_EQ(g->specialBlockExists, 1);
    BumpBlock(*g, 4, 6);
    CellPass(*g);
    EXPECT_EQ(CellAt(*g, 4, 6), 0);
    EXPECT_EQ(g->GameCounters[SpecialBlocksFound], 1);
    EXPECT_EQ(g->GameCounters[BlocksHit], 0);
    EXPECT_EQ(g->GameScore, 100);
    ASSERT_EQ(g->pickups.size(), 1u);
    EXPECT_EQ(g->pickups.front().t, PickupCostume);
    EXPECT_EQ(g->particles.size(), 64u);  // the block's pieces
    CellPass(*g);
    EXPECT_EQ(g->specialBlockExists, 0);
}

TEST_F(BlocksTest, SpecialBlockHangsTwoEmptyCellsAboveAFloor) {
    for (int i = 0; i < 50; ++i) {
        g = EmptyWorld();
        FloorRow(*g, 10);
        SetCell(*g, 9, 8, 1);  // blocks the place under it at column 9
        ASSERT_TRUE(PlaceSpecialBlock(*g));
        int found = 0;
        for (int y = 0; y < WorldCellsY; ++y)
            for (int x = 0; x < WorldCellsX; ++x)
                if (CellAt(*g, x, y) == CellSpecial) {
                    ++found;
                    // Above the floor of row 10, or above the block at (9, 8).
                    EXPECT_TRUE((y == 7 && x != 9) || (x == 9 && y == 5)) << x << "," << y;
                }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(BlocksTest, SpecialBlockSearchGivesUpInAWorldWithoutFloors) {
    g = EmptyWorld();
    EXPECT_FALSE(PlaceSpecialBlock(*g));
    for (int y = 0; y < WorldCellsY; ++y)
        for (int x = 0; x < WorldCellsX; ++x) ASSERT_EQ(CellAt(*g, x, y), 0);
}

TEST_F(BlocksTest, CostumeTimingAndLook) {
    g->costumeCollected = 1;
    UpdateCostume(*g);
    EXPECT_EQ(g->CostumeTime, 1019);
    // Flashing: 1020 mod 30 = 0, so the first frames are off.
    EXPECT_EQ(g->CostumeLook, 0);
    g->costumeCollected = 0;
    std::vector<int> looks;
    for (int i = 0; i < 120; ++i) {
        UpdateCostume(*g);
        looks.push_back(g->CostumeLook);
    }
    // CostumeTime 1019 at the first of these: 1019 mod 30 = 29 -> on.
    EXPECT_EQ(looks[0], 1);
    EXPECT_EQ(looks[14], 1);  // 1005 mod 30 = 15
    EXPECT_EQ(looks[15], 0);  // 1004 mod 30 = 14
    EXPECT_EQ(looks[89], 1);  // 930: steady from here on
    for (int i = 89; i < 120; ++i) EXPECT_EQ(looks[i], 1) << i;

    // Collected again while running: 900 and no flashing at the start.
    g->costumeCollected = 1;
    UpdateCostume(*g);
    EXPECT_EQ(g->CostumeTime, 899);
    EXPECT_EQ(g->CostumeLook, 1);
    g->costumeCollected = 0;

    SetCell(*g, 4, 6, 5);
    for (int i = 0; i < 899; ++i) UpdateCostume(*g);
    EXPECT_EQ(g->CostumeTime, 0);
    EXPECT_EQ(g->CoinFlag[CellIndex(4, 6)], 0);
    EXPECT_EQ(g->CoinFlag[CellIndex(40, 20)], 0);
}

// The look in the costume's last frames flashes 15 on, 15 off, by the time
// left before it is counted down; the coins go when it reaches 0.
TEST_F(BlocksTest, CostumeLookFlashesInItsLastNinetyFrames) {
    const int looks[][2] = {{931, 0}, {930, 1}, {90, 1}, {89, 1}, {75, 1}, {74, 0}, {60, 0},
                            {59, 1},  {45, 1},  {44, 0}, {15, 1}, {14, 0}, {1, 0},  {0, 0}};
    for (const auto& look : looks) {
        g->CostumeTime = look[0];
        g->CoinFlag[CellIndex(4, 6)] = 1;
        UpdateCostume(*g);
        EXPECT_EQ(g->CostumeLook, look[1]) << "time " << look[0];
        EXPECT_EQ(g->CostumeTime, std::max(look[0] - 1, 0)) << "time " << look[0];
        // Coins are cleared only as the count reaches 0.
        EXPECT_EQ(g->CoinFlag[CellIndex(4, 6)], look[0] == 1 ? 0 : 1) << "time " << look[0];
    }
}

TEST_F(BlocksTest, PickupFallsLandsAndIsLiftedOutOfAGap) {
    // A solid column from row 10 down; the pickup arrives inside row 12.
    g = EmptyWorld();
    for (int y = 10; y <= 20; ++y) SetCell(*g, 3, y, 1);
    Pickup p;
    p.t = PickupCoin;
    p.x = 3 * 64;
    p.y = 12 * 64 + 10;
    p.ys = 5;
    p.time = 1200;
    g->pickups.push_back(p);
    StepPickups(*g);
    ASSERT_EQ(g->pickups.size(), 1u);
    EXPECT_EQ(g->pickups.front().ys, 0);
    EXPECT_EQ(g->pickups.front().y, 9 * 64 + 56);

    // A column solid all the way round still ends the lifting.
    g = EmptyWorld();
    for (int y = 0; y < WorldCellsY; ++y) SetCell(*g, 3, y, 1);
    g->pickups.push_back(p);
    StepPickups(*g);
    EXPECT_EQ(g->pickups.size(), 1u);
}

TEST_F(BlocksTest, CoinsLastLongerInTheCostumeLook) {
    Pickup p;
    p.t = PickupCoin;
    p.x = 40 * 64;
    p.y = 9 * 64;
    p.time = 9;
    g->pickups.push_back(p);
    p.t = PickupCostume;
    g->pickups.push_back(p);
    g->CostumeLook = 0;
    StepPickups(*g);
    EXPECT_EQ(g->pickups.front().time, 6);
    EXPECT_EQ(g->pickups.back().time, 8);
    StepPickups(*g);
    StepPickups(*g);
    ASSERT_EQ(g->pickups.size(), 1u);  // the coin ran out
    g->CostumeLook = 1;
    for (int i = 0; i < 5; ++i) StepPickups(*g);
    EXPECT_EQ(g->pickups.front().time, 1);
    StepPickups(*g);
    EXPECT_TRUE(g->pickups.empty());
}

TEST_F(BlocksTest, CollectingPickups) {
    InstallSolidSpriteSheet();
    ASSERT_TRUE(Game.Assets.SpriteSheet);
    struct Case {
        int type;
        int chain;
        int points;
    } cases[] = {
        {PickupCoin, 0, 5}, {PickupCoin, 2, 60}, {PickupCostume, 0, 100}, {PickupCostume, 1, 1100}};
    for (const Case& c : cases) {
        g->GameScore = 0;
        g->GameCounters.fill(0);
        g->costumeCollected = 0;
        g->ChainLength = c.chain;
        Pickup p;
        p.t = c.type;
        p.x = g->player.px - 32;
        p.y = g->player.py;
        p.time = 1200;
        g->pickups.push_back(p);
        StepPickups(*g);
        EXPECT_TRUE(g->pickups.empty());
        EXPECT_EQ(g->GameScore, c.points);
        EXPECT_EQ(g->costumeCollected, c.type == PickupCostume ? 1 : 0);
        EXPECT_EQ(g->GameCounters[CoinsCollected], c.type == PickupCoin ? 1 : 0);
        EXPECT_EQ(g->GameCounters[BestCoinValue], c.type == PickupCoin ? c.points : 0);
    }
    // Out of reach: stays.
    Pickup far;
    far.t = PickupCoin;
    far.x = g->player.px + 200;
    far.y = g->player.py;
    far.time = 1200;
    g->pickups.push_back(far);
    StepPickups(*g);
    EXPECT_EQ(g->pickups.size(), 1u);
    Game.Assets = GameAssetSet{};
}

TEST_F(BlocksTest, CameraEasesASixteenthAndAimsAtThePlayer) {
    EXPECT_FLOAT_EQ(g->camera.x, 20 * 64 + 32 - 640);
    EXPECT_FLOAT_EQ(g->camera.y, 9 * 64 - 480);
    EXPECT_FLOAT_EQ(g->camera.prevX, 0);
    g->player.px += 160;
    EaseCamera(*g);
    EXPECT_FLOAT_EQ(g->camera.x, 20 * 64 + 32 - 640);  // the old target
    EXPECT_FLOAT_EQ(g->camera.targetX, 20 * 64 + 32 + 160 - 640);
    EaseCamera(*g);
    EXPECT_FLOAT_EQ(g->camera.prevX, 20 * 64 + 32 - 640);
    EXPECT_FLOAT_EQ(g->camera.x, 20 * 64 + 32 - 640 + 10);
}

TEST_F(BlocksTest, ScreenWrapRule) {
    struct Case {
        int x, y;
        int sx, sy;
    } cases[] = {
        {0, 0, 0, 0},
        {-128, -128, -128, -128},
        {-3000, -1500, 1096, 548},  // left of the seam, shown on the far side
        {-129, -129, -129, -129},   // off screen whichever side it is taken on
        {1280 + 128, 960 + 128, 1408, 1088},
        {1280 + 129, 960 + 129, 1409 - 4096, 1089 - 2048},
        {4096 + 10, 2048 + 10, 10, 10},
        {-4096 - 10, -2048 - 10, -10, -10},
    };
    for (const Case& c : cases) {
        int sx = c.x, sy = c.y;
        WrapToScreen(*g, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.x;
        EXPECT_EQ(sy, c.sy) << c.y;
    }
}

}  // namespace
