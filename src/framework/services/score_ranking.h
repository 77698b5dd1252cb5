// SPDX-License-Identifier: Zlib
// Ranking one difficulty's games by score: the score panel draws the ranking
// and the replay folder keeps the replays of the ranked games.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/services/score_store.h"

constexpr int RankedSlots = 25;  // Top holds the 25 best
constexpr int ListedRows = 16;   // of which the score panel lists 16

// True when the record is of that difficulty, level and flags.
bool MatchesGame(const Scores& s, int gameMode, int level, int gameFlags);

// The ranking of one difficulty's games.
struct ScoreRanking {
    // Top[1..25]: positions in the list ranked by score, -1 for an empty slot.
    std::array<int, RankedSlots + 1> Top{};
    int64_t BestScore = 1;  // highest score among them, at least 1
    int Filled = 0;         // slots in use
};

// Ranks the records of list whose GameMode, Level and GameFlags match. Of two
// equal scores the one earlier in the list (newer) ranks higher.
ScoreRanking RankScores(const std::vector<Scores>& list, int gameMode, int level, int gameFlags);
