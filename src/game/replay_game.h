// SPDX-License-Identifier: Zlib
// Playing a recorded game back through the game's own frame, and whether
// this program can (game_recording.h keeps the replay of every game played).
#pragma once

#include <cstdint>
#include <string>

#include "framework/base/replay_file.h"
#include "game/game_state.h"

// Why the recording cannot be replayed by this program (another program
// version, another level file), or empty when it can.
std::string ReplayRefusal(const Replay& replay, const std::string& levelPath);

struct ReplayOutcome {
    int64_t score = 0;
    int32_t frames = 0;
    bool stopped = false;     // the viewer ended it
    std::string divergence;   // where the game left the recording; empty when it did not
    std::string problem;      // the game could not start at all
    bool Matches(const Replay& replay) const {
        return problem.empty() && divergence.empty() && !stopped && score == replay.finalScore;
    }
};
// Plays the recorded game through the game's frame on the installed back end,
// with the assets loaded; writes no file. Ends with the game, when the viewer
// stops it, or when the game leaves the recording.
ReplayOutcome PlayRecordedGame(const Replay& replay);
