// SPDX-License-Identifier: Zlib
// The entry routine: start-up in its fixed order (state, tables, settings,
// log header, setup file, graphics and resources), the minimum time on the
// loading screen, the title screen and finally the closing screen.
#include "framework/screens/startup.h"

#include <string>

#include "framework/base/framework_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/input_mapping.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/framework_state.h"
#include "framework/screens/settings_panel.h"
#include "framework/screens/title_screen.h"
#include "framework/services/badges.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

struct StartupState {
    bool Started = false;
};
StartupState Startup;

constexpr int LoadingScreenMillis = 2500;
const char* const Hyphens = "----------------------------";

void WriteLogHeader() {
    WriteLog("Delvik's Zanthro Engine");
    WriteLog(Hyphens);
    WriteLog("Week #" + std::to_string(ThisGame().WeekNumber));
    WriteLog(Hyphens);
    WriteLog(Base.Shell.WindowTitle);
    WriteLog(Hyphens);
    WriteLog("");
    WriteLog("Loading");
}

// What start-up found of the data and made of the player's game folder.
struct StartFolders {
    bool dataFound = false;  // the data folder and its game folder
    bool playerGameFolderReady = false;
};

// Logs what really happened. Where the data and the player's files share one
// folder (Files/ beside the program), making the player's game folder makes
// the missing data folder too, or fails to; elsewhere the data stays missing.
void LogStartFolders(const StartFolders& folders) {
    const bool sameRoot = CurrentPathRoots().Data == CurrentPathRoots().Player;
    if (!folders.dataFound) {
        if (sameRoot) {
            WriteLog((folders.playerGameFolderReady
                          ? "\tData folder missing, created Files/"
                          : "\tData folder missing, could not create Files/") +
                     GameFolderName());
            return;
        }
        WriteLog("\tData folder missing: " + CurrentPathRoots().Data + GameFolderName());
    }
    if (!folders.playerGameFolderReady) {
        WriteLog("\tCould not create the folder " + PlayerGameFile(""));
    }
}

}  // namespace

// Sleeps in 1-ms steps rather than spinning; the clock may wrap. The number of
// sleeps is capped so that a clock that stands still cannot hold the program.
void WaitOutLoadingScreen(int32_t t0) {
    for (int sleeps = 0; sleeps <= 4 * LoadingScreenMillis; sleeps++) {
        int32_t elapsed = ClockDifference(platform::ClockMillis(), t0);
        if (elapsed < 0 || elapsed >= LoadingScreenMillis) {
            return;
        }
        platform::SleepMillis(1);
    }
}

void ResetStartupGuard() {
    Startup = StartupState{};
}

void RunProgram() {
    if (Startup.Started) {
        return;
    }
    Startup.Started = true;

    ResetFrameworkState();
    platform::SetWindowTitle(Base.Shell.WindowTitle);
    ShowProgramIcon();
    platform::HidePointer();

    // The player's folders are made when missing, so the log, the settings and
    // the scores are always where the next start looks for them.
    StartFolders folders;
    folders.dataFound = DataFolderFound();
    CreatePlayerFolder();
    OpenLog(PlayerFile("Debug.txt"));
    WriteLogHeader();

    LoadSetup();

    WriteLog("");
    WriteLog("Grabbing Previous Scores");
    WriteLog("");

    folders.dataFound = folders.dataFound && DataGameFolderFound();
    folders.playerGameFolderReady = CreatePlayerGameFolder();
    LogStartFolders(folders);

    int32_t t0 = platform::ClockMillis();
    ApplyGraphicsSettings();

    Base.Shell.PointerMode = 0;
    Base.Shell.ShellState = NoGameRunning;
    Base.Frame.DebugOverlay = 0;
    Screens.SettingsPanel.ControlPlayers = 4;
    Services.BadgeTable.BadgeCount = BadgeLimit();

    WriteLog("Finished Loading");
    WaitOutLoadingScreen(t0);

    TitleScreen();
    ClosingScreen();
}
