// SPDX-License-Identifier: Zlib
// Shared resource loading: font sizes by screen width, the numbered effects
// found in the game folder, the splash shown only once, and the folders.
#include "framework/services/common_resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/base/scoped_path_roots.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/loading_splash.h"
#include "framework/screens/shell_test_support.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "framework/services/sound_effects.h"
#include "platform/headless/headless.h"

namespace {

// Each entry has one size for each of three width bands.
TEST(FontSizes, FollowTheScreenWidth) {
    struct Case {
        int entry;
        int wide, medium, narrow;  // widths 1024, 800, 590
    } cases[] = {
        {1, 24, 28, 36},  {2, 16, 22, 32},  {3, 16, 22, 32},  {4, 20, 24, 30}, {5, 96, 115, 144},
        {6, 72, 86, 108}, {7, 32, 38, 48},  {8, 32, 38, 48},  {9, 14, 16, 21}, {10, 112, 112, 112},
        {11, 96, 96, 96}, {12, 32, 32, 32}, {13, 20, 20, 20},
    };
    // Entries 10 to 13 give the same size at every width.
    for (const Case& c : cases) {
        EXPECT_EQ(FontPixelSize(c.entry, 1024), c.wide) << c.entry;
        EXPECT_EQ(FontPixelSize(c.entry, 800), c.medium) << c.entry;
        EXPECT_EQ(FontPixelSize(c.entry, 590), c.narrow) << c.entry;
    }
    // The bands split at 900 and 600: 900 and up takes the wide size, 600 to 899 the medium, below
    // 600 the narrow.
    EXPECT_EQ(FontPixelSize(8, 900), 32);
    EXPECT_EQ(FontPixelSize(8, 899), 38);
    EXPECT_EQ(FontPixelSize(8, 600), 38);
    EXPECT_EQ(FontPixelSize(8, 599), 48);
    // Entries outside 1 to 13 give 0.
    EXPECT_EQ(FontPixelSize(0, 800), 0);
    EXPECT_EQ(FontPixelSize(14, 800), 0);
}

class CommonResources : public ::testing::Test {
protected:
    // Every test starts from an 800 by 600 headless display, with graphics, resources, audio,
    // settings, scores and shell state reset, the real splash screen as the hook, and a log file
    // in the tree's root.
    void SetUp() override {
        backend = &platform::headless::Install({});
        platform::SelectAudioBackEnd("OpenAL");
        platform::OpenDisplay(800, 600, 0, 60, 0);
        Services.Graphics = GraphicsModeState{};
        Services.Resources = CommonResourceSet{};
        Services.Audio = SoundTable{};
        SetDefaultSettings();
        ResetScoreStore();
        Base.Shell = ShellVariables{};
        ResourceHooks.ShowLoadingSplash = ShowLoadingSplash;
        OpenLog(tree.Root() + "/Debug.txt");
    }
    void TearDown() override { CloseLog(); }
    // Closes the log first so every line written so far is in the file before it is read back.
    std::vector<std::string> LogLines() {
        CloseLog();
        return shelltest::FileLines(tree.Root() + "/Debug.txt");
    }
    platform::headless::HeadlessBackend* backend = nullptr;
    shelltest::DataTree tree;
};

// Only three-digit names are read: 001, 002 and 010 load and are logged by number without leading
// zeros, while 10.wav is skipped and effect 3 stays empty.
TEST_F(CommonResources, OnlyEffectsPresentAreLoggedAndLoaded) {
    for (const char* name : {"001.wav", "002.wav", "010.wav"}) {
        tree.Write(std::string("Files/243/") + name, shelltest::TinyWav(50));
    }
    tree.Write("Files/243/10.wav", shelltest::TinyWav(50));  // not three digits: never read
    LoadCommonResources();
    std::vector<std::string> sfx;
    // rfind with position 0 can only match at the start, so this keeps the lines that begin with a
    // tab and SFX(.
    for (const std::string& line : LogLines()) {
        if (line.rfind("\tSFX(", 0) == 0) sfx.push_back(line);
    }
    std::vector<std::string> expected = {"\tSFX(1)", "\tSFX(2)", "\tSFX(10)"};
    EXPECT_EQ(sfx, expected);
    EXPECT_TRUE(Services.Audio.Effects[1]);
    EXPECT_TRUE(Services.Audio.Effects[2]);
    EXPECT_TRUE(Services.Audio.Effects[10]);
    EXPECT_FALSE(Services.Audio.Effects[3]);
    // Loading switches to the default folder and then the game folder; the working folder must be
    // as it was afterwards.
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
}

// With an empty tree the log opens with these lines; only this prefix is compared, so later lines
// may follow.
TEST_F(CommonResources, LogLinesInOrder) {
    LoadCommonResources();
    std::vector<std::string> expected = {
        "",
        "Loading : Common Objects",
        "",
        "Switching to Default Folder",
        "",
        "\tDefault Fonts",
        "\tDefault Icons",
        "\tLogos",
        "\tBadgeGet",
        "",
        "Switching to Game Folder",
        "",
        "Loading Sound effects",
        "Sounds loaded",
        "",
    };
    std::vector<std::string> lines = LogLines();
    // The size check comes first so that begin plus the expected count stays inside lines.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

// The first load opens graphics once, presents one frame for the splash and plays the jingle on
// JingleSlot.
TEST_F(CommonResources, SplashAndJingleOnlyTheFirstTime) {
    tree.Write("Files/Common/badgeget.wav", shelltest::TinyWav(300));
    LoadCommonResources();
    EXPECT_EQ(Services.Graphics.GraphicsOpened, 1);
    EXPECT_EQ(backend->FramesPresented(), 1);
    ASSERT_TRUE(Services.Audio.Channels[JingleSlot]);
    EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[JingleSlot]));
    EXPECT_TRUE(Services.Resources.BadgeSound);

