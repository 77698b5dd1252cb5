// SPDX-License-Identifier: Zlib
// Setup.ini: the reading rules, the audio driver choice and the exact lines
// the writer produces.
#include "framework/base/setup_file.h"

#include "framework/base/framework_helpers.h"
#include "framework/base/input_mapping.h"
#include "framework/base/paths.h"
#include "framework/base/safe_file.h"
#include "framework/base/shell_state.h"
#include "framework/base/text_fields.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Parses with TextToIntClamped, then passes the result through NonNegative; the volumes, sizes and
// key fields below all go through it.
int32_t NumberOf(const std::string& text) {
    return NonNegative(TextToIntClamped(text));
}

// Only the first prefix.size() characters are upper-cased and compared, so prefix must already be
// upper case: "OpenAL Soft" gives "OPENAL" and matches "OPENAL".
bool StartsWithUpper(const std::string& name, const std::string& prefix) {
    return UpperText(LeftText(name, static_cast<int>(prefix.size()))) == prefix;
}

// Guards every index into AudioDriverNames. An empty list makes even the chosen index 0 invalid,
// as does a driver named in the file but missing from the list, which leaves the setting as it
// was.
bool DriverIndexValid() {
    const int index = Base.Setup.Settings[Setting::AudioDriver];
    return index >= 0 && index < static_cast<int>(Base.Setup.AudioDriverNames.size());
}

}  // namespace

// Only these slots get values; every other slot keeps its initial value.
SetupState::SetupState() {
    Settings[Setting::Width] = 800;
    Settings[Setting::Height] = 600;
    Settings[Setting::MasterVolume] = 50;
    Settings[Setting::SoundVolume] = 50;
    Settings[Setting::MusicVolume] = 50;
}

// With volume 100000 and MasterVolume 100000 the product is 10^10, past the 32-bit limit of about
// 2.1 × 10^9, which is why both are widened first.
double MasterProduct(int32_t volume) {
    return static_cast<double>(static_cast<int64_t>(volume) *
                               static_cast<int64_t>(Base.Setup.Settings[Setting::MasterVolume]));
}

// Copies only Settings from a fresh SetupState, so the driver names and KeepFileAside stay as they
// are.
void SetDefaultSettings() {
    Base.Setup.Settings = SetupState{}.Settings;
}

// Key is the text before the first "=", value the text between the first and second "=". A line
// without "=" gets the whole line as key: "[Graphics]" and "; AudioDriver = x" match no key and
// are ignored, while a bare "ESS" still counts.
void ApplySetupLine(const std::string& rawLine, bool& driverNamed) {
    const std::string line = TrimText(rawLine);
    const std::string key = UpperText(TrimText(GetField(line, "=", 1)));
    const std::string value = TrimText(GetField(line, "=", 2));

    // driverNamed becomes true even when no name matches, which skips the automatic choice. The
    // match is exact and case-sensitive, and a later equal name in the list wins.
    if (key == "AUDIODRIVER") {
        driverNamed = true;
        for (size_t i = 0; i < Base.Setup.AudioDriverNames.size(); ++i) {
            if (value == Base.Setup.AudioDriverNames[i])
                Base.Setup.Settings[Setting::AudioDriver] = static_cast<int>(i);
        }
    } else if (key == "FULLSCREEN") {
        const std::string upper = UpperText(value);
        // Any other value leaves the slot as it was, so an earlier "True" line is not undone.
        if (upper == "TRUE" || upper == "ON") {
            Base.Setup.Settings[Setting::Fullscreen] = 1;
            WriteLog("\tSetting to Fullscreen");
        }
    } else if (key == "GFX ENGINE" || key == "GFXENGINE") {
        const std::string upper = UpperText(value);
        if (upper == "DX9") {
            Base.Setup.Settings[Setting::GfxEngine] = 1;
            WriteLog("\tDirectX 9 Mode");
        } else if (upper == "DX7") {
            Base.Setup.Settings[Setting::GfxEngine] = 2;
            WriteLog("\tDirectX 7 Mode");
        }
    } else if (key == "WIDTH") {
        Base.Setup.Settings[Setting::Width] = NumberOf(value);
    } else if (key == "HEIGHT") {
        Base.Setup.Settings[Setting::Height] = NumberOf(value);
    } else if (key == "ESS") {
        // The value is never looked at: "ESS=0" sets the slow system too.
        Base.Setup.Settings[Setting::SlowSystem] = 1;
        WriteLog("\tAssuming Emergency Slow System values.");
    } else if (key == "KEY") {
        // "Key=3,40" binds slot 3 to code 40; slots outside 0–99 are ignored.
        const int32_t slot = NumberOf(GetField(value, ",", 1));
        const int32_t code = NumberOf(GetField(value, ",", 2));
        if (slot >= 0 && slot <= 99) Base.Input.KeyMap[slot] = code;
    } else if (key == "MASTER") {
        Base.Setup.Settings[Setting::MasterVolume] = NumberOf(value);
    } else if (key == "SOUND") {
        Base.Setup.Settings[Setting::SoundVolume] = NumberOf(value);
    } else if (key == "MUSIC") {
        Base.Setup.Settings[Setting::MusicVolume] = NumberOf(value);
    }
}

