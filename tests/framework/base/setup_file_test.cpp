// SPDX-License-Identifier: Zlib
// Setup.ini: the reading rules, the driver choice, the exact lines written,
// the log lines of the start-up step and the safe rewrite.
#include "framework/base/setup_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/base/input_mapping.h"
#include "framework/base/scoped_path_roots.h"
#include "framework/base/shell_state.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

// The file is opened in binary so that CR LF pairs survive for byte-for-byte comparison. An
// unopened file reads as an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line gets CR LF, including the last one, as the writer does. For example, {"a", ""}
// becomes "a\r\n\r\n".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The settings and key tables live in the global Base, so SetUp resets both. roots_ is declared
// after folder_ so it is built from that folder's path, and it restores the previous roots before
// the folder is destroyed.
class SetupFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        Base.Setup = SetupState{};
        Base.Input = InputTables{};
    }
    // The log is closed here as well, so an assertion that fails inside LoadWithLog cannot leave
    // it open for the next test.
    void TearDown() override { CloseLog(); }
    void Apply(const std::string& line) {
        bool named = false;
        // The flag saying whether a driver was named is thrown away here; DriverNameMatchesExactly
        // checks it directly.
        ApplySetupLine(line, named);
    }
    // Runs the start-up step with the log in the scratch folder; returns the log.
    std::string LoadWithLog() {
        OpenLog(folder_.File("Debug.txt"));
        LoadSetup();
        CloseLog();
        return folder_.Read("Debug.txt");
    }

    TempFolder folder_;
    ScopedPathRoots roots_{folder_.Path()};
};

// Filling every slot with 9 and then calling SetDefaultSettings shows that slots without a
// default, such as 0 and 99, are cleared to 0 rather than left as they were.
TEST_F(SetupFileTest, DefaultsBeforeAnyFile) {
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 800);
    EXPECT_EQ(Base.Setup.Settings[Setting::Height], 600);
    EXPECT_EQ(Base.Setup.Settings[Setting::MasterVolume], 50);
    EXPECT_EQ(Base.Setup.Settings[Setting::SoundVolume], 50);
    EXPECT_EQ(Base.Setup.Settings[Setting::MusicVolume], 50);
    EXPECT_EQ(Base.Setup.Settings[Setting::Fullscreen], 0);
    EXPECT_EQ(Base.Setup.Settings[Setting::SlowSystem], 0);
    Base.Setup.Settings.fill(9);
    SetDefaultSettings();
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 800);
    EXPECT_EQ(Base.Setup.Settings[0], 0);
    EXPECT_EQ(Base.Setup.Settings[99], 0);
}

// Keys ignore case and spaces, but "GFX_Engine" does not match, so its slot keeps the default 0.
// Fullscreen becomes 1 only for on or true, and any ESS line sets SlowSystem. A minus sign is
// dropped, "$" reads hexadecimal (so $400 gives 1024), anything after a second '=' is ignored, and
// a value that is not a number gives 0.
TEST_F(SetupFileTest, ReadingRules) {
    const struct {
        const char* line;
        int slot;
        int32_t value;
    } cases[] = {
        {"fullscreen=on", Setting::Fullscreen, 1},
        {"FullScreen = TRUE", Setting::Fullscreen, 1},
        {"Fullscreen = Yes", Setting::Fullscreen, 0},
        {"Fullscreen", Setting::Fullscreen, 0},
        {"ESS=0", Setting::SlowSystem, 1},
        {"ESS", Setting::SlowSystem, 1},
        {"ess = whatever", Setting::SlowSystem, 1},
        {"GFX Engine = dx7", Setting::GfxEngine, 2},
        {"GFXENGINE=DX7", Setting::GfxEngine, 2},
        {"gfx engine=Dx9", Setting::GfxEngine, 1},
        {"GFX Engine = OpenGL", Setting::GfxEngine, 0},
        {"GFX_Engine = DX9", Setting::GfxEngine, 0},
        {"Width=-1024", Setting::Width, 1024},
        {"  Width =  1024  ", Setting::Width, 1024},
        {"Width=1024=768", Setting::Width, 1024},
        {"Width=abc", Setting::Width, 0},
        {"Width=$400", Setting::Width, 1024},
        {"Width=-2147483648", Setting::Width, 2147483647},
        // Beyond the 32-bit range: the top of the range, never wrapped into it.
        {"Width=9999999999", Setting::Width, 2147483647},
        {"Width=4294968320", Setting::Width, 2147483647},
        {"Width=-4294966272", Setting::Width, 2147483647},
        {"Width=$100000400", Setting::Width, 2147483647},
        {"Height=720", Setting::Height, 720},
        {"; Width=1024", Setting::Width, 800},
        {"[Graphics]", Setting::Width, 800},
        {"Master = 120", Setting::MasterVolume, 120},
        {"Sound=-7", Setting::SoundVolume, 7},
        {"music = 0", Setting::MusicVolume, 0},
        {"", Setting::Width, 800},
    };
    // Each line is applied to fresh defaults, so an earlier case cannot decide a later one.
    for (const auto& c : cases) {
        Base.Setup = SetupState{};
        Apply(c.line);
        EXPECT_EQ(Base.Setup.Settings[c.slot], c.value) << "line \"" << c.line << "\"";
    }
}

