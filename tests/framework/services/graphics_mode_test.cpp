// SPDX-License-Identifier: Zlib
// The display mode list, the settled resolution, the virtual screen and the
// fall-back when a back end or a mode cannot be opened.
#include "framework/services/graphics_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/base/game_hooks.h"
#include "framework/base/game_identity.h"
#include "framework/base/notices.h"
#include "framework/base/scoped_path_roots.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/shell_test_support.h"
#include "game/game_hooks.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

using platform::DisplayMode;

// The table pins which shapes are accepted: 4:3 and 16:9 sizes pass, 1366 x 768 passes as wide
// while 1360 x 768 does not, and 5:4, 16:10, zero and negative sizes are all refused.
TEST(UsableMode, FourByThreeAndSixteenByNineOnly) {
    struct Case {
        int w, h;
        bool usable;
    } cases[] = {
        {1366, 768, true}, {1280, 1024, false}, {1360, 768, false}, {1024, 768, true},
        {800, 600, true},  {1920, 1080, true},  {1280, 720, true},  {640, 480, true},
        {0, 0, false},     {-16, -9, false},    {1280, 800, false},
    };
    for (const Case& c : cases) {
        // Streaming the size onto the failure names the case that broke, because every case
        // reports from this one shared line.
        EXPECT_EQ(UsableMode(c.w, c.h), c.usable) << c.w << "x" << c.h;
    }
}

class ModeList : public ::testing::Test {
protected:
    // Installs a headless back end that offers exactly these modes, then clears the graphics state
    // and restores default settings, so each test's BuildModeList sees only its own list and the
    // defaults as the request.
    void Install(const std::vector<DisplayMode>& modes) {
        platform::headless::Options options;
        options.modes = modes;
        platform::headless::Install(options);
        Services.Graphics = GraphicsModeState{};
        SetDefaultSettings();
    }
};

// Seven modes collapse to two: the four 1024 x 768 entries count once whatever their depth or
// rate, and 1280 x 1024 is 5:4 and fails UsableMode. The list is indexed from 1, so its entries
// sit at 1 and 2.
TEST_F(ModeList, ModesDifferingOnlyInDepthOrRateAppearOnce) {
    Install({{1024, 768, 32, 60},
             {1024, 768, 16, 60},
             {1024, 768, 24, 75},
             {1024, 768, 32, 75},
             {1280, 1024, 32, 60},
             {1366, 768, 32, 60},
             {1024, 768, 24, 60}});
    BuildModeList();
    ASSERT_EQ(Services.Graphics.ModeCount, 2);
    EXPECT_EQ(Services.Graphics.ModeWidths[1], 1024);
    EXPECT_EQ(Services.Graphics.ModeHeights[1], 768);
    EXPECT_EQ(Services.Graphics.ModeWidths[2], 1366);
    EXPECT_EQ(Services.Graphics.ModeHeights[2], 768);
}

// 1280 x 720 is the third usable mode, and with indices starting at 1 the settings record 3; the
// screen size takes the requested values.
TEST_F(ModeList, RequestedListedModeIsAppliedAndIndexed) {
    Install({{640, 480, 32, 60}, {800, 600, 32, 60}, {1280, 720, 32, 60}});
    Base.Setup.Settings[Setting::Width] = 1280;
    Base.Setup.Settings[Setting::Height] = 720;
    BuildModeList();
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 3);
    EXPECT_EQ(Services.Graphics.ScreenWidth, 1280);
    EXPECT_EQ(Services.Graphics.ScreenHeight, 720);
}

// 1000 x 700 is neither listed nor usable, so the request is replaced by 800 x 600, a size the
// list does not even hold, and the stale index 7 is left untouched rather than clamped to the two
// entries.
TEST_F(ModeList, UnlistedRequestFallsBackToLastAppliedSize) {
    Install({{640, 480, 32, 60}, {1024, 768, 32, 60}});
    Base.Setup.Settings[Setting::Width] = 1000;
    Base.Setup.Settings[Setting::Height] = 700;
    Base.Setup.Settings[Setting::ResolutionIndex] = 7;
    BuildModeList();
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 800);
    EXPECT_EQ(Base.Setup.Settings[Setting::Height], 600);
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 7);
}

