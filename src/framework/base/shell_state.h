// SPDX-License-Identifier: Zlib
// The shell's process-wide state: which screen the program is in, the chosen
// difficulty, the credits and the log Debug.txt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/difficulty.h"
#include "platform/system.h"

// Values of ShellState: which screen the program is in.
enum ShellMode : int {
    NoGameRunning = 0,
    GameRunning = 1,
    GamePaused = 2,
};

// The player chose "Quit" in the pause menu: the menu's answer, EndFrame's,
// and the way the game then ends (GameState::endFlag).
constexpr int QuitCode = 99;

struct ShellVariables {
    ShellMode ShellState = NoGameRunning;
    int PointerMode = 0;
    Difficulty CurrentGameMode = EasyDifficulty;
    int CurrentLevel = 0;
    int CurrentGameFlags = 0;
    std::string WindowTitle;
    // Entries 1-19 hold the credit lines; entry 0 is unused.
    std::vector<std::string> Credits = std::vector<std::string>(100);
    int CreditCount = 1;   // the next free entry
    platform::Stream Log;  // Debug.txt, open from the header until the closing screen
};
extern ShellVariables Shell;

// Fills Credits with its 19 lines, the game's own from GameHooks.Credits.
void FillCredits();

// Creates (empties) the log at path. False when it cannot be created;
// WriteLog then writes nothing and the program goes on.
bool OpenLog(const std::string& path);
// One log line: the text's bytes then CR LF.
void WriteLog(const std::string& text);
void CloseLog();
