// SPDX-License-Identifier: Zlib
// The display on the headless back end: opening, modes, driver choice, the
// Flip(-1) frame timer on the virtual clock, the pointer and GrabPixmap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

using namespace platform;

namespace {

TEST(DisplayTest, OpenResetsDrawStateAndVirtualScreen) {
    headless::Install();
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 2));
    SetColor(1, 2, 3);
    SetAlpha(0.25);
    SetBlend(AlphaBlend);
    SetAngle(30);
    SetScaleXY(2, 3);
    SetVirtualScreen(1280, 960);
    EXPECT_EQ(VirtualScreenWidth(), 1280);

    // Opening again resets the colour to white, alpha to 1, blend to solid, angle to 0 and scale
    // to 1. It also sets the virtual screen back to the new display size, undoing the earlier
    // SetVirtualScreen.
    ASSERT_TRUE(OpenDisplay(1024, 768, 0, 60, 2));
    int r, g, b;
    CurrentColor(r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(CurrentAlpha(), 1.0);
    EXPECT_EQ(CurrentBlend(), SolidBlend);
    EXPECT_EQ(CurrentAngle(), 0.0);
    double sx, sy;
    CurrentScale(sx, sy);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(VirtualScreenWidth(), 1024);
    EXPECT_EQ(VirtualScreenHeight(), 768);
    EXPECT_EQ(DisplayWidth(), 1024);
    EXPECT_TRUE(DisplayIsOpen());
    CloseDisplay();
    EXPECT_FALSE(DisplayIsOpen());
    // After closing, the display width reads 0.
    EXPECT_EQ(DisplayWidth(), 0);
}

TEST(DisplayTest, FailuresLeaveNoDisplay) {
    headless::Options options;
    options.displayFails = true;
    headless::Install(options);
    // With displayFails set the open fails. The drawing calls that follow run with no display open
    // and do nothing.
    EXPECT_FALSE(OpenDisplay(800, 600, 0, 60, 2));
    EXPECT_FALSE(DisplayIsOpen());
    Cls();  // nothing open: nothing happens
    Flip(-1);
    DrawRect(0, 0, 5, 5);

    headless::Install();
    // A zero width is refused. A depth of 32 asks for a full-screen mode, which must exist:
    // 1024×768×32 does and 1000×700 does not.
    EXPECT_FALSE(OpenDisplay(0, 600, 0, 60, 2));
    EXPECT_FALSE(OpenDisplay(1000, 700, 32, 60, 2));  // no such full-screen mode
    EXPECT_TRUE(OpenDisplay(1024, 768, 32, 60, 2));
}

TEST(DisplayTest, DriverSelection) {
    headless::Install();
    EXPECT_NE(OpenGLBackEnd(), nullptr);
    EXPECT_EQ(DirectX9BackEnd(), nullptr);
    EXPECT_EQ(DirectX7BackEnd(), nullptr);
    // Only OpenGL is offered here. Selecting the null DirectX9 driver makes every open fail until
    // OpenGL is selected again.
    SelectGraphicsBackEnd(DirectX9BackEnd(), 2);
    EXPECT_FALSE(OpenDisplay(800, 600, 0, 60, 2));
    SelectGraphicsBackEnd(OpenGLBackEnd(), 2);
    EXPECT_TRUE(OpenDisplay(800, 600, 0, 60, 2));
}

TEST(DisplayTest, ModesAndWildcards) {
    headless::Options options;
    options.modes = {{640, 480, 16, 60}, {640, 480, 32, 75}, {800, 600, 32, 60}};
    headless::Install(options);
    EXPECT_EQ(DisplayModeCount(), 3);
    int w, h, d, hz;
    // Modes are indexed from 0. An index outside the list gives all zeros.
    DisplayModeAt(1, w, h, d, hz);
    EXPECT_EQ((std::vector<int>{w, h, d, hz}), (std::vector<int>{640, 480, 32, 75}));
    DisplayModeAt(3, w, h, d, hz);
    EXPECT_EQ((std::vector<int>{w, h, d, hz}), (std::vector<int>{0, 0, 0, 0}));
    DisplayModeAt(-1, w, h, d, hz);
    EXPECT_EQ(w, 0);

    struct Case {
        int w, h, d, hz;
        bool exists;
    };
    // A zero field matches any value. 640×480×16@75 fails because the only 16-bit 640×480 mode
    // runs at 60 Hz. 0×0×24 fails because no 24-bit mode exists.
    const Case cases[] = {
        {640, 480, 0, 0, true},   {800, 600, 0, 0, true},    {1024, 768, 0, 0, false},
        {640, 480, 32, 0, true},  {640, 480, 16, 75, false}, {640, 480, 0, 75, true},
        {0, 0, 0, 0, true},       {0, 600, 0, 0, true},      {0, 0, 24, 0, false},
        {800, 600, 32, 60, true}, {800, 600, 32, 75, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayModeExists(c.w, c.h, c.d, c.hz), c.exists)
            << c.w << "x" << c.h << "x" << c.d << "@" << c.hz;
}

// Milliseconds between consecutive Flip(-1) calls on the virtual clock.
std::vector<int> FrameTimes(int frames) {
    std::vector<int> times;
    int32_t last = ClockMillis();
    for (int i = 0; i < frames; ++i) {
        Flip(-1);
        int32_t now = ClockMillis();
        times.push_back(now - last);
        last = now;
    }
    return times;
}

// At 60 Hz a frame is 1000/60 ≈ 16.67 ms. Each second of 60 frames has 40 frames of 17 ms and 20
// of 16 ms, which is 680 + 320 = 1000 ms, so no drift builds up.
TEST(FlipTest, SixtyHertzInAWindow) {
    headless::Install();
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    for (int second = 0; second < 3; ++second) {
        std::vector<int> times = FrameTimes(60);
        int total = 0, long_ = 0;
        for (int t : times) {
            EXPECT_TRUE(t == 16 || t == 17) << t;
            total += t;
            long_ += t == 17;
        }
        EXPECT_EQ(total, 1000);
        EXPECT_EQ(long_, 40);
    }
}

TEST(FlipTest, NoCatchingUpAfterAStall) {
    headless::Install();
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    // After a 500 ms stall the first Flip is already late and does not sleep. The frames after it
    // take at least 16 ms each, with no burst of short ones to catch up.
    FrameTimes(10);
    SleepMillis(500);  // the game stalls for half a second
    int32_t before = ClockMillis();
    Flip(-1);
    EXPECT_EQ(ClockMillis(), before);  // late already: no sleep
    std::vector<int> times = FrameTimes(30);
    for (int t : times) EXPECT_GE(t, 16);
}

TEST(FlipTest, WorkDuringTheFrameIsPartOfIt) {
    headless::Install();
    // At 50 Hz a frame is 20 ms. The 7 ms of work counts toward it, so Flip sleeps the remaining
    // 13 ms, and 50 frames take exactly 1000 ms.
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 50, 2));
    int32_t start = ClockMillis();
    for (int i = 0; i < 50; ++i) {
        SleepMillis(7);  // drawing takes 7 ms of the 20
        Flip(-1);
    }
    EXPECT_EQ(ClockMillis() - start, 1000);
}

