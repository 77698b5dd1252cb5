// SPDX-License-Identifier: Zlib
// The entry routine: start-up in its fixed order, then the title screen and,
// when that is left, the closing screen.
#pragma once

#include <cstdint>

// Never returns in a normal run (the closing screen ends the process). A
// second call returns at once.
void RunProgram();

// Forgets that RunProgram has run (tests that run the program more than once
// in one process, each in a fresh state).
void ResetStartupGuard();

// Returns once ClockMillis is at least t0 + 2500, so the loading screen stays
// up 2.5 s from t0 however fast loading was. Draws nothing.
void WaitOutLoadingScreen(int32_t t0);
