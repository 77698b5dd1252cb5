// SPDX-License-Identifier: Zlib
// The player's per-frame step. Movement is integer pixels against the cell
// grid: the centre column decides falling, the columns either side within 24
// pixels of the cell edge can only hold the player up or stop a rise.
#include "game/player.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/input_mapping.h"
#include "framework/base/replay_session.h"
#include "framework/services/sound_effects.h"
#include "game/blocks.h"
#include "game/game_assets.h"
#include "game/game_sounds.h"
#include "platform/graphics.h"
#include "platform/system.h"

// Every field goes back to its default first, so the walk count, speed and jump latch of a lost
// life do not carry over. px is the middle of the cell right of home (home x 3 gives 4 *
// CellPixels + CellPixels / 2), and py is the top of home's row.
void PlacePlayerAtHome(GameState& g) {
    g.player = PlayerState{};
    g.player.px = (g.HomeCell.x + 1) * CellPixels + CellPixels / 2;
    g.player.py = g.HomeCell.y * CellPixels;
}

// g.input is cleared before the early return, so a player with lives below zero sends no movement.
// A control held on any of sets 1 to 4 counts, and jump is Up or Button 1. Each state goes through
// RecordedControl, and g.input keeps what it returns, not the raw keys.
void ReadPlayerControls(GameState& g) {
    g.input = PlayerInput{};
    if (g.lives < 0) return;
    bool left = false, right = false, jump = false;
    for (int set = 1; set <= 4; ++set) {
        if (ControlDown(CtrlLeft, set)) left = true;
        if (ControlDown(CtrlRight, set)) right = true;
        if (ControlDown(CtrlUp, set) || ControlDown(CtrlButton1, set)) jump = true;
    }
    g.input.left = RecordedControl(ControlLeft, left);
    g.input.right = RecordedControl(ControlRight, right);
    g.input.jump = RecordedControl(ControlJump, jump);
}

// The flashing colour is a random multiple of 50, from 50 to 250, for each channel. The
// invulnerable timer counts down here, once per drawn frame. At game over it is set back to 999 on
// every frame, so it never reaches zero.
void DrawPlayer(GameState& g) {
    PlayerState& p = g.player;
    if (g.invulnerable > 0) {
        const int r = platform::RandomInt(1, 5) * 50;
        const int gr = platform::RandomInt(1, 5) * 50;
        const int b = platform::RandomInt(1, 5) * 50;
        SetDrawColour(r, gr, b);
        --g.invulnerable;
    }
    if (g.lives < 0) {
        platform::SetAlpha(0);
        // Ghosts cannot hurt a player who has already lost.
        g.invulnerable = 999;
    }
    // walk stays 0 to 7 after MovePlayer, so walk / 4 is 0 or 1; facing adds 0 or 2, and each
    // CostumeLook is a block of four frames. For example, walk 5 and facing 1 give PlayerFrame +
    // 3.
    const int frame = PlayerFrame + p.walk / 4 + 2 * p.facing + 4 * g.CostumeLook;
    DrawSprite(Game.Assets.SpriteSheet, static_cast<int>(p.px - g.camera.x - 32),
               static_cast<int>(p.py - g.camera.y), frame, MainSpriteClass);
    // White is restored so sprites drawn later are not tinted by the flashing.
    SetDrawColour(255, 255, 255);
}

namespace {

// The world wrap moves the camera with the player so the view does not jump.
void ShiftCamera(GameState& g, float dx, float dy) {
    // Current, previous and target positions move together, so anything working between them sees
    // no jump.
    g.camera.x += dx;
    g.camera.prevX += dx;
    g.camera.targetX += dx;
    g.camera.y += dy;
    g.camera.prevY += dy;
    g.camera.targetY += dy;
}

}  // namespace

