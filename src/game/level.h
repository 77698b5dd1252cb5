// SPDX-License-Identifier: Zlib
// The level: the picture that is the world (one pixel per cell), its
// conversion into the cell grid, the solidity rule and the home cell.
#pragma once

#include <string>

#include "game/game_state.h"
#include "platform/graphics.h"

// "levels/" + three digits + ".png": level 1 is "levels/001.png".
std::string LevelFileName(int level);

// Cell code of one pixel by the colour code (0 empty, 1..8 block variant for
// cell (x, y), 18 red, 19 green).
int CellCodeForPixel(uint32_t argb, int x, int y);

// Converts a picture of at least 64 x 32 pixels into CellMap, with the inner
// look for blocks under blocks. CostumeTime is -1 while converting (red and
// green count as passable), then CostumeTime and CostumeLook are 0. False, and
// the grid untouched, when the picture is Null or too small.
bool ConvertLevel(GameState& g, const platform::Pixmap& picture);

// Loads and converts the level picture at path. False when it is missing,
// unreadable or smaller than 64 x 32 (the grid keeps what it held).
bool LoadLevel(GameState& g, const std::string& path);

// True when (x, y) satisfies the home rule: the 5 x 4 cells x-2..x+2, y-3..y
// free and (x, y+1), (x+1, y+1) solid.
bool HomeCellFits(const GameState& g, int x, int y);

// Picks the home cell by drawing random cells until one fits, with the random
// generator seeded by difficulty (3, 1, 2 for Easy, Medium, Hard), so a level
// and difficulty always give the same home. The draws are bounded; when the
// world has no place at all the result is false and HomeCell is unchanged.
bool ChooseHomeCell(GameState& g, Difficulty difficulty);
