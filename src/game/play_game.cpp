// SPDX-License-Identifier: Zlib
// PlayGame and its frame. The order of the steps matters: the cell pass fires
// bump events before the player moves, the costume starts the frame after it
// was collected, and the chain length is read before the creature pass
// recounts it.
#include "game/play_game.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/base/draw_helpers.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/replay_session.h"
#include "framework/base/shell_state.h"
#include "framework/base/timestamps.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/game_over.h"
#include "framework/screens/name_entry.h"
#include "framework/screens/pause_menu.h"
#include "framework/services/badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/sound_effects.h"
#include "game/background.h"
#include "game/blocks.h"
#include "game/creatures.h"
#include "game/game_assets.h"
#include "game/game_recording.h"
#include "game/game_sounds.h"
#include "game/level.h"
#include "game/player.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int CostumeMusicSlot = 1;
constexpr int LevelNumber = 1;

void RefreshView(GameState& g) {
    g.viewWidth = Services.Graphics.VirtualWidth;
    g.viewHeight = Services.Graphics.VirtualHeight;
}

}  // namespace

void AddScorePopup(GameState& g, int points, int x, int y, int r, int gr, int b) {
    g.GameScore += points;
    ScorePopup popup;
    popup.n = points;
    popup.x = static_cast<double>(x);
    popup.y = static_cast<double>(y);
    popup.t = 120;
    popup.r = r;
    popup.g = gr;
    popup.b = b;
    Screens.ScorePopups.push_back(popup);
}

int StartingMaxGhosts(Difficulty difficulty) {
    return difficulty == MediumDifficulty ? 4 : difficulty == HardDifficulty ? 8 : 2;
}

int StartingGhostKinds(Difficulty difficulty) {
    return difficulty == MediumDifficulty ? 2 : difficulty == HardDifficulty ? 3 : 1;
}

bool StartGame(GameState& g, Difficulty difficulty, const std::string& levelPath) {
    SeedGameRandom(platform::ClockMillis());
    g.pickups.clear();
    g.stars.clear();
    g.creatures.clear();
    g.particles.clear();
    g.GameScore = 0;
    g.GameBadges = 0;
    g.GameCounters.fill(0);
    g.difficulty = difficulty;

    // LoadLevel/ConvertLevel holds CostumeTime at -1 while converting, so red
    // and green blocks both count as passable, then sets it and the look to 0.
    if (!LoadLevel(g, levelPath)) return false;
    if (!ChooseHomeCell(g, difficulty)) return false;
    SeedGameRandom(platform::ClockMillis());

    PlacePlayerAtHome(g);
    PlaceCamera(g);
    CreateStars(g);

    g.lives = 3;
    g.invulnerable = 120;
    g.maxGhosts = StartingMaxGhosts(difficulty);
    g.ghostKinds = StartingGhostKinds(difficulty);
    g.rescuesToNextGhost = 3;
    g.rescuesToNextKind = 5;
    g.CostumeTime = 0;
    g.CostumeLook = 0;
    g.costumeCollected = 0;
    g.HomeCount = 0;
    g.ChainLength = 0;
    g.RescueBonus = 0;
    g.followerCount = 0;
    g.gameOverTimer = 0;
    g.endFlag = EndPlaying;
    return true;
}

void DrawHud(const GameState& g) {
    for (int k = 1; k <= g.lives; ++k)
        DrawSprite(Game.Assets.SpriteSheet, g.viewWidth - k * 64, 0, LifeIconFrame,
                   MainSpriteClass);

    const std::string text = platform::ZeroPadded(g.GameScore, 12);
    SelectFontEntry(FontRole::Large);
    const int cx = g.viewWidth / 2;
    SetDrawColour(0, 0, 0, 0.5);
    static constexpr int Shadow[4][2] = {{-1, -1}, {-1, 2}, {2, -1}, {2, 2}};
    for (const auto& o : Shadow) DrawTextAt(cx + o[0], 4 + o[1], text, 1, 0);
    SetDrawColour(120, 255, 120, 1.0);
    DrawTextAt(cx, 4, text, 1, 0);
}

void DrawGameOverText(const GameState& g) {
    DrawGameOverBanner(g.viewWidth, g.viewHeight);
}

void UpdateGameOver(GameState& g) {
    if (g.lives < 0 && g.gameOverTimer == 0) {
        g.gameOverTimer = 1;
        PlaySound(GameSound::GameOver);
        const platform::Channel& music = Services.Audio.Channels[CostumeMusicSlot];
        if (platform::ChannelIsPlaying(music)) platform::ChannelStop(music);
    }
    if (g.gameOverTimer > 0) {
        ++g.gameOverTimer;
        if (g.gameOverTimer > GameOverFrames) g.endFlag = EndGameOver;
        DrawGameOverText(g);
    }
}

