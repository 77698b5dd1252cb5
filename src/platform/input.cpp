// SPDX-License-Identifier: Zlib
// The polled input state the back ends feed: held keys and press counts in the
// Windows virtual-key numbering, the typed-character queue, the mouse and the
// close button. Every query pumps the back end's events first.
#include <array>

#include "platform/file_safety.h"
#include "platform/backend.h"
#include "platform/input_state.h"
#include "platform/shared_state.h"
#include "platform/system.h"

namespace platform {
namespace {

constexpr int CharQueueSize = 256;

struct InputState {
    std::array<bool, 256> keyHeld{};
    std::array<int, 256> keyPresses{};
    std::array<int, CharQueueSize> chars{};
    int charHead = 0;
    int charCount = 0;
    std::array<bool, 4> mouseHeld{};
    std::array<int, 4> mousePresses{};
    double mouseX = 0, mouseY = 0;  // window pixels
    bool closeRequested = false;
};
InputState input;

bool ValidKey(int key) {
    return key >= 1 && key <= 255;
}
bool ValidButton(int button) {
    return button >= 1 && button <= 3;
}
void Pump() {
    CurrentInput().PumpEvents();
}

}  // namespace

void ResetInputState() {
    input = InputState{};
}

void PostKeyDown(int key) {
    if (!ValidKey(key)) return;
    input.keyHeld[size_t(key)] = true;
    // Every key-down counts, so a back end that posts auto-repeat makes held keys repeat.
    if (input.keyPresses[size_t(key)] < 1000000) ++input.keyPresses[size_t(key)];
}

void PostKeyUp(int key) {
    if (ValidKey(key)) input.keyHeld[size_t(key)] = false;
}

void PostTypedChar(int code) {
    // A full queue drops new characters rather than overwriting unread ones.
    if (code <= 0 || code > 255 || input.charCount >= CharQueueSize) return;
    input.chars[size_t((input.charHead + input.charCount) % CharQueueSize)] = code;
    ++input.charCount;
}

void PostMouseMove(double realX, double realY) {
    input.mouseX = realX;
    input.mouseY = realY;
}

void PostMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    if (down && input.mousePresses[size_t(button)] < 1000000) ++input.mousePresses[size_t(button)];
    input.mouseHeld[size_t(button)] = down;
}

void PostCloseRequest() {
    input.closeRequested = true;
}

double PointerRealX() {
    Pump();
    return input.mouseX;
}

double PointerRealY() {
    Pump();
    return input.mouseY;
}

int KeyPresses(int key) {
    Pump();
    if (!ValidKey(key)) return 0;
    int presses = input.keyPresses[size_t(key)];
    input.keyPresses[size_t(key)] = 0;
    return presses;
}

bool KeyHeld(int key) {
    Pump();
    if (!ValidKey(key)) return false;
    // Codes 1-3 of the key numbering are the left, right and middle mouse buttons.
    if (ValidButton(key) && input.mouseHeld[size_t(key)]) return true;
    return input.keyHeld[size_t(key)];
}

int NextTypedChar() {
    Pump();
    if (input.charCount == 0) return 0;
    int code = input.chars[size_t(input.charHead)];
    input.charHead = (input.charHead + 1) % CharQueueSize;
    --input.charCount;
    return code;
}

void ClearKeys() {
    Pump();
    input.keyHeld = {};
    input.keyPresses = {};
    input.charHead = 0;
    input.charCount = 0;
}

int MousePresses(int button) {
    Pump();
    if (!ValidButton(button)) return 0;
    int presses = input.mousePresses[size_t(button)];
    input.mousePresses[size_t(button)] = 0;
    return presses;
}

bool MouseHeld(int button) {
    Pump();
    return ValidButton(button) && input.mouseHeld[size_t(button)];
}

bool CloseRequested() {
    Pump();
    // SIGTERM, SIGINT and SIGHUP (once CatchCloseSignals has run) ask the
    // same as the window's close button.
    bool requested = input.closeRequested || TakeCloseSignal();
    input.closeRequested = false;
    return requested;
}

int JoystickCount() {
    return CurrentInput().JoystickCount();
}
std::string JoystickName(int port) {
    return CurrentInput().JoystickName(port);
}
int JoystickButtonMask(int port) {
    return CurrentInput().JoystickButtonMask(port);
}

bool JoystickButtonHeld(int button, int port) {
    Pump();
    return CurrentInput().JoystickButtonHeld(button, port);
}

namespace {
double Axis(int port, int axis) {
    Pump();
    return CurrentInput().JoystickAxis(port, axis);
}
}  // namespace

double JoystickAxisX(int port) {
    return Axis(port, 0);
}
double JoystickAxisY(int port) {
    return Axis(port, 1);
}
double JoystickAxisZ(int port) {
    return Axis(port, 2);
}
double JoystickAxisR(int port) {
    return Axis(port, 3);
}
double JoystickAxisU(int port) {
    return Axis(port, 4);
}
double JoystickAxisV(int port) {
    return Axis(port, 5);
}

double JoystickHat(int port) {
    Pump();
    return CurrentInput().JoystickHat(port);
}

}  // namespace platform
