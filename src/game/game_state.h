// SPDX-License-Identifier: Zlib
// The state of one game: the cell grids, the entity lists, the player, the
// camera, the counters and timers. PlayGame owns one GameState and hands it by
// reference to every per-frame step, so a test can build a tiny world, run one
// step and look at the result without the frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "framework/base/difficulty.h"
#include "framework/base/shell_state.h"

// The world is 64 x 32 cells of 64 x 64 pixels and wraps in both directions.
constexpr int32_t WorldCellsX = 64;
constexpr int32_t WorldCellsY = 32;
constexpr int32_t CellPixels = 64;
constexpr int32_t WorldPixelsX = WorldCellsX * CellPixels;  // 4096
constexpr int32_t WorldPixelsY = WorldCellsY * CellPixels;  // 2048
// Grids keep a row stride of 65 (the 65th column is never used), as stored
// levels and the cell pass have always indexed them.
constexpr int32_t GridStride = 65;
constexpr int32_t GridEntries = 2500;

// Cell codes.
constexpr int32_t CellEmpty = 0;
constexpr int32_t CellSpecial = 17;
constexpr int32_t CellRed = 18;
constexpr int32_t CellGreen = 19;

// Creature states (Creature::t): a Zavadoruz waiting to be found, following
// the player or knocked loose, or a ghost.
enum CreatureState : int32_t {
    CreatureWaiting = 1,
    CreatureFollowing = 2,
    CreatureLoose = 3,
    CreatureGhost = 4,
};

// Values of GameState::endFlag: the game goes on, its game-over time ran
// out, or the player quit from the pause menu (QuitCode, base_context.h).
constexpr int32_t EndPlaying = 0;
constexpr int32_t EndGameOver = 1;

// Pickup kinds (Pickup::t).
constexpr int32_t PickupCostume = 1;
constexpr int32_t PickupCoin = 2;

// Particle kinds (Particle::t): which sheet a particle's frame is drawn from.
constexpr int32_t ParticleSpark = 1;  // the particle sheet
constexpr int32_t ParticlePiece = 2;  // the block-pieces sheet

// Position history: 25000 entries per array, of which 0..10000 are used.
constexpr int32_t HistoryEntries = 25000;
constexpr int32_t HistoryUsed = 10000;

// A falling costume or coin.
struct Pickup {
    int32_t x = 0;     // left edge, world pixels
    int32_t y = 0;     // top edge, world pixels
    int32_t t = 0;     // 1 costume, 2 coin
    int32_t ys = 0;    // vertical speed, at most 12
    int32_t hop = 0;   // kept for the record layout; the game does not use it
    int32_t time = 0;  // frames to live
    int32_t anim = 0;  // 0..7
};

// A background star, in screen coordinates.
struct Star {
    float x = 0, y = 0;
    float xs = 0, ys = 0;
    float size = 0;
    float rot = 0;
    float rotgo = 0;
    int32_t dark = 0;  // grey level 0..250 in steps of 50
};

// A Zavadoruz (t 1..3) or a ghost (t 4).
struct Creature {
    int32_t x = 0;       // horizontal centre, world pixels
    int32_t y = 0;       // top, world pixels
    int32_t d = 0;       // walking direction -1, 0, 1
    int32_t c = 0;       // ghost kind 0..3
    int32_t ys = 0;      // vertical speed, at most 12
    int32_t anim = 0;    // 0..15
    CreatureState t{};   // state; 0 before one is given
    int32_t stuck = 0;   // frames a ghost stays stunned
    int32_t sign = 0;    // bobbing angle in degrees 0..359
    int32_t safe = 0;    // frames a loose Zavadoruz cannot be picked up
    int32_t follow = 0;  // place in the chain, 1 = right behind the player
};

// A short-lived spark or block piece, in world coordinates.
struct Particle {
    float x = 0, y = 0;
    float xs = 0, ys = 0;
    int32_t rot = 0;            // degrees
    int32_t rotgo = 0;          // degrees per frame
    int32_t t = ParticleSpark;  // ParticleSpark or ParticlePiece
    int32_t n = 0;              // frame 0..63
    float alp = 1.0f;           // dies below 0
};

struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
};

struct PlayerState {
    int32_t px = 0;      // horizontal centre, world pixels
    int32_t py = 0;      // top of the 64-pixel body, world pixels
    int32_t ys = 0;      // vertical speed, negative = up
    int32_t facing = 0;  // 0 right, 1 left
    int32_t walk = 0;    // walk animation 0..7
    int32_t jumpLatch = 0;
    int32_t inAir = 0;  // recomputed every frame
};

// The camera's top-left corner in world pixels; `prev` is where it was before
// the last easing step (the stars drift against that step).
struct Camera {
    float x = 0, y = 0;
    float prevX = 0, prevY = 0;
    float targetX = 0, targetY = 0;
};

// Where the player was: entry i holds the player of i - 1 frames ago.
struct PositionHistory {
    std::vector<int32_t> x = std::vector<int32_t>(HistoryEntries, 0);
    std::vector<int32_t> y = std::vector<int32_t>(HistoryEntries, 0);
    std::vector<int32_t> facing = std::vector<int32_t>(HistoryEntries, 0);  // +1 right, -1 left
};

// The controls the player reads in one frame.
struct PlayerInput {
    bool left = false;
    bool right = false;
    bool jump = false;
};

struct GameState {
    // Grids, indexed y * GridStride + x.
    std::vector<int32_t> CellMap = std::vector<int32_t>(GridEntries, 0);
    std::vector<int32_t> BumpOffset = std::vector<int32_t>(GridEntries, 0);
    std::vector<int32_t> CoinFlag = std::vector<int32_t>(GridEntries, 0);

    // Entity lists. Particles are inserted at the front; creatures, particles
    // and pickups are removed while their lists are walked.
    std::list<Pickup> pickups;
    std::vector<Star> stars;
    std::list<Creature> creatures;
    std::list<Particle> particles;

    PlayerState player;
    PlayerInput input;  // filled from the controls before the player moves
    Camera camera;
    PositionHistory history;

    // The visible virtual screen, refreshed from the graphics mode each frame.
    int32_t viewWidth = 1280;
    int32_t viewHeight = 960;

    int64_t GameScore = 0;
    std::array<int32_t, 31> GameCounters{};  // indices 1..30, named in game_counters.h
    int32_t GameBadges = 0;
    Difficulty difficulty = EasyDifficulty;

    int32_t lives = 3;
    int32_t invulnerable = 120;
    int32_t maxGhosts = 2;
    int32_t ghostKinds = 1;
    int32_t rescuesToNextGhost = 3;
    int32_t rescuesToNextKind = 5;

    int32_t CostumeTime = 0;
    int32_t CostumeLook = 0;
    int32_t costumeCollected = 0;    // set by a pickup, read at the start of the next frame
    int32_t specialBlockExists = 0;  // noted by the cell pass

    CellPos HomeCell;
    int32_t HomeCount = 0;
    int32_t ChainLength = 0;
    int32_t RescueBonus = 0;
    int32_t followerCount = 0;   // followers counted in the last creature pass
    int32_t zavadoruzCount = 0;  // Zavadoruz (states 1..3) counted in the current pass
    int32_t ghostCount = 0;      // ghosts counted in the current pass

    int32_t gameOverTimer = 0;
    int32_t endFlag = EndPlaying;  // EndPlaying, EndGameOver or QuitCode
};

// Grid index of a cell already brought into the world.
inline int32_t CellIndex(int32_t x, int32_t y) {
    return y * GridStride + x;
}

// Shared rules the per-frame steps call (level.cpp, blocks.cpp, play_game.cpp).

// 1 when cell (x, y), wrapped into the world, holds something solid now.
int TileSolid(const GameState& g, int x, int y);
// Brings a screen position computed from world minus camera next to the screen,
// so objects show across the world's seam.
void WrapToScreen(const GameState& g, int& sx, int& sy);
// Adds points to GameScore and a rising popup at world pixel (x, y).
void AddScorePopup(GameState& g, int points, int x, int y, int r, int gr, int b);
