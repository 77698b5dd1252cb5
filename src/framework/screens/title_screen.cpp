// SPDX-License-Identifier: Zlib
// The title screen: sky and grass, the credits panel, the high-score panel,
// the title sliding into place, the start prompt and the difficulty rows.
#include "framework/screens/title_screen.h"

#include <cstdint>
#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/game_identity.h"
#include "framework/base/input_mapping.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/score_table.h"
#include "framework/screens/settings_panel.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/sound_effects.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using platform::KeyEscape;
// Slide runs 0 to 32 and stops. At 32 every moving part is in place: EntranceDistance is 800 - 32
// * 25 = 0, and the credits offset is 320 - 32 * 10 = 0 on wide screens or 416 - 32 * 13 = 0 on
// narrow ones.
constexpr int SlideSteps = 32;
constexpr int MusicSlot = 1;
// Start controls, in the order they are polled.
constexpr int StartControls[] = {CtrlButton1, CtrlButton2, CtrlButton3, CtrlButton4,
                                 CtrlUp,      CtrlDown,    CtrlLeft,    CtrlRight};

// Bands are 10 pixels tall, from y 0 to y vh. Shade starts at 100, rises 1 per band and is capped
// at 255. Bands below vh/2 + 100 are grass, and each lowers shade by 2, so the grass darkens by 1
// per band. For vh 600, the grass begins at y 410.
void DrawSkyAndGrass(int vw, int vh) {
    double shade = 100;
    for (int y = 0; y <= vh; y += 10) {
        shade += 1;
        if (shade > 255) shade = 255;
        if (y > vh / 2 + 100) {
            SetDrawColour(shade / 4, shade, shade / 4);
            shade -= 2;
        } else {
            SetDrawColour(0, shade / 2, shade);
        }
        platform::DrawRect(0, y, vw, 10);
    }
}

// At slide 0 the offset equals the width, so the panel spans x 10 - width to 10 and only its last
// 10 pixels show. Credit 0 is skipped. Lines stop at CreditCount or at the list's real size,
// whichever comes first.
void DrawCredits(int slide, int vh) {
    int width = CreditsPanelWidth(Services.Graphics.ScreenWidth);
    int offset = width - slide * CreditsPanelStep(Services.Graphics.ScreenWidth);
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(10 - offset, vh - CreditsPanelTop, width, 422);
    SetDrawColour(255, 255, 255, 1.0);
    SelectFontEntry(FontRole::Small);
    for (int i = 1; i < Base.Shell.CreditCount && i < static_cast<int>(Base.Shell.Credits.size());
         i++) {
        DrawTextAt(width / 2 + 5 - offset, vh - CreditsFirstLine + (i - 1) * CreditsLinePitch,
                   Base.Shell.Credits[i], 1, 0);
    }
}

void DrawSettingsHint() {
    // Blinks while the requested width is still the default, so a first-time
    // player finds the settings.
    uint32_t phase = static_cast<uint32_t>(platform::ClockMillis()) % 800u;
    if (Base.Setup.Settings[Setting::Width] == 800 && phase < 400) {
        SetDrawColour(255, 255, 0);
    } else {
        SetDrawColour(255, 255, 255);
    }
    DrawTextAt(4, 4, "Hit [Tab] for settings", 0, 0);
}

void RunGameFromTitle(TitleLoopState& loop) {
    // This is a reference into the channel table, so setting it to nullptr empties the music slot
    // itself.
    platform::Channel& music = Services.Audio.Channels[MusicSlot];
    if (music && platform::ChannelIsPlaying(music)) platform::ChannelStop(music);
    music = nullptr;

    Base.Shell.ShellState = GameRunning;
    platform::MovePointer(Services.Graphics.VirtualWidth, Services.Graphics.VirtualHeight);
    // PlayGame runs the whole game and returns when it ends. Afterwards both latches are set, so
    // an Escape or button still held from the game neither quits the title nor starts another
    // game.
    if (GameHooks.PlayGame) {
        GameHooks.PlayGame();
    }
    Base.Shell.ShellState = NoGameRunning;
    loop.escapeLatch = 1;
    loop.controlLatch = 1;
    loop.slide = 0;
    Screens.ScoreTable.Pinned = 0;
    Screens.ScoreTable.Scroll = 0;
}

bool AnyStartControlHeld() {
    bool held = false;
    // All four players and all eight controls are polled, without stopping at the first hit.
    for (int player = 1; player <= 4; player++) {
        for (int control : StartControls) {
            if (ControlDown(control, player)) held = true;
        }
    }
    return held;
}

// Only players 1 and 2 step the difficulty with Up and Down. For players 3 and 4 those are plain
// start controls.
bool HeldByFirstTwo(int control) {
    return ControlDown(control, 1) || ControlDown(control, 2);
}

