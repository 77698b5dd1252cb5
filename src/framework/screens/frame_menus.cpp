// SPDX-License-Identifier: Zlib
// The menus the frame's end opens, wired to the framework's own screens.
#include "framework/screens/end_frame.h"
#include "framework/screens/pause_menu.h"

FrameMenuTable FrameMenus{PauseMenu};
