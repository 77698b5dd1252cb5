// SPDX-License-Identifier: Zlib
// Polled input fed by the headless back end's script: key presses and holds,
// the typed-character queue, mouse buttons, the close button and joysticks.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"

using namespace platform;
using headless::ScriptEvent;

namespace {

// Builds a script event from the given fields; any field not listed keeps its default value.
ScriptEvent Event(ScriptEvent::Kind kind, int frame, int code = 0, double x = 0, int port = 0) {
    ScriptEvent e;
    e.kind = kind;
    e.frame = frame;
    e.code = code;
    e.x = x;
    e.port = port;
    return e;
}

TEST(InputTest, KeyPressesCountOnceThenReset) {
    auto& backend = headless::Install();
    // PressKey takes the key, the frame (0 here) and a hold of two frames. Frame 0 events apply
    // when input is first polled, even before any Flip.
    backend.PressKey(platform::KeySpace, 0, 2);
    // KeyPresses returns the press count and then resets it, so the second call reads 0 while the
    // key is still held.
    EXPECT_EQ(KeyPresses(platform::KeySpace), 1);
    EXPECT_EQ(KeyPresses(platform::KeySpace), 0);
    EXPECT_TRUE(KeyHeld(platform::KeySpace));
    EXPECT_FALSE(KeyHeld(platform::KeyPageUp));
    ASSERT_TRUE(OpenDisplay(320, 200, 0, 60, 2));
    Flip(0);
    EXPECT_TRUE(KeyHeld(platform::KeySpace));
    Flip(0);
    EXPECT_FALSE(KeyHeld(platform::KeySpace));  // released after two frames
    EXPECT_EQ(KeyPresses(platform::KeySpace), 0);
}

TEST(InputTest, EventsWaitForTheirFrame) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(320, 200, 0, 60, 2));
    // Both presses are for frame 3, so they stay hidden through three Flips, and then both are
    // counted.
    backend.PressKey(platform::KeyA, 3);
    backend.PressKey(platform::KeyA, 3);  // pressed twice in the same frame
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(KeyPresses(platform::KeyA), 0) << frame;
        Flip(0);
    }
    EXPECT_EQ(KeyPresses(platform::KeyA), 2);
}

TEST(InputTest, OutOfRangeKeysAreIgnored) {
    headless::Install();
    // 0, negative values and 256 or above all fall outside the key table, so neither presses nor
    // holds are recorded.
    for (int key : {0, -1, 256, 1000}) {
        PostKeyDown(key);
        EXPECT_EQ(KeyPresses(key), 0);
        EXPECT_FALSE(KeyHeld(key));
    }
}

TEST(InputTest, TypedCharactersQueueUpTo256) {
    auto& backend = headless::Install();
    // The byte 0xE9 comes back as 0xE9, not as a negative char.
    backend.TypeText("Hi\xE9", 0);
    EXPECT_EQ(NextTypedChar(), 'H');
    EXPECT_EQ(NextTypedChar(), 'i');
    EXPECT_EQ(NextTypedChar(), 0xE9);
    EXPECT_EQ(NextTypedChar(), 0);
    for (int i = 0; i < 300; ++i) PostTypedChar('a' + i % 26);
    int count = 0;
    int first = NextTypedChar();
    // The count < 1000 limit keeps the loop finite if the queue never reports empty.
    while (first != 0 && count < 1000) {
        ++count;
        first = NextTypedChar();
    }
    // Of the 300 characters posted, the loop reads 256.
    EXPECT_EQ(count, 256);  // the oldest are kept, the overflow dropped
}

TEST(InputTest, ClearKeysForgetsEverything) {
    headless::Install();
    // ClearKeys is expected to drop the held key, its press count and the typed queue all at once.
    PostKeyDown(platform::KeyReturn);
    PostTypedChar('x');
    ClearKeys();
    EXPECT_FALSE(KeyHeld(platform::KeyReturn));
    EXPECT_EQ(KeyPresses(platform::KeyReturn), 0);
    EXPECT_EQ(NextTypedChar(), 0);
}

