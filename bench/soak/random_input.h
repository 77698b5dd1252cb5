// SPDX-License-Identifier: Zlib
// The soak's player: a headless back end that, each time input is pumped,
// schedules random key presses, typed text, mouse and joystick events for the
// frame under way, and steers each game to an end after a while so that many
// games are played.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/headless/headless.h"

class RandomPlayer : public platform::headless::HeadlessBackend {
public:
    RandomPlayer(const platform::headless::Options& options, uint32_t seed);
    void PumpEvents() override;

    // Set by the soak around each game (play, pause, game over, name entry):
    // Escape quits the program on the title screen, so it is only pressed here.
    bool inGame = false;
    int gameFrames = 0;   // frames since the game started
    int gameLength = 0;   // frames after which the player heads for "Quit"
    // Once set, all random input stops and Escape is held: the program closes.
    bool closing = false;

private:
    void Press(int key, int hold);
    void RandomEvent(int frame);
    void HeadForAGame(int frame);
    void LetGoOfKeys(int frame);
    std::mt19937 random_;
    int lastFrame_ = -1;
    // Input pumped this many times without a frame: a wait, which a player
    // ends by letting go of the keys held and, later, by pressing one.
    static constexpr int ReleasePatience = 100;
    static constexpr int PressPatience = 2000;
    int pumpsWithoutFrame_ = 0;
    bool wasInGame_ = false;
    int titleFrames_ = 0;  // frames since the last game ended
    int patience_ = 300;   // title frames of random play before heading for a game
    bool quick_ = false;   // short games and little time on the title screen
    std::vector<int> held_;  // keys down, released when a game ends
};
