// SPDX-License-Identifier: Zlib
// The closing screen: both files saved before the page opens, the page is a
// 640 x 480 window whatever the game ran in, a key still held ends the wait at
// once, and the log ends with the five closing lines.
#include "framework/screens/closing_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/shell_test_support.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace {

using platform::headless::ScriptEvent;

// Exit codes of the child, each naming what went wrong.
constexpr int PageNotWindowed = 11;
constexpr int SavedAfterThePage = 12;
constexpr int NoPage = 13;

// Remembers the last display opened and whether both files were on disk then.
class PageBackend final : public platform::headless::HeadlessBackend {
public:
    PageBackend() : HeadlessBackend(platform::headless::Options{}) {}
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        lastWidth = width;
        lastHeight = height;
        lastDepth = depth;
        filesBeforeOpen = std::filesystem::exists(PlayerFile("Setup.ini")) &&
                          std::filesystem::exists(PlayerGameFile("scores.dat"));
        return HeadlessBackend::OpenDisplay(width, height, depth, hertz);
    }
    int lastWidth = 0, lastHeight = 0, lastDepth = -1;
    bool filesBeforeOpen = false;
};
PageBackend* page = nullptr;

void CheckPageAndExit(int) {
    if (!page || page->lastWidth == 0) _exit(NoPage);
    if (page->lastWidth != 640 || page->lastHeight != 480 || page->lastDepth != 0)
        _exit(PageNotWindowed);
    if (!page->filesBeforeOpen) _exit(SavedAfterThePage);
    _exit(0);
}

TEST(ClosingScreen, SavesFirstThenShowsAWindowedPageUntilAKeyIsDown) {
    shelltest::DataTree tree;
    int status = shelltest::RunInChild([&] {
        auto owned = std::make_unique<PageBackend>();
        page = owned.get();
        platform::InstallBackend(platform::headless::PartsOf(std::move(owned)));
        SetDefaultSettings();
        ResetScoreStore();
        Base.Shell = ShellVariables{};
        OpenLog(tree.Files() + "/Debug.txt");
        platform::OpenDisplay(1024, 768, 32, 60, 0);  // the game ran full screen
        // Escape is still down from leaving the title screen.
        page->Schedule({0, ScriptEvent::KeyDown, platform::KeyEscape});
        ClosingHooks.EndProcess = CheckPageAndExit;
        ClosingScreen();
    });
    EXPECT_EQ(status, 0);
    std::vector<std::string> log = shelltest::FileLines(tree.Files() + "/Debug.txt");
    std::vector<std::string> expected = {"Closing Up", "", "Bye!", "", "Play again, soon!!"};
    EXPECT_EQ(log, expected);
}

// Presses Space only after many polls of the input.
class LateKeyBackend final : public platform::headless::HeadlessBackend {
public:
    LateKeyBackend() : HeadlessBackend(platform::headless::Options{}) {}
    void PumpEvents() override {
        HeadlessBackend::PumpEvents();
        if (++pumps == 500) platform::PostKeyDown(platform::KeySpace);
    }
    int pumps = 0;
};
LateKeyBackend* late = nullptr;

TEST(ClosingScreen, WaitsUntilSomeInputArrives) {
    shelltest::DataTree tree;
    int status = shelltest::RunInChild([&] {
        auto owned = std::make_unique<LateKeyBackend>();
        late = owned.get();
        platform::InstallBackend(platform::headless::PartsOf(std::move(owned)));
        SetDefaultSettings();
        ResetScoreStore();
        platform::OpenDisplay(800, 600, 0, 60, 0);
        ClosingHooks.EndProcess = [](int code) { _exit(code == 0 && late->pumps >= 500 ? 0 : 21); };
        ClosingScreen();
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
