// SPDX-License-Identifier: Zlib
// The end-of-frame step every screen loop calls once per frame: channel
// volumes, score popups, hot keys, settings panel, debug overlay, pointer,
// mouse sampling, pacing, music, notices, presenting and the frame rate.
#pragma once

#include <cstdint>
#include <list>
#include <optional>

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

// Collections (one every second frame) per real trim of the allocator: about 30 s.
constexpr int CollectionInterval = 900;
extern FrameVariables Frame;

// A floating score: points n at world pixels (x, y), t frames left, colour r g b.
struct ScorePopup {
    int n = 0;
    double x = 0, y = 0;
    int t = 0;
    int r = 255, g = 255, b = 255;
};
extern std::list<ScorePopup> ScorePopups;

// World pixels of the screen's top-left corner; the game writes it each frame
// and the popups are drawn relative to it.
struct PopupCameraPosition {
    double x = 0, y = 0;
};
extern PopupCameraPosition PopupCamera;

// pointerFlag 1 draws the framework pointer. Returns the pause menu's result
// (1 continue, 99 quit) when it ran during this call, else 0. Alt+F4 or the
// window's close button run the closing screen, which does not return.
int EndFrame(int pointerFlag);

void DrawScorePopups();

// The periodic collection: the bytes it returned to the system, or nothing
// when this time it did not trim.
std::optional<int64_t> CollectMemory();

// The smoothed frame rate after a frame of frameMillis: (1000 div t + 2 r) div 3.
int NextFrameRate(int frameRate, int32_t frameMillis);
