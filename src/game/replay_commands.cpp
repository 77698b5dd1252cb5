// SPDX-License-Identifier: Zlib
// --verify and --replay: a short start-up that reads no score and writes no
// file, then the recorded games through the game's own frame.
#include "game/replay_commands.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/input_mapping.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/replay_file.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/framework_state.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "framework/services/sound_effects.h"
#include "game/game_assets.h"
#include "game/level.h"
#include "game/replay_game.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Replays and their names come from outside: a terminal must not take their
// bytes for control codes (clearing the screen, setting the title). Anything
// but printable ASCII is shown as \xNN.
std::string Printable(const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    return shown;
}

// The program's state as start-up leaves it before the title screen, without
// the log (Debug.txt belongs to the last real run) and, when verifying,
// without the player's settings, which change nothing in a game's rules.
bool StartForReplays(bool readSetup) {
    InstallScreenHooks();
    Base.Shell = ShellVariables{};
    Base.Shell.WindowTitle = WindowTitleText();
    platform::SetWindowTitle(Base.Shell.WindowTitle);
    Base.Frame = FrameVariables{};
    Base.Frame.LastFrameTime = platform::ClockMillis();
    ResetSpriteTables();
    Base.Setup = SetupState{};
    Services.Graphics = GraphicsModeState{};
    Services.Resources = CommonResourceSet{};
    ResetScoreStore();
    Base.Notices.NoticeList.clear();
    Screens.ScorePopups.clear();
    SetDefaultKeyMap();
    SetDefaultSettings();
    Services.Audio = SoundTable{};

    if (!DataGameFolderFound()) return false;
    if (readSetup) LoadSetup();
    return true;
}

// The display mode of the player's choice when it gives the recorded view
// size, else a window of the recorded shape.
void ChooseModeFor(const Replay& replay) {
    const bool wide = replay.viewWidth == 1600 && replay.viewHeight == 900;
    const int w = Base.Setup.Settings[Setting::Width];
    const int h = Base.Setup.Settings[Setting::Height];
    if ((w * 9 / 16 == h) == wide) return;
    Base.Setup.Settings[Setting::Fullscreen] = 0;
    Base.Setup.Settings[Setting::Width] = wide ? 1280 : 1024;
    Base.Setup.Settings[Setting::Height] = wide ? 720 : 768;
}

std::string ReadAndCheck(const std::string& path, Replay& replay) {
    std::string problem = ReadReplayFile(path, replay);
    if (!problem.empty()) return "cannot be read: " + problem;
    problem = ReplayRefusal(replay, GameDataFile(LevelFileName(1)));
    if (!problem.empty()) return "refused: " + problem;
    return {};
}

}  // namespace

bool StartVerifying(std::FILE* out) {
    if (!StartForReplays(false)) {
        std::fprintf(out, "tumbleroo: the game's data folder %s is missing\n",
                     GameDataFile("").c_str());
        return false;
    }
    // What the graphics settings would load, without the engine test, whose
    // sprite budgets only limit drawing: nobody sees these pictures.
    platform::OpenDisplay(Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight, 0, 60, 0);
    platform::SetVirtualScreen(Services.Graphics.VirtualWidth, Services.Graphics.VirtualHeight);
    LoadCommonResources();
    LoadGameFiles();
    return true;
}

bool VerifyReplay(const std::string& file, std::FILE* out, int32_t& frames) {
    frames = 0;
    Replay replay;
    const std::string problem = ReadAndCheck(file, replay);
    if (!problem.empty()) {
        std::fprintf(out, "%s: %s\n", Printable(file).c_str(), Printable(problem).c_str());
        return false;
    }
    const ReplayOutcome outcome = PlayRecordedGame(replay);
    frames = outcome.frames;
    std::string verdict = "score matches";
    if (!outcome.problem.empty()) {
        verdict = "cannot be played: " + outcome.problem;
    } else if (!outcome.Matches(replay)) {
        verdict = "SCORE DIFFERS from the recorded " + std::to_string(replay.finalScore);
        if (!outcome.divergence.empty()) verdict += " (" + outcome.divergence + ")";
    }
    std::fprintf(out, "%s: %s, score %lld, %d frames, %s\n", Printable(file).c_str(),
                 DifficultyName(replay.difficulty).c_str(), static_cast<long long>(outcome.score),
                 outcome.frames, Printable(verdict).c_str());
    return outcome.Matches(replay);
}

int VerifyReplays(const std::vector<std::string>& files, std::FILE* out) {
    if (!StartVerifying(out)) return 1;
    int status = 0;
    for (const std::string& file : files) {
        int32_t frames = 0;
        if (!VerifyReplay(file, out, frames)) status = 1;
    }
    std::fflush(out);
    return status;
}

int WatchReplay(const std::string& file, std::FILE* out) {
    Replay replay;
    if (!StartForReplays(true)) {
        std::fprintf(out, "tumbleroo: the game's data folder %s is missing\n",
                     GameDataFile("").c_str());
        return 1;
    }
    // Checked before the window opens: a bad file gives its line and no window.
    const std::string problem = ReadAndCheck(file, replay);
    if (!problem.empty()) {
        std::fprintf(out, "%s: %s\n", Printable(file).c_str(), Printable(problem).c_str());
        return 1;
    }
    ChooseModeFor(replay);
    ShowProgramIcon();
    platform::HidePointer();
    ApplyGraphicsSettings();
    const ReplayOutcome outcome = PlayRecordedGame(replay);
    std::fprintf(out, "%s: %s, score %lld, %d frames%s\n", Printable(file).c_str(),
                 DifficultyName(replay.difficulty).c_str(), static_cast<long long>(outcome.score),
                 outcome.frames, outcome.stopped ? ", stopped by the viewer" : "");
    platform::CloseDisplay();
    return 0;
}
