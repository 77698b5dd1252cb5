// SPDX-License-Identifier: Zlib
// The pause menu: the latch, moving the selection, confirming, Escape, and
// the scattered titles that stay put from frame to frame.
#include "framework/screens/pause_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "framework/screens/screen_test_support.h"
#include "platform/backend.h"
#include "platform/keys.h"

namespace {

using screentest::ScriptEvent;

using platform::KeyDown;
using platform::KeyEscape;
using platform::KeySpace;
using platform::KeyUp;
using platform::KeyZ;

// The state stays paused and one PauseMenuState is kept across Frame calls, so highlight,
// selection and latches carry from frame to frame as in the real menu loop.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &screentest::FreshWorld();
        Base.Shell.ShellState = GamePaused;
    }
    // One frame; the highlighted row and the result after it.
    std::pair<int, int> Frame() {
        PauseMenuFrame(menu);
        return {menu.highlighted, menu.result};
    }
    platform::headless::HeadlessBackend* backend = nullptr;
    PauseMenuState menu;
    shelltest::DataTree tree;
};

// The confirm key posted before the first frame counts as held from the game. It must be released
// (frame 3) before the new press on frame 5 confirms, so frames 0 to 4 give no result.
TEST_F(PauseMenuTest, ConfirmHeldFromTheGameWaitsForARelease) {
    platform::PostKeyDown(KeyZ);  // button 1 still down from the game
    backend->Schedule({3, ScriptEvent::KeyUp, KeyZ});
    backend->PressKey(KeyZ, 5, 1);
    for (int frame = 0; frame < 5; frame++) EXPECT_EQ(Frame().second, 0) << frame;
    EXPECT_EQ(Frame(), std::make_pair(0, PauseContinue));
}

TEST_F(PauseMenuTest, UpFromContinueSelectsQuitAtOnce) {
    backend->PressKey(KeyUp, 1, 3);
    // Up goes down on frame 1, and on that same frame the highlight wraps upward from Continue (0)
    // to Quit (1).
    EXPECT_EQ(Frame().first, 0);
    EXPECT_EQ(Frame().first, 1);
    EXPECT_EQ(menu.selection, 1);
    // Held: acts once.
    EXPECT_EQ(Frame().first, 1);
    EXPECT_EQ(Frame().first, 1);
}

TEST_F(PauseMenuTest, DownFromQuitShowsNoHighlightForOneFrame) {
    backend->PressKey(KeyUp, 1, 1);
    backend->PressKey(KeyDown, 3, 1);
    std::vector<int> highlights;
    for (int frame = 0; frame < 6; frame++) highlights.push_back(Frame().first);
    // Down from Quit on frame 3 shows -1, no row highlighted, for that one frame; Continue (0)
    // lights on frame 4.
    EXPECT_EQ(highlights, (std::vector<int>{0, 1, 1, -1, 0, 0}));
}

TEST_F(PauseMenuTest, SpaceOnQuitQuits) {
    backend->PressKey(KeyUp, 1, 1);
    backend->PressKey(KeySpace, 3, 1);
    Frame();
    Frame();
    Frame();
    // The fourth call is frame 3, when Space lands on the selected Quit row.
    EXPECT_EQ(Frame(), std::make_pair(1, QuitCode));
}

TEST_F(PauseMenuTest, EscapeLeavesWithTheSelectedRow) {
    struct Case {
        int upPresses;
        int result;
    };
    // Selection 0 continues, 1 quits; two ups wrap back to "Continue".
    const Case cases[] = {{0, PauseContinue}, {1, QuitCode}, {2, PauseContinue}};
    for (const Case& c : cases) {
        backend = &screentest::FreshWorld();
        Base.Shell.ShellState = GamePaused;
        menu = PauseMenuState{};
        // The ups fall on frames 1 and 3, each one frame long, so the second is seen as a fresh
        // press.
        for (int i = 0; i < c.upPresses; i++) backend->PressKey(KeyUp, 1 + 2 * i, 1);
        backend->PressKey(KeyEscape, 6, 1);
        int frames = 0;
        // The 20-frame cap ends the loop if no result ever comes. Expecting exactly six calls pins
        // down the call on which Escape takes effect.
        while (menu.result == 0 && frames < 20) {
            Frame();
            frames++;
        }
        EXPECT_EQ(menu.result, c.result) << c.upPresses << " ups";
        // Escape is looked at after the frame is presented.
        EXPECT_EQ(frames, 6) << c.upPresses << " ups";
    }
}

// The titles are placed on the first frame. Five frames later each sits in the same place with the
// same red and blue, and its rotation is exactly 0.5 further on. Green is always a multiple of 50,
// and more than 170 distinct positions rule out a pile.
TEST_F(PauseMenuTest, ScatteredTitlesAreTheSameInEveryFrame) {
    Frame();
    auto first = menu.titles;
    for (int i = 0; i < 5; i++) Frame();
    std::set<std::pair<int, int>> places;
    for (int i = 1; i <= PauseTitleCount; i++) {
        EXPECT_EQ(menu.titles[i].x, first[i].x) << i;
        EXPECT_EQ(menu.titles[i].y, first[i].y) << i;
        EXPECT_EQ(menu.titles[i].r, first[i].r) << i;
        EXPECT_EQ(menu.titles[i].b, first[i].b) << i;
        EXPECT_NEAR(menu.titles[i].rotation - first[i].rotation, 0.5, 1e-9) << i;
        EXPECT_GE(menu.titles[i].x, 0);
        EXPECT_LE(menu.titles[i].x, 1280);
        EXPECT_LE(menu.titles[i].y, 960);
        EXPECT_EQ(menu.titles[i].g % 50, 0);
        places.insert({menu.titles[i].x, menu.titles[i].y});
    }
    EXPECT_GT(places.size(), 170u);  // scattered, not piled up
}

TEST_F(PauseMenuTest, ClosingReseedsTheGeneratorFromTheClock) {
    backend->PressKey(KeyUp, 1, 1);
    backend->PressKey(KeyZ, 3, 1);
    EXPECT_EQ(PauseMenu(), QuitCode);
    // After PauseMenu returns, the generator holds the clock reading masked to 31 bits rather than
    // PauseScatterSeed.
    EXPECT_EQ(platform::RandomState(), platform::ClockMillis() & 0x7FFFFFFF);
    EXPECT_NE(platform::RandomState(), PauseScatterSeed);
}

}  // namespace