// A key line has the form slot,code, and the sign on either number is dropped. With no comma,
// "Key=10" puts 10 in slot 10. A slot that is not a number counts as slot 0.
TEST_F(SetupFileTest, KeyLines) {
    const struct {
        const char* line;
        int slot;
        int32_t code;
    } cases[] = {
        {"Key=0,65", 0, 65},   {"key = 0 , 65", 0, 65}, {"Key=79,349", 79, 349},
        {"Key=-3,+66", 3, 66}, {"Key=99,5", 99, 5},     {"Key=10,0", 10, 0},
        {"Key=10", 10, 10},    {"Key=x,77", 0, 77},
    };
    for (const auto& c : cases) {
        Base.Input = InputTables{};
        Apply(c.line);
        EXPECT_EQ(Base.Input.KeyMap[c.slot], c.code) << "line \"" << c.line << "\"";
    }
    Base.Input = InputTables{};
    // Slots from 100 up, and numbers beyond the 32-bit range, are refused outright, so the whole
    // table must come out unchanged.
    const auto before = Base.Input.KeyMap;
    Apply("Key=100,65");
    Apply("Key=5000,65");
    // These wrapped to slots 1 and 0.
    Apply("Key=4294967297,38");
    Apply("Key=18446744073709551616,38");
    Apply("Key=-4294967296,38");
    EXPECT_EQ(Base.Input.KeyMap, before);
}

// The key is recognised whatever its case, so named turns true, but the driver name must match
// exactly. The lower-case "directsound" therefore leaves the index at 0.
TEST_F(SetupFileTest, DriverNameMatchesExactly) {
    Base.Setup.AudioDriverNames = {"OpenAL", "DirectSound", "DirectSound"};
    bool named = false;
    ApplySetupLine("AudioDriver = directsound", named);
    EXPECT_TRUE(named);
    EXPECT_EQ(Base.Setup.Settings[Setting::AudioDriver], 0);
    ApplySetupLine("AUDIODRIVER=DirectSound", named);
    EXPECT_EQ(Base.Setup.Settings[Setting::AudioDriver], 2);  // the last match wins
    named = false;
    ApplySetupLine("; AudioDriver = OpenAL", named);
    EXPECT_FALSE(named);
}

// Each case pins the index chosen for a list. An empty list, or one that matches nothing, gives 0.
// In the last case DirectSound at index 3 wins over OpenAL at index 0.
TEST_F(SetupFileTest, AutomaticDriverChoice) {
    const struct {
        std::vector<std::string> names;
        int chosen;
    } cases[] = {
        {{}, 0},
        {{"OpenAL"}, 0},
        {{"Nothing", "Silence"}, 0},
        {{"Wave", "OpenAL", "FreeAudio"}, 1},
        {{"FreeAudio", "OpenAL Generic"}, 0},
        {{"OpenAL", "DirectSound", "Wave"}, 1},
        {{"directsound", "OpenAL", "DIRECTX"}, 2},
        {{"DirectSound", "openal soft"}, 0},
        {{"Open", "Fre", "Dir"}, 0},
        // What Windows offers: OpenAL Soft's own choice, then its outputs by name.
        {{"OpenAL", "WASAPI", "Multimedia Wave", "DirectSound", "OpenAL Speakers"}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseAudioDriver(c.names), c.chosen) << ::testing::PrintToString(c.names);
    }
}

