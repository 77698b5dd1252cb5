// SPDX-License-Identifier: Zlib
// OpenAL Soft's outputs on Windows, by the names the settings show: its
// DirectSound, WASAPI and multimedia wave-out back ends. The setup file's
// automatic choice takes the last name beginning with "Direct", so a new
// player gets DirectSound; "OpenAL" leaves the choice to OpenAL Soft (WASAPI
// first).
#include <windows.h>

#include <cstdlib>

#include "platform/desktop/al_audio.h"

namespace platform::desktop {

std::vector<AlOutput> AlOutputs() {
    return {{"WASAPI", "wasapi"}, {"Multimedia Wave", "winmm"}, {"DirectSound", "dsound"}};
}

// OpenAL Soft reads ALSOFT_DRIVERS from the C library's environment, which
// the program and the DLL share; the system's copy is set for the same.
bool AlChooseBackEnd(const std::string& backEnd) {
    if (backEnd.empty()) return false;
    if (_putenv_s("ALSOFT_DRIVERS", backEnd.c_str()) != 0) return false;
    SetEnvironmentVariableA("ALSOFT_DRIVERS", backEnd.c_str());
    return true;
}

}  // namespace platform::desktop
