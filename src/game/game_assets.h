// SPDX-License-Identifier: Zlib
// The game's own pictures and music, loaded after every graphics change.
#pragma once

#include "game/game_context.h"
#include "platform/graphics.h"
#include "platform/system.h"

// Sprite sheet frames.
constexpr int PlayerFrame = 0;     // + walk / 4 + 2 facing left + 4 costume look
constexpr int ZavadoruzFrame = 8;  // also every creature's collision mask
constexpr int GhostFrame = 16;     // + 8 kind + 4 costume look + step 0..3
constexpr int PickupMaskFrame = 48;
constexpr int CoinFrame = 52;  // + anim / 2
constexpr int CostumePickupFrame = 56;
constexpr int LifeIconFrame = 57;
// Tile sheet frames 19..22: the home marker.
constexpr int HomeMarkerFrame = 19;
// The costume look adds this to a tile frame.
constexpr int CoinTileOffset = 32;

// Runs the engine test, then loads the game's images and music from the game's
// data folder.
void LoadGameAssets();
// The images and music alone, without the engine test (verifying replays,
// which draws nothing anyone sees).
void LoadGameFiles();