// Traced on ["FreeSound", "OpenAL", "DirectSound", "DirectX"]: index 0 is taken first, "OpenAL" is
// skipped because a choice exists, then 2 and finally 3 win. An OPENAL after a DIRECT never takes
// over. An empty list gives 0.
int ChooseAudioDriver(const std::vector<std::string>& names) {
    int chosen = 0;
    bool haveChoice = false;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (StartsWithUpper(name, "OPENAL") || StartsWithUpper(name, "FREE")) {
            if (!haveChoice) {
                chosen = static_cast<int>(i);
                haveChoice = true;
            }
        } else if (StartsWithUpper(name, "DIRECT")) {
            chosen = static_cast<int>(i);
            haveChoice = true;
        }
    }
    return chosen;
}

void LoadSetup() {
    // Fetched before reading, because AUDIODRIVER lines are matched against these names.
    Base.Setup.AudioDriverNames = AudioBackEndNames();
    bool driverNamed = false;
    const std::string path = PlayerFile(SetupFileName);
    if (PathKind(path) != PathAbsent) {
        // Regular files only: a folder, a FIFO or a device is refused at once.
        std::string why;
        const Stream stream = OpenForReading(path, &why);
        if (stream) {
            WriteLog("\tReading Setup File");
            // A file over the budgets is read only in part.
            SetReadBudget(stream, MaxSetupFileBytes, MaxSetupLineLength);
            // A line is handled before the end test, so an empty file gives one
            // empty line; every ReadLine consumes input, so the loop ends.
            do {
                ApplySetupLine(ReadLine(stream), driverNamed);
            } while (!Eof(stream));
            if (ReadWasCut(stream)) {
                // Makes SaveSetup copy the original aside before overwriting it, so the unread
                // rest is not lost.
                Base.Setup.KeepFileAside = true;
                WriteLog("\tSetup File is larger than " + IntToText(MaxSetupFileBytes) +
                         " bytes or has a line over " + IntToText(MaxSetupLineLength) +
                         " characters; the rest is not read");
            }
            CloseStream(stream);
        } else {
            WriteLog("\tSetup File could not be opened (" + why + "); using the defaults");
        }
    }
    if (!driverNamed)
        Base.Setup.Settings[Setting::AudioDriver] = ChooseAudioDriver(Base.Setup.AudioDriverNames);

    WriteLog("Setting Audio Driver");
    if (DriverIndexValid()) {
        const std::string name =
            Base.Setup.AudioDriverNames[Base.Setup.Settings[Setting::AudioDriver]];
        if (AudioBackEndExists(name)) {
            // An OpenAL back end is selected only when OfferOpenALDevices returns true; any other
            // existing back end is selected at once. A missing one leaves the current back end.
            if (!StartsWithUpper(name, "OPENAL")) {
                SelectAudioBackEnd(name);
            } else if (OfferOpenALDevices()) {
                SelectAudioBackEnd(name);
            }
        }
    }
    WriteLog("Set Audio Driver");
    WriteLog("");
    WriteLog("\tRequested Resolution : " + IntToText(Base.Setup.Settings[Setting::Width]) + "x" +
             IntToText(Base.Setup.Settings[Setting::Height]));
    WriteLog("\tSetup Loaded");
    WriteLog("");
}

