// SPDX-License-Identifier: Zlib
// The closing screen: saves settings and scores, finishes the log, shows the
// thank-you page until any input, then ends the process.
#pragma once

#include "framework/base/game_hooks.h"

// Never returns (ends the process through ClosingHooks.EndProcess).
[[noreturn]] void ClosingScreen();
