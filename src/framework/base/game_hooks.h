// SPDX-License-Identifier: Zlib
// What the game hands the framework: its entry routine, what to reload after a
// graphics mode change, the picture under the title and its credit lines. The
// framework never includes the game's headers; the program fills this table
// at start-up, before the entry routine runs, and tests put stand-ins here.
#pragma once

#include <string>

#include "platform/graphics.h"

// The credit lines the game words itself; the other credit lines are fixed.
struct GameCreditLines {
    std::string WebSites;         // line 2
    std::string DevelopmentTool;  // line 5
    std::string BodyFont;         // lines 9 to 11: the three shipped fonts
    std::string DisplayFont;
    std::string HeadlineFont;
    std::string CostumeOwners;  // line 18
};

struct GameHookTable {
    // One whole game, from the title screen's start to its stored result.
    void (*PlayGame)() = nullptr;
    // Loads the game's own images and music, after the shared resources, each
    // time the graphics (re)open. Runs the engine test first.
    void (*LoadAssets)() = nullptr;
    // The title picture under the title word (Null before the assets load).
    platform::Image (*TitlePicture)() = nullptr;
    GameCreditLines Credits;
};
// Empty until the game installs itself: then there is no game to start,
// nothing of the game's to reload and no title picture.
extern GameHookTable GameHooks;
