// The real back end: an SDL2 window with one OpenGL 3.3 context for the whole
// process, SDL2 keyboard, mouse and joystick input, and OpenAL Soft sound.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::desktop {

// A back end for InstallBackend. Creating it starts SDL's event, timer and
// joystick subsystems; the window opens with the first OpenDisplay.
std::unique_ptr<Backend> CreateBackend();

}  // namespace platform::desktop
