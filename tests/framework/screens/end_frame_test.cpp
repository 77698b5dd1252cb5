// SPDX-License-Identifier: Zlib
// The end-of-frame step: pacing, the frame rate, frame skipping, hot keys,
// mouse sampling and the score popups.
#include "framework/screens/end_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/base/draw_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/notices.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/settings_panel.h"
#include "framework/screens/shell_test_support.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/sound_effects.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace {

using platform::KeyEscape;
using platform::KeyF4;
using platform::KeyLeftAlt;
using platform::KeySpace;
using platform::headless::ScriptEvent;

// EndFrame works on the shared Base, Screens and Services globals, so each test resets them on an
// 800 x 600 headless display with a 1280 x 960 virtual screen; LastFrameTime starts at the current
// clock so the first frame's pacing counts from setup.
class EndFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &platform::headless::Install({});
        platform::OpenDisplay(800, 600, 0, 60, 0);
        platform::SetVirtualScreen(1280, 960);
        Base.Frame = FrameVariables{};
        Base.Frame.LastFrameTime = platform::ClockMillis();
        Base.Shell = ShellVariables{};
        Screens.SettingsPanel = SettingsMenuState{};
        Services.Graphics = GraphicsModeState{};
        Services.Audio = SoundTable{};
        SetDefaultSettings();
        ResetSpriteTables();
        Screens.ScorePopups.clear();
        Base.Notices.NoticeList.clear();
        Screens.PopupCamera = PopupCameraPosition{};
    }
    // Has the backend press the key with this code on frame `frame` and hold it for `hold` frames.
    void Key(int code, int frame, int hold = 1) { backend->PressKey(code, frame, hold); }
    platform::headless::HeadlessBackend* backend = nullptr;
    shelltest::DataTree tree;
};

// The new rate is (2 · old + 1000 / ms) / 3 in integers: (120 + 50) / 3 = 56, (0 + 66) / 3 = 22,
// and (132 + 66) / 3 = 66 keeps a steady rate where it is.
TEST(FrameRate, SmoothedOverThreeFrames) {
    EXPECT_EQ(NextFrameRate(60, 20), 56);
    EXPECT_EQ(NextFrameRate(0, 15), 22);
    EXPECT_EQ(NextFrameRate(66, 15), 66);
    EXPECT_EQ(NextFrameRate(60, 0), (1000 + 120) / 3);  // a frame of no time counts as 1 ms
}

// Over two intervals CollectMemory answers exactly twice, each time on the last call of an
// interval, and never with a negative amount.
TEST(MemoryCollection, TrimsOnceEveryIntervalAndReportsWhatItReturned) {
    Base.Frame = FrameVariables{};
    int trims = 0;
    for (int i = 0; i < 2 * CollectionInterval; i++) {
        if (std::optional<int64_t> released = CollectMemory()) {
            trims++;
            EXPECT_GE(*released, 0);
            EXPECT_EQ(i % CollectionInterval, CollectionInterval - 1);
        }
    }
    EXPECT_EQ(trims, 2);
}

// Ten frames make five collection calls, so EndFrame collects on alternate frames.
TEST_F(EndFrameTest, CollectionRunsOnEverySecondFrame) {
    Base.Frame.CollectionsSinceTrim = 0;
    for (int i = 0; i < 10; i++) EndFrame(0);
    EXPECT_EQ(Base.Frame.CollectionsSinceTrim, 5);
}

// Each empty frame is padded to exactly 15 ms of the headless clock and presented once; starting
// from a rate of 0, the average climbs 22, 36, 46, 52 and onward.
TEST_F(EndFrameTest, EmptyFramesAreHeldToFifteenMilliseconds) {
    int32_t previous = platform::ClockMillis();
    for (int i = 0; i < 30; i++) {
        EndFrame(0);
        int32_t now = platform::ClockMillis();
        EXPECT_EQ(now - previous, 15);
        previous = now;
    }
    // 1000 / 15 = 66 each frame; the truncating average settles where
    // (66 + 2r) / 3 = r in integers, at 64.
    EXPECT_EQ(Base.Frame.FrameRate, 64);
    EXPECT_EQ(backend->FramesPresented(), 30);
}

// Records the order in which the end-of-frame step submits the drawing,
// sleeps and presents.
class StepOrderBackend : public platform::headless::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // Records the step without forwarding it, so nothing is drawn; Sleep and Present do forward,
    // so the clock and the count of presented frames still move.
    void SubmitDrawing() override { steps += 'D'; }
    void Sleep(int millis) override {
        steps += 'S';
        HeadlessBackend::Sleep(millis);
    }
    void Present(bool waitVblank) override {
        steps += 'P';
        HeadlessBackend::Present(waitVblank);
    }
    std::string steps;
};

