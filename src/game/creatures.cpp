// SPDX-License-Identifier: Zlib
// Zavadoruz and ghosts: the home marker and counter, the position history the
// chain follows, the creature pass (following, walking with hops, knocking
// loose, hurting, joining, drawing, rescuing) and the bounded spawning.
#include "game/creatures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/base/draw_helpers.h"
#include "game/background.h"
#include "game/game_assets.h"
#include "game/game_counters.h"
#include "game/game_sounds.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Random cell draws before the spawn search falls back to a full sweep.
constexpr int SpawnDraws = 2048;

// Pixels per frame by ghost kind c, which SpawnCreatures draws from 0 to ghostKinds (at most 3).
// Walk also uses it for loose Zavadoruz.
int GhostSpeed(int kind) {
    switch (kind) {
        case 1:
            return 5;
        case 2:
            return 6;
        case 3:
            return 8;
        default:
            return 4;
    }
}

// The costume look adds 4 and facing left adds 2. anim runs from 0 to 15, so a follower switches
// frames every 8 steps and a loose one every 4. A ghost's frame is offset by 8 per kind: kind 2 at
// anim 9 in the costume look gives GhostFrame + 4 + 2 + 16.
int CreatureFrame(const GameState& g, const Creature& c) {
    const int look = 4 * g.CostumeLook;
    const int facing = c.d == -1 ? 2 : 0;
    switch (c.t) {
        case CreatureWaiting:
            return ZavadoruzFrame + look + facing;
        case CreatureFollowing:
            return ZavadoruzFrame + look + facing + c.anim / 8;
        case CreatureLoose:
            return ZavadoruzFrame + look + facing + (c.anim / 4) % 2;
        default:
            return GhostFrame + look + c.anim / 4 + 8 * std::clamp(c.c, 0, 3);
    }
}

// Frame 8 of the creature at its world place against the player's frame 0.
bool TouchesPlayer(const GameState& g, const Creature& c) {
    return platform::ImageFramesOverlap(Game.Assets.SpriteSheet, c.x, c.y, ZavadoruzFrame,
                                        Game.Assets.SpriteSheet, g.player.px, g.player.py,
                                        PlayerFrame);
}

void KnockLoose(Creature& c) {
    c.t = CreatureLoose;
    c.d = platform::RandomInt(-1, 1);
}

// Non-followers get follow 0 in their pass, and follow - 1 is at least 1 here, so only a follower
// holding that slot can match.
bool FollowTaken(const GameState& g, int follow) {
    for (const Creature& other : g.creatures) {
        if (other.follow == follow) return true;
    }
    return false;
}

// The history entry at FollowSpacing times the slot number is where the player stood that many
// frames back. When the slot ahead is free, the follower moves up one slot per frame, which closes
// gaps in the chain. This stops while HomeCount is 4 or more.
void FollowThePlayer(GameState& g, Creature& c) {
    // A chain longer than the history reaches stays at its oldest entry.
    const int entry = std::min(FollowSpacing * c.follow, HistoryUsed);
    c.x = g.history.x[entry];
    c.y = g.history.y[entry];
    c.d = g.history.facing[entry];
    if (c.follow > 1 && g.HomeCount < 4 && !FollowTaken(g, c.follow - 1)) {
        c.follow -= 1;
    }
}

// Every ghost, stunned or not, scatters followers within 40 pixels on both axes. LooseSafeFrames
// blocks them from rejoining until it counts down.
void KnockFollowersNear(GameState& g, const Creature& ghost) {
    for (Creature& other : g.creatures) {
        if (other.t == CreatureFollowing && std::abs(other.x - ghost.x) < 40 &&
            std::abs(other.y - ghost.y) < 40) {
            other.t = CreatureLoose;
            other.safe = LooseSafeFrames;
            PlaySound(GameSound::KnockedLoose);
            other.d = platform::RandomInt(-1, 1);
        }
    }
}

void HurtPlayer(GameState& g) {
    g.invulnerable = HurtInvulnerableFrames;
    g.lives -= 1;
    PlaySound(GameSound::Hurt);
    AddHurtBurst(g, g.player.px, g.player.py);
    // Scattered followers keep safe 0: the invulnerable frames stop them
    // from rejoining until they are over.
    for (Creature& other : g.creatures) {
        if (other.t == CreatureFollowing) KnockLoose(other);
    }
}

