// SPDX-License-Identifier: Zlib
// The one list of framework state resets, used by start-up and by the tests.
#include "shell/framework_state.h"

#include "audio/music_sequencer.h"
#include "audio/sound_effects.h"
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
#include "shell/shell_state.h"

void ResetFrameworkState() {
    Shell = ShellVariables{};
    Shell.WindowTitle = WindowTitleText();
    FillCredits();
    FillBadgeTables();

    Frame = FrameVariables{};
    Frame.LastFrameTime = platform::ClockMillis();
    ScorePopups.clear();
    PopupCamera = PopupCameraPosition{};
    ResetSpriteTables();

    Setup = SetupState{};
    SettingsPanel = SettingsMenuState{};
    Graphics = GraphicsModeState{};
    Resources = CommonResourceSet{};
    Input = InputTables{};
    DetectJoysticks();

    ResetScoreStore();
    ScoreTable = ScoreTableState{};
    Notices = NoticeState{};

    Audio = SoundTable{};
    Music = MusicState{};
}
