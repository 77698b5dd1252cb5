// SPDX-License-Identifier: Zlib
// Keeping a replay of every game played: the recording from before the start,
// its header when the game ends, and the file beside the score record.
#pragma once

#include <string>

#include "framework/base/replay_file.h"
#include "game/game_state.h"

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
