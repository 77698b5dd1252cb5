// SPDX-License-Identifier: Zlib
// What the frame's end keeps from one frame to the next: the frame parity,
// the frame rate, the mouse as sampled, and the close and quit requests.
// Drawing helpers below the screens read it; the frame's end writes it. It
// lives in the base context as Base.Frame.
#pragma once

#include <cstdint>

struct FrameVariables {
    int FrameParity = 0;
    int32_t LastFrameTime = 0;
    int FrameRate = 0;
    int DebugOverlay = 0;
    int64_t LastCollection = 0;
    int MouseX = 0, MouseY = 0;
    int PrevMouseX = 0, PrevMouseY = 0;
    int LeftClicks = 0, RightClicks = 0;
    int CollectionsSinceTrim = 0;  // periodic collections since the allocator was last trimmed
    // A close (Alt+F4 or the close button) seen while it had to wait; the
    // first frame that may close acts on it, whatever the keys are by then.
    int ClosePending = 0;
    // Set by the pause menu in the frame it chooses "Quit": the game ending
    // has not been kept yet, so no frame closes until the menu has returned.
    int QuitChosen = 0;
};