void DifficultyRows(int vw, int vh, int slide) {
    SelectFontEntry(FontRole::Large);
    int x = vw / 2 - 100;
    for (int value = EasyDifficulty; value <= HardDifficulty; value++) {
        // Each row sits 50 below the previous one and rises from 800 below its place as slide
        // grows. Holding the left button anywhere in a row's 200 x 40 box selects it.
        int y = vh / 2 + 200 + value * 50 - EntranceDistance(slide);
        SetDrawColour(255, 255, 255, Base.Shell.CurrentGameMode == value ? 1.0 : 0.5);
        DrawTextAt(x, y, DifficultyName(value), 0, 0);
        if (MouseInRect(x, y, 200, 40) && platform::MouseHeld(1))
            Base.Shell.CurrentGameMode = static_cast<Difficulty>(value);
    }
}

}  // namespace

int CreditsPanelWidth(int screenWidth) {
    return screenWidth >= 900 ? 320 : 416;
}

int CreditsPanelStep(int screenWidth) {
    return screenWidth >= 900 ? 10 : 13;
}

bool TitleScreenFrame(TitleLoopState& loop) {
    int vw = Services.Graphics.VirtualWidth;
    int vh = Services.Graphics.VirtualHeight;

    ClearFrame();
    ResetDrawState();
    DrawSkyAndGrass(vw, vh);

    ResetDrawState();
    if (loop.slide < SlideSteps) loop.slide += 1;

    DrawCredits(loop.slide, vh);
    DrawSettingsHint();
    // The score table gets 0 to 320 as slide goes 0 to 32.
    DrawScoreTable(loop.slide * 10, Base.Shell.CurrentGameMode, Base.Shell.CurrentLevel,
                   Base.Shell.CurrentGameFlags);

    SetDrawColour(255, 255, 255, 1.0);
    SelectFontEntry(FontRole::Menu);
    DrawTextAt(vw / 2, vh / 2 + EntranceDistance(loop.slide),
               "Press Start (" + KeyName(Base.Input.KeyMap[CtrlButton1]) + ") To Begin", 1, 1);

    // The press was seen in the previous frame; the game starts in this one.
    if (loop.anyHeld == 1 && loop.controlLatch == 0 &&
        Screens.SettingsPanel.SettingsPanelY < -250) {
        RunGameFromTitle(loop);
    }

    // Sampling comes after the start test, so a press starts the game one frame later. A frame
    // with nothing held clears the latch.
    loop.anyHeld = AnyStartControlHeld() ? 1 : 0;
    if (loop.anyHeld == 0) loop.controlLatch = 0;

    DifficultyRows(vw, vh, loop.slide);

    if (loop.controlLatch == 0 && HeldByFirstTwo(CtrlUp)) {
        // Up and Down are start controls too, but the latch set here blocks the next frame's
        // start. So for players 1 and 2 they only step the difficulty, wrapping at each end, one
        // step per press. A Down in the same frame is ignored.
        loop.controlLatch = 1;
        Base.Shell.CurrentGameMode = Base.Shell.CurrentGameMode == EasyDifficulty
                                         ? HardDifficulty
                                         : static_cast<Difficulty>(Base.Shell.CurrentGameMode - 1);
    }
    if (loop.controlLatch == 0 && HeldByFirstTwo(CtrlDown)) {
        loop.controlLatch = 1;
        Base.Shell.CurrentGameMode = Base.Shell.CurrentGameMode == HardDifficulty
                                         ? EasyDifficulty
                                         : static_cast<Difficulty>(Base.Shell.CurrentGameMode + 1);
    }

    SelectFontEntry(FontRole::Banner);
    SetDrawColour(255, 255, 255, 1.0);
    DrawTextAt(vw / 2, vh / 2 - 300 - EntranceDistance(loop.slide), ThisGame().TitleWord, 1, 1);
    // Without the hook, a null image is drawn.
    platform::Image titlePicture = GameHooks.TitlePicture ? GameHooks.TitlePicture() : nullptr;
    platform::DrawImageFrame(titlePicture, vw / 2, vh / 2 - 160 + EntranceDistance(loop.slide), 0);

    EndFrame(1);

    // Quitting needs a fresh Escape press. After a game the latch holds until Escape has been
    // released.
    bool escapeDown = platform::KeyHeld(KeyEscape);
    if (!escapeDown) loop.escapeLatch = 0;
    if (loop.escapeLatch == 0 && escapeDown) loop.quit = 1;
    return loop.quit == 1;
}

void TitleScreen() {
    // Each entry to the title screen starts from a fresh state, so the entrance plays again.
    TitleLoopState loop;
    while (!TitleScreenFrame(loop)) {
    }
}