// The driver gets the picture before the pacing sleeps, so that it draws while
// the program waits; the frame is still presented after them.
TEST_F(EndFrameTest, DrawingIsSubmittedBeforeThePacingAndPresentedAfterIt) {
    // Replaces the fixture's backend, opens the display on it and restarts LastFrameTime from its
    // clock; the 15 'S' entries show the pacing sleeping in 15 separate calls.
    auto owned = std::make_unique<StepOrderBackend>(platform::headless::Options{});
    StepOrderBackend& order = *owned;
    platform::InstallBackend(platform::headless::PartsOf(std::move(owned)));
    platform::OpenDisplay(800, 600, 0, 60, 0);
    Base.Frame.LastFrameTime = platform::ClockMillis();
    EndFrame(0);
    EXPECT_EQ(order.steps, "D" + std::string(15, 'S') + "P");
}

// 40 ms have already passed, so the step sleeps just 1 ms and the frame lasts 41 ms; from a rate
// of 0 that gives (0 + 1000 / 41) / 3 = 24 / 3 = 8.
TEST_F(EndFrameTest, SlowFrameIsNotPaddedBeyondOneSleep) {
    backend->Sleep(40);  // the screen took 40 ms to draw
    int32_t before = platform::ClockMillis();
    EndFrame(0);
    EXPECT_EQ(platform::ClockMillis() - before, 1);
    EXPECT_EQ(Base.Frame.FrameRate, 1000 / 41 / 3);
}

// With SlowSystem on, frames alternate between presented and skipped; after an even number of
// frames FrameParity is back at 0.
TEST_F(EndFrameTest, SlowSystemPresentsEverySecondFrame) {
    Base.Setup.Settings[Setting::SlowSystem] = 1;
    for (int i = 0; i < 10; i++) EndFrame(0);
    EXPECT_EQ(backend->FramesPresented(), 5);
    EXPECT_EQ(Base.Frame.FrameParity, 0);
}

// A press made and released during a skipped frame is kept until the next presented frame handles
// it; the screenshot must not land in the working folder.
TEST_F(EndFrameTest, SlowSystemKeepsAnF11PressForTheNextPresentedFrame) {
    Base.Setup.Settings[Setting::SlowSystem] = 1;
    EndFrame(0);  // presented; the next one is skipped
    Key(122, 1);  // F11 down and up again before the next presented frame checks it
    EndFrame(0);  // skipped: the press stays counted
    EXPECT_TRUE(Base.Notices.NoticeList.empty());
    EndFrame(0);  // presented
    ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "Saved Screenshot");
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
}

// On a skipped frame Escape is not read and EndFrame returns 0; the next presented frame opens the
// pause menu, which presents frames of its own until Space picks Continue, and EndFrame then
// returns 1 with the game running.
TEST_F(EndFrameTest, SlowSystemOpensThePauseMenuOnlyOnAPresentedFrame) {
    Base.Setup.Settings[Setting::SlowSystem] = 1;
    Base.Shell.ShellState = GameRunning;
    EndFrame(0);                                              // presented; the next one is skipped
    backend->Schedule({1, ScriptEvent::KeyDown, KeyEscape});  // held from the skipped frame on
    backend->Schedule({2, ScriptEvent::KeyUp, KeyEscape});    // released inside the menu
    backend->PressKey(KeySpace, 4, 1);                        // "Continue"
    EXPECT_EQ(EndFrame(0), 0);                                // skipped: Escape is not looked at
    EXPECT_EQ(Base.Shell.ShellState, GameRunning);
    EXPECT_EQ(backend->FramesPresented(), 1);
    EXPECT_EQ(EndFrame(0), 1);  // presented: the menu ran and was left with "Continue"
    EXPECT_EQ(Base.Shell.ShellState, GameRunning);
    EXPECT_GT(backend->FramesPresented(), 2);
}

// F12 on frame 0 turns the overlay on and F12 on frame 3 turns it off, so three of the six frames
// show it.
TEST_F(EndFrameTest, F12FlipsTheOverlay) {
    Key(123, 0);
    Key(123, 3);
    int shown = 0;
    for (int i = 0; i < 6; i++) {
        EndFrame(0);
        shown += Base.Frame.DebugOverlay;
    }
    EXPECT_EQ(shown, 3);  // frames 1-3 after the first press, off after the second
    EXPECT_EQ(Base.Frame.DebugOverlay, 0);
}

