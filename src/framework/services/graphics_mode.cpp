// SPDX-License-Identifier: Zlib
// Graphics mode setup: the usable mode list, the back end, the display and the
// virtual screen. When the chosen back end or mode cannot be opened, the
// program falls back to an OpenGL window at the last size that opened, so it
// never runs on without a display.
#include "framework/services/graphics_mode.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/base/game_hooks.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/services/common_resources.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Frames each graphics pass in the log, above and below, so every change reads as one block.
const char* const Rule = "-=-=-=-=-=-=-=-=-=-=-=-=-=-";

// Reached when not even the fallback window opens. The log is closed before the problem is
// reported, so its last line is kept. The end-process hook runs if one is installed, and std::exit
// follows in case that hook returns, which keeps the noreturn promise.
[[noreturn]] void NoDisplayAtAll() {
    std::string reason = platform::DisplayFailure();
    // The platform may give no reason, and the log and the report still need a readable one.
    if (reason.empty()) reason = "no display could be opened";
    WriteLog("\tcannot open a display: " + reason);
    CloseLog();
    platform::ReportProblem("cannot open a display: " + reason + "\n");
    if (ClosingHooks.EndProcess) {
        ClosingHooks.EndProcess(1);
    }
    std::exit(1);
}

}  // namespace

// Integer division lets near ratios pass. For 1366x768, 1366*9/16 = 768 (768.375 cut down), so it
// counts as 16:9. For 1280x960, the 4:3 test gives 960. Sizes of zero or below are refused before
// either product is tried.
bool UsableMode(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    return width * 9 / 16 == height || width * 3 / 4 == height;
}

// Entry 0 of the tables is never filled, so 0 can mean "not listed".
int ModeListIndex(int width, int height) {
    for (int i = 1; i <= Services.Graphics.ModeCount; i++) {
        if (Services.Graphics.ModeWidths[i] == width &&
            Services.Graphics.ModeHeights[i] == height) {
            return i;
        }
    }
    return 0;
}

void BuildModeList() {
    Services.Graphics.ModeCount = 0;
    int count = platform::DisplayModeCount();
    for (int i = 0; i < count; i++) {
        int w = 0, h = 0, depth = 0, hertz = 0;
        platform::DisplayModeAt(i, w, h, depth, hertz);
        if (!UsableMode(w, h)) {
            continue;
        }
        // A size that comes back, for example at another depth or refresh rate, is already listed
        // and is skipped, so each size appears once.
        if (ModeListIndex(w, h) != 0) {
            continue;
        }
        // The tables hold entries 1-999; further modes are not offered.
        if (Services.Graphics.ModeCount >= MaxModes) {
            break;
        }
        Services.Graphics.ModeCount++;
        Services.Graphics.ModeWidths[Services.Graphics.ModeCount] = w;
        Services.Graphics.ModeHeights[Services.Graphics.ModeCount] = h;
        // Only a listed size is adopted. When the requested size is not found, ScreenWidth and
        // ScreenHeight keep the size applied before, and the two lines after the loop write it
        // back into the settings.
        if (w == Base.Setup.Settings[Setting::Width] && h == Base.Setup.Settings[Setting::Height]) {
            Base.Setup.Settings[Setting::ResolutionIndex] = Services.Graphics.ModeCount;
            Services.Graphics.ScreenWidth = w;
            Services.Graphics.ScreenHeight = h;
        }
    }
    Base.Setup.Settings[Setting::Width] = Services.Graphics.ScreenWidth;
    Base.Setup.Settings[Setting::Height] = Services.Graphics.ScreenHeight;
}

void ShowProgramIcon() {
    platform::SetWindowIcon(platform::LoadPixmapFile(GameDataFile(WindowIconFile)));
}

