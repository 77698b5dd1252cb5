// SPDX-License-Identifier: Zlib
// The shell's credits and the log Debug.txt.
#include "framework/base/shell_state.h"

#include "framework/base/game_hooks.h"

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
        game.OwnersLine,
        "No Harm Intended",
    };
    Base.Shell.Credits.assign(100, std::string());
    Base.Shell.CreditCount = 1;
    for (const std::string& line : lines) {
        Base.Shell.Credits[Base.Shell.CreditCount] = line;
        Base.Shell.CreditCount++;
    }
}

bool OpenLog(const std::string& path) {
    Base.Shell.Log = platform::OpenForWriting(path);
    // A file the readers refuse (over their memory budget) is named in the log.
    platform::SetLoadProblemHandler([](const std::string& line) { WriteLog("\t" + line); });
    return Base.Shell.Log != nullptr;
}

void WriteLog(const std::string& text) {
    // Without a log file the program still runs; the lines are simply lost.
    if (Base.Shell.Log) {
        platform::WriteLine(Base.Shell.Log, text);
        // Line by line: a program that is killed, hangs or crashes leaves its log.
        platform::FlushStream(Base.Shell.Log);
    }
}

void CloseLog() {
    if (Base.Shell.Log) {
        platform::CloseStream(Base.Shell.Log);
        Base.Shell.Log = nullptr;
    }
}
