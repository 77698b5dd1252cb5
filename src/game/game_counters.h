// SPDX-License-Identifier: Zlib
// The game's counters: what one game counts, kept in GameState::GameCounters
// and stored with each score record (entries 1-30; the others stay 0). The
// badges watch them and the score panel shows some of them.
#pragma once

enum GameCounter : int {
    CoinsReleased = 1,       // coins knocked out of blocks
    SpecialBlocksFound = 2,  // special blocks broken open
    BlocksHit = 3,           // plain blocks bumped out of costume
    ZavadoruzRescued = 4,    // followers brought home
    BestRescueValue = 5,     // the most points one rescue gave
    GhostsBumped = 6,        // ghosts stunned from below
    BestCoinValue = 7,       // the most points one coin gave
    LongestChain = 8,        // the most followers at once
    CoinsCollected = 9,      // coins picked up
};
