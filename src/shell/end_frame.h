// The end-of-frame step every screen loop calls once per frame: channel
// volumes, score popups, hot keys, settings panel, debug overlay, pointer,
// mouse sampling, pacing, music, notices, presenting and the frame rate.
#pragma once

#include <cstdint>
#include <list>

struct FrameVariables {
    int FrameParity = 0;
    int32_t LastFrameTime = 0;
    int FrameRate = 0;
    int DebugOverlay = 0;
    int64_t LastCollection = 0;
    int MouseX = 0, MouseY = 0;
    int PrevMouseX = 0, PrevMouseY = 0;
    int LeftClicks = 0, RightClicks = 0;
};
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

// What the allocator reports: bytes in use, and what a trim handed back.
int64_t UsedMemoryBytes();
int64_t CollectMemory();

// The smoothed frame rate after a frame of frameMillis: (1000 div t + 2 r) div 3.
int NextFrameRate(int frameRate, int32_t frameMillis);