void ApplyGraphicsSettings() {
    BuildModeList();

    WriteLog("");
    WriteLog(Rule);
    WriteLog("Applying Graphical Settings");

    // An open display is closed before the back end and the mode change.
    if (Services.Graphics.GraphicsOpened == 1) {
        platform::CloseDisplay();
        WriteLog("\tChanged Graphics Mode ingame.");
    }

    platform::GraphicsBackEnd driver;
    bool chosen = true;
    switch (Base.Setup.Settings[Setting::GfxEngine]) {
        case 0:
            driver = platform::OpenGLBackEnd();
            WriteLog("\tUsing OpenGL Driver");
            break;
        case 1:
            driver = platform::DirectX9BackEnd();
            WriteLog("\tUsing DirectX 9 Driver");
            break;
        case 2:
            driver = platform::DirectX7BackEnd();
            WriteLog("\tUsing DirectX 7 Driver");
            break;
        // An unknown engine number selects no back end, so the one set up before stays in use.
        default:
            chosen = false;
            break;
    }
    if (chosen && !driver) {
        // Only OpenGL exists here; the setup file then records what really runs.
        WriteLog("\tDriver not available, using OpenGL Driver instead");
        AddNotice("That graphics driver isn't available here, using OpenGL.", 1);
        Base.Setup.Settings[Setting::GfxEngine] = 0;
        driver = platform::OpenGLBackEnd();
    }
    if (chosen) {
        platform::SelectGraphicsBackEnd(driver, platform::FilteredImage);
    }

    int depth = 0;
    // Fullscreen takes the deepest of 32, 24 and 16 bits that the display offers at this size.
    // When none is offered, depth stays 0, the same value a window is opened with.
    if (Base.Setup.Settings[Setting::Fullscreen] == 1) {
        for (int candidate : {32, 24, 16}) {
            if (platform::DisplayModeExists(Services.Graphics.ScreenWidth,
                                            Services.Graphics.ScreenHeight, candidate, 0)) {
                depth = candidate;
                break;
            }
        }
        if (depth == 0) {
            AddNotice("Can't set to fullscreen in this resolution.", 1);
        }
    }

    WriteLog("\tResolution : " + std::to_string(Services.Graphics.ScreenWidth) + "x" +
             std::to_string(Services.Graphics.ScreenHeight) + "," + std::to_string(depth));

    // On failure the retry uses OpenGL at LastGoodWidth x LastGoodHeight with depth 0, which is
    // the size recorded by the last pass that succeeded.
    if (!platform::OpenDisplay(Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, depth,
                               60, 0)) {
        platform::SelectGraphicsBackEnd(platform::OpenGLBackEnd(), platform::FilteredImage);
        if (!platform::OpenDisplay(Services.Graphics.LastGoodWidth,
                                   Services.Graphics.LastGoodHeight, 0, 60, 0)) {
            NoDisplayAtAll();
        }
        // Said only once the window is open: where none opens, the one line
        // the program leaves says why.
        WriteLog("\tCould not open the display, using an OpenGL window at " +
                 std::to_string(Services.Graphics.LastGoodWidth) + "x" +
                 std::to_string(Services.Graphics.LastGoodHeight));
        AddNotice("Couldn't open that display mode, using a window.", 1);
        Services.Graphics.ScreenWidth = Services.Graphics.LastGoodWidth;
        Services.Graphics.ScreenHeight = Services.Graphics.LastGoodHeight;
        Base.Setup.Settings[Setting::Width] = Services.Graphics.LastGoodWidth;
        Base.Setup.Settings[Setting::Height] = Services.Graphics.LastGoodHeight;
        // The settings panel steps from this index: it must name the size in use.
        Base.Setup.Settings[Setting::ResolutionIndex] =
            ModeListIndex(Services.Graphics.LastGoodWidth, Services.Graphics.LastGoodHeight);
    }
    // These lines are reached only with a display open, so they always hold a size that opened,
    // and the next failure has a size to fall back to.
    Services.Graphics.LastGoodWidth = Services.Graphics.ScreenWidth;
    Services.Graphics.LastGoodHeight = Services.Graphics.ScreenHeight;
    platform::SetWindowTitle(Base.Shell.WindowTitle);

    // The virtual screen is 1600x900 on 16:9 screens and 1280x960 on all others. The test is the
    // same integer one UsableMode uses, so a 1366x768 screen draws on 1600x900.
    Base.Setup.Settings[Setting::Widescreen] = 0;
    Services.Graphics.VirtualWidth = 1280;
    Services.Graphics.VirtualHeight = 960;
    if (Services.Graphics.ScreenWidth * 9 / 16 == Services.Graphics.ScreenHeight) {
        Base.Setup.Settings[Setting::Widescreen] = 1;
        Services.Graphics.VirtualWidth = 1600;
        Services.Graphics.VirtualHeight = 900;
        WriteLog("\tWidescreen mode!");
    }
    platform::SetVirtualScreen(Services.Graphics.VirtualWidth, Services.Graphics.VirtualHeight);

    // This comes after the size and the virtual screen are settled, because font pixel sizes
    // follow the screen width. The game's assets load last, through a hook that may be absent.
    LoadCommonResources();
    if (GameHooks.LoadAssets) {
        GameHooks.LoadAssets();
    }

    WriteLog(Rule);
}
