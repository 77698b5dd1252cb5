// SPDX-License-Identifier: Zlib
// The end-of-frame step every screen loop calls once per frame, the score
// popups it draws and the memory figures of the debug overlay.
#include "framework/screens/end_frame.h"

#include <optional>
#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/replay_session.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/notice_drawing.h"
#include "framework/screens/settings_panel.h"
#include "framework/services/common_resources.h"
#include "framework/services/music_sequencer.h"
#include "framework/services/screenshot.h"
#include "framework/services/sound_effects.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using platform::KeyEscape;
using platform::KeyF11;
using platform::KeyF12;
using platform::KeyF4;
using platform::KeyLeftAlt;
using platform::KeyRightAlt;
using platform::KeyTab;
constexpr int PointerIcon = 63;
// Guards the pacing loop against a clock that stands still.
constexpr int MaxPacingSleeps = 1000;

void DrawDebugOverlay() {
    SetDrawColour(255, 255, 255, 1.0);
    SetDrawScale(1.5, 1.5);
    SelectFontEntry(FontRole::Body);
    DrawTextAt(2, 2, std::to_string(Base.Frame.FrameRate));
    SelectFontEntry(FontRole::Panel);
    DrawTextAt(2, 40, "Collection : " + std::to_string(Base.Frame.LastCollection));
    DrawTextAt(2, 60, "Used Memory : " + std::to_string(platform::MemoryInUse()));
    DrawTextAt(2, 80,
               "Drawn Images : " + std::to_string(Base.Sprites.SpriteCounts[1]) + "/" +
                   std::to_string(Base.Sprites.SpriteBudgets[1]));
    DrawTextAt(2, 100,
               "Drawn Glow : " + std::to_string(Base.Sprites.SpriteCounts[2]) + "/" +
                   std::to_string(Base.Sprites.SpriteBudgets[2]));
    DrawTextAt(2, 120,
               "Drawn Particles : " + std::to_string(Base.Sprites.SpriteCounts[3]) + "/" +
                   std::to_string(Base.Sprites.SpriteBudgets[3]));
    DrawTextAt(2, 150, "Hit F12 to remove this");
    SetDrawScale(1.5, 1.5);
}

}  // namespace

std::optional<int64_t> CollectMemory() {
    // There is no collector: the allocator's free pages go back to the system.
    // That walks every free chunk (tens of milliseconds on a fragmented heap),
    // so only one collection in CollectionInterval really releases memory.
    Base.Frame.CollectionsSinceTrim++;
    if (Base.Frame.CollectionsSinceTrim < CollectionInterval) {
        return std::nullopt;
    }
    Base.Frame.CollectionsSinceTrim = 0;
    return platform::ReleaseFreeMemory();
}

int NextFrameRate(int frameRate, int32_t frameMillis) {
    if (frameMillis < 1) {
        frameMillis = 1;
    }
    return (1000 / frameMillis + 2 * frameRate) / 3;
}

