// SPDX-License-Identifier: Zlib
// Blocks, the special block, the costume, pickups and the camera. The bump
// event runs from the cell pass a few frames after the bump, so the block is
// seen springing before its coin or costume appears.
#include "game/blocks.h"

#include <algorithm>

#include "framework/base/draw_helpers.h"
#include "framework/services/sound_effects.h"
#include "game/background.h"
#include "game/game_assets.h"
#include "game/game_counters.h"
#include "game/game_sounds.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// BumpBlock sets one of these offsets and CellPass adds 4 on each pass, firing the event at
// BumpEventOffset. -12 reaches -8 on the first pass. -24 steps through -20, -16 and -12 and fires
// on the fourth pass, so a costume bump springs higher before anything comes out.
constexpr int NormalBump = -12;
constexpr int CostumeBump = -24;
constexpr int BumpEventOffset = -8;
constexpr int StunFrames = 180;
constexpr int MaxPickupFall = 12;
// Draws per frame when looking for a place for the special block.
constexpr int SpecialBlockDraws = 4096;
// Lifting a landed pickup out of blocks: more steps than the world is high.
constexpr int MaxPickupLifts = 2 * WorldPixelsY / 8;

bool IsPlainBlock(int code) {
    return code >= 1 && code <= 16;
}

void AppendPickup(GameState& g, int type, int cellX, int cellY) {
    Pickup p;
    p.x = cellX * CellPixels;
    p.y = (cellY - 1) * CellPixels;
    p.ys = -8;
    p.time = PickupLifeFrames;
    p.t = type;
    g.pickups.push_back(p);
}

// sx and sy are the block's unwrapped screen place, taken while the offset was still -12, so
// blockY is the block top lifted 12 pixels. A ghost standing on the block has c.y + 64 at that
// top, so dy = 12, inside the 16 pixel window. dx allows 48 pixels either side of the ghost's
// drawn left edge. Ghosts that are already stuck are skipped, so a stun is not renewed or counted
// twice.
void BumpEvent(GameState& g, int x, int y, int sx, int sy) {
    const int idx = CellIndex(x, y);
    int& code = g.CellMap[idx];
    const float blockX = sx + g.camera.x;
    const float blockY = sy + g.camera.y;

    for (Creature& c : g.creatures) {
        if (c.t != CreatureGhost || c.stuck != 0) continue;
        const float dx = static_cast<float>(c.x - 32) - blockX;
        const float dy = static_cast<float>(c.y + 64) - blockY;
        if (dx > -48 && dx < 48 && dy > -16 && dy < 16) {
            c.stuck = StunFrames;
            ++g.GameCounters[GhostsBumped];
        }
    }

    if (IsPlainBlock(code) && g.CostumeTime == 0) ++g.GameCounters[BlocksHit];

    const int popupX = static_cast<int>(sx + g.camera.x + 32);
    const int popupY = static_cast<int>(sy - 32 + g.camera.y);
    // A coin needs the cell's flag, an ordinary block and a running costume. UpdateCostume sets
    // every flag when a costume starts and clears them all when it ends.
    if (g.CoinFlag[idx] == 1 && IsPlainBlock(code) && g.CostumeTime > 0) {
        ++g.GameCounters[CoinsReleased];
        AddCoinSparks(g, x, y);
        AddScorePopup(g, 5, popupX, popupY, 255, 255, 0);
        AppendPickup(g, PickupCoin, x, y);
    }

    // Red and green blocks keep their coin; any other block spends it.
    if (code != CellRed && code != CellGreen) g.CoinFlag[idx] = 0;

    // CellPass reads the cell code after this event returns, so on this pass the emptied cell is
    // neither drawn nor noted in specialBlockExists.
    if (code == CellSpecial) {
        ++g.GameCounters[SpecialBlocksFound];
        code = CellEmpty;
        AppendPickup(g, PickupCostume, x, y);
        PlaySound(GameSound::SpecialBlock);
        AddScorePopup(g, 100, popupX, popupY, 255, 255, 0);
        AddBlockPieces(g, x, y);
    }
}

}  // namespace

