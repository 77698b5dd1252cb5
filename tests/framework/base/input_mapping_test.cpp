// SPDX-License-Identifier: Zlib
// Input codes: key names, the joystick windows, control queries and the
// capture scan order, on the headless back end's joysticks.
#include "framework/base/input_mapping.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

using platform::headless::HeadlessBackend;

namespace {

// Axis indices of the headless joystick: 0 X 1 Y 2 Z 3 R 4 U 5 V.
constexpr int AxisX = 0, AxisY = 1, AxisZ = 2, AxisR = 3, AxisU = 4, AxisV = 5;

// Gives each test its own headless back end and fresh input tables, with detection run after both,
// so the tables describe only the pads that test set up.
class InputMappingTest : public ::testing::Test {
protected:
    // Base.Input is reset before DetectJoysticks runs because the reset overwrites every table; in
    // the other order the ports, names and rest positions that detection found would be wiped out.
    HeadlessBackend& Start(int joysticks) {
        platform::headless::Options options;
        options.joysticks.resize(static_cast<size_t>(joysticks));
        HeadlessBackend& backend = platform::headless::Install(options);
        Base.Input = InputTables{};
        DetectJoysticks();
        return backend;
    }
    // Ports count from 1 while the back end's joystick list counts from 0, so port 1 is
    // joysticks[0]. The reference lets a test move a stick or press a button between queries and
    // read the effect.
    platform::headless::Joystick& Pad(HeadlessBackend& backend, int port) {
        return backend.Settings().joysticks[static_cast<size_t>(port - 1)];
    }
};

// Joystick codes start at 300 and repeat every 50 codes per port: sub-codes 0 to 11 are axis
// directions, 20 to 28 the hat, and 30 to 49 buttons 0 to 19. So 483 is 300 + 3 × 50 + 33, button
// 3 on the fourth port, named "3".
TEST_F(InputMappingTest, KeyNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {1, "Left Mousebutton"},
        {8, "Backspace"},
        {9, "Tab"},
        {32, "Space"},
        {37, "Left"},
        {40, "Down"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {96, "0"},
        {105, "9"},
        {106, "*"},
        {112, "F1"},
        {123, "F12"},
        {160, "LShift"},
        {174, "Volume Down"},
        {186, ";"},
        {192, "'"},
        {220, "\\"},
        {222, "#"},
        {223, "`"},
        {226, "\\"},
        {0, "Y-"},
        {300, "Y-"},
        {301, "Y+"},
        {303, "X+"},
        {311, "R+"},
        {320, "Up"},
        {323, "Left"},
        {325, "Right"},
        {328, "Down"},
        {330, "0"},
        {349, "19"},
        {350, "Y-"},
        {483, "3"},
    };
    // The streamed code identifies the failing case, since several codes share one name.
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << "code " << c.code;
}

TEST_F(InputMappingTest, DefaultBindingsBelongToPlayerOne) {
    Start(0);
    platform::PostKeyDown(platform::KeyLeft);
    EXPECT_TRUE(ControlDown(CtrlLeft, 1));
    EXPECT_FALSE(ControlDown(CtrlLeft, 2));
    EXPECT_FALSE(ControlDown(CtrlRight, 1));
    // A second control on the same key is held with it.
    Base.Input.KeyMap[20 + CtrlButton2] = 37;
    // Slot 20 plus a control is player two's binding for that control. Binding it to 37, the Left
    // key by KeyNames, makes player two's Button2 follow the key already bound to player one's
    // Left.
    EXPECT_TRUE(ControlDown(CtrlButton2, 2));
    platform::PostKeyUp(platform::KeyLeft);
    EXPECT_FALSE(ControlDown(CtrlLeft, 1));
}

TEST_F(InputMappingTest, DefaultKeyMapHasOnlyTheEightPlayerOneKeys) {
    // Every slot is filled with a non-zero code first, so the count below proves SetDefaultKeyMap
    // clears the slots it does not bind rather than leaving them as they were.
    Base.Input.KeyMap.fill(7);
    SetDefaultKeyMap();
    int bound = 0;
    for (int slot = 0; slot < KeyMapSlots; ++slot) bound += Base.Input.KeyMap[slot] != 0;
    EXPECT_EQ(bound, 8);
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 38);
    EXPECT_EQ(Base.Input.KeyMap[CtrlButton1], 90);
    EXPECT_EQ(Base.Input.KeyMap[CtrlButton4], 86);
}

