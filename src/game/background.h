// SPDX-License-Identifier: Zlib
// The game's backdrop and effects: the banded sky, the drifting star field and
// the particle bursts (sparks, block pieces, hurt, rescue and spawn rings).
// Every function works on the GameState that PlayGame owns; the comment on
// each says from which step of the play frame it is called.
#pragma once

#include "game/game_state.h"

// Number of background stars a game creates.
constexpr int StarCount = 50;

// Frame step 2, first: the sky as bands 10 pixels high, blue in the normal
// look, light blue over green in the costume look (CostumeLook 1).
void DrawSky(const GameState& g);

// Game start: appends the 50 stars at random places on and around the screen.
void CreateStars(GameState& g);

// Frame step 2, after the sky: drifts each star against the last camera
// step, turns and draws it (sprite class 3), brings it back on screen, and
// resets the drawing state afterwards.
void StepStars(GameState& g);

// Frame step 11, before the pickups: resets the drawing state, then moves,
// fades and draws every particle (sprite class 3); removes those whose alpha
// fell below 0.
void StepParticles(GameState& g);

// Particle bursts. Each inserts its particles at the front of the list.

// A block gives a coin: 16 sparks rising from the cell's top edge.
void AddCoinSparks(GameState& g, int cellX, int cellY);
// The special block breaks into its 64 pieces of 8 x 8 pixels.
void AddBlockPieces(GameState& g, int cellX, int cellY);
// The player is hit by a ghost: 36 fast sparks from (px, py + 32).
void AddHurtBurst(GameState& g, int px, int py);
// A Zavadoruz is rescued: 16 sparks fanning upwards from (x, y).
void AddRescueBurst(GameState& g, int x, int y);
// A Zavadoruz appears: a ring of 16 at speed 6 from (x, y).
void AddZavadoruzSpawnBurst(GameState& g, int x, int y);
// A ghost appears: rings of 16 at speeds 6 and 12 from (x, y).
void AddGhostSpawnBurst(GameState& g, int x, int y);
