// SPDX-License-Identifier: Zlib
// Joysticks through SDL's joystick API, numbered 0.. in the order they were
// found. Every query first lets SDL read the devices, so values are current
// without a pump of window events.
#pragma once

#include <SDL2/SDL_joystick.h>

#include <string>

namespace platform::desktop {

// Opens devices SDL has found that are not open yet and drops removed ones.
void RefreshJoysticks();
void CloseJoysticks();
int JoystickTotal();
std::string JoystickLabel(int port);
int JoystickButtons(int port);  // bit n set when button n exists
bool JoystickButtonDown(int button, int port);
double JoystickAxisValue(int port, int axis);  // axes 0-5 = X Y Z R U V, -1 .. 1
// -1 centred, otherwise a fraction of a turn clockwise from up. A device without
// a hat reads 0, so that detection (which takes exactly -1 as a centred hat)
// can tell it from one that has a hat.
double JoystickHatValue(int port);

}  // namespace platform::desktop