// Gravity adds 1 per frame up to 12. When rising into a solid cell, the creature is pushed to the
// top of the cell beneath it. When falling above a solid cell, it lands on its own cell's top. A
// direction of 0 is drawn again each frame, and a set direction is redrawn rarely.
void FallAndChooseDirection(const GameState& g, Creature& c) {
    c.y += c.ys;
    c.ys = std::min(c.ys + 1, 12);
    if (TileSolid(g, c.x / 64, c.y / 64) == 1 && c.ys < 1) {
        c.ys = 0;
        c.y = (c.y / 64 + 1) * 64;
    }
    if (TileSolid(g, c.x / 64, c.y / 64 + 1) == 1 && c.ys > 0) {
        c.ys = 0;
        c.y = (c.y / 64) * 64;
    }
    if (c.d == 0) c.d = platform::RandomInt(-1, 1);
    if (c.d != 0 && platform::RandomInt(0, 1200) == 1) c.d = platform::RandomInt(-1, 1);
}

// Walks along the floor, hops up a one-cell step and turns round (by choosing
// again next frame) at a wall too high to hop.
void Walk(const GameState& g, Creature& c) {
    const int fx = c.x % 64;
    const int fy = c.y % 64;
    const int cx = c.x / 64;
    const int cy = c.y / 64;
    // The right side is blocked in the right half of the cell (fx above 31), above the last 4
    // pixels (fy below 60), and next to a solid cell. So fx 40 and fy 0 beside a wall gives false.
    const bool openRight = !(fx > 31 && fy < 60 && TileSolid(g, cx + 1, cy) == 1);
    const bool openLeft = !(fx < 33 && fy < 60 && TileSolid(g, cx - 1, cy) == 1);
    const bool stepRight = c.d == 1 && fx > 31 && fy < 60 && TileSolid(g, cx + 1, cy - 1) == 0;
    const bool stepLeft = c.d == -1 && fx < 33 && fy < 60 && TileSolid(g, cx - 1, cy - 1) == 0;
    const int speed = GhostSpeed(c.c);

    if (c.d == 1 && openRight && c.ys > -5) c.x += speed;
    if (c.d == -1 && openLeft && c.ys > -5) c.x -= speed;

    // A hop clears the direction and rises at 12. There is no sideways move while ys is -5 or
    // less, and a new direction is drawn on the next frame.
    if (c.d == 1 && !openRight && stepRight && c.ys == 0) {
        c.d = 0;
        c.ys = -12;
    }
    if (c.d == -1 && !openLeft && stepLeft && c.ys == 0) {
        c.d = 0;
        c.ys = -12;
    }

    if (c.d == 1 && !openRight && !stepRight && c.ys >= 0) c.d = 0;
    if (c.d == -1 && !openLeft && !stepLeft && c.ys >= 0) c.d = 0;
}

void DrawCreature(const GameState& g, const Creature& c, int sx, int sy) {
    // A loose Zavadoruz blinks while it cannot be picked up; a stunned ghost spins.
    platform::SetAlpha(c.safe % 30 > 15 ? 0.3 : 1.0);
    SetDrawRotation(c.stuck * 16.0);
    int x = sx;
    int y = sy;
    if (c.t == CreatureFollowing) {
        x = static_cast<int>(sx + 16.0 * platform::SinDeg(c.sign));
        y = static_cast<int>(sy - std::fabs(8.0 * platform::SinDeg(2.0 * c.sign)));
    }
    DrawSprite(Game.Assets.SpriteSheet, x, y, CreatureFrame(g, c), GlowSpriteClass);
    SetDrawRotation(0.0);
}

// Measured from the drawn left edge: within 32 pixels of the home cell across and 64 pixels up or
// down.
bool InRescueArea(const GameState& g, const Creature& c) {
    return std::abs(c.x - 32 - g.HomeCell.x * 64) < 32 && std::abs(c.y - g.HomeCell.y * 64) < 64;
}

// RescueBonus grows by 5 per rescue and returns to 0 when HomeCount falls to 0. With a chain of 4,
// the first rescue of a visit is worth 20 + 25 = 45, plus 100 in a costume. Pitches run 0.95, 1.0,
// 1.05. Every third rescue allows one more ghost, and every fifth one more kind, up to 3.
void Rescue(GameState& g, const Creature& c) {
    AddRescueBurst(g, c.x + 32, c.y + 32);
    g.GameCounters[ZavadoruzRescued] += 1;

    g.RescueBonus += 5;
    const int value = 5 * g.ChainLength + 5 * g.RescueBonus + (g.CostumeTime > 0 ? 100 : 0);
    // Each further popup of one visit floats higher up.
    AddScorePopup(g, value, g.HomeCell.x * 64 + 32, g.HomeCell.y * 64 - 32 - 5 * g.RescueBonus, 255,
                  255, 0);
    g.GameCounters[BestRescueValue] = std::max(g.GameCounters[BestRescueValue], value);

    g.rescuesToNextGhost -= 1;
    if (g.rescuesToNextGhost < 1) {
        g.maxGhosts += 1;
        g.rescuesToNextGhost = 3;
    }
    g.rescuesToNextKind -= 1;
    if (g.rescuesToNextKind < 1) {
        g.ghostKinds = std::min(g.ghostKinds + 1, 3);
        g.rescuesToNextKind = 5;
    }

    // The pitch climbs with each rescue of the visit.
    PlaySound(GameSound::Rescue, (g.RescueBonus / 5) / 20.0 + 0.9);
}