TEST_F(InputMappingTest, LowKeyCodesAndUnboundAreNeverHeld) {
    Start(0);
    for (int code : {1, 2, 8, 9, 255}) platform::PostKeyDown(code);
    // Codes 1, 2, 8, 9 and 255 read as not held even while posted down, and 0, an unbound slot's
    // value, never reads as held. The posted 10 shows that an ordinary key is seen.
    for (int code : {0, 1, 2, 8, 9, 255}) EXPECT_FALSE(InputDown(code)) << code;
    platform::PostKeyDown(10);
    EXPECT_TRUE(InputDown(10));
}

// An axis direction is held only when the stick is more than 0.3 from its rest, so -0.3 is not
// held and -0.31 is. Each axis gives a minus code then a plus code, as the cases show: Y 300 and
// 301, X 302 and 303, R 310 and 311.
TEST_F(InputMappingTest, AxisDeadZoneIsExclusive) {
    HeadlessBackend& backend = Start(1);
    const struct {
        int axis;
        double value;
        int code;
        bool held;
    } cases[] = {
        {AxisY, -0.3, 300, false}, {AxisY, -0.31, 300, true}, {AxisY, -0.31, 301, false},
        {AxisY, 0.3, 301, false},  {AxisY, 0.31, 301, true},  {AxisX, -0.5, 302, true},
        {AxisX, 0.5, 303, true},   {AxisZ, -0.5, 304, true},  {AxisU, 0.5, 307, true},
        {AxisV, -0.5, 308, true},  {AxisR, 0.5, 311, true},   {AxisR, 0.5, 310, false},
        {AxisX, 0.9, 300, false},
    };
    for (const auto& c : cases) {
        // All axes go back to zero first so that only the axis under test is off its rest, which
        // is zero here because Start detected the pad at zero.
        Pad(backend, 1).axes = {};
        Pad(backend, 1).axes[static_cast<size_t>(c.axis)] = c.value;
        EXPECT_EQ(InputDown(c.code), c.held)
            << "axis " << c.axis << " at " << c.value << ", code " << c.code;
    }
}

TEST_F(InputMappingTest, StickOffCentreAtStartShiftsRest) {
    platform::headless::Options options;
    options.joysticks.resize(1);
    options.joysticks[0].axes[AxisX] = 0.5;
    HeadlessBackend& backend = platform::headless::Install(options);
    Base.Input = InputTables{};
    // Detection takes the stick's position at that moment as its rest. With X at 0.5, moving to
    // 0.1 is 0.4 below rest and holds X- (302), while 0.3 is only 0.2 below and stays inside the
    // dead zone.
    DetectJoysticks();
    EXPECT_FALSE(InputDown(303));  // still at its rest position
    Pad(backend, 1).axes[AxisX] = 0.1;
    EXPECT_TRUE(InputDown(302));
    Pad(backend, 1).axes[AxisX] = 0.3;
    EXPECT_FALSE(InputDown(302));
}

