// SPDX-License-Identifier: Zlib
// The pause menu: the frozen game picture, the scattered window titles, the
// menu box with "Continue" and "Quit", keyboard and joystick selection.
#include "framework/screens/pause_menu.h"

#include <cstdint>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/input_mapping.h"
#include "framework/base/replay_session.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using platform::KeyDown;
using platform::KeyEscape;
using platform::KeySpace;
using platform::KeyUp;

void WaitForEscapeRelease() {
    // A replay reads no live key for the game, and the viewer's Escape ends it.
    if (ReplayPlaying()) return;
    WaitForRelease([] { return platform::KeyHeld(KeyEscape); });
}

bool AnyPlayerHolds(int control) {
    for (int player = 1; player <= 4; player++) {
        if (ControlDown(control, player)) return true;
    }
    return false;
}

bool UpHeld() {
    return RecordedControl(ControlMenuUp, AnyPlayerHolds(CtrlUp) || platform::KeyHeld(KeyUp));
}
bool DownHeld() {
    return RecordedControl(ControlMenuDown,
                           AnyPlayerHolds(CtrlDown) || platform::KeyHeld(KeyDown));
}
bool ConfirmHeld() {
    return RecordedControl(ControlMenuConfirm, AnyPlayerHolds(CtrlButton1) ||
                                                   AnyPlayerHolds(CtrlButton2) ||
                                                   platform::KeyHeld(KeySpace));
}

void SetWobbleScale(const PauseMenuState& menu) {
    SetDrawScale(1.5 + 0.5 * platform::SinDeg(menu.wobble),
                 1.5 + 0.5 * platform::SinDeg(1.3 * menu.wobble));
}

// Titles first to last, continuing the random sequence where the last call
// left it; the order of the random draws is blue, green, red, y, x.
void ScatterTitles(PauseMenuState& menu, int first, int last, int vw, int vh) {
    const std::string& title =
        Base.Shell.WindowTitle.empty() ? WindowTitleText() : Base.Shell.WindowTitle;
    for (int i = first; i <= last; i++) {
        ScatteredTitle& spot = menu.titles[i];
        spot.rotation = menu.turn + 2 * i;
        SetDrawRotation(spot.rotation);
        spot.b = platform::RandomInt(1, 5) * 50;
        spot.g = platform::RandomInt(1, 5) * 50;
        spot.r = platform::RandomInt(1, 5) * 50;
        SetDrawColour(spot.r, spot.g, spot.b, 0.4);
        spot.y = platform::RandomInt(0, vh);
        spot.x = platform::RandomInt(0, vw);
        DrawTextAt(spot.x, spot.y, title, 1, 1);
    }
}

// One row: highlighted and indented when selected; a confirm press chooses it.
void MenuRow(PauseMenuState& menu, int row, const char* label, int result, int& y, int vw) {
    y += 60;
    int indent = 0;
    bool chosen = menu.selection == row;
    if (chosen) {
        indent = 20;
        SetDrawColour(255, 255, 0);
        menu.highlighted = row;
        if (ConfirmHeld() && menu.latch == 0) {
            menu.latch = 1;
            menu.result = result;
            // This frame's own end must not close the program before the
            // game has kept its ending.
            if (result == QuitCode) Base.Frame.QuitChosen = 1;
        }
    } else {
        SetDrawColour(255, 255, 255);
    }
    DrawTextAt(static_cast<int>(vw * 0.1 + indent + 10), y, label, 0, 0);
}

}  // namespace

void PauseMenuFrame(PauseMenuState& menu) {
    int vw = Services.Graphics.VirtualWidth;
    int vh = Services.Graphics.VirtualHeight;

    ClearFrame();
    ResetDrawState();
    menu.wobble += 0.4;
    SetWobbleScale(menu);
    menu.turn += 0.1;
    SetDrawRotation(menu.turn);
    SelectFontEntry(FontRole::Menu);

    platform::DrawImageFrame(menu.snapshot, vw / 2, vh / 2, 0);

    // The same seed every frame keeps the scattered titles still.
    SeedGameRandom(PauseScatterSeed);
    ScatterTitles(menu, 1, PauseTitlesUnderBox, vw, vh);

    SetDrawRotation(0);
    SetDrawScale(1, 1);
    SetDrawColour(0, 0, 0, 0.5);
    platform::DrawRect(vw * 0.1, vh * 0.375, vw / 6, vh / 4);

    if (menu.latch == 0 && UpHeld()) {
        menu.selection -= 1;
        menu.latch = 1;
    }
    if (menu.latch == 0 && DownHeld()) {
        menu.selection += 1;
        menu.latch = 1;
    }
    if (!ConfirmHeld() && !DownHeld() && !UpHeld()) menu.latch = 0;

    int y = static_cast<int>(vh * 0.375);
    if (menu.selection < 0) menu.selection = 1;
    menu.highlighted = -1;
    MenuRow(menu, 0, "Continue", PauseContinue, y, vw);
    MenuRow(menu, 1, "Quit", QuitCode, y, vw);
    // Wrapped only after the rows are drawn: stepping down from "Quit" shows
    // no highlight for one frame.
    if (menu.selection > 1) menu.selection = 0;

    SetWobbleScale(menu);
    ScatterTitles(menu, PauseTitlesUnderBox + 1, PauseTitleCount, vw, vh);

    EndFrame(1);

    if (RecordedControl(ControlMenuEscape, platform::KeyHeld(KeyEscape)))
        menu.result = menu.selection != 1 ? PauseContinue : QuitCode;
}

PauseMenuState OpenPauseMenu() {
    PauseMenuState menu;
    menu.snapshot = platform::CreateImageBuffer(
        Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, 1, platform::DynamicImage);
    platform::SetImageOrigin(menu.snapshot, Services.Graphics.ScreenWidth / 2.0,
                             Services.Graphics.ScreenHeight / 2.0);
    platform::GrabImageFrame(menu.snapshot, 0, 0, 0);
    return menu;
}

int PauseMenu() {
    WaitForEscapeRelease();

    PauseMenuState menu = OpenPauseMenu();

    while (menu.result == 0 && !PlaybackStopped()) PauseMenuFrame(menu);

    // Random numbers stop repeating once the menu is gone.
    SeedGameRandom(platform::ClockMillis());
    WaitForEscapeRelease();
    return menu.result;
}
