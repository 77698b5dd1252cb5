// The two replay commands of the program: --verify (no window, as fast as the
// machine allows) and --replay (the game's window, pictures and sounds). Both
// expect their back end installed and the folder holding Files/ as the current
// one; file names are relative to startFolder. Neither writes a player's file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One line per file on out; 0 when every file was read, accepted and its
// game ended with the recorded score, else 1.
int VerifyReplays(const std::vector<std::string>& files, const std::string& startFolder,
                  std::FILE* out);
// Plays one recorded game in the window until it ends or Escape is pressed.
// 0 when it was played, 1 (with a line on out) when it could not be.
int WatchReplay(const std::string& file, const std::string& startFolder, std::FILE* out);

// The file's path as seen from the folder the program was started in.
std::string PathFromStartFolder(const std::string& file, const std::string& startFolder);
