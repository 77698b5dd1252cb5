// SPDX-License-Identifier: Zlib
// Graphics mode setup: the usable display mode list, the back end, the window
// or full screen, and the fixed virtual screen every screen draws in.
#pragma once

#include "framework/services/services_context.h"

constexpr int MaxModes = 999;

// True for a 16:9 (w*9/16 == h) or 4:3 (w*3/4 == h) mode.
bool UsableMode(int width, int height);
// The 1-based place of a size in the mode list, 0 when it is not listed.
int ModeListIndex(int width, int height);
// Rebuilds ModeWidths/ModeHeights/ModeCount from the display and settles the
// requested Settings size (replaced by the last applied size when not listed).
void BuildModeList();
// The game's own icon (WindowIconFile in the game folder, the same art as the
// installed desktop icons) for the program's window in the task bar and the
// window switcher. Called once before the first window opens; without the file
// the window keeps the desktop's default icon.
constexpr const char* WindowIconFile = "appicon.png";
void ShowProgramIcon();
// Opens the display as the settings ask, sets the virtual screen and loads the
// common resources and the game's assets.
void ApplyGraphicsSettings();