void MovePlayer(GameState& g) {
    PlayerState& p = g.player;
    const PlayerInput& in = g.input;

    // The latch clears only on a frame without jump, so holding jump through a landing gives no
    // second jump.
    if (!in.jump) p.jumpLatch = 0;

    int cx = p.px / CellPixels;
    int cy = p.py / CellPixels;
    const int fx = p.px % CellPixels;
    int fy = p.py % CellPixels;

    p.inAir = 0;
    int landing = -1;
    bool headHit = false;
    // Only 0 starts a fall and only 1 lands or hits the head; any other TileSolid value does
    // neither.
    if (TileSolid(g, cx, cy + 1) == 0) p.inAir = 1;
    // A landing needs fy > 0, meaning the player has sunk into the row. py 5 * CellPixels + 6 over
    // a solid cell (cx, 6) snaps to 5 * CellPixels.
    if (TileSolid(g, cx, cy + 1) == 1 && fy > 0) {
        p.inAir = 0;
        p.ys = 0;
        landing = cy * CellPixels;
    }
    if (TileSolid(g, cx, cy) == 1) headHit = true;
    // Side columns only hold the player up; they never start a fall.
    for (int side : {1, -1}) {
        // The right neighbour is probed only when fx > 40, and the left only when fx < 24.
        if ((side == 1 && fx > 40) || (side == -1 && fx < 24)) {
            if (TileSolid(g, cx + side, cy + 1) == 1 && fy > 0) {
                p.inAir = 0;
                p.ys = 0;
                landing = cy * CellPixels;
            }
            if (TileSolid(g, cx + side, cy) == 1) headHit = true;
        }
    }
    if (landing >= 0) p.py = landing;

    // A head hit counts only while rising. The player is pushed to the top of the next row: py 3 *
    // CellPixels + 10 becomes 4 * CellPixels.
    if (p.ys < 0 && headHit) {
        p.ys = 0;
        // Always the centre column, even when a side column stopped the rise.
        BumpBlock(g, cx, p.py / CellPixels);
        p.py = (p.py / CellPixels + 1) * CellPixels;
    }

    if (p.jumpLatch == 0 && p.ys == 0 && p.inAir == 0 && in.jump) {
        p.ys = PlayerJumpSpeed;
        p.jumpLatch = 1;
        PlaySound(GameSound::Jump);
    }

    // Gravity is applied before the move, so a jump's first step up is 19 pixels (-20 + 1). On the
    // ground any downward speed is cancelled.
    p.ys += 1;
    if (p.inAir == 0 && p.ys > 0) p.ys = 0;
    if (p.ys > PlayerMaxFall) p.ys = PlayerMaxFall;
    p.py += p.ys;

    // Walls are probed with the new row but the old fx. At fx exactly 32 both sides are probed.
    cy = p.py / CellPixels;
    fy = p.py % CellPixels;
    const bool blockedRight = (fx >= 32 && fy < 60 && TileSolid(g, cx + 1, cy) == 1) ||
                              (fx >= 32 && fy > 4 && TileSolid(g, cx + 1, cy + 1) == 1);
    const bool blockedLeft = (fx <= 32 && fy < 60 && TileSolid(g, cx - 1, cy) == 1) ||
                             (fx <= 32 && fy > 4 && TileSolid(g, cx - 1, cy + 1) == 1);

    // With both held, the two steps cancel out, facing ends right, and walk goes up by two.
    if (in.left && !blockedLeft) {
        p.px -= PlayerWalkStep;
        p.facing = 1;
        ++p.walk;
    }
    if (in.right && !blockedRight) {
        p.px += PlayerWalkStep;
        p.facing = 0;
        ++p.walk;
    }
    if (p.walk > 7) p.walk = 0;
    if (!in.left && !in.right) p.walk = 0;

    // The tests are strict, so px equal to WorldPixelsX is not wrapped.
    if (p.px > WorldPixelsX) {
        p.px -= WorldPixelsX;
        ShiftCamera(g, -WorldPixelsX, 0);
    }
    if (p.px < 0) {
        p.px += WorldPixelsX;
        ShiftCamera(g, WorldPixelsX, 0);
    }
    if (p.py > WorldPixelsY) {
        p.py -= WorldPixelsY;
        ShiftCamera(g, 0, -WorldPixelsY);
    }
    if (p.py < 0) {
        p.py += WorldPixelsY;
        ShiftCamera(g, 0, WorldPixelsY);
    }
}

// Drawing comes before movement, so the sprite shows the position from the end of the last frame.
void StepPlayer(GameState& g) {
    ReadPlayerControls(g);
    DrawPlayer(g);
    MovePlayer(g);
}
