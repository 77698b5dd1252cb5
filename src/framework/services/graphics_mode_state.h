// SPDX-License-Identifier: Zlib
// The display as the graphics mode set it up: the screen and virtual sizes,
// the usable display modes and whether the graphics are open. Everything that
// draws reads it; graphics_mode.cpp writes it.
#pragma once

#include <vector>

struct GraphicsModeState {
    int ScreenWidth = 800;
    int ScreenHeight = 600;
    int VirtualWidth = 1280;
    int VirtualHeight = 960;
    // Entries 1..ModeCount are used; at most MaxModes of them.
    std::vector<int> ModeWidths = std::vector<int>(1000);
    std::vector<int> ModeHeights = std::vector<int>(1000);
    int ModeCount = 0;
    int GraphicsOpened = 0;
    // The size of the display that last opened: where a failed open falls back to.
    int LastGoodWidth = 800;
    int LastGoodHeight = 600;
};
