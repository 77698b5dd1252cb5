// SPDX-License-Identifier: Zlib
// What names the game the framework runs: its number in its series (which
// names its data folder), its title, its program name and how many badges it
// has. The game hands this over first thing at start-up, before any path is
// chosen; until then every field is empty or zero.
#pragma once

#include <string>

struct GameIdentity {
    // The game's number in its series; names the data folder ("243/" for 243).
    int WeekNumber = 0;
    std::string TitleWord;    // the title's big word, drawn alone on the title screen
    std::string TitleSuffix;  // the rest of the title
    // The program's file name: names the player's folder, the installed data
    // folder, the lock file and the command line's texts.
    std::string ProgramName;
    int BadgeCount = 0;  // how many badges the game defines (at most 16)
};

// The game's identity, installed by SetGameIdentity.
const GameIdentity& ThisGame();
void SetGameIdentity(const GameIdentity& identity);

// "#<number> : <title word> <title suffix>", for example "#7 : Otherquest Returns".
std::string WindowTitleText();