TEST(InputTest, MouseButtonsAndClose) {
    auto& backend = headless::Install();
    // Button 1 goes down and up within frame 0. Its press is still counted once, but it is not
    // held afterwards, while button 2 stays held.
    backend.Schedule(Event(ScriptEvent::MouseDown, 0, 1));
    backend.Schedule(Event(ScriptEvent::MouseUp, 0, 1));
    backend.Schedule(Event(ScriptEvent::MouseDown, 0, 2));
    backend.Schedule(Event(ScriptEvent::Close, 0));
    EXPECT_EQ(MousePresses(1), 1);
    EXPECT_EQ(MousePresses(1), 0);
    EXPECT_FALSE(MouseHeld(1));
    EXPECT_TRUE(MouseHeld(2));
    EXPECT_EQ(MousePresses(3), 0);
    EXPECT_EQ(MousePresses(4), 0);
    // The close request is reported once and then cleared.
    EXPECT_TRUE(CloseRequested());
    EXPECT_FALSE(CloseRequested());
}

// The key numbering gives the mouse buttons codes 1 (left), 2 (right) and 3
// (middle): a scan of every key code sees a held button first.
TEST(InputTest, HeldMouseButtonsAreKeyCodesOneToThree) {
    headless::Install();
    for (int button = 1; button <= 3; ++button) {
        // Each button is posted on its own, so only its own code, among 1 to 3, reads as held.
        PostMouseButton(button, true);
        for (int code = 1; code <= 3; ++code) {
            EXPECT_EQ(KeyHeld(code), code == button) << "button " << button << " code " << code;
        }
        PostMouseButton(button, false);
        EXPECT_FALSE(KeyHeld(button));
    }
}

TEST(InputTest, JoysticksPassThrough) {
    headless::Options options;
    // Two joysticks are set up, on ports 0 and 1. The event on port 7 is ignored, and
    // JoystickName(2) is empty.
    options.joysticks.resize(2);
    options.joysticks[1].name = "Second Pad";
    auto& backend = headless::Install(options);
    // Axis code 1 is read back by JoystickAxisY and code 5 by JoystickAxisV. The 3.0 on code 5
    // comes back as 1.0.
    backend.Schedule(Event(ScriptEvent::JoyAxis, 0, 1, -0.5, 1));
    backend.Schedule(Event(ScriptEvent::JoyAxis, 0, 5, 3.0, 1));  // clamped to 1
    backend.Schedule(Event(ScriptEvent::JoyButtonDown, 0, 3, 0, 1));
    backend.Schedule(Event(ScriptEvent::JoyHat, 0, 0, 0.25, 1));
    backend.Schedule(Event(ScriptEvent::JoyButtonDown, 0, 3, 0, 7));  // no such port
    EXPECT_EQ(JoystickCount(), 2);
    EXPECT_EQ(JoystickName(1), "Second Pad");
    EXPECT_EQ(JoystickName(2), "");
    EXPECT_DOUBLE_EQ(JoystickAxisY(1), -0.5);
    EXPECT_DOUBLE_EQ(JoystickAxisV(1), 1.0);
    EXPECT_DOUBLE_EQ(JoystickAxisX(1), 0.0);
    EXPECT_TRUE(JoystickButtonHeld(3, 1));
    EXPECT_FALSE(JoystickButtonHeld(3, 0));
    EXPECT_DOUBLE_EQ(JoystickHat(1), 0.25);
    // A port with no hat event reports -1. Port 0's button mask is 0xFFF, while port 5, past the
    // two joysticks, reports 0.
    EXPECT_DOUBLE_EQ(JoystickHat(0), -1.0);
    EXPECT_EQ(JoystickButtonMask(0), 0xFFF);
    EXPECT_EQ(JoystickButtonMask(5), 0);
}

TEST(InputTest, InstallStartsWithNothingPressed) {
    headless::Install();
    PostKeyDown(platform::KeyEscape);
    PostMouseButton(1, true);
    PostCloseRequest();
    PostTypedChar('q');
    // The second Install must clear the held key and mouse button, the pending close and the typed
    // character posted before it.
    headless::Install();
    EXPECT_FALSE(KeyHeld(platform::KeyEscape));
    EXPECT_EQ(KeyPresses(platform::KeyEscape), 0);
    EXPECT_FALSE(MouseHeld(1));
    EXPECT_FALSE(CloseRequested());
    EXPECT_EQ(NextTypedChar(), 0);
}

}  // namespace