TEST_F(InputMappingTest, HatWindowsOverlapOnDiagonals) {
    HeadlessBackend& backend = Start(1);
    // Stops the test if detection saw no hat, since every case below would then fail for that
    // reason alone.
    ASSERT_EQ(Base.Input.JoyHasHat[1], 1);
    // Held directions as up, right, down, left.
    const struct {
        // The hat reads as a fraction of a turn clockwise from up, with -1 meaning centred. Each
        // direction's window reaches past the diagonals, so 0.125 holds up and right together.
        double hat;
        bool up, right, down, left;
    } cases[] = {
        {-1, false, false, false, false},  {0, true, false, false, false},
        {0.1, true, false, false, false},  {0.125, true, true, false, false},
        {0.25, false, true, false, false}, {0.35, false, true, true, false},
        {0.5, false, false, true, false},  {0.65, false, false, true, true},
        {0.75, false, false, false, true}, {0.85, true, false, false, true},
        {0.95, true, false, false, false},
    };
    for (const auto& c : cases) {
        Pad(backend, 1).hat = c.hat;
        EXPECT_EQ(InputDown(320), c.up) << c.hat;
        EXPECT_EQ(InputDown(325), c.right) << c.hat;
        EXPECT_EQ(InputDown(328), c.down) << c.hat;
        EXPECT_EQ(InputDown(323), c.left) << c.hat;
    }
    // Sub-codes between the directions name nothing.
    Pad(backend, 1).hat = 0.125;
    // Hat codes 320, 325, 328 and 323 are up, right, down and left. The other sub-codes from 312
    // to 329 stay unheld even on a diagonal that holds two directions.
    for (int sub : {12, 19, 21, 22, 24, 26, 27, 29}) EXPECT_FALSE(InputDown(300 + sub)) << sub;
}

TEST_F(InputMappingTest, HatIsIgnoredWhenNotCentredAtDetection) {
    platform::headless::Options options;
    options.joysticks.resize(1);
    options.joysticks[0].hat = 0;  // pushed while the program started
    platform::headless::Install(options);
    Base.Input = InputTables{};
    DetectJoysticks();
    // A hat that is off centre when the joystick is detected is left out altogether: JoyHasHat
    // stays 0, and neither InputDown nor CaptureInput reports it while it still reads up.
    EXPECT_EQ(Base.Input.JoyHasHat[1], 0);
    EXPECT_FALSE(InputDown(320));
    EXPECT_EQ(CaptureInput(), 0);
}

TEST_F(InputMappingTest, ButtonsAndAbsentPorts) {
    HeadlessBackend& backend = Start(1);
    Pad(backend, 1).buttons[3] = true;
    EXPECT_TRUE(InputDown(333));
    EXPECT_FALSE(InputDown(332));
    EXPECT_FALSE(InputDown(383));  // port 2 was never detected
    EXPECT_FALSE(InputDown(533));  // no port 6
    EXPECT_FALSE(InputDown(-17));
    Base.Input.JoyPresent[1] = 0;  // switched off in the settings menu
    // Clearing JoyPresent for a port hides its buttons from both InputDown and CaptureInput, even
    // though the pad still reports button 3 down.
    EXPECT_FALSE(InputDown(333));
    EXPECT_EQ(CaptureInput(), 0);
}

TEST_F(InputMappingTest, DetectionFillsTablesForAtMostFourPorts) {
    platform::headless::Options options;
    options.joysticks.resize(6);
    options.joysticks[1].name = "Second Pad";
    options.joysticks[1].buttonMask = 0x3F;
    options.joysticks[1].axes[AxisV] = -0.25;
    platform::headless::Install(options);
    Base.Input = InputTables{};
    // Six pads are attached but only four ports are filled, and entry 0 stays 0.
    // options.joysticks[1] becomes port 2, and its V position at detection is kept as that axis's
    // centre.
    DetectJoysticks();
    EXPECT_EQ(Base.Input.JoyPorts, 4);
    EXPECT_EQ(Base.Input.JoyPresent[4], 1);
    EXPECT_EQ(Base.Input.JoyPresent[0], 0);
    EXPECT_EQ(Base.Input.JoyNames[2], "Second Pad");
    EXPECT_EQ(Base.Input.JoyButtons[2], 0x3F);
    EXPECT_DOUBLE_EQ(Base.Input.JoyCentre[2][JoyAxisV], -0.25);
}

