// SPDX-License-Identifier: Zlib
// Input codes (one integer for any key, joystick axis direction, hat direction
// or button), the binding table KeyMap with its defaults, the joystick tables
// filled at start-up, and the queries every screen reads its controls with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/base/base_context.h"

// Control numbers within a player's block of 20 KeyMap slots.
constexpr int CtrlUp = 0;
constexpr int CtrlLeft = 3;
constexpr int CtrlRight = 5;
constexpr int CtrlDown = 8;
constexpr int CtrlButton1 = 10;
constexpr int CtrlButton2 = 11;
constexpr int CtrlButton3 = 12;
constexpr int CtrlButton4 = 13;

// Joystick input codes: 250 + 50 * port (1-4) + sub-code.
constexpr int JoyAxisYMinus = 0, JoyAxisYPlus = 1;
constexpr int JoyAxisXMinus = 2, JoyAxisXPlus = 3;
constexpr int JoyAxisZMinus = 4, JoyAxisZPlus = 5;
constexpr int JoyAxisUMinus = 6, JoyAxisUPlus = 7;
constexpr int JoyAxisVMinus = 8, JoyAxisVPlus = 9;
constexpr int JoyAxisRMinus = 10, JoyAxisRPlus = 11;
constexpr int JoyHatUp = 20, JoyHatRight = 25, JoyHatDown = 28, JoyHatLeft = 23;
constexpr int JoyButton0 = 30;
constexpr int JoystickCode(int port, int subCode) {
    return 250 + 50 * port + subCode;
}

// Every slot 0, then up/left/right/down on the cursor keys and buttons 1-4 on
// Z, X, C, V for player 1.
void SetDefaultKeyMap();
// Fills the joystick tables from the devices attached now; the axis positions
// read here are the rest positions for the whole run.
void DetectJoysticks();
// Whether control (CtrlUp ...) of player 1-4 is held now.
bool ControlDown(int control, int player);
// Whether the input with this code is held now. Codes 1-9 and 255 never are,
// nor joystick codes for ports beyond the four detected (500 and up).
bool InputDown(int code);
// The first input held now in a fixed order (keys 1-255, then each joystick's
// axes, hat, buttons); 0 when nothing is or while F11 or F12 is held.
int CaptureInput();
// Display name of an input code ("Up", "Space", "X+", "3", ...).
std::string KeyName(int code);
