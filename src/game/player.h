// SPDX-License-Identifier: Zlib
// Tumbleroo: reading the controls, drawing, and the integer movement with its
// probes against the cell grid, the head bump and the world wrap.
#pragma once

#include "game/game_state.h"

// Walking step, jump impulse and fall cap, in pixels per frame.
constexpr int PlayerWalkStep = 8;
constexpr int PlayerJumpSpeed = -20;
constexpr int PlayerMaxFall = 16;

// Puts the player at the start: the cell right of home, standing, facing right.
void PlacePlayerAtHome(GameState& g);

// Left, right and jump from control sets 1 to 4 into g.input; nothing is
// pressed once the last life is lost.
void ReadPlayerControls(GameState& g);

// The invulnerable flashing (the timer counts down here) and the player's
// sprite; at game over the player is drawn invisible.
void DrawPlayer(GameState& g);

// One frame of movement from g.input: probes, landing, head bump, jump,
// gravity, walls, walking and the wrap (which shifts the camera along).
void MovePlayer(GameState& g);

// Frame step 8: controls, drawing, movement.
void StepPlayer(GameState& g);
