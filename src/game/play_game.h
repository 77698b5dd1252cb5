// SPDX-License-Identifier: Zlib
// One whole game: start (level, home cell, player, camera, stars), the play
// frame in its fixed order, the HUD, game over, and the stored result.
#pragma once

#include <string>

#include "framework/services/score_store.h"
#include "game/game_state.h"

// Frames the "Game Over" display lasts before the game ends.
constexpr int GameOverFrames = 180;
// Pause between the last frame and the name entry.
constexpr int GameEndPauseMillis = 1500;

// The starting limits of the difficulty.
int StartingMaxGhosts(Difficulty difficulty);
int StartingGhostKinds(Difficulty difficulty);

// Start steps 1-6 on a fresh state: empties the lists and counters, loads the
// level at levelPath, chooses the home cell for the difficulty, places the
// player and the camera, creates the stars, and sets lives and limits. False
// when the level is missing, unreadable, too small or has no place for home.
bool StartGame(GameState& g, Difficulty difficulty, const std::string& levelPath);

// Play frame steps 1-14: everything before the end-of-frame step.
void PlayFrame(GameState& g);

// The lives and the score at the top of the screen.
void DrawHud(const GameState& g);
// Starts the game-over display when the last life is lost, runs its timer,
// draws "Game Over" while it runs and sets the end flag when it is over.
void UpdateGameOver(GameState& g);
// "Game Over" centred on the screen in three layers.
void DrawGameOverText(const GameState& g);

// Frames until the end flag is set (or a replay stops), each ended by the
// end-of-frame step; then the last "Game Over" picture.
void RunPlayLoop(GameState& g);
// After the loop: the pause, the name entry, the new record in the score
// list, and scores.dat written at once.
void RecordGame(const GameState& g);

// The record of a finished game under the given name.
Scores MakeScoreRecord(const GameState& g, const std::string& name);

// Watchers of a running game (the soak checks its rules here). nullptr: none.
struct PlayGameHooks {
    void (*AfterFrame)(const GameState& g) = nullptr;  // after each play frame's steps
};
extern PlayGameHooks PlayHooks;

// The whole game, called by the title screen. A level that cannot be played
// leaves a notice naming its file and returns at once.
void PlayGame();
// For the closing screen: writes the replay of the game being played when it
// has ended (lost, or quit) and its name entry was cut short. Does nothing
// otherwise, or when the replay was already written.
void KeepEndedGameReplay();
