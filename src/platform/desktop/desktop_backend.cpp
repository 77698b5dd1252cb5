// SPDX-License-Identifier: Zlib
// The desktop back end: its display, input and audio parts with the real clock.
#include "platform/desktop/desktop_backend.h"

namespace platform::desktop {

Backend CreateBackend() {
    // Input first: it starts SDL's event subsystem, which the window's events need.
    std::shared_ptr<InputPart> input = CreateInput();
    return {"desktop", CreateDisplay(), std::move(input), CreateAudio(), CreateSystemClock()};
}

}  // namespace platform::desktop
