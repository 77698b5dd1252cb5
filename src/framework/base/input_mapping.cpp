// SPDX-License-Identifier: Zlib
// Input codes, the binding table, joystick detection and the polled control
// queries.
#include "framework/base/input_mapping.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/system.h"

using namespace platform;

namespace {

// An axis counts as pushed only when it is more than 0.3 from the rest position read at detection.
// Polling and capture use the same margin.
constexpr double DeadZone = 0.3;
constexpr int HighestCapturedButton = 18;

// The platform's reading of each axis, in JoyAxis order.
double (*const AxisReaders[JoyAxisCount])(int port) = {JoystickAxisY, JoystickAxisX, JoystickAxisZ,
                                                       JoystickAxisU, JoystickAxisV, JoystickAxisR};

// The windows overlap, so a diagonal counts for two directions: 0.35 lies in both Right (0.1-0.4)
// and Down (0.3-0.7). Up wraps around 0, and a negative reading is never Up.
bool HatInWindow(int subCode, double h) {
    switch (subCode) {
        case JoyHatUp:
            return (h > 0.8 || h < 0.2) && h >= 0;
        case JoyHatRight:
            return h > 0.1 && h < 0.4;
        case JoyHatDown:
            return h > 0.3 && h < 0.7;
        case JoyHatLeft:
            return h > 0.6 && h < 0.9;
        default:
            return false;
    }
}

}  // namespace

InputTables::InputTables() {
    KeyMap[CtrlUp] = KeyUp;
    KeyMap[CtrlLeft] = KeyLeft;
    KeyMap[CtrlRight] = KeyRight;
    KeyMap[CtrlDown] = KeyDown;
    KeyMap[CtrlButton1] = KeyZ;
    KeyMap[CtrlButton2] = KeyX;
    KeyMap[CtrlButton3] = KeyC;
    KeyMap[CtrlButton4] = KeyV;
}

void SetDefaultKeyMap() {
    // Copies only the key map of a freshly built table, so the joystick tables are left alone and
    // every slot other than the eight defaults goes back to 0.
    Base.Input.KeyMap = InputTables{}.KeyMap;
}

void DetectJoysticks() {
    // The platform's count is clamped to 0-4. The platform numbers ports from 0 and the tables
    // from 1, hence p - 1 below.
    Base.Input.JoyPorts = std::min(std::max(JoystickCount(), 0), MaxJoysticks);
    for (int p = 1; p <= Base.Input.JoyPorts; ++p) {
        Base.Input.JoyButtons[p] = JoystickButtonMask(p - 1);
        Base.Input.JoyNames[p] = JoystickName(p - 1);
        // The readings taken now become the rest positions, so a stick held off centre during
        // detection shifts every later test.
        for (int axis = 0; axis < JoyAxisCount; ++axis)
            Base.Input.JoyCentre[p][axis] = AxisReaders[axis](p - 1);
        Base.Input.JoyPresent[p] = 1;
        if (JoystickHat(p - 1) == -1) Base.Input.JoyHasHat[p] = 1;
    }
}

bool ControlDown(int control, int player) {
    // Each player owns 20 slots, so player 2, control 3 reads slot 23. A slot outside the table
    // reads as not held.
    const int slot = (player - 1) * 20 + control;
    if (slot < 0 || slot >= KeyMapSlots) return false;
    return InputDown(Base.Input.KeyMap[slot]);
}

bool InputDown(int code) {
    if (code >= 10 && code <= 254 && KeyHeld(code)) return true;
    if (code <= 299) return false;
    // Each port owns a block of 50 codes: 300-349 is port 1 and 350-399 is port 2. For code 353
    // the port is 2 and the sub-code is 3.
    const int port = code / 50 - 5;
    // Codes from 500 up name ports the tables do not have: never held.
    if (port < 1 || port > MaxJoysticks || Base.Input.JoyPresent[port] == 0) return false;
    const int sub = code % 50;
    const int platformPort = port - 1;
    if (sub <= JoyAxisRPlus) {
        const int axis = sub / 2;
        const double v = AxisReaders[axis](platformPort);
        const double rest = Base.Input.JoyCentre[port][axis];
        // Even sub-codes test the minus side and odd ones the plus side. With a rest position of
        // 0.1, sub-code 2 (X-) is held when the reading is below -0.2.
        return sub % 2 == 0 ? v < rest - DeadZone : v > rest + DeadZone;
    }
    if (sub == JoyHatUp || sub == JoyHatRight || sub == JoyHatDown || sub == JoyHatLeft) {
        return Base.Input.JoyHasHat[port] == 1 && HatInWindow(sub, JoystickHat(platformPort));
    }
    if (sub >= JoyButton0) return JoystickButtonHeld(sub - JoyButton0, platformPort);
    return false;
}

int CaptureInput() {
    if (KeyHeld(KeyF11) || KeyHeld(KeyF12)) return 0;
    // The first held input wins, in this order: keys 1-255, then for each port its axes, its hat
    // and its buttons.
    for (int code = 1; code <= 255; ++code) {
        if (KeyHeld(code)) return code;
    }
    for (int p = 1; p <= Base.Input.JoyPorts; ++p) {
        if (Base.Input.JoyPresent[p] == 0) continue;
        const int base = 250 + 50 * p;
        for (int axis = 0; axis < JoyAxisCount; ++axis) {
            const double v = AxisReaders[axis](p - 1);
            const double rest = Base.Input.JoyCentre[p][axis];
            if (v < rest - DeadZone) return base + axis * 2;
            if (v > rest + DeadZone) return base + axis * 2 + 1;
        }
        if (Base.Input.JoyHasHat[p] == 1) {
            const double h = JoystickHat(p - 1);
            // Unlike InputDown's windows, capture accepts a hat only at exactly 0, 0.25, 0.5 or
            // 0.75, so a diagonal position captures nothing here.
            if (h == 0) return base + JoyHatUp;
            if (h == 0.25) return base + JoyHatRight;
            if (h == 0.5) return base + JoyHatDown;
            if (h == 0.75) return base + JoyHatLeft;
        }
        // The button mask itself bounds the scan; only buttons 0-18 have codes
        // below the next port's, so the scan stops there too.
        const int bound = std::min(Base.Input.JoyButtons[p], HighestCapturedButton + 1);
        for (int n = 0; n < bound; ++n) {
            if (JoystickButtonHeld(n, p - 1)) return base + JoyButton0 + n;
        }
    }
    return 0;
}

std::string KeyName(int code) {
    // Keyboard names come from the platform. Only when it has no name is the code read as a
    // joystick sub-code.
    std::string name = KeyCodeName(code);
    if (!name.empty()) return name;
    switch (code % 50) {
        case 0:
            return "Y-";
        case 1:
            return "Y+";
        case 2:
            return "X-";
        case 3:
            return "X+";
        case 4:
            return "Z-";
        case 5:
            return "Z+";
        case 6:
            return "U-";
        case 7:
            return "U+";
        case 8:
            return "V-";
        case 9:
            return "V+";
        case 10:
            return "R-";
        case 11:
            return "R+";
        case 20:
            return "Up";
        case 25:
            return "Right";
        case 28:
            return "Down";
        case 23:
            return "Left";
        default:
            // Any other sub-code is shown as itself minus 30, so code 345 (sub-code 45) gives
            // "15".
            return std::to_string(code % 50 - 30);
    }
}
