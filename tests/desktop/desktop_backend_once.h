// SPDX-License-Identifier: Zlib
// The tests that go through the platform API share one desktop back end per
// process, as the program does: the shared layer keeps GL objects (its white
// texture) that belong to the back end it was opened on.
#pragma once

#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"

inline void UseDesktopBackend() {
    static bool installed = false;
    if (!installed) {
        platform::InstallBackend(platform::desktop::CreateBackend());
        installed = true;
    }
}
