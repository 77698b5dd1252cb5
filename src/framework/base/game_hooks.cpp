// SPDX-License-Identifier: Zlib
// The tables through which the program and the game hand the framework what it needs.
#include "framework/base/game_hooks.h"

GameHookTable GameHooks;
ClosingHookTable ClosingHooks;