// C++ % keeps the sign of the left operand, so after the first two lines the value lies between
// minus and plus one world size. The corrections then shift it by one world, so anything within
// 128 pixels of the view is drawn on the side nearest the screen.
void WrapToScreen(const GameState& g, int& sx, int& sy) {
    sx %= WorldPixelsX;
    sy %= WorldPixelsY;
    if (sx < -128) sx += WorldPixelsX;
    if (sy < -128) sy += WorldPixelsY;
    if (sx > g.viewWidth + 128) sx -= WorldPixelsX;
    if (sy > g.viewHeight + 128) sy -= WorldPixelsY;
}

void BumpBlock(GameState& g, int x, int y) {
    const int idx = CellIndex(platform::Wrap(x, WorldCellsX), platform::Wrap(y, WorldCellsY));
    if (g.CostumeTime > 0) {
        g.BumpOffset[idx] = CostumeBump;
        PlaySound(GameSound::CostumeBump);
    } else {
        g.BumpOffset[idx] = NormalBump;
        if (g.CostumeTime == 0) PlaySound(GameSound::Bump);
    }
}

void CellPass(GameState& g) {
    g.specialBlockExists = 0;
    const platform::Image& tiles = Game.Assets.TileSheet;
    for (int x = 0; x < WorldCellsX; ++x) {
        for (int y = 0; y < WorldCellsY; ++y) {
            const int idx = CellIndex(x, y);
            int sx = static_cast<int>(x * CellPixels - g.camera.x);
            int sy = static_cast<int>(g.BumpOffset[idx] + y * CellPixels - g.camera.y);
            if (g.BumpOffset[idx] < 0) {
                g.BumpOffset[idx] += 4;
                if (g.BumpOffset[idx] == BumpEventOffset) BumpEvent(g, x, y, sx, sy);
            }
            WrapToScreen(g, sx, sy);
            const int code = g.CellMap[idx];
            if (code == CellSpecial) g.specialBlockExists = 1;
            if (code > 0) {
                int frame = code - 1;
                // Coin blocks change tile only while CostumeLook is 1, so they flash along with
                // the costume.
                if (g.CoinFlag[idx] == 1) frame += CoinTileOffset * g.CostumeLook;
                DrawSprite(tiles, sx, sy, frame, MainSpriteClass);
            }
        }
    }
}

bool PlaceSpecialBlock(GameState& g) {
    for (int draw = 0; draw < SpecialBlockDraws; ++draw) {
        const int x = platform::RandomInt(0, WorldCellsX - 1);
        // y stops at WorldCellsY - 4, which keeps y + 3 inside the world. The block goes at y,
        // with the two cells below it empty and a solid cell under those.
        const int y = platform::RandomInt(0, WorldCellsY - 4);
        if (g.CellMap[CellIndex(x, y)] == CellEmpty &&
            g.CellMap[CellIndex(x, y + 1)] == CellEmpty &&
            g.CellMap[CellIndex(x, y + 2)] == CellEmpty && TileSolid(g, x, y + 3) == 1) {
            g.CellMap[CellIndex(x, y)] = CellSpecial;
            g.specialBlockExists = 1;
            return true;
        }
    }
    return false;
}

// costumeCollected was set by StepPickups in the previous frame. For a fresh costume of 1020: from
// 1020 down to 931 the look alternates 15 frames on and 15 off, from 930 to 90 it is steady at 1,
// and from 89 down it flashes again.
void UpdateCostume(GameState& g) {
    if (g.costumeCollected) {
        g.CostumeTime = g.CostumeTime > 0 ? RenewedCostumeFrames : CostumeFrames;
        PlayOnChannel(Game.Assets.CostumeMusic, 1);
        for (int y = 0; y < WorldCellsY; ++y)
            for (int x = 0; x < WorldCellsX; ++x) g.CoinFlag[CellIndex(x, y)] = 1;
    }
    // A fresh costume flashes for its first and last 90 frames; a renewed
    // one (900) starts steady.
    g.CostumeLook = g.CostumeTime % 30 > 14 ? 1 : 0;
    if (g.CostumeTime > 89 && g.CostumeTime < 931) g.CostumeLook = 1;
    if (g.CostumeTime > 0) {
        --g.CostumeTime;
        if (g.CostumeTime == 0)
            for (int y = 0; y < WorldCellsY; ++y)
                for (int x = 0; x < WorldCellsX; ++x) g.CoinFlag[CellIndex(x, y)] = 0;
    }
}