// The chosen driver is written first, then every offered name as a commented line. Width and
// Height have no spaces around '=', while the audio lines do, so the exact bytes matter. Key lines
// appear only for non-zero slots.
TEST_F(SetupFileTest, DefaultFileIsTwentyThreeLines) {
    Base.Setup.AudioDriverNames = {"OpenAL", "OpenAL Headless Output"};
    const std::vector<std::string> expected = {
        "[Graphics]",
        "Fullscreen = False",
        "GFX Engine = OpenGL",
        "Width=800",
        "Height=600",
        "",
        "[Audio]",
        "Master = 50",
        "Sound = 50",
        "Music = 50",
        "AudioDriver = OpenAL",
        "; AudioDriver = OpenAL",
        "; AudioDriver = OpenAL Headless Output",
        "",
        "[Controls]",
        "Key=0,38",
        "Key=3,37",
        "Key=5,39",
        "Key=8,40",
        "Key=10,90",
        "Key=11,88",
        "Key=12,67",
        "Key=13,86",
    };
    EXPECT_EQ(SetupFileLines(), expected);
    ASSERT_TRUE(WriteSetupFile(folder_.File("Setup.ini")));
    // The file written is exactly the lines from SetupFileLines, each ended with CR LF.
    EXPECT_EQ(folder_.Read("Setup.ini"), Joined(expected));
}

// Values with no written form (Fullscreen 2, GfxEngine 7) drop their whole line. Cleared keys and
// slots beyond 99 are left out too; slot 99 is the last one kept.
TEST_F(SetupFileTest, WriterLeavesOutUnknownValuesAndClearedKeys) {
    Base.Setup.AudioDriverNames = {"OpenAL"};
    Base.Setup.Settings[Setting::Fullscreen] = 2;
    Base.Setup.Settings[Setting::GfxEngine] = 7;
    Base.Setup.Settings[Setting::SlowSystem] = 2;
    Base.Input.KeyMap[CtrlUp] = 0;
    Base.Input.KeyMap[99] = 331;
    Base.Input.KeyMap[100] = 55;  // beyond the stored slots
    const std::vector<std::string> expected = {
        "[Graphics]",
        "Width=800",
        "Height=600",
        "",
        "[Audio]",
        "Master = 50",
        "Sound = 50",
        "Music = 50",
        "AudioDriver = OpenAL",
        "; AudioDriver = OpenAL",
        "",
        "[Controls]",
        "Key=3,37",
        "Key=5,39",
        "Key=8,40",
        "Key=10,90",
        "Key=11,88",
        "Key=12,67",
        "Key=13,86",
        "Key=99,331",
    };
    EXPECT_EQ(SetupFileLines(), expected);
}

TEST_F(SetupFileTest, WriterWithoutDriverListNamesNoDriver) {
    Base.Setup.AudioDriverNames.clear();
    const std::vector<std::string> lines = SetupFileLines();
    // With no driver list there is nothing to name, so no line mentions AudioDriver.
    for (const std::string& line : lines) EXPECT_EQ(line.find("AudioDriver"), std::string::npos);
    Base.Setup.AudioDriverNames = {"OpenAL"};
    Base.Setup.Settings[Setting::AudioDriver] = 3;
    // An index of 3 is outside a one-name list, and it must not produce an empty driver line.
    for (const std::string& line : SetupFileLines()) EXPECT_NE(line, "AudioDriver = ");
}

// Without a file there is no "Reading Setup File" line. The driver list comes from the headless
// platform, OpenAL first, and index 0 is chosen.
TEST_F(SetupFileTest, StartWithoutFileLogsAndChoosesDriver) {
    const std::string log = LoadWithLog();
    EXPECT_EQ(log, Joined({"Setting Audio Driver", "Set Audio Driver", "",
                           "\tRequested Resolution : 800x600", "\tSetup Loaded", ""}));
    ASSERT_FALSE(Base.Setup.AudioDriverNames.empty());
    EXPECT_EQ(Base.Setup.AudioDriverNames[0], "OpenAL");
    EXPECT_EQ(Base.Setup.Settings[Setting::AudioDriver], 0);
}

