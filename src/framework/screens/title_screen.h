// SPDX-License-Identifier: Zlib
// The title screen: the home screen, with difficulty choice, start, the
// high-score panel and Escape to leave the program.
#pragma once

// What the title loop keeps from one frame to the next. A fresh one starts
// each time the title screen is entered.
struct TitleLoopState {
    int slide = 0;         // entrance animation step 0-32; back to 0 after a game
    int anyHeld = 0;       // a start control was held in the previous frame
    int controlLatch = 0;  // a control press was used; cleared when none is held
    int escapeLatch = 0;   // set on return from a game; cleared while Escape is up
    int quit = 0;          // Escape pressed with the Escape latch clear
};

// Runs until Escape is pressed, then returns; the entry routine then runs the
// closing screen.
void TitleScreen();
// One frame of the title screen, ending with the end-of-frame step. True when
// the screen is to be left.
bool TitleScreenFrame(TitleLoopState& loop);

// The credits panel: 320 wide sliding 10 a step on screens at least 900
// wide, otherwise 416 wide sliding 13 a step.
int CreditsPanelWidth(int screenWidth);
int CreditsPanelStep(int screenWidth);
// The panel's top and its first line's, above the screen's bottom; lines are
// 20 apart. The lines begin 10 below the panel's edge, so the first keeps
// clear of it at the smallest window (at 2 below, its capitals met the edge).
constexpr int CreditsPanelTop = 430;
constexpr int CreditsFirstLine = 420;
constexpr int CreditsLinePitch = 20;
// How far the entrance motion still has to go: 800 at slide 0, 0 at slide 32.
inline int EntranceDistance(int slide) {
    return 800 - slide * 25;
}