std::vector<std::string> SetupFileLines() {
    std::vector<std::string> lines;
    lines.push_back("[Graphics]");
    // A Fullscreen or GfxEngine value outside the listed ones writes no line, so reading the file
    // back keeps the default.
    if (Base.Setup.Settings[Setting::Fullscreen] == 0) lines.push_back("Fullscreen = False");
    if (Base.Setup.Settings[Setting::Fullscreen] == 1) lines.push_back("Fullscreen = True");
    switch (Base.Setup.Settings[Setting::GfxEngine]) {
        case 0:
            lines.push_back("GFX Engine = OpenGL");
            break;
        case 1:
            lines.push_back("GFX Engine = DX9");
            break;
        case 2:
            lines.push_back("GFX Engine = DX7");
            break;
        default:
            break;
    }
    lines.push_back("Width=" + IntToText(Base.Setup.Settings[Setting::Width]));
    lines.push_back("Height=" + IntToText(Base.Setup.Settings[Setting::Height]));
    if (Base.Setup.Settings[Setting::SlowSystem] == 1) {
        lines.push_back(
            "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..");
    }
    lines.push_back("");
    lines.push_back("[Audio]");
    lines.push_back("Master = " + IntToText(Base.Setup.Settings[Setting::MasterVolume]));
    lines.push_back("Sound = " + IntToText(Base.Setup.Settings[Setting::SoundVolume]));
    lines.push_back("Music = " + IntToText(Base.Setup.Settings[Setting::MusicVolume]));
    // Without a valid driver the line is left out, so the next start chooses
    // one itself instead of matching an empty name.
    if (DriverIndexValid()) {
        lines.push_back("AudioDriver = " +
                        Base.Setup.AudioDriverNames[Base.Setup.Settings[Setting::AudioDriver]]);
    }
    // Written as ";" lines, which ApplySetupLine ignores on reading, to show the player the valid
    // names.
    for (const std::string& name : Base.Setup.AudioDriverNames)
        lines.push_back("; AudioDriver = " + name);
    lines.push_back("");
    lines.push_back("[Controls]");
    // Slots bound to 0 or less are left out and keep their default when the file is read back.
    for (int slot = 0; slot <= 99; ++slot) {
        if (Base.Input.KeyMap[slot] > 0) {
            lines.push_back("Key=" + IntToText(slot) + "," + IntToText(Base.Input.KeyMap[slot]));
        }
    }
    return lines;
}

bool WriteSetupFile(const std::string& path) {
    return WriteLinesSafely(path, SetupFileLines());
}

bool SaveSetup() {
    const std::string path = PlayerFile(SetupFileName);
    // Two copies of the program save one after the other, never interleaved.
    PlayerFilesLock lock;
    // RemoveLeftoverSaves requires the lock, so it is skipped when the lock could not be had.
    if (lock.Held()) RemoveLeftoverSaves(path);
    // Only a regular file is kept aside; an absent path needs no copy.
    if (Base.Setup.KeepFileAside && PathKind(path) == PathIsFile) {
        // The file was not read whole: what it held beyond the budgets stays.
        const std::string aside = KeepAside(path, ".damaged");
        if (aside.empty()) {
            WriteLog("\tSetup.ini is damaged and could not be kept aside: not saved");
            // Returns without writing, so the part of the file that was never read is not lost.
            return false;
        }
        WriteLog("\tSetup.ini was not read whole; the original is kept as " + aside);
    }
    // Cleared before the write: once the original is kept, a later save after a failed write does
    // not make a second copy.
    Base.Setup.KeepFileAside = false;
    const bool written = WriteSetupFile(path);
    if (!written) WriteLog("\tCould not write Setup.ini");
    return written;
}