void StepPickups(GameState& g) {
    g.costumeCollected = 0;
    const platform::Image& sheet = Game.Assets.SpriteSheet;
    const int playerX = static_cast<int>(g.player.px - g.camera.x - 32);
    const int playerY = static_cast<int>(g.player.py - g.camera.y);
    for (auto it = g.pickups.begin(); it != g.pickups.end();) {
        Pickup& p = *it;
        platform::SetAlpha(p.time < 120 ? 0.5 : 1.0);
        p.y += p.ys;
        p.anim = (p.anim + 1) % 8;
        p.ys = std::min(p.ys + 1, MaxPickupFall);
        // Landing is tested only while falling, against the cell below. The pickup then snaps to
        // its cell top and is lifted out of any solid cell.
        if (TileSolid(g, p.x / CellPixels, p.y / CellPixels + 1) == 1 && p.ys > 0) {
            p.ys = 0;
            p.y = (p.y / CellPixels) * CellPixels;
            // Out of a gap between blocks, 8 pixels at a time; bounded so a
            // column that is solid all the way round cannot hold the frame.
            for (int lift = 0;
                 lift < MaxPickupLifts && TileSolid(g, p.x / CellPixels, p.y / CellPixels) == 1;
                 ++lift)
                p.y -= 8;
        }
        if (p.y < 0) p.y += WorldPixelsY;
        if (p.y > WorldPixelsY) p.y -= WorldPixelsY;

        int sx = static_cast<int>(p.x - g.camera.x);
        int sy = static_cast<int>(p.y - g.camera.y);
        WrapToScreen(g, sx, sy);
        DrawSprite(sheet, sx, sy,
                   p.t == PickupCostume ? CostumePickupFrame : CoinFrame + p.anim / 2,
                   MainSpriteClass);

        --p.time;
        // Outside the costume look a coin ages 3 per frame, so its 1200 frames last 400.
        if (p.t == PickupCoin && g.CostumeLook == 0) p.time -= 2;
        if (p.time < 1) {
            it = g.pickups.erase(it);
            continue;
        }

        // Pickups that expired were removed above and cannot be collected. v is 1 with no chain,
        // otherwise the chain length plus 10, so a chain of 3 makes a coin worth 65 and the
        // costume 1300.
        if (platform::ImageFramesOverlap(sheet, sx, sy, PickupMaskFrame, sheet, playerX, playerY,
                                         PlayerFrame)) {
            const int v = g.ChainLength == 0 ? 1 : g.ChainLength + 10;
            if (p.t == PickupCostume) {
                g.costumeCollected = 1;
                PlaySound(GameSound::Collect);
                AddScorePopup(g, 100 * v, p.x + 32, p.y - 32, 255, 255, 0);
            } else {
                AddScorePopup(g, 5 * v, p.x + 32, p.y - 32, 255, 255, 0);
                PlaySound(GameSound::Collect);
                ++g.GameCounters[CoinsCollected];
                g.GameCounters[BestCoinValue] = std::max(g.GameCounters[BestCoinValue], 5 * v);
            }
            it = g.pickups.erase(it);
            continue;
        }
        ++it;
    }
}

void PlaceCamera(GameState& g) {
    const float tx = static_cast<float>(g.player.px - g.viewWidth / 2);
    const float ty = static_cast<float>(g.player.py - g.viewHeight / 2);
    g.camera = Camera{tx, ty, 0, 0, tx, ty};
}

// The easing uses the target set on the previous call, so the camera trails by one frame. From x 0
// toward target 160 it moves to 10. prevX and prevY feed the star drift.
void EaseCamera(GameState& g) {
    Camera& c = g.camera;
    c.prevX = c.x;
    c.prevY = c.y;
    c.x = c.x - (c.x - c.targetX) / 16;
    c.y = c.y - (c.y - c.targetY) / 16;
    c.targetX = static_cast<float>(g.player.px - g.viewWidth / 2);
    c.targetY = static_cast<float>(g.player.py - g.viewHeight / 2);
}