    // Emptying the slot makes a second play of the jingle visible.
    Services.Audio.Channels[JingleSlot] = nullptr;
    LoadCommonResources();
    // The second load presents no new frame and leaves the slot empty, so neither the splash nor
    // the jingle repeats.
    EXPECT_EQ(backend->FramesPresented(), 1);
    EXPECT_FALSE(Services.Audio.Channels[JingleSlot]);
    EXPECT_TRUE(Services.Resources.BadgeSound);  // reloaded all the same
}

TEST_F(CommonResources, MissingFilesLeaveEmptyEntriesAndLoadingGoesOn) {
    // A file that is not a wav leaves effect 5 empty, just as the absent fonts, icons and logo
    // leave theirs, and loading still finishes.
    tree.Write("Files/243/005.wav", "not a wav at all");
    LoadCommonResources();
    for (int entry = 1; entry <= LastFontEntry; entry++)
        EXPECT_FALSE(Services.Resources.Fonts[entry]);
    EXPECT_FALSE(Services.Resources.Icons);
    EXPECT_FALSE(Services.Resources.Logo);
    EXPECT_FALSE(Services.Audio.Effects[5]);
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
}

TEST_F(CommonResources, MissingCommonFolderStillLoadsTheGameFolder) {
    // Without the Common folder the game folder's effects must still load and the working folder
    // must come back unchanged.
    std::filesystem::remove_all(tree.Common());
    tree.Write("Files/243/001.wav", shelltest::TinyWav(50));
    LoadCommonResources();
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
    EXPECT_TRUE(Services.Audio.Effects[1]);
}

// Installed: the data tree is read-only elsewhere and the player's files,
// scores.dat among them, are in the player's own folder.
TEST_F(CommonResources, DataFromTheDataRootScoresFromThePlayerFolder) {
    tree.Write("Files/Common/badgeget.wav", shelltest::TinyWav(50));
    tree.Write("Files/243/001.wav", shelltest::TinyWav(50));
    tree.Write("Files/243/scores.dat", "1|Shipped|0|1|0|0|0|0\r\n0\r\n");
    TempFolder player;
    std::filesystem::create_directories(player.File("243"));
    player.Write("243/scores.dat", "7|Mine|0|1|0|0|0|0\r\n0\r\n");
    // For this scope data is read from the tree and the player's files from the player folder; the
    // single score loaded is Mine, so scores come from the player's copy and not the one in the
    // tree.
    ScopedPathRoots roots(tree.Files(), player.Path());
    LoadCommonResources();
    EXPECT_TRUE(Services.Resources.BadgeSound);
    EXPECT_TRUE(Services.Audio.Effects[1]);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Mine");
}

}  // namespace
