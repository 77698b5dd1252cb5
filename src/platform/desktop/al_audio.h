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
void AlClose();
bool AlIsOpen();
// Uploads the samples into the device; a no-op without a device.
void AlPrepareSound(SoundData& sound);
std::unique_ptr<Voice> AlCreateVoice();

}  // namespace platform::desktop
