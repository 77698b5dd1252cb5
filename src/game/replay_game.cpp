// SPDX-License-Identifier: Zlib
// Playing a recorded game back.
#include "game/replay_game.h"

#include <memory>

#include "framework/base/command_line.h"
#include "framework/base/paths.h"
#include "framework/base/replay_session.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/replay_store.h"
#include "framework/services/score_store.h"
#include "game/level.h"
#include "game/play_game.h"
#include "platform/graphics.h"

// Only the first mismatch is reported, the version before the level. An empty string means the
// replay can be played.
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
    // A fresh state for each call, so nothing from an earlier game carries into this one.
    auto state = std::make_unique<GameState>();
    GameState& g = *state;

    // The view size steers the camera, which the game's rules read: the game
    // is played back at the size it was recorded at.
    Services.Graphics.VirtualWidth = replay.viewWidth;
    Services.Graphics.VirtualHeight = replay.viewHeight;
    platform::SetVirtualScreen(replay.viewWidth, replay.viewHeight);
    g.viewWidth = replay.viewWidth;
    g.viewHeight = replay.viewHeight;
    // These shell and frame values come from the recording and are set before BeginPlayback and
    // StartGame.
    Base.Frame.FrameParity = replay.startParity;
    Base.Shell.CurrentGameMode = replay.difficulty;
    Screens.ScorePopups.clear();

    BeginPlayback(replay);
    Base.Shell.ShellState = GameRunning;
    if (StartGame(g, replay.difficulty, GameDataFile(LevelFileName(1)))) {
        RunPlayLoop(g);
        // The game must use exactly the recorded frames. With 5000 recorded and an end at frame
        // 4990, this divergence is set, unless an earlier one or a stop comes first.
        const int32_t recorded = static_cast<int32_t>(replay.controls.size());
        if (Base.ReplaySession.divergence.empty() && !Base.ReplaySession.stopRequested &&
            Base.ReplaySession.frame != recorded)
            Base.ReplaySession.divergence = "the game ended at frame " +
                                            std::to_string(Base.ReplaySession.frame) +
                                            ", the recording at frame " + std::to_string(recorded);
    } else {
        // No frame ran, so outcome.frames is whatever the session's frame count holds.
        outcome.problem = "the level cannot be played";
    }
    // The outcome is read from the session before EndReplaySession closes it.
    Base.Shell.ShellState = NoGameRunning;
    outcome.score = g.GameScore;
    outcome.frames = Base.ReplaySession.frame;
    outcome.stopped = Base.ReplaySession.stopRequested;
    outcome.divergence = Base.ReplaySession.divergence;
    EndReplaySession();
    return outcome;
}
