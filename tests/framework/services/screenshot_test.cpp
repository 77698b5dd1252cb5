// SPDX-License-Identifier: Zlib
// Screenshots: the file name rules, and a capture saved in the player's folder
// while the working folder stays where it was.
#include "framework/services/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/base/notices.h"
#include "framework/base/shell_state.h"
#include "framework/screens/shell_test_support.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

// The cases pin the twelve characters that go: the second drops '#', ':', the apostrophe, ',' and
// '.', and the third drops backquote, backslash, '/', ':', '|', '*', '?' and '"'. The space before
// the colon survives, hence the double space in "243  Its". Brackets, parentheses, '_' and '&'
// stay, and a name of only dots comes back empty.
TEST(SanitiseFileName, RemovesTheTwelveCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Tumbleroo in a Quimbo Costume", "Tumbleroo in a Quimbo Costume"},
        {"#243 : It's a game, really.", "243  Its a game really"},
        {"a`b\\c/d:e|f*g?h\"i", "abcdefghi"},
        {"(Screenshot_07 Dec 2026_01:42:15)", "(Screenshot_07 Dec 2026_014215)"},
        {"keep [brackets] _under_ & spaces", "keep [brackets] _under_ & spaces"},
        {"....", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitiseFileName(c.in), c.out) << c.in;
}

// The date part is passed through the same rule, so its spaces stay and only the time's colons
// vanish: "01:42:15" becomes "014215" inside "(Screenshot_<date>_<time>).png".
TEST(ScreenshotFileName, DateKeepsItsSpacesTimeLosesItsColons) {
    EXPECT_EQ(ScreenshotFileName("07 Dec 2026", "01:42:15"),
              "Tumbleroo in a Quimbo Costume (Screenshot_07 Dec 2026_014215).png");
}

TEST(TakeScreenshot, SavesTheFrameInThePlayerFolder) {
    shelltest::DataTree tree;
    platform::headless::Options options;
    // A fixed headless clock makes the file name predictable, so the test can look for that exact
    // file.
    options.now = {2026, 12, 7, 1, 42, 15};
    platform::headless::Install(options);
    // The display is 800 x 600 while the virtual screen is 1280 x 960; the saved picture is
    // expected at 800 x 600, so the capture follows the display, not the virtual screen.
    platform::OpenDisplay(800, 600, 0, 60, 0);
    platform::SetVirtualScreen(1280, 960);
    // Shared state from earlier tests is reset so the notice count below starts from zero.
    Services.Graphics = GraphicsModeState{};
    Services.Resources = CommonResourceSet{};
    Base.Notices.NoticeList.clear();
    Base.Shell = ShellVariables{};
    // The log goes to the tree's root, not the player's folder, so it is not mixed with the
    // screenshot.
    OpenLog(tree.Root() + "/Debug.txt");

    EXPECT_EQ(TakeScreenshot(), 0);
    CloseLog();

    const std::string name = "Tumbleroo in a Quimbo Costume (Screenshot_07 Dec 2026_014215).png";
    platform::Pixmap saved = platform::LoadPixmapFile(tree.Files() + "/" + name);
    ASSERT_TRUE(saved);
    EXPECT_EQ(platform::PixmapWidth(saved), 800);
    EXPECT_EQ(platform::PixmapHeight(saved), 600);
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
    ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "Saved Screenshot");
    // The log starts and ends with an empty line, the steps are tab-indented, and the trailing 1
    // reports a successful save.
    std::vector<std::string> expected = {"",
                                         "\tScreenshot",
                                         "\tGrabbing Screenshot",
                                         "\tSaving Screenshot : " + name,
                                         "\tSaved Screenshot 1",
                                         ""};
    EXPECT_EQ(shelltest::FileLines(tree.Root() + "/Debug.txt"), expected);
}

TEST(TakeScreenshot, FailedSaveIsOnlyInTheLogAndTheNoticeStillShows) {
    shelltest::DataTree tree;
    platform::headless::Options options;
    options.now = {2026, 12, 7, 1, 42, 15};
    platform::headless::Install(options);
    platform::OpenDisplay(800, 600, 0, 60, 0);
    Base.Notices.NoticeList.clear();
    Base.Shell = ShellVariables{};
    // A folder where the file should go makes the save fail.
    std::filesystem::create_directories(
        tree.Files() + "/Tumbleroo in a Quimbo Costume (Screenshot_07 Dec 2026_014215).png");
    OpenLog(tree.Root() + "/Debug.txt");
    // The return value is not checked here; the log line is what tells the failure.
    TakeScreenshot();
    CloseLog();
    std::vector<std::string> lines = shelltest::FileLines(tree.Root() + "/Debug.txt");
    ASSERT_GE(lines.size(), 2u);
    // The last line is the closing empty line, so the result sits second from the end; 0 reports
    // the failed save.
    EXPECT_EQ(lines[lines.size() - 2], "\tSaved Screenshot 0");
    EXPECT_EQ(Base.Notices.NoticeList.size(), 1u);
    EXPECT_TRUE(tree.WorkingFolderUnchanged());
}

}  // namespace
