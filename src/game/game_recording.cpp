// SPDX-License-Identifier: Zlib
// Keeping a replay of every game played.
#include "game/game_recording.h"

#include "framework/base/base_context.h"
#include "framework/base/command_line.h"
#include "framework/base/paths.h"
#include "framework/base/replay_session.h"
#include "framework/base/shell_state.h"
#include "framework/services/replay_store.h"
#include "framework/services/score_store.h"
#include "platform/system.h"

// Starts the framework's recording and notes the frame parity at this moment; FinishGameRecording
// later stores it as the replay's start parity.
GameRecordingStart BeginGameRecording(const std::string& levelPath) {
    BeginRecording();
    return {Base.Frame.FrameParity, levelPath};
}

Replay FinishGameRecording(const GameState& g, const GameRecordingStart& start) {
    Replay replay = FinishRecording();
    replay.programVersion = ProgramVersion;
    // The level file is checksummed when the game finishes, not when it starts.
    replay.levelChecksum = FileChecksum(start.levelPath);
    replay.date = ReplayDateText(platform::LocalCalendarTime());
    replay.difficulty = g.difficulty;
    replay.viewWidth = g.viewWidth;
    replay.viewHeight = g.viewHeight;
    replay.startParity = start.startParity;
    replay.finalScore = g.GameScore;
    // Only a quit from the pause menu sets this; a game over leaves it false.
    replay.quit = g.endFlag == QuitCode;
    return replay;
}

bool KeepGameReplay(Replay replay) {
    // The game's record is the newest one with its score and difficulty.
    bool found = false;
    for (const Scores& s : Services.ScoreStore.ScoreList) {
        if (s.Score != replay.finalScore || s.GameMode != replay.difficulty) continue;
        // The first matching record always sets the timestamp, and later matches only raise it, so
        // the newest wins. With no match, the timestamp stays as FinishGameRecording left it.
        if (!found || s.Timestamp > replay.timestamp) replay.timestamp = s.Timestamp;
        found = true;
    }
    const std::string folder = ReplayFolder();
    platform::CreateFolder(folder);
    const std::string path = NewReplayPath(folder);
    if (!WriteReplayFile(path, replay)) {
        WriteLog("\tCould not save the replay " + path);
        return false;
    }
    // Pruning runs only after a successful write, against the current score list.
    PruneReplays(folder, Services.ScoreStore.ScoreList);
    return true;
}
