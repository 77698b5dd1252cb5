// SPDX-License-Identifier: Zlib
// Ranking one difficulty's games: the 25 best, newest first among equal scores.
#include "framework/services/score_ranking.h"

bool MatchesGame(const Scores& s, int gameMode, int level, int gameFlags) {
    return s.GameMode == gameMode && s.Level == level && s.GameFlags == gameFlags;
}

ScoreRanking RankScores(const std::vector<Scores>& list, int gameMode, int level, int gameFlags) {
    ScoreRanking ranking;
    ranking.Top.fill(-1);
    int64_t best = 0;
    for (int index = 0; index < static_cast<int>(list.size()); index++) {
        const Scores& s = list[index];
        if (!MatchesGame(s, gameMode, level, gameFlags)) continue;
        if (s.Score > best) best = s.Score;
        // Before the first slot holding a strictly lower score, else into the
        // first empty slot; the list is newest first, so ties keep the newer higher.
        int place = 0;
        for (int slot = 1; slot <= RankedSlots; slot++) {
            if (ranking.Top[slot] < 0 || list[ranking.Top[slot]].Score < s.Score) {
                place = slot;
                break;
            }
        }
        if (place == 0) continue;
        for (int slot = RankedSlots; slot > place; slot--)
            ranking.Top[slot] = ranking.Top[slot - 1];
        ranking.Top[place] = index;
        if (ranking.Filled < RankedSlots) ranking.Filled++;
    }
    ranking.BestScore = best == 0 ? 1 : best;
    return ranking;
}
