// The entry routine: start-up in its fixed order (state, tables, settings,
// log header, setup file, graphics and resources), the minimum time on the
// loading screen, the title screen and finally the closing screen.
#include "shell/startup.h"

#include <string>

#include "audio/sound_effects.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "scores/badges.h"
#include "scores/notices.h"
#include "scores/score_store.h"
#include "services/common_resources.h"
#include "services/graphics_mode.h"
#include "services/input_mapping.h"
#include "services/settings_menu.h"
#include "services/setup_file.h"
#include "shell/closing_screen.h"
#include "shell/draw_helpers.h"
#include "shell/end_frame.h"
#include "shell/shell_state.h"
#include "shell/title_screen.h"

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
    WriteLog("Week #" + std::to_string(WeekNumber));
    WriteLog(Hyphens);
    WriteLog(Shell.WindowTitle);
    WriteLog(Hyphens);
    WriteLog("");
    WriteLog("Loading");
}

// What became of a data folder at start.
enum class DataFolder { Entered, Created, Missing };

// Enters a data folder, creating it when it is missing: the log, the settings
// and the scores are then always where the next start looks for them, and the
// writers' step up with ".." never leaves the program's own tree.
DataFolder EnterDataFolder(const std::string& folder) {
    if (platform::ChangeFolder(folder)) {
        return DataFolder::Entered;
    }
    if (platform::CreateFolder(folder) && platform::ChangeFolder(folder)) {
        return DataFolder::Created;
    }
    return DataFolder::Missing;
}

// One log line for a folder that was not there: created, or missing for good
// (a plain file of that name, no permission), in which case the program goes
// on in the folder it is in.
void LogDataFolder(DataFolder outcome, const std::string& path) {
    if (outcome == DataFolder::Created) {
        WriteLog("\tData folder missing, created " + path);
    } else if (outcome == DataFolder::Missing) {
        WriteLog("\tCould not enter or create the data folder " + path);
    }
}

}  // namespace

// Sleeps in 1-ms steps rather than spinning; the clock may wrap. The number of
// sleeps is capped so that a clock that stands still cannot hold the program.
void WaitOutLoadingScreen(int32_t t0) {
    for (int sleeps = 0; sleeps <= 4 * LoadingScreenMillis; sleeps++) {
        int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(platform::ClockMillis()) -
                                               static_cast<uint32_t>(t0));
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

    Shell = ShellVariables{};
    Shell.WindowTitle = WindowTitleText();
    platform::SetWindowTitle(Shell.WindowTitle);

    FillCredits();
    FillBadgeTables();

    platform::HidePointer();
    Frame = FrameVariables{};
    Frame.LastFrameTime = platform::ClockMillis();

    ResetSpriteTables();

    Setup = SetupState{};
    Graphics = GraphicsModeState{};
    Resources = CommonResourceSet{};

    DetectJoysticks();

    ResetScoreStore();
    NoticeList.clear();
    ScorePopups.clear();

    SetDefaultKeyMap();
    SetDefaultSettings();

    Audio = SoundTable{};

    DataFolder filesFolder = EnterDataFolder("Files/");
    OpenLog("Debug.txt");
    WriteLogHeader();

    LoadSetup();

    WriteLog("");
    WriteLog("Grabbing Previous Scores");
    WriteLog("");

    DataFolder gameFolder = EnterDataFolder(GameFolderName());
    // A new Files/ always gets a new game folder too: one line names both.
    if (filesFolder != DataFolder::Created) {
        LogDataFolder(filesFolder, "Files/");
    }
    const std::string within = filesFolder == DataFolder::Missing ? "" : "Files/";
    LogDataFolder(gameFolder, within + GameFolderName());

    int32_t t0 = platform::ClockMillis();
    ApplyGraphicsSettings();

    Shell.PointerMode = 0;
    Shell.ShellState = 0;
    Frame.DebugOverlay = 0;
    SettingsPanel.ControlPlayers = 4;
    BadgeTable.BadgeCount = BadgeTotal;

    WriteLog("Finished Loading");
    WaitOutLoadingScreen(t0);

    TitleScreen();
    ClosingScreen();
}