void DrawScorePopups() {
    SelectFontEntry(FontRole::Small);
    ResetDrawState();
    for (auto it = Screens.ScorePopups.begin(); it != Screens.ScorePopups.end();) {
        it->t -= 1;
        it->y -= 0.25;
        SetDrawColour(it->r, it->g, it->b, it->t / 120.0);
        DrawTextAt(static_cast<int>(it->x - Screens.PopupCamera.x),
                   static_cast<int>(it->y - Screens.PopupCamera.y), std::to_string(it->n), 1, 1);
        if (it->t <= 0) {
            it = Screens.ScorePopups.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Tab opens or closes the settings panel; a replay being watched leaves the
// player's settings alone.
void ToggleSettingsPanel() {
    if (platform::KeyPresses(KeyTab) > 0 && !ReplayPlaying()) {
        Screens.SettingsPanel.SettingsOpen = 1 - Screens.SettingsPanel.SettingsOpen;
        SaveSetup();
    }
}

// Every second frame: the periodic memory collection.
void CollectOnOddFrames() {
    if (Base.Frame.FrameParity == 1) {
        if (std::optional<int64_t> released = CollectMemory()) {
            Base.Frame.LastCollection = *released;
        }
    }
}

// F11 takes a screenshot; Escape during a game opens the pause menu. The
// pause menu's result, or 0 when it did not open.
int HandleHotKeys() {
    int result = 0;
    const bool hotKeysNow =
        Base.Frame.FrameParity == 0 || Base.Setup.Settings[Setting::SlowSystem] == 0;
    if (hotKeysNow && platform::KeyPresses(KeyF11) > 0) {
        TakeScreenshot();
    }
    // Whether the pause menu opens is what a replay keeps, so a replay does not
    // depend on the frame parity or the slow-system setting of its viewer.
    if (Base.Shell.ShellState == GameRunning &&
        RecordedControl(ControlPause, hotKeysNow && platform::KeyHeld(KeyEscape))) {
        Base.Shell.ShellState = GamePaused;
        if (FrameMenus.PauseMenu) result = FrameMenus.PauseMenu();
        Base.Shell.ShellState = GameRunning;
    }
    return result;
}

// F12 shows or hides the debug overlay, drawn over everything else.
void DrawDebugStep() {
    ResetDrawState();
    SetDrawScale(1.5, 1.5);
    SelectFontEntry(FontRole::Body);

    if (platform::KeyPresses(KeyF12) > 0) {
        Base.Frame.DebugOverlay = 1 - Base.Frame.DebugOverlay;
    }
    if (Base.Frame.DebugOverlay == 1) {
        DrawDebugOverlay();
    }
}

void DrawPointer(int pointerFlag) {
    if (pointerFlag == 1 || Screens.SettingsPanel.SettingsOpen == 1) {
        platform::DrawImageFrame(Services.Resources.Icons, platform::PointerX() + 12,
                                 platform::PointerY() + 12, PointerIcon);
    }
}

void SampleMouse() {
    Base.Frame.PrevMouseX = Base.Frame.MouseX;
    Base.Frame.PrevMouseY = Base.Frame.MouseY;
    Base.Frame.MouseX = static_cast<int>(platform::PointerX());
    Base.Frame.MouseY = static_cast<int>(platform::PointerY());
    Base.Frame.LeftClicks = platform::MousePresses(1);
    Base.Frame.RightClicks = platform::MousePresses(2);
}

void PaceFrame() {
    // The driver draws the picture so far while the loop below sleeps, so
    // presenting it later costs little more than the copy to the screen.
    platform::SubmitDrawing();

    // At least one 1-ms sleep, then until 1000/60 - 2 ms have passed since the last frame ended.
    for (int sleeps = 0; sleeps < MaxPacingSleeps; sleeps++) {
        platform::SleepMillis(1);
        int32_t elapsed = ClockDifference(platform::ClockMillis(), Base.Frame.LastFrameTime);
        if (elapsed < 0 || static_cast<double>(elapsed) >= 1000.0 / 60.0 - 2.0) {
            break;
        }
    }
}

// Shows the frame (every second one in slow-system mode) and counts it.
void PresentFrame() {
    if (Base.Frame.FrameParity == 0 || Base.Setup.Settings[Setting::SlowSystem] == 0) {
        platform::Flip(0);
    }

    int32_t frameTime = ClockDifference(platform::ClockMillis(), Base.Frame.LastFrameTime);
    Base.Frame.FrameRate = NextFrameRate(Base.Frame.FrameRate, frameTime);
    Base.Frame.LastFrameTime = platform::ClockMillis();
    Base.Frame.FrameParity = 1 - Base.Frame.FrameParity;
}

// Alt+F4 or the window's close button: the closing screen, or the end of the
// replay being watched.
void HandleCloseRequest(int pauseResult) {
    // A game just quit from the pause menu has not yet told the score list it
    // ended: a close seen now waits for the next frame, which acts on it even
    // if the keys have been let go or forgotten since (the name entry clears
    // them), so the game is kept and the program still closes.
    if ((platform::KeyHeld(KeyF4) &&
         (platform::KeyHeld(KeyLeftAlt) || platform::KeyHeld(KeyRightAlt))) ||
        platform::CloseRequested()) {
        Base.Frame.ClosePending = 1;
    }
    const bool quitting = pauseResult == QuitCode || Base.Frame.QuitChosen == 1;
    if (pauseResult == QuitCode) Base.Frame.QuitChosen = 0;
    if (Base.Frame.ClosePending == 1 && !quitting) {
        Base.Frame.ClosePending = 0;
        // Closing a replay's window ends the replay, not the program's session.
        if (ReplayPlaying()) {
            RequestPlaybackStop();
        } else {
            ClosingScreen();
        }
    }
}

}  // namespace

// The frame's end, step by step; the order is what every screen relies on.
int EndFrame(int pointerFlag) {
    RefreshChannelVolumes();
    DrawScorePopups();
    ToggleSettingsPanel();
    CollectOnOddFrames();
    const int result = HandleHotKeys();
    SettingsMenu();
    DrawDebugStep();
    DrawPointer(pointerFlag);
    SampleMouse();
    PaceFrame();
    MusicTick();
    DrawNotices();
    PresentFrame();
    HandleCloseRequest(result);
    ReplayFrameEnded();
    return result;
}
