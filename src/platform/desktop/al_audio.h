// SPDX-License-Identifier: Zlib
// Sound output through OpenAL Soft: one device and context for the process,
// one AL buffer per sound, one AL source per voice. With no device open every
// call still works and plays nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::desktop {

// The names of the output devices OpenAL offers (empty when it offers none).
std::vector<std::string> AlDeviceNames();
// Opens a device ("" the default), closing any open one first. Sounds and
// voices made for an earlier device are re-made on their next use.
bool AlOpen(const std::string& device);
// Opens the default device through the named system output (AlOutputs).
bool AlOpenOutput(const std::string& output);
void AlClose();
bool AlIsOpen();
// Uploads the samples into the device; a no-op without a device.
void AlPrepareSound(SoundData& sound);
std::unique_ptr<Voice> AlCreateVoice();

// The system's sound outputs OpenAL Soft can be told to use, by the names the
// settings show, and the name of each among OpenAL Soft's back ends; none
// where there is no choice worth offering. One file per system (posix/, windows/).
struct AlOutput {
    std::string name;     // "DirectSound"
    std::string backEnd;  // "dsound"
};
std::vector<AlOutput> AlOutputs();
// Tells OpenAL Soft to use only that back end, before its first call (it
// reads the choice then, once); false when the choice cannot be made.
bool AlChooseBackEnd(const std::string& backEnd);

}  // namespace platform::desktop
