// SPDX-License-Identifier: Zlib
// The world's rules besides the player and the creatures: the cell pass with
// bumped blocks and their events, the special block, the costume, the falling
// pickups, the camera and the rule that brings world objects onto the screen.
#pragma once

#include "game/game_state.h"

// How long a costume runs: a fresh one, and one collected while another runs.
constexpr int CostumeFrames = 1020;
constexpr int RenewedCostumeFrames = 900;
constexpr int PickupLifeFrames = 1200;

// Springs cell (x, y) (wrapped): -12 pixels and sound 14, or -24 and sound 13
// during the costume. What was in the block shows a few frames later in the
// cell pass.
void BumpBlock(GameState& g, int x, int y);

// Frame step 4: for every cell, ages the bump offset (firing the bump event
// when it passes -8), draws the block and notes in g.specialBlockExists
// whether a special block is in the world.
void CellPass(GameState& g);

// Puts a special block two empty cells above a floor at a random place. The
// search is bounded per call; false when it found no place (the next frame
// tries again).
bool PlaceSpecialBlock(GameState& g);

// Frame step 7: starts a costume when one was collected last frame, updates
// CostumeLook and counts CostumeTime down, clearing every coin when it ends.
void UpdateCostume(GameState& g);

// Frame step 11, after the particles: moves, draws, ages and collects pickups.
void StepPickups(GameState& g);

// Game start: the camera centred on the player, previous position (0, 0).
void PlaceCamera(GameState& g);
// Frame step 3: remembers the position, eases a sixteenth of the way to the
// target, then aims the target at the player.
void EaseCamera(GameState& g);
