// SPDX-License-Identifier: Zlib
// This game's badges, handed to the framework's badge table.
#pragma once

// Defines badges 1-14: rescues, coins, blocks hit, costumes found and bumps.
void DefineGameBadges();
