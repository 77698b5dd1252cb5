// SPDX-License-Identifier: Zlib
// The pause menu, opened by the end-of-frame step when Escape is held during a
// game: the frozen game picture wobbling behind scattered window titles, with
// "Continue" and "Quit".
#pragma once

#include <array>

#include "framework/screens/end_frame.h"
#include "platform/graphics.h"

constexpr int PauseTitleCount = 180;  // 140 under the menu box, 40 over it
constexpr int PauseTitlesUnderBox = 140;
constexpr int PauseScatterSeed = 37171650;

// Where one scattered title was drawn, and in which colour and rotation.
struct ScatteredTitle {
    int x = 0, y = 0;
    int r = 0, g = 0, b = 0;
    double rotation = 0;
};

// One opening of the menu.
struct PauseMenuState {
    platform::Image snapshot;  // the game's frame as it was when the menu opened
    double turn = 0;           // snapshot rotation in degrees
    double wobble = 0;         // scale phase in degrees
    int selection = 0;         // 0 "Continue", 1 "Quit"
    int latch = 1;             // a press was used; cleared when no menu control is held
    int result = 0;            // 0 open, 1 continue, 99 quit
    int highlighted = -1;      // the row drawn highlighted in the last frame, -1 none
    std::array<ScatteredTitle, PauseTitleCount + 1> titles{};  // 1-180 of the last frame
};

// 1 continue, 99 quit the game.
int PauseMenu();

// A fresh opening of the menu: the back buffer's picture taken as its snapshot.
PauseMenuState OpenPauseMenu();
// One frame of the open menu, ending with the end-of-frame step and the
// Escape check.
void PauseMenuFrame(PauseMenuState& menu);