// A spawn needs an empty cell with solid ground one or two cells below. A ghost also needs at
// least 360 pixels across and 128 vertically from the player.
bool SpawnCellFits(const GameState& g, bool forGhost, int x, int y) {
    if (TileSolid(g, x, y) != 0) return false;
    if (TileSolid(g, x, y + 1) != 1 && TileSolid(g, x, y + 2) != 1) return false;
    if (forGhost) {
        // Plain distances, not across the seam: a ghost may appear just over it.
        if (std::abs(x * 64 - g.player.px) < 360 || std::abs(y * 64 - g.player.py) < 128) {
            return false;
        }
    }
    return true;
}

// c.x is the cell centre, and drawing subtracts 32. Callers set further fields through the
// returned reference at once.
Creature& AppendCreature(GameState& g, const CellPos& cell, CreatureState state) {
    Creature c;
    c.x = cell.x * 64 + 32;
    c.y = cell.y * 64;
    c.t = state;
    g.creatures.push_back(c);
    return g.creatures.back();
}

}  // namespace

// The clamp runs before the change, so HomeCount may end a frame at 10 or -1. The marker shows
// HomeCount / 3. Rescues need a count above 5, chain compaction stops at 4, and UpdateChainLength
// freezes the chain length from 2.
void UpdateHome(GameState& g) {
    g.HomeCount = std::clamp(g.HomeCount, 0, 9);
    if (g.HomeCount == 0) g.RescueBonus = 0;

    int sx = static_cast<int>(g.HomeCell.x * 64 - g.camera.x);
    int sy = static_cast<int>(g.HomeCell.y * 64 - g.camera.y);
    WrapToScreen(g, sx, sy);
    DrawSprite(Game.Assets.TileSheet, sx, sy, HomeMarkerFrame + g.HomeCount / 3, MainSpriteClass);

    if (std::abs(g.player.px - 32 - g.HomeCell.x * 64) < 64 &&
        std::abs(g.player.py - g.HomeCell.y * 64) < 64) {
        g.HomeCount += 1;
    } else {
        g.HomeCount -= 1;
    }
}

// Entry 0 is written first and then shifted into entry 1, so for i of 1 or more entry i holds the
// place of i - 1 frames ago. The arrays need HistoryUsed + 1 entries.
void PushPositionHistory(GameState& g) {
    PositionHistory& h = g.history;
    h.x[0] = g.player.px;
    h.y[0] = g.player.py;
    h.facing[0] = g.player.facing == 1 ? -1 : 1;
    // Entry i takes entry i - 1 for i = HistoryUsed down to 1.
    std::copy_backward(h.x.begin(), h.x.begin() + HistoryUsed, h.x.begin() + HistoryUsed + 1);
    std::copy_backward(h.y.begin(), h.y.begin() + HistoryUsed, h.y.begin() + HistoryUsed + 1);
    std::copy_backward(h.facing.begin(), h.facing.begin() + HistoryUsed,
                       h.facing.begin() + HistoryUsed + 1);
}

// followerCount comes from the last creature pass. Near home, ChainLength keeps its value on
// arrival plus any joiners, and rescues are scored with that.
void UpdateChainLength(GameState& g) {
    if (g.HomeCount < 2) {
        g.ChainLength = g.followerCount;
        g.GameCounters[LongestChain] = std::max(g.GameCounters[LongestChain], g.followerCount);
    }
}

