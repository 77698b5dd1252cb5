// SPDX-License-Identifier: Zlib
// The shell's process-wide state, the credits and the log Debug.txt.
#include "framework/base/shell_state.h"

#include "framework/base/game_hooks.h"

ShellVariables Shell;

std::string WindowTitleText() {
    return "#" + std::to_string(WeekNumber) + " : " + TitleWord + " " + TitleSuffix;
}

void FillCredits() {
    const GameCreditLines& game = GameHooks.Credits;
    const std::string lines[] = {
        "A Game by Delvik",
        game.WebSites,
        "",
        "Game",
        game.DevelopmentTool,
        "using Delvik's Framework",
        "",
        "Graphics",
        game.BodyFont,
        game.DisplayFont,
        game.HeadlineFont,
        "All other graphics by Delvik",
        "",
        "Sound",
        "Title Music by Delvik",
        "Sound Effects by Delvik",
        "",
        game.CostumeOwners,
        "No Harm Intended",
    };
    Shell.Credits.assign(100, std::string());
    Shell.CreditCount = 1;
    for (const std::string& line : lines) {
        Shell.Credits[Shell.CreditCount] = line;
        Shell.CreditCount++;
    }
}

bool OpenLog(const std::string& path) {
    Shell.Log = platform::OpenForWriting(path);
    // A file the readers refuse (over their memory budget) is named in the log.
    platform::SetLoadProblemHandler([](const std::string& line) { WriteLog("\t" + line); });
    return Shell.Log != nullptr;
}

void WriteLog(const std::string& text) {
    // Without a log file the program still runs; the lines are simply lost.
    if (Shell.Log) {
        platform::WriteLine(Shell.Log, text);
        // Line by line: a program that is killed, hangs or crashes leaves its log.
        platform::FlushStream(Shell.Log);
    }
}

void CloseLog() {
    if (Shell.Log) {
        platform::CloseStream(Shell.Log);
        Shell.Log = nullptr;
    }
}