// All 1200 modes are 4:3 and distinct, so only the cap limits the list; MaxModes entries are kept,
// and slot 999, the last, holds the 999th mode offered, 3996 x 2997.
TEST_F(ModeList, ListIsBoundedAt999Entries) {
    std::vector<DisplayMode> modes;
    for (int i = 1; i <= 1200; i++) {
        modes.push_back({4 * i, 3 * i, 32, 60});
    }
    Install(modes);
    BuildModeList();
    EXPECT_EQ(Services.Graphics.ModeCount, MaxModes);
    EXPECT_EQ(Services.Graphics.ModeWidths[999], 4 * 999);
}

// Whole applications of the settings, in a scratch data tree (no resources in
// it, so the loading after the display opens finds nothing and goes on).
class ApplySettings : public ::testing::Test {
protected:
    // Every test starts from fresh graphics state, default settings, no notices and a new shell
    // carrying the window title, installs the game's hooks and opens the log inside the scratch
    // tree, where Logged reads it back.
    void SetUp() override {
        Services.Graphics = GraphicsModeState{};
        SetDefaultSettings();
        Base.Notices.NoticeList.clear();
        Base.Shell = ShellVariables{};
        Base.Shell.WindowTitle = WindowTitleText();
        GameHooks = GameHookTable{};
        InstallGameHooks();  // as the program does: the game's assets reload too
        OpenLog(tree.Root() + "/Debug.txt");
    }
    // The log is closed while the scratch tree still exists, and the hooks are reinstalled because
    // several tests overwrite GameHooks.
    void TearDown() override {
        CloseLog();
        GameHooks = GameHookTable{};
        InstallGameHooks();
    }
    // Whether the line was logged so far; the log is collected and started afresh.
    bool Logged(const std::string& line) {
        // Closing flushes the file so its lines can be read; they are added to logged, which keeps
        // the lines from earlier calls, so a line found once is still found after the log is
        // reopened.
        CloseLog();
        for (const std::string& l : shelltest::FileLines(tree.Root() + "/Debug.txt"))
            logged.push_back(l);
        OpenLog(tree.Root() + "/Debug.txt");
        return std::find(logged.begin(), logged.end(), line) != logged.end();
    }
    std::vector<std::string> logged;
    // Returns the installed back end so a test can read what the display received: its size,
    // depth, title and whether it is open.
    platform::headless::HeadlessBackend& Install(const platform::headless::Options& options) {
        return platform::headless::Install(options);
    }
    shelltest::DataTree tree;
};

// 1366 x 768 counts as 16:9, so the wide flag is set and the virtual screen becomes 1600 x 900
// while the real display keeps the requested size; the title prepared in SetUp reaches the window.
TEST_F(ApplySettings, SixteenByNineGivesTheWideVirtualScreen) {
    platform::headless::Options options;
    options.modes = {{1366, 768, 32, 60}, {800, 600, 32, 60}};
    auto& backend = Install(options);
    Base.Setup.Settings[Setting::Width] = 1366;
    Base.Setup.Settings[Setting::Height] = 768;
    ApplyGraphicsSettings();
    EXPECT_TRUE(backend.displayOpen);
    EXPECT_EQ(backend.displayWidth, 1366);
    EXPECT_EQ(Base.Setup.Settings[Setting::Widescreen], 1);
    EXPECT_EQ(Services.Graphics.VirtualWidth, 1600);
    EXPECT_EQ(Services.Graphics.VirtualHeight, 900);
    EXPECT_EQ(platform::VirtualScreenWidth(), 1600);
    EXPECT_EQ(backend.windowTitle, "#243 : Tumbleroo in a Quimbo Costume");
}

