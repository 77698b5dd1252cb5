// SPDX-License-Identifier: Zlib
// The player's movement against small hand-built worlds: landing, the
// side-column floor, the head bump, the jump latch, walls, both keys, and the
// wrap at the world's edge.
#include "game/player.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/base/input_mapping.h"
#include "game_test_world.h"
#include "platform/backend.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        g = EmptyWorld();
        FloorRow(*g, 10);
    }
    // The player standing on the floor of row 10 with his centre at (cellX, fx).
    void StandAt(int cellX, int fx) {
        g->player = PlayerState{};
        g->player.px = cellX * 64 + fx;
        g->player.py = 9 * 64;
    }
    void Step(bool left, bool right, bool jump, int frames = 1) {
        g->input = PlayerInput{left, right, jump};
        for (int i = 0; i < frames; ++i) MovePlayer(*g);
    }
    std::unique_ptr<GameState> g;
};

TEST_F(PlayerTest, FallsAndLandsOnTheFloor) {
    StandAt(5, 32);
    g->player.py = 3 * 64 + 20;
    std::vector<int> speeds;
    for (int i = 0; i < 60; ++i) {
        Step(false, false, false);
        speeds.push_back(g->player.ys);
    }
    EXPECT_EQ(g->player.py, 9 * 64);
    EXPECT_EQ(g->player.ys, 0);
    EXPECT_EQ(g->player.inAir, 0);
    // The fall speeds up by one a frame and is capped at 16.
    EXPECT_EQ(speeds[0], 1);
    EXPECT_EQ(speeds[15], 16);
    EXPECT_EQ(speeds[16], 16);
}

TEST_F(PlayerTest, StandsStillOnTheFloor) {
    StandAt(5, 32);
    Step(false, false, false, 10);
    EXPECT_EQ(g->player.py, 9 * 64);
    EXPECT_EQ(g->player.px, 5 * 64 + 32);
}

TEST_F(PlayerTest, SideColumnFloorAlternatesBetweenZeroAndOne) {
    // Floor only under column 6; the player's centre is over empty column 5.
    g = EmptyWorld();
    SetCell(*g, 6, 10, 1);
    StandAt(5, 48);
    std::vector<int> fy;
    for (int i = 0; i < 6; ++i) {
        Step(false, false, false);
        fy.push_back(g->player.py - 9 * 64);
    }
    EXPECT_EQ(fy, (std::vector<int>{1, 0, 1, 0, 1, 0}));

    // Over the left-hand column the probe reaches only below fx 24.
    g = EmptyWorld();
    SetCell(*g, 4, 10, 1);
    StandAt(5, 23);
    Step(false, false, false, 5);
    EXPECT_LE(g->player.py - 9 * 64, 1);
    StandAt(5, 24);
    Step(false, false, false, 5);
    EXPECT_GT(g->player.py - 9 * 64, 1);  // too far in: he falls
}

TEST_F(PlayerTest, JumpRisesOneHundredNinetyPixels) {
    StandAt(5, 32);
    const int start = g->player.py;
    int top = start;
    Step(false, false, true);
    EXPECT_EQ(g->player.ys, -19);
    EXPECT_EQ(g->player.jumpLatch, 1);
    for (int i = 0; i < 60; ++i) {
        Step(false, false, false);
        top = std::min(top, g->player.py);
    }
    EXPECT_EQ(start - top, 190);
    EXPECT_EQ(g->player.py, start);
}

TEST_F(PlayerTest, HoldingJumpDoesNotJumpAgain) {
    StandAt(5, 32);
    const int start = g->player.py;
    Step(false, false, true, 60);  // up, down, and still holding
    EXPECT_EQ(g->player.py, start);
    Step(false, false, true, 20);
    EXPECT_EQ(g->player.py, start);
    EXPECT_EQ(g->player.jumpLatch, 1);
    Step(false, false, false);
    EXPECT_EQ(g->player.jumpLatch, 0);
    Step(false, false, true);
    EXPECT_LT(g->player.py, start);
}

TEST_F(PlayerTest, CannotJumpInTheAir) {
    StandAt(5, 32);
    g->player.py = 5 * 64;
    Step(false, false, true);
    EXPECT_EQ(g->player.ys, 1);
    EXPECT_EQ(g->player.jumpLatch, 0);
}

TEST_F(PlayerTest, HeadBumpHitsTheCentreColumn) {
    // A ceiling only over the right-hand column, three cells up.
    SetCell(*g, 6, 7, 3);
    StandAt(5, 48);
    Step(false, false, true);
    int frames = 0;
    while (g->BumpOffset[CellIndex(5, 7)] == 0 && frames < 40) {
        Step(false, false, true);
        ++frames;
    }
    EXPECT_LT(frames, 40);
    EXPECT_EQ(g->BumpOffset[CellIndex(5, 7)], -12);  // the empty centre cell
    EXPECT_EQ(g->BumpOffset[CellIndex(6, 7)], 0);
    EXPECT_GE(g->player.ys, 0);       // the rise stopped
    EXPECT_GE(g->player.py, 8 * 64);  // just below the bumped row
    EXPECT_LE(g->player.py, 8 * 64 + 1);
    EXPECT_EQ(CellAt(*g, 6, 7), 3);  // nothing moved
}

