// SPDX-License-Identifier: Zlib
// A clean headless world for the screen tests: an open 800 x 600 display with
// the 1280 x 960 virtual screen, every framework table back at its start-up
// values, and the working folder in a scratch data tree.
#pragma once

#include "framework/base/draw_helpers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/input_mapping.h"
#include "framework/base/notices.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/framework_state.h"
#include "framework/screens/score_table.h"
#include "framework/screens/settings_panel.h"
#include "framework/screens/shell_test_support.h"
#include "framework/screens/title_screen.h"
#include "framework/services/badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "framework/services/sound_effects.h"
#include "game/game_hooks.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace screentest {

using platform::headless::ScriptEvent;

inline platform::headless::HeadlessBackend& FreshWorld(
    const platform::headless::Options& options = {}) {
    auto& backend = platform::headless::Install(options);
    platform::OpenDisplay(800, 600, 0, 60, 0);
    platform::SetVirtualScreen(1280, 960);
    // The real game, as the program installs it; a test may put a stand-in in its place.
    GameHooks = GameHookTable{};
    InstallGameHooks();
    ResetFrameworkState();
    return backend;
}

// Mouse position as the end-of-frame step would have sampled it.
inline void PlaceMouse(int x, int y) {
    Base.Frame.MouseX = x;
    Base.Frame.MouseY = y;
}

}  // namespace screentest
