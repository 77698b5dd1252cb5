// SPDX-License-Identifier: Zlib
// The table through which the game hands the framework what it needs.
#include "shell/game_hooks.h"

GameHookTable GameHooks;
