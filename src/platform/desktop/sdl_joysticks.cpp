// SPDX-License-Identifier: Zlib
// The joystick table over SDL's joystick API.
#include "platform/desktop/sdl_joysticks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace platform::desktop {

namespace {

// The opened joysticks. The index into `open` is the port number every function below takes.
struct JoystickState {
    std::vector<SDL_Joystick*> open;
};
JoystickState joysticks;

// Returns null for a port outside the table. Each query first calls SDL_JoystickUpdate so the
// state it reads is current.
SDL_Joystick* At(int port) {
    if (port < 0 || port >= int(joysticks.open.size())) return nullptr;
    SDL_JoystickUpdate();
    return joysticks.open[size_t(port)];
}

}  // namespace

// Does nothing until SDL's joystick subsystem is initialised. It closes detached joysticks before
// opening new ones, and appends the new ones at the end.
void RefreshJoysticks() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    SDL_JoystickUpdate();
    // Keep the order of the ones still attached so their ports do not move.
    auto& open = joysticks.open;
    for (auto it = open.begin(); it != open.end();) {
        if (!SDL_JoystickGetAttached(*it)) {
            SDL_JoystickClose(*it);
            it = open.erase(it);
        } else {
            ++it;
        }
    }
    int count = SDL_NumJoysticks();
    // SDL's device indexes can shift, so known joysticks are matched by instance ID to avoid
    // opening one twice. A failed open is skipped, and the next refresh tries it again.
    for (int index = 0; index < count; ++index) {
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        bool known = std::any_of(open.begin(), open.end(),
                                 [id](SDL_Joystick* j) { return SDL_JoystickInstanceID(j) == id; });
        if (known) continue;
        if (SDL_Joystick* joystick = SDL_JoystickOpen(index)) open.push_back(joystick);
    }
}

void CloseJoysticks() {
    for (SDL_Joystick* joystick : joysticks.open) SDL_JoystickClose(joystick);
    joysticks.open.clear();
}

int JoystickTotal() {
    return int(joysticks.open.size());
}

std::string JoystickLabel(int port) {
    SDL_Joystick* joystick = At(port);
    const char* name = joystick ? SDL_JoystickName(joystick) : nullptr;
    return name ? name : "";
}

int JoystickButtons(int port) {
    SDL_Joystick* joystick = At(port);
    if (!joystick) return 0;
    // Returns a mask with one bit per button, for example 12 buttons gives FFF. The clamp keeps
    // the shift under 32 bits and turns an error count below 0 into an empty mask.
    int count = std::clamp(SDL_JoystickNumButtons(joystick), 0, 31);
    return int((1u << count) - 1u);
}

bool JoystickButtonDown(int button, int port) {
    SDL_Joystick* joystick = At(port);
    if (!joystick || button < 0 || button >= SDL_JoystickNumButtons(joystick)) return false;
    return SDL_JoystickGetButton(joystick, button) != 0;
}

double JoystickAxisValue(int port, int axis) {
    SDL_Joystick* joystick = At(port);
    if (!joystick || axis < 0 || axis >= SDL_JoystickNumAxes(joystick)) return 0.0;
    // SDL axes span -32768 to 32767. Dividing -32768 by 32767 gives just under -1, which the clamp
    // brings back to -1.
    double value = SDL_JoystickGetAxis(joystick, axis) / 32767.0;
    return std::clamp(value, -1.0, 1.0);
}

// Gives the hat's direction as a fraction of a clockwise turn from up, for example right-up is
// 0.125. It returns -1 for no joystick or a centred hat, and 0 when the joystick has no hat at
// all.
double JoystickHatValue(int port) {
    SDL_Joystick* joystick = At(port);
    if (!joystick) return -1.0;
    if (SDL_JoystickNumHats(joystick) < 1) return 0.0;
    switch (SDL_JoystickGetHat(joystick, 0)) {
        case SDL_HAT_UP:
            return 0.0;
        case SDL_HAT_RIGHTUP:
            return 0.125;
        case SDL_HAT_RIGHT:
            return 0.25;
        case SDL_HAT_RIGHTDOWN:
            return 0.375;
        case SDL_HAT_DOWN:
            return 0.5;
        case SDL_HAT_LEFTDOWN:
            return 0.625;
        case SDL_HAT_LEFT:
            return 0.75;
        case SDL_HAT_LEFTUP:
            return 0.875;
        default:
            return -1.0;
    }
}

}  // namespace platform::desktop
