// SPDX-License-Identifier: Zlib
// The framework's one reset: its three contexts afresh, then what start-up
// derives from them. Used by start-up and by the tests.
#include "framework/screens/framework_state.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/input_mapping.h"
#include "framework/base/notices.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/loading_splash.h"
#include "framework/screens/score_table.h"
#include "framework/screens/settings_panel.h"
#include "framework/services/badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/music_sequencer.h"
#include "framework/services/score_store.h"
#include "framework/services/sound_effects.h"
#include "platform/system.h"

void InstallScreenHooks() {
    ResourceHooks.ShowLoadingSplash = ShowLoadingSplash;
}

void ResetFrameworkState() {
    InstallScreenHooks();
    Base = BaseContext{};
    Services = ServicesContext{};
    Screens = ScreensContext{};

    // What start-up derives from the fresh state.
    Base.Shell.WindowTitle = WindowTitleText();
    FillCredits();
    FillBadgeTables();
    Base.Frame.LastFrameTime = platform::ClockMillis();
    ResetSpriteTables();
    DetectJoysticks();
}
