// SPDX-License-Identifier: Zlib
// Zavadoruz and ghosts, the home cell and the chain of followers:
// the position history the chain walks along, the home marker and its
// counter, the creature pass, rescues and spawning. Each function is one step
// of the play frame over the GameState that PlayGame owns; the comment on
// each names the step that calls it.
#pragma once

#include "game/game_state.h"

// A follower walks this many history entries behind the place in front of it.
constexpr int FollowSpacing = 12;
// Spawning stops when this many Zavadoruz (waiting, following or loose) exist.
constexpr int MaxZavadoruz = 12;
// Frames a loose Zavadoruz cannot be picked up again.
constexpr int LooseSafeFrames = 120;
// Frames the player cannot be hurt after a ghost hit.
constexpr int HurtInvulnerableFrames = 240;

// Frame step 5, right after the cell pass: clamps HomeCount to 0..9, clears
// RescueBonus when it is 0, draws the home marker (tile frames 19..22, sprite
// class 1) and counts HomeCount up while the player is near home, down
// otherwise.
void UpdateHome(GameState& g);

// Frame step 6: records the player's position and facing as entry 0 and
// shifts the older entries back by one; entry i is the player of i - 1
// frames ago.
void PushPositionHistory(GameState& g);

// Frame step 9: away from home (HomeCount below 2) the chain length is the
// number of followers counted in the previous creature pass; at home it stays
// frozen so the rescues pay for the chain the player brought.
void UpdateChainLength(GameState& g);

// Frame step 10, first half: the creature pass. Counts, moves, draws (sprite
// class 2), joins, hurts, knocks loose and rescues every creature in list
// order; leaves the pass's counts in followerCount, zavadoruzCount and
// ghostCount.
void StepCreatures(GameState& g);

// Frame step 10, second half (after StepCreatures): maybe adds one Zavadoruz
// and maybe one ghost. A world with no fitting cell adds nothing.
void SpawnCreatures(GameState& g);

// Looks for a free cell with a floor one or two cells below it. For a ghost
// the cell must also be far from the player. The search is bounded: random
// draws first, then one sweep over every cell from a random start. False when
// the world holds no such cell.
bool FindSpawnCell(const GameState& g, bool forGhost, CellPos& cell);
