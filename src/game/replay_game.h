// SPDX-License-Identifier: Zlib
// Recorded games at the game's level: keeping a replay of every game played,
// and playing a recorded game back through the game's own frame.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "services/replay_file.h"

// "Easy", "Medium", "Hard".
std::string DifficultyName(int difficulty);

// What the game needs from before its start to be recorded.
struct GameRecordingStart {
    int startParity = 0;
    std::string levelPath;
};
// Starts recording the game about to start on the level at levelPath.
GameRecordingStart BeginGameRecording(const std::string& levelPath);
// Ends the recording of g and fills the header; the timestamp is left to
// KeepGameReplay, which knows the score record.
Replay FinishGameRecording(const GameState& g, const GameRecordingStart& start);
// After the score record is added: links the replay to it, writes it to the
// replay folder and deletes replays no longer kept. False when it could not
// be written (the log says so).
bool KeepGameReplay(Replay replay);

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