// The framework knows the game only through its hooks: the game's assets load
// once per application, after the shared resources, on the new display.
int AssetLoads = 0;
// Set when the hook runs: true if the shared resources had already been marked opened by then.
bool FontsLoadedFirst = false;
// True if the platform's virtual screen already had the settled width when the hook ran, that is,
// the new display was in place.
bool DisplayOpenAtLoad = false;
// Installed as GameHooks.LoadAssets; counts the calls and samples the order-sensitive state at the
// moment of loading.
void RecordAssetLoad() {
    AssetLoads++;
    FontsLoadedFirst = Services.Graphics.GraphicsOpened == 1;
    DisplayOpenAtLoad = platform::VirtualScreenWidth() == Services.Graphics.VirtualWidth;
}

// Each application calls the game's hook once more; with an empty hook table nothing is counted,
// and GraphicsOpened stays 1 across three applications, so it marks an opened state rather than
// counting openings.
TEST_F(ApplySettings, GameAssetsReloadThroughTheGamesHookAfterTheSharedResources) {
    Install({});
    GameHooks.LoadAssets = RecordAssetLoad;
    AssetLoads = 0;
    ApplyGraphicsSettings();
    EXPECT_EQ(AssetLoads, 1);
    EXPECT_TRUE(FontsLoadedFirst);
    EXPECT_TRUE(DisplayOpenAtLoad);
    ApplyGraphicsSettings();
    EXPECT_EQ(AssetLoads, 2);

    GameHooks = GameHookTable{};  // no game installed: nothing of the game's to load
    ApplyGraphicsSettings();
    EXPECT_EQ(AssetLoads, 2);
    EXPECT_EQ(Services.Graphics.GraphicsOpened, 1);
}

// At the default 800 x 600, full screen takes the first depth listed for that size, 24, ahead of
// 16. At 1024 x 768 only depth 8 is offered and it is not taken, so the display opens windowed
// with depth 0 while the Fullscreen setting keeps its 1.
TEST_F(ApplySettings, FullScreenPicksTheFirstAvailableDepthOrFallsBackToAWindow) {
    platform::headless::Options options;
    options.modes = {{800, 600, 24, 60}, {800, 600, 16, 60}, {1024, 768, 32, 60}};
    auto& backend = Install(options);
    Base.Setup.Settings[Setting::Fullscreen] = 1;
    ApplyGraphicsSettings();
    EXPECT_EQ(backend.displayDepth, 24);
    EXPECT_TRUE(Logged("\tResolution : 800x600,24"));

    Base.Setup.Settings[Setting::Width] = 1024;
    Base.Setup.Settings[Setting::Height] = 768;
    options.modes = {{800, 600, 32, 60}, {1024, 768, 8, 60}};
    // Replaces the modes on the live back end, so the second application sees the new list without
    // a reinstall.
    backend.Settings() = options;
    ApplyGraphicsSettings();
    EXPECT_EQ(backend.displayDepth, 0);
    EXPECT_EQ(Base.Setup.Settings[Setting::Fullscreen], 1);
    EXPECT_TRUE(Logged("\tResolution : 1024x768,0"));
}