void PlayFrame(GameState& g) {
    RefreshView(g);
    ClearFrame();
    ResetDrawState();

    DrawSky(g);
    StepStars(g);

    EaseCamera(g);

    CellPass(g);

    UpdateHome(g);
    if (g.specialBlockExists == 0 && g.CostumeTime == 0) PlaceSpecialBlock(g);

    PushPositionHistory(g);

    UpdateCostume(g);

    StepPlayer(g);

    UpdateChainLength(g);

    StepCreatures(g);
    SpawnCreatures(g);

    StepParticles(g);
    StepPickups(g);

    CheckBadges(g.GameCounters, g.GameBadges);

    // The pickups leave their own alpha behind; the HUD is drawn opaque.
    ResetDrawState();
    DrawHud(g);

    UpdateGameOver(g);
}

Scores MakeScoreRecord(const GameState& g, const std::string& name) {
    Scores record;
    record.Score = g.GameScore;
    record.Timestamp = MakeTimestamp("");
    record.Badges = g.GameBadges;
    record.Name = name;
    for (int i = 1; i <= 30; ++i) record.Best[i] = g.GameCounters[i];
    record.Level = Base.Shell.CurrentLevel;
    record.GameFlags = Base.Shell.CurrentGameFlags;
    record.GameMode = g.difficulty;
    if (g.endFlag == QuitCode) record.Quit = 1;
    return record;
}

PlayGameHooks PlayHooks;

namespace {

bool HasEnded(const GameState& g) {
    return g.gameOverTimer > 0 || g.endFlag != EndPlaying;
}

}  // namespace

void KeepEndedGameReplay() {
    if (!Game.Running.game || !HasEnded(*Game.Running.game)) return;
    if (!Game.Running.replay)
        Game.Running.replay = FinishGameRecording(*Game.Running.game, Game.Running.recording);
    Replay replay = std::move(*Game.Running.replay);
    Game.Running = RunningGame{};
    KeepGameReplay(std::move(replay));
}

void PlayGame() {
    // The state holds the 300 KB position history, so it lives on the heap.
    auto state = std::make_unique<GameState>();
    GameState& g = *state;
    RefreshView(g);

    // The messages name the level as the game folder knows it, wherever that is.
    const std::string levelName = LevelFileName(LevelNumber);
    const GameRecordingStart recording = BeginGameRecording(GameDataFile(levelName));
    if (!StartGame(g, Base.Shell.CurrentGameMode, GameDataFile(levelName))) {
        EndReplaySession();
        WriteLog("	Level " + levelName + " cannot be played");
        AddNotice("Cannot play level " + levelName, 1);
        return;
    }

    Game.Running = RunningGame{&g, recording, std::nullopt};
    RunPlayLoop(g);
    Game.Running.replay = FinishGameRecording(g, recording);
    RecordGame(g);
    Replay replay = std::move(*Game.Running.replay);
    Game.Running = RunningGame{};
    KeepGameReplay(std::move(replay));
}

namespace {

// From the moment a game is lost or quit, its record must survive any way out
// of the program (Alt+F4, the close button) before the name entry is done; the
// closing screen adds it to the list.
void KeepIfEnded(const GameState& g) {
    if (HasEnded(g)) {
        KeepEndedGame(MakeScoreRecord(g, Services.ScoreStore.LastName));
    }
}

}  // namespace

void RunPlayLoop(GameState& g) {
    // A replay also ends when it stops following its recording.
    while (g.endFlag == EndPlaying && !PlaybackStopped()) {
        PlayFrame(g);
        KeepIfEnded(g);
        if (PlayHooks.AfterFrame) PlayHooks.AfterFrame(g);
        Screens.PopupCamera.x = g.camera.x;
        Screens.PopupCamera.y = g.camera.y;
        if (EndFrame(Base.Shell.PointerMode) == QuitCode) g.endFlag = QuitCode;
        KeepIfEnded(g);
        if (g.endFlag != EndPlaying) {
            // The last picture on screen shows "Game Over".
            platform::Flip(-1);
            ResetDrawState();
            DrawGameOverText(g);
            platform::Flip(-1);
        }
    }
}

void RecordGame(const GameState& g) {
    platform::SleepMillis(GameEndPauseMillis);
    Base.Shell.ShellState = NoGameRunning;
    NameEntry();

    ForgetEndedGame();
    AddScore(MakeScoreRecord(g, Services.ScoreStore.LastName));
    // A crash or power cut before the closing screen must not lose the game.
    // The old file stays as it was; the game is kept in the list for the next save.
    if (!SaveScores()) {
        WriteLog("\tCould not save scores.dat");
        AddNotice("Could not save the scores", 1);
    }
}
