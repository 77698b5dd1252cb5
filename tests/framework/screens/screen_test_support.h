// SPDX-License-Identifier: Zlib
// A clean headless world for the screen tests: an open 800 x 600 display with
// the 1280 x 960 virtual screen, every framework table back at its start-up
// values, and the working folder in a scratch data tree.
#pragma once

#include "audio/sound_effects.h"
#include "game/game_hooks.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "scores/badges.h"
#include "scores/notices.h"
#include "scores/score_store.h"
#include "scores/score_table.h"
#include "services/common_resources.h"
#include "services/graphics_mode.h"
#include "services/input_mapping.h"
#include "services/settings_menu.h"
#include "services/setup_file.h"
#include "shell/draw_helpers.h"
#include "shell/end_frame.h"
#include "shell/framework_state.h"
#include "shell/game_hooks.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "shell/title_screen.h"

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
    Frame.MouseX = x;
    Frame.MouseY = y;
}

}  // namespace screentest
