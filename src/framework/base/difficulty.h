// SPDX-License-Identifier: Zlib
// The difficulty a game is played on: the title screen's choice, the game's
// starting limits, a replay's header and a score record all hold one, and
// the files store it as these digits.
#pragma once

#include <cstdint>
#include <string>

enum Difficulty : int32_t {
    EasyDifficulty = 0,
    MediumDifficulty = 1,
    HardDifficulty = 2,
};
constexpr int DifficultyCount = 3;

// "Easy", "Medium" or "Hard" as the title screen shows it; "Unknown" for a
// value read from a file that is none of them.
inline std::string DifficultyName(int difficulty) {
    static const char* const names[DifficultyCount] = {"Easy", "Medium", "Hard"};
    return difficulty >= EasyDifficulty && difficulty <= HardDifficulty ? names[difficulty]
                                                                        : "Unknown";
}
