// SPDX-License-Identifier: Zlib
// The two replay commands of the program: --verify (no window, as fast as the
// machine allows) and --replay (the game's window, pictures and sounds). Both
// expect their back end installed and the path roots set. Neither writes a
// file of the player's.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One line per file on out; 0 when every file was read, accepted and its
// game ended with the recorded score, else 1.
int VerifyReplays(const std::vector<std::string>& files, std::FILE* out);
// The two halves of VerifyReplays: the start-up (false, with a line on out,
// when the game's data is missing), then one file: its line on out, and
// whether it matched; frames is set to the frames played.
bool StartVerifying(std::FILE* out);
bool VerifyReplay(const std::string& file, std::FILE* out, int32_t& frames);
// Plays one recorded game in the window until it ends or Escape is pressed.
// 0 when it was played, 1 (with a line on out) when it could not be.
int WatchReplay(const std::string& file, std::FILE* out);
