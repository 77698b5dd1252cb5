// SPDX-License-Identifier: Zlib
// The closing screen: saves settings and scores, finishes the log, shows the
// thank-you page until any input, then ends the process.
#pragma once

// Never returns (ends the process through ClosingHooks.EndProcess).
[[noreturn]] void ClosingScreen();

struct ClosingHookTable {
    // Ends the process. Tests running the program in a child process replace
    // it (for example with _exit) so the test framework's exit handlers stay out.
    void (*EndProcess)(int code) = nullptr;
    // Writes the replay of a game that has ended but whose name entry was cut
    // short (the game installs it); runs after the scores are saved.
    void (*KeepEndedGameReplay)() = nullptr;
};
extern ClosingHookTable ClosingHooks;
