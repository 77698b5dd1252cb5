// SPDX-License-Identifier: Zlib
// The end-of-frame step every screen loop calls once per frame: channel
// volumes, score popups, hot keys, settings panel, debug overlay, pointer,
// mouse sampling, pacing, music, notices, presenting and the frame rate.
#pragma once

#include <cstdint>
#include <list>
#include <optional>

#include "framework/base/base_context.h"
#include "framework/screens/screens_context.h"

// Collections (one every second frame) per real trim of the allocator: about 30 s.
constexpr int CollectionInterval = 900;

// The pause menu's results, which EndFrame passes on: PauseContinue, or
// QuitCode (base_context.h) when the player quits the game.
constexpr int PauseContinue = 1;

// The menu the frame's end opens on Escape during a game. The menu runs its
// own frames through EndFrame, so the frame's end reaches it through this
// table; frame_menus.cpp fills it with the framework's pause menu.
struct FrameMenuTable {
    int (*PauseMenu)() = nullptr;  // PauseContinue or QuitCode
};
extern FrameMenuTable FrameMenus;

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
