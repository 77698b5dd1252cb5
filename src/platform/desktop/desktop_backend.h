// SPDX-License-Identifier: Zlib
// The real back end's parts: an SDL2 window drawn by OpenGL 3.3, SDL2 keyboard,
// mouse and joystick input, and OpenAL Soft sound. They combine with other
// back ends' parts (the reference frames draw with this display on the
// headless clock and script).
#pragma once

#include <cstdint>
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

// What the renderers of this process have done since start that a steady
// frame should not need: for benchmarks that look for the frames that cost
// more than the others.
struct RendererEvents {
    int64_t texturesMade = 0;
    int64_t textureUploads = 0;  // texels written from memory or copied from the frame
    int64_t ringWaits = 0;       // waits for the driver before reusing vertex memory
    int64_t ringRenewals = 0;    // fresh vertex stores when a wait could not be trusted
    int64_t drawCalls = 0;
};
RendererEvents RendererEventCounts();

}  // namespace platform::desktop
