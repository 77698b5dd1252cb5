// SPDX-License-Identifier: Zlib
// What the game hands the framework: its entry routine, what to reload after a
// graphics mode change, the picture under the title, its badges, its lines in
// the score panel and its credit lines. The framework never includes the
// game's headers; the program fills this table at start-up, before the entry
// routine runs, and tests put stand-ins here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// The score panel's detail box has room for this many of the game's lines.
constexpr size_t MaxRecordDetailLines = 2;

struct GameHookTable {
    // One whole game, from the title screen's start to its stored result.
    void (*PlayGame)() = nullptr;
    // Loads the game's own images and music, after the shared resources, each
    // time the graphics (re)open. Runs the engine test first.
    void (*LoadAssets)() = nullptr;
    // The title picture under the title word (Null before the assets load).
    platform::Image (*TitlePicture)() = nullptr;
    // Defines the game's badges (DefineBadge) each time the badge table fills.
    void (*DefineBadges)() = nullptr;
    // The score panel's lines about one record's game counters (entries 1-30
    // of counters), at most MaxRecordDetailLines of them.
    std::vector<std::string> (*RecordDetailLines)(std::span<const int32_t> counters) = nullptr;
    GameCreditLines Credits;
};
// Empty until the game installs itself: then there is no game to start,
// nothing of the game's to reload and no title picture.
extern GameHookTable GameHooks;

// How the closing screen ends the process, set by the program and the game.
struct ClosingHookTable {
    // Ends the process. Tests running the program in a child process replace
    // it (for example with _exit) so the test framework's exit handlers stay out.
    void (*EndProcess)(int code) = nullptr;
    // Writes the replay of a game that has ended but whose name entry was cut
    // short (the game installs it); runs after the scores are saved.
    void (*KeepEndedGameReplay)() = nullptr;
};
extern ClosingHookTable ClosingHooks;
