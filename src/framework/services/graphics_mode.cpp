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

const char* const Rule = "-=-=-=-=-=-=-=-=-=-=-=-=-=-";

[[noreturn]] void NoDisplayAtAll() {
    std::string reason = platform::DisplayFailure();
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

bool UsableMode(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    return width * 9 / 16 == height || width * 3 / 4 == height;
}

int ModeListIndex(int width, int height) {
    for (int i = 1; i <= Graphics.ModeCount; i++) {
        if (Graphics.ModeWidths[i] == width && Graphics.ModeHeights[i] == height) {
            return i;
        }
    }
    return 0;
}

void BuildModeList() {
    Graphics.ModeCount = 0;
    int count = platform::DisplayModeCount();
    for (int i = 0; i < count; i++) {
        int w = 0, h = 0, depth = 0, hertz = 0;
        platform::DisplayModeAt(i, w, h, depth, hertz);
        if (!UsableMode(w, h)) {
            continue;
        }
        if (ModeListIndex(w, h) != 0) {
            continue;
        }
        // The tables hold entries 1-999; further modes are not offered.
        if (Graphics.ModeCount >= MaxModes) {
            break;
        }
        Graphics.ModeCount++;
        Graphics.ModeWidths[Graphics.ModeCount] = w;
        Graphics.ModeHeights[Graphics.ModeCount] = h;
        if (w == Setup.Settings[Setting::Width] && h == Setup.Settings[Setting::Height]) {
            Setup.Settings[Setting::ResolutionIndex] = Graphics.ModeCount;
            Graphics.ScreenWidth = w;
            Graphics.ScreenHeight = h;
        }
    }
    Setup.Settings[Setting::Width] = Graphics.ScreenWidth;
    Setup.Settings[Setting::Height] = Graphics.ScreenHeight;
}

void ShowProgramIcon() {
    platform::SetWindowIcon(platform::LoadPixmapFile(GameDataFile(WindowIconFile)));
}

void ApplyGraphicsSettings() {
    BuildModeList();

    WriteLog("");
    WriteLog(Rule);
    WriteLog("Applying Graphical Settings");

    if (Graphics.GraphicsOpened == 1) {
        platform::CloseDisplay();
        WriteLog("\tChanged Graphics Mode ingame.");
    }

    platform::GraphicsBackEnd driver;
    bool chosen = true;
    switch (Setup.Settings[Setting::GfxEngine]) {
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
        default:
            chosen = false;
            break;
    }
    if (chosen && !driver) {
        // Only OpenGL exists here; the setup file then records what really runs.
        WriteLog("\tDriver not available, using OpenGL Driver instead");
        AddNotice("That graphics driver isn't available here, using OpenGL.", 1);
        Setup.Settings[Setting::GfxEngine] = 0;
        driver = platform::OpenGLBackEnd();
    }
    if (chosen) {
        platform::SelectGraphicsBackEnd(driver, platform::FilteredImage);
    }

    int depth = 0;
    if (Setup.Settings[Setting::Fullscreen] == 1) {
        for (int candidate : {32, 24, 16}) {
            if (platform::DisplayModeExists(Graphics.ScreenWidth, Graphics.ScreenHeight, candidate,
                                            0)) {
                depth = candidate;
                break;
            }
        }
        if (depth == 0) {
            AddNotice("Can't set to fullscreen in this resolution.", 1);
        }
    }

    WriteLog("\tResolution : " + std::to_string(Graphics.ScreenWidth) + "x" +
             std::to_string(Graphics.ScreenHeight) + "," + std::to_string(depth));

    if (!platform::OpenDisplay(Graphics.ScreenWidth, Graphics.ScreenHeight, depth, 60, 0)) {
        platform::SelectGraphicsBackEnd(platform::OpenGLBackEnd(), platform::FilteredImage);
        if (!platform::OpenDisplay(Graphics.LastGoodWidth, Graphics.LastGoodHeight, 0, 60, 0)) {
            NoDisplayAtAll();
        }
        // Said only once the window is open: where none opens, the one line
        // the program leaves says why.
        WriteLog("\tCould not open the display, using an OpenGL window at " +
                 std::to_string(Graphics.LastGoodWidth) + "x" +
                 std::to_string(Graphics.LastGoodHeight));
        AddNotice("Couldn't open that display mode, using a window.", 1);
        Graphics.ScreenWidth = Graphics.LastGoodWidth;
        Graphics.ScreenHeight = Graphics.LastGoodHeight;
        Setup.Settings[Setting::Width] = Graphics.LastGoodWidth;
        Setup.Settings[Setting::Height] = Graphics.LastGoodHeight;
        // The settings panel steps from this index: it must name the size in use.
        Setup.Settings[Setting::ResolutionIndex] =
            ModeListIndex(Graphics.LastGoodWidth, Graphics.LastGoodHeight);
    }
    Graphics.LastGoodWidth = Graphics.ScreenWidth;
    Graphics.LastGoodHeight = Graphics.ScreenHeight;
    platform::SetWindowTitle(Shell.WindowTitle);

    Setup.Settings[Setting::Widescreen] = 0;
    Graphics.VirtualWidth = 1280;
    Graphics.VirtualHeight = 960;
    if (Graphics.ScreenWidth * 9 / 16 == Graphics.ScreenHeight) {
        Setup.Settings[Setting::Widescreen] = 1;
        Graphics.VirtualWidth = 1600;
        Graphics.VirtualHeight = 900;
        WriteLog("\tWidescreen mode!");
    }
    platform::SetVirtualScreen(Graphics.VirtualWidth, Graphics.VirtualHeight);

    LoadCommonResources();
    if (GameHooks.LoadAssets) {
        GameHooks.LoadAssets();
    }

    WriteLog(Rule);
}
