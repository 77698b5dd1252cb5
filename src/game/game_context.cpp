// SPDX-License-Identifier: Zlib
// The game's one context.
#include "game/game_context.h"

GameContext Game;