TEST_F(InputMappingTest, CaptureSkipsWhileScreenshotOrOverlayKeyHeld) {
    Start(0);
    platform::PostKeyDown(platform::KeyA);
    // While key 122 or 123 is down, capture reports nothing even with A held; once both are up
    // again, A's code 65 comes through.
    for (int key : {122, 123}) {
        platform::PostKeyDown(key);
        EXPECT_EQ(CaptureInput(), 0) << key;
        platform::PostKeyUp(key);
    }
    EXPECT_EQ(CaptureInput(), 65);
}

TEST_F(InputMappingTest, CaptureOrder) {
    HeadlessBackend& backend = Start(2);
    EXPECT_EQ(CaptureInput(), 0);

    // Keys first, lowest code first; the mouse buttons are codes 1 to 3.
    platform::PostKeyDown(platform::KeyA + 1);
    platform::PostKeyDown(platform::KeyA);
    Pad(backend, 1).buttons[0] = true;
    platform::PostMouseButton(2, true);
    // Mouse button 2 beats A, B and the pad's button 0 because keys and mouse buttons are scanned
    // before joysticks and the lowest code wins.
    EXPECT_EQ(CaptureInput(), 2);
    platform::PostMouseButton(2, false);
    EXPECT_EQ(CaptureInput(), 65);
    platform::PostKeyUp(platform::KeyA);
    platform::PostKeyUp(platform::KeyA + 1);
    // B went down and up unseen (A came first): a tap reads as held for 100 ms.
    platform::SleepMillis(101);

    // Then axes (Y before X, minus before plus), before the hat and buttons.
    Pad(backend, 1).axes[AxisX] = -0.9;
    Pad(backend, 1).axes[AxisY] = 0.9;
    Pad(backend, 1).hat = 0;
    // Y+ (301) is taken before X- (302) and before the hat, even though X was pushed first.
    EXPECT_EQ(CaptureInput(), 301);
    Pad(backend, 1).axes[AxisY] = 0;
    EXPECT_EQ(CaptureInput(), 302);
    Pad(backend, 1).axes = {};
    EXPECT_EQ(CaptureInput(), 320);  // hat exactly up
    Pad(backend, 1).hat = 0.125;     // a diagonal is not captured
    // The diagonal is passed over, so the pad's button 0, still down since the start of the test,
    // gives 330.
    EXPECT_EQ(CaptureInput(), 330);
    Pad(backend, 1).hat = 0.75;
    EXPECT_EQ(CaptureInput(), 323);
    Pad(backend, 1).hat = -1;

    // The lowest held button below 19.
    Pad(backend, 1).buttons[0] = false;
    Pad(backend, 1).buttons[7] = true;
    Pad(backend, 1).buttons[5] = true;
    // Buttons 5 and 7 are both down, and the lower one, 335, is captured.
    EXPECT_EQ(CaptureInput(), 335);
    Pad(backend, 1).buttons = {};
    Pad(backend, 1).buttons[19] = true;
    // Button 19 has a name (349) but lies outside the scan, so nothing is captured.
    EXPECT_EQ(CaptureInput(), 0);

    // Port 2 after port 1.
    Pad(backend, 2).buttons[2] = true;
    // Port 2's codes start at 350, so its button 2 is 382.
    EXPECT_EQ(CaptureInput(), 382);
    Pad(backend, 1).buttons[18] = true;
    // Port 1 is scanned before port 2, so its button 18 (348) now beats port 2's 382.
    EXPECT_EQ(CaptureInput(), 348);
}

TEST_F(InputMappingTest, CaptureTakesTheButtonMaskAsItsBound) {
    platform::headless::Options options;
    options.joysticks.resize(1);
    options.joysticks[0].buttonMask = 2;  // scans buttons 0 and 1 only
    HeadlessBackend& backend = platform::headless::Install(options);
    Base.Input = InputTables{};
    DetectJoysticks();
    Pad(backend, 1).buttons[2] = true;
    // Button 2 is down but lies past the bound the mask sets, so capture finds nothing until
    // button 1, inside the bound, gives 331.
    EXPECT_EQ(CaptureInput(), 0);
    Pad(backend, 1).buttons[1] = true;
    EXPECT_EQ(CaptureInput(), 331);
}

}  // namespace