// The first application opens the display; the second must log its header, the in-game change, the
// driver and the resolution in that order, and the change line appears only once in the whole log.
TEST_F(ApplySettings, ApplyingAgainClosesTheOpenDisplayFirstAndLogsEachStep) {
    platform::headless::Options options;
    options.modes = {{800, 600, 32, 60}, {1024, 768, 8, 60}};
    Install(options);
    ApplyGraphicsSettings();
    ASSERT_EQ(Services.Graphics.GraphicsOpened, 1);

    Base.Setup.Settings[Setting::Width] = 1024;
    Base.Setup.Settings[Setting::Height] = 768;
    Base.Setup.Settings[Setting::Fullscreen] = 1;  // no full-screen depth at that size
    ApplyGraphicsSettings();
    CloseLog();
    std::vector<std::string> lines = shelltest::FileLines(tree.Root() + "/Debug.txt");
    OpenLog(tree.Root() + "/Debug.txt");

    auto second = std::find(lines.begin(), lines.end(), "\tChanged Graphics Mode ingame.");
    ASSERT_NE(second, lines.end());
    // Guards the slice below, which starts three lines before the change line and would otherwise
    // reach before the start of the log.
    ASSERT_GE(second - lines.begin(), 3);
    std::vector<std::string> opening(second - 3, second + 4);
    std::vector<std::string> expected = {"",
                                         "-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                                         "Applying Graphical Settings",
                                         "\tChanged Graphics Mode ingame.",
                                         "\tUsing OpenGL Driver",
                                         "\tResolution : 1024x768,0",
                                         ""};
    EXPECT_EQ(opening, expected);
    // The last line written is a separator, so the second application's block is closed off.
    EXPECT_EQ(lines.back(), "-=-=-=-=-=-=-=-=-=-=-=-=-=-");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tChanged Graphics Mode ingame."), 1);
    // The notice saying so has had its three seconds during the engine test's frames.
    EXPECT_EQ(Base.Setup.Settings[Setting::Fullscreen], 1);
}

TEST_F(ApplySettings, UnavailableDirectXFallsBackToOpenGL) {
    // Engines 1 and 2 are the DirectX 9 and 7 drivers, going by the logged names; the headless
    // back end has neither, so each application falls back, opens the display and writes 0 into
    // the setting. State is reset each round so the first round's fall-back does not hide the
    // second's.
    for (int engine : {1, 2}) {
        Base.Notices.NoticeList.clear();
        auto& backend = Install({});
        Services.Graphics = GraphicsModeState{};
        Base.Setup.Settings[Setting::GfxEngine] = engine;
        ApplyGraphicsSettings();
        EXPECT_TRUE(backend.displayOpen) << engine;
        EXPECT_EQ(Base.Setup.Settings[Setting::GfxEngine], 0);
        EXPECT_TRUE(Logged(engine == 1 ? "\tUsing DirectX 9 Driver" : "\tUsing DirectX 7 Driver"));
        EXPECT_TRUE(Logged("\tDriver not available, using OpenGL Driver instead"));
    }
}

// A display that refuses one size.
class PickyBackend final : public platform::headless::HeadlessBackend {
public:
    explicit PickyBackend(const platform::headless::Options& options) : HeadlessBackend(options) {}
    // Fails for the one width held in refusedWidth and otherwise opens as the headless back end
    // does; the default 0 refuses only a zero width.
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        if (width == refusedWidth) return false;
        return HeadlessBackend::OpenDisplay(width, height, depth, hertz);
    }
    int refusedWidth = 0;
};

TEST_F(ApplySettings, FailedModeFallsBackToAWindowAtTheLastSizeThatOpened) {
    platform::headless::Options options;
    options.modes = {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 960, 32, 60}};
    auto owned = std::make_unique<PickyBackend>(options);
    PickyBackend& backend = *owned;
    // The back end is handed over as owned parts, so the test steers and inspects it through the
    // reference taken before the move.
    platform::InstallBackend(platform::headless::PartsOf(std::move(owned)));
    Base.Setup.Settings[Setting::Width] = 1280;
    Base.Setup.Settings[Setting::Height] = 960;
    ApplyGraphicsSettings();
    ASSERT_TRUE(backend.displayOpen);
    ASSERT_EQ(backend.displayWidth, 1280);

    // From here the 1024 x 768 full-screen request fails; the display falls back to a window at
    // 1280 x 960, the last size that opened, and the width, height and index settings are
    // rewritten to match.
    backend.refusedWidth = 1024;
    Base.Setup.Settings[Setting::Width] = 1024;
    Base.Setup.Settings[Setting::Height] = 768;
    Base.Setup.Settings[Setting::Fullscreen] = 1;
    ApplyGraphicsSettings();
    EXPECT_TRUE(backend.displayOpen);
    EXPECT_EQ(backend.displayWidth, 1280);
    EXPECT_EQ(backend.displayHeight, 960);
    EXPECT_EQ(backend.displayDepth, 0);
    EXPECT_EQ(Services.Graphics.ScreenWidth, 1280);
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 1280);
    EXPECT_EQ(Base.Setup.Settings[Setting::Height], 960);
    // The settings panel's arrows step from the size in use, 1280 x 960, not
    // from the 1024 x 768 that failed.
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 3);
    EXPECT_TRUE(Logged("\tCould not open the display, using an OpenGL window at 1280x960"));
}