TEST_F(SetupFileTest, HandEditedFile) {
    std::filesystem::copy_file(std::string(ZANTHRO_FIXTURES) + "/services/hand_edited_setup.ini",
                               folder_.File("Setup.ini"));
    const std::string log = LoadWithLog();
    EXPECT_EQ(log, Joined({"\tReading Setup File", "\tSetting to Fullscreen", "\tDirectX 7 Mode",
                           "\tAssuming Emergency Slow System values.", "Setting Audio Driver",
                           "Set Audio Driver", "", "\tRequested Resolution : 1024x768",
                           "\tSetup Loaded", ""}));
    EXPECT_EQ(Base.Setup.Settings[Setting::Fullscreen], 1);
    EXPECT_EQ(Base.Setup.Settings[Setting::GfxEngine], 2);
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 1024);
    EXPECT_EQ(Base.Setup.Settings[Setting::Height], 768);
    EXPECT_EQ(Base.Setup.Settings[Setting::SlowSystem], 1);
    EXPECT_EQ(Base.Setup.Settings[Setting::MasterVolume], 0);
    EXPECT_EQ(Base.Setup.Settings[Setting::SoundVolume], 120);
    EXPECT_EQ(Base.Setup.Settings[Setting::MusicVolume], 50);
    EXPECT_EQ(Base.Input.KeyMap[0], 65);
    EXPECT_EQ(Base.Input.KeyMap[3], 66);
    // The file's slot 100 is beyond the stored slots, so it stays 0.
    EXPECT_EQ(Base.Input.KeyMap[100], 0);
}

TEST_F(SetupFileTest, WrittenFileReadsBackByteForByte) {
    const std::string fixture = std::string(ZANTHRO_FIXTURES) + "/services/custom_setup.ini";
    std::filesystem::copy_file(fixture, folder_.File("Setup.ini"));
    LoadWithLog();
    EXPECT_EQ(Base.Setup.Settings[Setting::GfxEngine], 1);
    EXPECT_EQ(Base.Input.KeyMap[20], 300);
    // The file is removed first so the writer creates it from nothing. It must then match the
    // fixture byte for byte, which means the fixture is already in the writer's exact form.
    std::filesystem::remove(folder_.File("Setup.ini"));
    ASSERT_TRUE(WriteSetupFile(folder_.File("Setup.ini")));
    EXPECT_EQ(folder_.Read("Setup.ini"), ReadWhole(fixture));
}

TEST_F(SetupFileTest, LineOrderAndSectionsDoNotMatter) {
    const std::vector<std::string> lines = {"[Graphics]",  "Width=1280", "Height=720", "[Audio]",
                                            "Master = 20", "[Controls]", "Key=21,90",  "ESS=1"};
    // The reversed list also drops its section headers. Equal results in both orders show that
    // neither line order nor sections change what a line means.
    std::vector<std::string> reversed(lines.rbegin(), lines.rend());
    std::erase_if(reversed, [](const std::string& l) { return l.front() == '['; });
    bool named = false;
    for (const auto& line : lines) ApplySetupLine(line, named);
    const auto settings = Base.Setup.Settings;
    const auto keys = Base.Input.KeyMap;
    Base.Setup = SetupState{};
    Base.Input = InputTables{};
    for (const auto& line : reversed) ApplySetupLine(line, named);
    EXPECT_EQ(Base.Setup.Settings, settings);
    EXPECT_EQ(Base.Input.KeyMap, keys);
}

TEST_F(SetupFileTest, EmptyFileKeepsDefaults) {
    folder_.Write("Setup.ini", "");
    LoadWithLog();
    // A file with no lines leaves both tables exactly at their defaults.
    EXPECT_EQ(Base.Setup.Settings, SetupState{}.Settings);
    EXPECT_EQ(Base.Input.KeyMap, InputTables{}.KeyMap);
}