TEST_F(PlayerTest, HeadBumpDuringTheCostumeSpringsHigher) {
    SetCell(*g, 5, 7, 3);
    g->CostumeTime = 500;
    StandAt(5, 32);
    for (int i = 0; i < 20 && g->BumpOffset[CellIndex(5, 7)] == 0; ++i) Step(false, false, true);
    EXPECT_EQ(g->BumpOffset[CellIndex(5, 7)], -24);
}

TEST_F(PlayerTest, WallsStopTheBodyThirtyTwoPixelsFromItsCentre) {
    SetCell(*g, 7, 9, 1);
    SetCell(*g, 3, 9, 1);
    StandAt(5, 32);
    Step(false, true, false, 30);
    EXPECT_EQ(g->player.px, 6 * 64 + 32);
    EXPECT_EQ(g->player.facing, 0);
    Step(true, false, false, 30);
    EXPECT_EQ(g->player.px, 4 * 64 + 32);
    EXPECT_EQ(g->player.facing, 1);
}

TEST_F(PlayerTest, WallProbesIgnoreFloorAndCeilingOverlaps) {
    // A block low on the right: only reached with fy > 4 in the lower row.
    SetCell(*g, 6, 10, 1);
    FloorRow(*g, 11);
    for (int x = 0; x < WorldCellsX; ++x)
        if (x != 6) SetCell(*g, x, 10, 0);
    StandAt(5, 32);
    g->player.py = 10 * 64;  // standing in row 10 on the floor of row 11
    Step(false, true, false, 3);
    EXPECT_EQ(g->player.px, 5 * 64 + 32);  // blocked by (6, 10)

    // Standing on top of row 10 (fy 0), the block ahead in the row below is
    // floor, not wall: the lower probe needs fy > 4.
    SetCell(*g, 4, 10, 1);
    SetCell(*g, 5, 10, 1);
    StandAt(5, 32);
    Step(false, true, false, 4);
    EXPECT_EQ(g->player.px, 5 * 64 + 32 + 32);
}

TEST_F(PlayerTest, BothKeysCancel) {
    StandAt(5, 32);
    g->player.facing = 1;
    Step(true, true, false, 10);
    EXPECT_EQ(g->player.px, 5 * 64 + 32);
    EXPECT_EQ(g->player.facing, 0);
}

TEST_F(PlayerTest, WalkAnimationCountsAndResets) {
    StandAt(20, 32);
    Step(false, true, false, 7);
    EXPECT_EQ(g->player.walk, 7);
    Step(false, true, false);
    EXPECT_EQ(g->player.walk, 0);
    Step(false, true, false, 3);
    Step(false, false, false);
    EXPECT_EQ(g->player.walk, 0);
}

TEST_F(PlayerTest, WrapsAtTheRightEdgeWithTheCamera) {
    StandAt(63, 64);  // px 4096
    g->camera.x = 4096 - 640;
    g->camera.prevX = 4096 - 650;
    g->camera.targetX = 4096 - 630;
    const float onScreen = g->player.px - g->camera.x;
    Step(false, true, false);
    EXPECT_EQ(g->player.px, 8);
    EXPECT_FLOAT_EQ(g->camera.x, -640);
    EXPECT_FLOAT_EQ(g->camera.prevX, -650);
    EXPECT_FLOAT_EQ(g->camera.targetX, -630);
    EXPECT_FLOAT_EQ(g->player.px - g->camera.x, onScreen + 8);

    Step(true, false, false, 2);  // 8 -> 0 -> -8 -> 4088
    EXPECT_EQ(g->player.px, 4088);
    EXPECT_FLOAT_EQ(g->camera.x, 4096 - 640);
}

TEST_F(PlayerTest, FallsThroughTheBottomOfTheWorld) {
    g = EmptyWorld();
    StandAt(5, 32);
    g->player.py = 2040;
    g->player.ys = 16;
    g->camera.y = 2040 - 480;
    Step(false, false, false);
    EXPECT_EQ(g->player.py, 2040 + 16 - 2048);
    EXPECT_FLOAT_EQ(g->camera.y, 2040 - 480 - 2048);
}

struct ControlCase {
    int control;
    bool left, right, jump;
};

// Left, right and the two jump controls count from any of the four control
// sets; nothing else moves the player, and nothing at all once he has lost.
TEST_F(PlayerTest, ControlsOfEverySetMoveThePlayer) {
    const ControlCase cases[] = {
        {CtrlLeft, true, false, false},     {CtrlRight, false, true, false},
        {CtrlUp, false, false, true},       {CtrlButton1, false, false, true},
        {CtrlDown, false, false, false},    {CtrlButton2, false, false, false},
        {CtrlButton3, false, false, false}, {CtrlButton4, false, false, false},
    };
    constexpr int Key = 70;
    const auto savedMap = Base.Input.KeyMap;
    for (int set = 1; set <= 4; ++set) {
        for (const ControlCase& c : cases) {
            Base.Input.KeyMap.fill(0);
            Base.Input.KeyMap[(set - 1) * 20 + c.control] = Key;
            platform::PostKeyDown(Key);
            for (int lives : {0, -1}) {
                g->lives = lives;
                ReadPlayerControls(*g);
                const bool playing = lives >= 0;
                EXPECT_EQ(g->input.left, c.left && playing) << set << " " << c.control;
                EXPECT_EQ(g->input.right, c.right && playing) << set << " " << c.control;
                EXPECT_EQ(g->input.jump, c.jump && playing) << set << " " << c.control;
            }
            platform::PostKeyUp(Key);
        }
    }
    Base.Input.KeyMap = savedMap;
}

}  // namespace
