// SPDX-License-Identifier: Zlib
// This game's fourteen badges.
#include "game/game_badges.h"

#include "framework/services/badges.h"

namespace {

// Counters of the game that badges watch.
constexpr int CoinsReleased = 1;
constexpr int SpecialBlocksFound = 2;
constexpr int BlocksHit = 3;
constexpr int ZavadoruzRescued = 4;
constexpr int GhostsBumped = 6;

}  // namespace

void DefineGameBadges() {
    // The rescue and bump badges need one more than the number in their name.
    DefineBadge(1, "25 Zavadoruz", "Rescued 25 Zavadoruz", ZavadoruzRescued, 25, false);
    DefineBadge(2, "50 Zavadoruz", "Rescued 50 Zavadoruz", ZavadoruzRescued, 50, false);
    DefineBadge(3, "100 Zavadoruz", "Rescued 100 Zavadoruz", ZavadoruzRescued, 100, false);
    DefineBadge(4, "250 Zavadoruz", "Rescued 250 Zavadoruz", ZavadoruzRescued, 250, false);
    DefineBadge(5, "50 Coins", "Released 50 Coins", CoinsReleased, 50, true);
    DefineBadge(6, "150 Coins", "Released 150 Coins", CoinsReleased, 150, true);
    DefineBadge(7, "Worthless", "Hit 50 blocks", BlocksHit, 50, true);
    DefineBadge(8, "Totally Worthless", "Hit 150 blocks", BlocksHit, 150, true);
    DefineBadge(9, "5 Costumes", "Found 5 Special Blocks", SpecialBlocksFound, 5, true);
    // Named for ten, earned at fifteen.
    DefineBadge(10, "10 Costumes", "Found 10 Special Blocks", SpecialBlocksFound, 15, true);
    DefineBadge(11, "25 Costumes", "Found 25 Special Blocks", SpecialBlocksFound, 25, true);
    DefineBadge(12, "50 Costumes", "Found 50 Special Blocks", SpecialBlocksFound, 50, true);
    DefineBadge(13, "25 Bumps", "Bumped 25 Ghosts", GhostsBumped, 25, false);
    DefineBadge(14, "50 Bumps", "Bumped 50 Ghosts", GhostsBumped, 50, false);
}

