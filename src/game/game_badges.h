// SPDX-License-Identifier: Zlib
// This game's badges, handed to the framework's badge table.
#pragma once

// How many badges this game has.
constexpr int GameBadgeCount = 14;

// Defines badges 1-14: rescues, coins, blocks hit, costumes found and bumps.
void DefineGameBadges();