TEST_F(ApplySettings, NoDisplayAtAllEndsTheProgramWithAFailure) {
    // Failing to open any display ends the process, so the call runs in a child; EndProcess is
    // swapped for _exit so the child ends at once with the program's failure code, 1.
    int status = shelltest::RunInChild([] {
        platform::headless::Options options;
        options.displayFails = true;
        platform::headless::Install(options);
        ClosingHooks.EndProcess = [](int code) { _exit(code); };
        ApplyGraphicsSettings();
    });
    // The child writes to the log SetUp opened, so the parent can read the reason after the child
    // has ended.
    EXPECT_EQ(status, 1);
    // The reason comes from the back end, in its words.
    EXPECT_TRUE(Logged("\tcannot open a display: the headless display is set to fail"));
}

// The window's icon comes from the game folder; a file that is missing, not a
// picture, or too large for an icon leaves the window without one.
TEST(ProgramIcon, TheGameFoldersIconGoesToTheWindowWhenItIsUsable) {
    // A width of 0 writes no file and -1 writes text under the icon's name; positive sizes write a
    // real PNG, up to one pixel past MaxWindowIconSide.
    struct Case {
        const char* what;
        int width, height;  // 0: no file; -1: a file that is no PNG
        bool shown;
    } cases[] = {
        {"the icon", 64, 64, true},
        {"an oblong picture", 48, 32, true},
        {"the largest icon", platform::MaxWindowIconSide, 8, true},
        {"no file", 0, 0, false},
        {"not a picture", -1, -1, false},
        {"a picture too wide", platform::MaxWindowIconSide + 1, 8, false},
    };
    for (const Case& c : cases) {
        // A new back end per case starts with no icon, so an iconWidth of 0 in a refused case
        // cannot come from an earlier case.
        auto& backend = platform::headless::Install();
        TempFolder folder;
        ASSERT_TRUE(platform::CreateFolder(folder.File("243")));
        platform::Pixmap picture;
        if (c.width > 0) {
            picture = platform::CreatePixmap(c.width, c.height);
            // Each pixel's value is built from its own coordinates, with the top bit set, so a
            // shifted, flipped or transposed copy fails the comparison below.
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    platform::WritePixel(picture, x, y, 0x80000000u | uint32_t(y * 1000 + x));
            ASSERT_TRUE(platform::SavePixmapAsPng(picture, folder.File("243/appicon.png"), 6));
        } else if (c.width < 0) {
            folder.Write("243/appicon.png", "not a picture");
        }
        // The path roots move to the temporary folder only after the files are written;
        // ShowProgramIcon then looks in its game folder 243.
        ScopedPathRoots roots(folder.Path());
        ShowProgramIcon();
        if (!c.shown) {
            EXPECT_EQ(backend.iconWidth, 0) << c.what;
            continue;
        }
        ASSERT_EQ(backend.iconWidth, c.width) << c.what;
        ASSERT_EQ(backend.iconHeight, c.height) << c.what;
        ASSERT_EQ(backend.iconPixels.size(), size_t(c.width) * size_t(c.height)) << c.what;
        // Pixels are compared one by one, the back end's copy laid out row by row as y × width +
        // x.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(backend.iconPixels[size_t(y) * size_t(c.width) + size_t(x)],
                          platform::ReadPixel(picture, x, y))
                    << c.what << " at " << x << "," << y;
    }
}

}  // namespace
