// SPDX-License-Identifier: Zlib
// OpenAL Soft's outputs on Linux and other POSIX systems: none is offered by
// name; OpenAL picks the sound server itself (PipeWire, PulseAudio, ALSA).
#include "platform/desktop/al_audio.h"

namespace platform::desktop {

std::vector<AlOutput> AlOutputs() {
    return {};
}

bool AlChooseBackEnd(const std::string&) {
    return false;
}

}  // namespace platform::desktop
