// SPDX-License-Identifier: Zlib
// Keeping a replay of every game, and playing one back.
#include "game/replay_game.h"

#include <memory>

#include "game/level.h"
#include "game/play_game.h"
#include "platform/graphics.h"
#include "scores/score_store.h"
#include "services/graphics_mode.h"
#include "services/paths.h"
#include "services/replay_session.h"
#include "services/replay_store.h"
#include "shell/command_line.h"
#include "shell/end_frame.h"
#include "shell/shell_state.h"

std::string DifficultyName(int difficulty) {
    static const char* const names[] = {"Easy", "Medium", "Hard"};
    return difficulty >= 0 && difficulty <= 2 ? names[difficulty] : "Unknown";
}

GameRecordingStart BeginGameRecording(const std::string& levelPath) {
    BeginRecording();
    return {Frame.FrameParity, levelPath};
}

Replay FinishGameRecording(const GameState& g, const GameRecordingStart& start) {
    Replay replay = FinishRecording();
    replay.programVersion = ProgramVersion;
    replay.levelChecksum = FileChecksum(start.levelPath);
    replay.date = ReplayDateText(platform::LocalCalendarTime());
    replay.difficulty = g.difficulty;
    replay.viewWidth = g.viewWidth;
    replay.viewHeight = g.viewHeight;
    replay.startParity = start.startParity;
    replay.finalScore = g.GameScore;
    replay.quit = g.endFlag == EndQuit;
    return replay;
}

bool KeepGameReplay(Replay replay) {
    // The game's record is the newest one with its score and difficulty.
    bool found = false;
    for (const Scores& s : ScoreStore.ScoreList) {
        if (s.Score != replay.finalScore || s.GameMode != replay.difficulty) continue;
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
    PruneReplays(folder, ScoreStore.ScoreList);
    return true;
}

std::string ReplayRefusal(const Replay& replay, const std::string& levelPath) {
    if (replay.programVersion != ProgramVersion)
        return "recorded by version " + replay.programVersion + ", this is version " +
               ProgramVersion;
    if (replay.levelChecksum != FileChecksum(levelPath))
        return "recorded on another level file than " + levelPath + " (checksum " +
               std::to_string(replay.levelChecksum) + ", this one " +
               std::to_string(FileChecksum(levelPath)) + ")";
    return {};
}

ReplayOutcome PlayRecordedGame(const Replay& replay) {
    ReplayOutcome outcome;
    auto state = std::make_unique<GameState>();
    GameState& g = *state;

    // The view size steers the camera, which the game's rules read: the game
    // is played back at the size it was recorded at.
    Graphics.VirtualWidth = replay.viewWidth;
    Graphics.VirtualHeight = replay.viewHeight;
    platform::SetVirtualScreen(replay.viewWidth, replay.viewHeight);
    g.viewWidth = replay.viewWidth;
    g.viewHeight = replay.viewHeight;
    Frame.FrameParity = replay.startParity;
    Shell.CurrentGameMode = replay.difficulty;
    ScorePopups.clear();

    BeginPlayback(replay);
    Shell.ShellState = GameRunning;
    if (StartGame(g, replay.difficulty, GameDataFile(LevelFileName(1)))) {
        RunPlayLoop(g);
        const int32_t recorded = static_cast<int32_t>(replay.controls.size());
        if (ReplaySession.divergence.empty() && !ReplaySession.stopRequested &&
            ReplaySession.frame != recorded)
            ReplaySession.divergence = "the game ended at frame " +
                                       std::to_string(ReplaySession.frame) +
                                       ", the recording at frame " + std::to_string(recorded);
    } else {
        outcome.problem = "the level cannot be played";
    }
    Shell.ShellState = NoGameRunning;
    outcome.score = g.GameScore;
    outcome.frames = ReplaySession.frame;
    outcome.stopped = ReplaySession.stopRequested;
    outcome.divergence = ReplaySession.divergence;
    EndReplaySession();
    return outcome;
}