TEST_F(SetupFileTest, SaveAndLoadUseThePlayerFolderNotTheDataOrWorkingFolder) {
    TempFolder data;
    const std::string player = folder_.File("player");
    // The data and player roots are separate folders here. The player folder is made after the
    // roots are set, since only SaveSetup reads them.
    ScopedPathRoots roots(data.Path(), player);
    std::filesystem::create_directory(player);
    const std::string working = platform::WorkingFolder();
    Base.Setup.AudioDriverNames = {"OpenAL"};
    Base.Setup.Settings[Setting::Width] = 1280;
    ASSERT_TRUE(SaveSetup());
    EXPECT_EQ(platform::WorkingFolder(), working);
    // SaveSetup must not change the working folder to write the file.
    EXPECT_NE(ReadWhole(player + "/Setup.ini").find("Width=1280\r\n"), std::string::npos);
    // Nothing else is left in the player's folder but the lock file.
    for (const auto& entry : std::filesystem::directory_iterator(player)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Setup.ini" || name == "tumbleroo.lock") << name;
    }
    EXPECT_FALSE(std::filesystem::exists(data.File("Setup.ini")));

    Base.Setup = SetupState{};
    LoadWithLog();
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 1280);
}

TEST_F(SetupFileTest, FailedWriteKeepsTheOldFile) {
    folder_.Write("Setup.ini", "Width=640\r\n");
    {
        // A full disk: the new file cannot take the lines.
        FileSizeLimit full(16);
        EXPECT_FALSE(WriteSetupFile(folder_.File("Setup.ini")));
    }
    EXPECT_EQ(folder_.Read("Setup.ini"), "Width=640\r\n");
    // A folder in the file's place is not replaced.
    std::filesystem::create_directory(folder_.File("taken"));
    EXPECT_FALSE(WriteSetupFile(folder_.File("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.File("taken")));
}

}  // namespace

namespace {

// Reuses the setup fixture, with its scratch folder and roots, for the read-budget tests.
class SetupFileBudgetTest : public SetupFileTest {};

// Width comes before the budget is reached and is read; Height comes after it and keeps its
// default of 600. Memory growth under 1 MiB shows the file is not loaded whole. On saving, the
// original is kept aside at its full size and the new file is small.
TEST_F(SetupFileBudgetTest, HugeFilesAreReadOnlyToTheBudgetAndKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a 64 MiB line", "Width=1024\r\n" + std::string(64 << 20, 'x') + "\r\nHeight=720\r\n"},
        {"8 MiB of short lines",
         [] {
             std::string bytes = "Width=1024\r\n";
             while (bytes.size() < (8u << 20)) bytes += "; a comment\r\n";
             return bytes + "Height=720\r\n";
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Base.Setup = SetupState{};
        // The kept-aside copy from the previous case is removed so this case gets the plain
        // .damaged name and not a numbered second name.
        std::filesystem::remove(folder_.File("Setup.ini.damaged"));
        folder_.Write("Setup.ini", c.bytes);
        const int64_t before = platform::MemoryInUse();
        const std::string log = LoadWithLog();
        EXPECT_LT(platform::MemoryInUse() - before, int64_t(1) << 20);
        EXPECT_EQ(Base.Setup.Settings[Setting::Width], 1024);
        // What lies beyond the budget is not read...
        EXPECT_EQ(Base.Setup.Settings[Setting::Height], 600);
        EXPECT_NE(log.find("the rest is not read"), std::string::npos);
        // ...and is kept when the file is first saved.
        ASSERT_TRUE(SaveSetup());
        EXPECT_EQ(std::filesystem::file_size(folder_.File("Setup.ini.damaged")), c.bytes.size());
        EXPECT_LT(std::filesystem::file_size(folder_.File("Setup.ini")), 1024u);
    }
}

// A FIFO with no writer would block a normal open for reading. Instead the load logs the file type
// and keeps the defaults, and a save returns false and leaves the FIFO in place.
TEST_F(SetupFileBudgetTest, NotARegularFileIsRefusedWithoutWaiting) {
    // A FIFO with no writer, a folder: neither is waited on or read.
    ASSERT_EQ(mkfifo(folder_.File("Setup.ini").c_str(), 0600), 0);
    EXPECT_NE(LoadWithLog().find("Setup File could not be opened (not a regular file: a FIFO)"),
              std::string::npos);
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 800);
    // Saving does not replace it either.
    EXPECT_FALSE(SaveSetup());
    EXPECT_TRUE(std::filesystem::is_fifo(folder_.File("Setup.ini")));
}

}  // namespace