// The counts include creatures rescued in this pass. sx and sy are taken before the creature
// moves, so it is drawn where it stood when the pass reached it.
void StepCreatures(GameState& g) {
    g.followerCount = 0;
    g.zavadoruzCount = 0;
    g.ghostCount = 0;

    for (auto it = g.creatures.begin(); it != g.creatures.end();) {
        Creature& c = *it;

        if (c.t >= CreatureWaiting && c.t <= CreatureLoose) g.zavadoruzCount += 1;
        if (c.t == CreatureGhost) g.ghostCount += 1;

        int sx = static_cast<int>(c.x - g.camera.x - 32);
        int sy = static_cast<int>(c.y - g.camera.y);
        WrapToScreen(g, sx, sy);

        if (c.y < 0) c.y += WorldPixelsY;
        if (c.y > WorldPixelsY) c.y -= WorldPixelsY;
        if (c.x < 0) c.x += WorldPixelsX;
        if (c.x > WorldPixelsX) c.x -= WorldPixelsX;

        if (c.t == CreatureFollowing) {
            FollowThePlayer(g, c);
        } else {
            c.follow = 0;
        }

        if (c.t == CreatureGhost) KnockFollowersNear(g, c);

        if (c.t == CreatureLoose || c.t == CreatureGhost) {
            if (c.stuck == 0) FallAndChooseDirection(g, c);
            // A stunned ghost still hurts.
            if (c.t == CreatureGhost && g.invulnerable == 0 && TouchesPlayer(g, c)) {
                HurtPlayer(g);
            }
            if (c.stuck == 0) Walk(g, c);
            if (c.stuck > 0) c.stuck -= 1;
        }

        c.sign = (c.sign + 6) % 360;
        c.anim += 1;
        if (c.anim > 15) c.anim = 0;
        if (c.safe > 0) c.safe -= 1;

        // The newcomer takes the slot after the current chain. The pitch rises by 0.025 per
        // member, so a chain of 8 gives 1.0.
        if ((c.t == CreatureWaiting || (c.t == CreatureLoose && c.safe == 0)) &&
            g.invulnerable == 0 && TouchesPlayer(g, c)) {
            c.t = CreatureFollowing;
            g.ChainLength += 1;
            c.follow = g.ChainLength;
            PlaySound(GameSound::StartFollowing, g.ChainLength / 40.0 + 0.8);
        }

        DrawCreature(g, c, sx, sy);

        bool rescued = false;
        if (c.t >= CreatureWaiting && c.t <= CreatureLoose && g.HomeCount > 5 &&
            InRescueArea(g, c)) {
            Rescue(g, c);
            rescued = true;
        }

        // A follower rescued in this pass still counts towards the chain.
        if (c.t == CreatureFollowing) g.followerCount += 1;

        if (rescued) {
            it = g.creatures.erase(it);
        } else {
            ++it;
        }
    }
}

// Tries up to SpawnDraws random cells, then sweeps every cell once in row order from a random
// start. It returns false only when no cell fits.
bool FindSpawnCell(const GameState& g, bool forGhost, CellPos& cell) {
    for (int i = 0; i < SpawnDraws; ++i) {
        const int x = platform::RandomInt(0, WorldCellsX - 1);
        const int y = platform::RandomInt(0, WorldCellsY - 1);
        if (SpawnCellFits(g, forGhost, x, y)) {
            cell = {x, y};
            return true;
        }
    }
    // A crowded world: sweep every cell once so a lone fitting cell is found.
    const int cells = WorldCellsX * WorldCellsY;
    const int start = platform::RandomInt(0, cells - 1);
    for (int i = 0; i < cells; ++i) {
        const int index = (start + i) % cells;
        const int x = index % WorldCellsX;
        const int y = index / WorldCellsX;
        if (SpawnCellFits(g, forGhost, x, y)) {
            cell = {x, y};
            return true;
        }
    }
    return false;
}

// A Zavadoruz appears in about one frame in 120 while below MaxZavadoruz. A ghost appears in about
// one in 60 while below maxGhosts, with a kind from 0 to ghostKinds.
void SpawnCreatures(GameState& g) {
    CellPos cell;
    if (g.zavadoruzCount < MaxZavadoruz && platform::RandomInt(0, 120) == 1 &&
        FindSpawnCell(g, false, cell)) {
        PlaySound(GameSound::ZavadoruzAppears);
        Creature& c = AppendCreature(g, cell, CreatureWaiting);
        c.sign = platform::RandomInt(1, 360);
        AddZavadoruzSpawnBurst(g, c.x + 32, c.y + 32);
    }
    if (g.ghostCount < g.maxGhosts && platform::RandomInt(0, 60) == 1 &&
        FindSpawnCell(g, true, cell)) {
        PlaySound(GameSound::GhostAppears);
        Creature& c = AppendCreature(g, cell, CreatureGhost);
        c.c = platform::RandomInt(0, g.ghostKinds);
        c.sign = platform::RandomInt(1, 360);
        AddGhostSpawnBurst(g, c.x + 32, c.y + 32);
    }
}
