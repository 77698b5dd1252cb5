// SPDX-License-Identifier: Zlib
// The settings table, the audio driver list, and Setup.ini: reading it at
// start-up (with the audio driver choice) and writing it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/base_context.h"

// Named slots of Settings.
namespace Setting {
constexpr int Fullscreen = 1;
constexpr int Widescreen = 2;
constexpr int GfxEngine = 3;  // 0 OpenGL, 1 DirectX 9, 2 DirectX 7
constexpr int ResolutionIndex = 4;
constexpr int Width = 5;
constexpr int Height = 6;
constexpr int SlowSystem = 7;
constexpr int MasterVolume = 11;
constexpr int SoundVolume = 12;
constexpr int MusicVolume = 13;
constexpr int AudioDriver = 14;
}  // namespace Setting

constexpr const char* SetupFileName = "Setup.ini";
// Budgets of the reader: the file the program writes has some thirty lines of
// under 100 characters.
constexpr int64_t MaxSetupFileBytes = 64 * 1024;
constexpr int MaxSetupLineLength = 1024;

// Every slot 0, then the defaults above.
void SetDefaultSettings();
// volume × MasterVolume, the numerator of a channel's volume. The file's volumes
// are kept as the player wrote them, unbounded: their product is taken in 64
// bits, where 32 would overflow and turn loud into silent.
double MasterProduct(int32_t volume);
// Applies one line of Setup.ini to Settings and KeyMap; driverNamed becomes
// true when the line names an audio driver.
void ApplySetupLine(const std::string& line, bool& driverNamed);
// Index of the driver chosen when the file names none (DIRECT* last wins,
// else the first OPENAL* or FREE*, else 0).
int ChooseAudioDriver(const std::vector<std::string>& names);
// The start-up step: fetches the driver names, reads Setup.ini from the
// player's folder when present, chooses and starts the audio driver, logs.
void LoadSetup();
// The exact lines of the file for the current settings and bindings.
std::vector<std::string> SetupFileLines();
// Writes the file at path safely. False when it could not be written (the old
// file then stays as it was).
bool WriteSetupFile(const std::string& path);
// Writes Setup.ini in the player's folder.
bool SaveSetup();
