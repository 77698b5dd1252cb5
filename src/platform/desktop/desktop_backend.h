// SPDX-License-Identifier: Zlib
// The real back end's parts: an SDL2 window drawn by OpenGL 3.3, SDL2 keyboard,
// mouse and joystick input, and OpenAL Soft sound. They combine with other
// back ends' parts (the reference frames draw with this display on the
// headless clock and script).
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::desktop {

// The window and its one GL context; the window opens with the first OpenDisplay.
std::shared_ptr<DisplayPart> CreateDisplay();
// Starts SDL's event, timer and joystick subsystems.
std::shared_ptr<InputPart> CreateInput();
// The OpenAL output; no device is open until OpenAudio.
std::shared_ptr<AudioPart> CreateAudio();

// All of the above with the real clock, for InstallBackend.
Backend CreateBackend();

}  // namespace platform::desktop