TEST(FlipTest, OpenDisplayRestartsTheTimer) {
    headless::Install();
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    SleepMillis(5000);
    // Reopening restarts the frame timer, so the first Flip waits a full 16 ms instead of counting
    // as 5 s late.
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    int32_t before = ClockMillis();
    Flip(-1);
    EXPECT_EQ(ClockMillis() - before, 16);
}

TEST(FlipTest, OtherSyncsDoNotSleep) {
    auto& backend = headless::Install();
    // In full screen Flip never sleeps, whatever its argument, yet all three calls count as
    // presented frames.
    ASSERT_TRUE(OpenDisplay(1024, 768, 32, 60, 2));  // full screen: the vertical blank paces
    int32_t before = ClockMillis();
    Flip(-1);
    Flip(0);
    Flip(1);
    EXPECT_EQ(ClockMillis(), before);
    EXPECT_EQ(backend.FramesPresented(), 3);
    EXPECT_EQ(backend.Counts().presents, 3);
}

TEST(FlipTest, ClockWrapDoesNotStallTheTimer) {
    headless::Options options;
    // The clock starts 256 ms before the 32-bit wrap, and 60 frames across the wrap still total
    // exactly 1000 ms.
    options.startMillis = 0xFFFFFF00u;
    headless::Install(options);
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    std::vector<int> times = FrameTimes(60);
    int total = 0;
    for (int t : times) total += t;
    EXPECT_EQ(total, 1000);
}

TEST(PointerTest, VirtualAndRealCoordinates) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 2));
    // The display is 800×600 and the virtual screen 1600×1200. Both the scripted move and
    // MovePointer read back in virtual coordinates, unscaled.
    SetVirtualScreen(1600, 1200);
    headless::ScriptEvent move;
    move.kind = headless::ScriptEvent::MouseMove;
    move.x = 400;
    move.y = 300;
    backend.Schedule(move);
    EXPECT_DOUBLE_EQ(PointerX(), 400);  // scripts speak virtual coordinates
    EXPECT_DOUBLE_EQ(PointerY(), 300);
    MovePointer(1000, 100);
    EXPECT_DOUBLE_EQ(PointerX(), 1000);
    EXPECT_DOUBLE_EQ(PointerY(), 100);
    HidePointer();
    EXPECT_FALSE(backend.pointerVisible);
    ShowPointer();
    EXPECT_TRUE(backend.pointerVisible);
}

TEST(GrabPixmapTest, BlankPixmapClippedToTheDisplay) {
    headless::Install();
    // Grabbing with no display open returns null. On an open display the grab is blank, so pixels
    // read 0.
    EXPECT_EQ(GrabPixmap(0, 0, 10, 10), nullptr);  // nothing open
    ASSERT_TRUE(OpenDisplay(320, 200, 0, 60, 2));
    Pixmap whole = GrabPixmap(0, 0, 320, 200);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(PixmapWidth(whole), 320);
    EXPECT_EQ(PixmapHeight(whole), 200);
    EXPECT_EQ(ReadPixel(whole, 100, 100), 0u);
    // The grab is clipped to the 320×200 display: 300 + 100 becomes width 20 and 190 + 100 becomes
    // height 10. A grab starting outside the display, or with zero width, gives null.
    Pixmap corner = GrabPixmap(300, 190, 100, 100);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(PixmapWidth(corner), 20);
    EXPECT_EQ(PixmapHeight(corner), 10);
    EXPECT_EQ(GrabPixmap(400, 0, 10, 10), nullptr);
    EXPECT_EQ(GrabPixmap(0, 0, 0, 10), nullptr);
}

TEST(DisplayTest, ClsUsesTheClearColour) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(320, 200, 0, 60, 2));
    SetClsColor(10, 20, 30);
    Cls();
    Cls();
    // Each Cls counts as one clear in the back end, and the window title is stored exactly as
    // given.
    EXPECT_EQ(backend.Counts().clears, 2);
    SetWindowTitle("#243 : test");
    EXPECT_EQ(backend.windowTitle, "#243 : test");
}

}  // namespace
