// SPDX-License-Identifier: Zlib
// The shell's credits and the log Debug.txt; the shell's state itself
// (Base.Shell) is part of the base context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/base_context.h"
#include "platform/system.h"

// Fills Credits with its 19 lines, the game's own from GameHooks.Credits.
void FillCredits();

// Creates (empties) the log at path. False when it cannot be created;
// WriteLog then writes nothing and the program goes on.
bool OpenLog(const std::string& path);
// One log line: the text's bytes then CR LF.
void WriteLog(const std::string& text);
void CloseLog();
