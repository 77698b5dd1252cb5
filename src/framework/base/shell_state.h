// SPDX-License-Identifier: Zlib
// The shell's process-wide state: which screen the program is in, the chosen
// difficulty, the game's title texts and credits, and the log Debug.txt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system.h"

// The game's number in its series; names the data folder "243/".
constexpr int WeekNumber = 243;
inline const std::string TitleWord = "Tumbleroo";
inline const std::string TitleSuffix = "in a Quimbo Costume";
// "#243 : Tumbleroo in a Quimbo Costume"
std::string WindowTitleText();

// Values of ShellState: which screen the program is in.
constexpr int NoGameRunning = 0;
constexpr int GameRunning = 1;
constexpr int GamePaused = 2;

struct ShellVariables {
    int ShellState = NoGameRunning;  // NoGameRunning, GameRunning or GamePaused
    int PointerMode = 0;
    int CurrentGameMode = 0;  // 0 Easy, 1 Medium, 2 Hard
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