// Tab comes on frames 1 and 3: the frame-0 step changes nothing, and the next step opens the panel
// and writes Setup.ini; deleting the file then shows that closing the panel writes it again.
TEST_F(EndFrameTest, TabOpensAndClosesTheSettingsAndWritesSetupEachTime) {
    const std::string setup = tree.Files() + "/Setup.ini";
    Key(9, 1);
    Key(9, 3);
    EndFrame(0);
    EXPECT_FALSE(std::filesystem::exists(setup));
    EndFrame(0);
    EXPECT_EQ(Screens.SettingsPanel.SettingsOpen, 1);
    ASSERT_TRUE(std::filesystem::exists(setup));
    std::filesystem::remove(setup);
    EndFrame(0);
    EndFrame(0);
    EXPECT_EQ(Screens.SettingsPanel.SettingsOpen, 0);
    EXPECT_TRUE(std::filesystem::exists(setup));
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
}

// Escape acts only while a game runs: with no game or a paused game, the state stays as it was and
// EndFrame returns 0.
TEST_F(EndFrameTest, EscapeOutsideAGameDoesNothing) {
    backend->Schedule({0, ScriptEvent::KeyDown, KeyEscape});
    for (ShellMode state : {NoGameRunning, GamePaused}) {
        Base.Shell.ShellState = state;
        EXPECT_EQ(EndFrame(0), 0);
        EXPECT_EQ(Base.Shell.ShellState, state);
    }
}

// Positions are truncated, not rounded (100.7 becomes 100, 50.9 becomes 50), and each frame moves
// the last sample into PrevMouseX and PrevMouseY.
TEST_F(EndFrameTest, MouseIsSampledOncePerFrame) {
    backend->Schedule({0, ScriptEvent::MouseMove, 0, 100.7, 200.2});
    backend->Schedule({1, ScriptEvent::MouseMove, 0, 300.0, 50.9});
    EndFrame(0);
    EXPECT_EQ(Base.Frame.MouseX, 100);
    EXPECT_EQ(Base.Frame.MouseY, 200);
    EndFrame(0);
    EXPECT_EQ(Base.Frame.PrevMouseX, 100);
    EXPECT_EQ(Base.Frame.PrevMouseY, 200);
    EXPECT_EQ(Base.Frame.MouseX, 300);
    EXPECT_EQ(Base.Frame.MouseY, 50);
}

// t counts down from 120 and y rises by 0.25 per call: after 119 calls t is 1 and y is 400 −
// 29.75; the 120th call removes the popup, 30 pixels up.
TEST_F(EndFrameTest, PopupRisesThirtyPixelsOverItsHundredAndTwentyFrames) {
    Screens.ScorePopups.push_back({50, 500.0, 400.0, 120, 255, 255, 0});
    for (int i = 0; i < 119; i++) DrawScorePopups();
    ASSERT_EQ(Screens.ScorePopups.size(), 1u);
    EXPECT_EQ(Screens.ScorePopups.front().t, 1);
    EXPECT_DOUBLE_EQ(Screens.ScorePopups.front().y, 400.0 - 119 * 0.25);
    DrawScorePopups();
    EXPECT_TRUE(Screens.ScorePopups.empty());
}

// Runs in a child because the closing screen ends the process through the EndProcess hook; status
// 0 means the hook got 0, exit 7 means EndFrame came back, and Setup.ini must be saved on the way
// out.
TEST_F(EndFrameTest, AltF4EndsTheProgramThroughTheClosingScreen) {
    int status = shelltest::RunInChild([this] {
        ClosingHooks.EndProcess = [](int code) { _exit(code); };
        Base.Shell.WindowTitle = WindowTitleText();
        backend->Schedule({0, ScriptEvent::KeyDown, KeyLeftAlt});
        backend->Schedule({0, ScriptEvent::KeyDown, KeyF4});
        EndFrame(0);
        _exit(7);  // EndFrame returned: wrong
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(tree.Files() + "/Setup.ini"));
}

// The close button ends the program the same way; Space on frame 2 lets the closing page end its
// wait.
TEST_F(EndFrameTest, CloseButtonEndsTheProgramThroughTheClosingScreen) {
    int status = shelltest::RunInChild([this] {
        ClosingHooks.EndProcess = [](int code) { _exit(code); };
        backend->Schedule({0, ScriptEvent::Close});
        backend->Schedule({2, ScriptEvent::KeyDown, KeySpace});  // dismisses the thank-you page
        EndFrame(0);
        _exit(7);
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
