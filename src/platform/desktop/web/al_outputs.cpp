// SPDX-License-Identifier: Zlib
// Sound in the browser: Emscripten's OpenAL plays through the page's Web
// Audio context, the one output there is; none is offered by name.
#include "platform/desktop/al_audio.h"

namespace platform::desktop {

std::vector<AlOutput> AlOutputs() {
    return {};
}

bool AlChooseBackEnd(const std::string&) {
    return false;
}

}  // namespace platform::desktop
