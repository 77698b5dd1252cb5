// SPDX-License-Identifier: Zlib
// The name entry screen shown after every game: the player types the name that
// goes into the game's score record, starting from the name used last time.
#pragma once

#include <string>

// Runs the screen until the player confirms (Enter, left mouse button or
// Escape; there is no cancel). Afterwards LastName holds the name.
void EnterName();
// The same screen under the module's name.
inline void NameEntry() {
    EnterName();
}

// Adds one typed character (a Latin-1 code) to the name. Control codes 0-31
// are ignored, and so is "|", which separates the fields of scores.dat.
// True when the character was added.
bool AcceptNameChar(std::string& name, int code);
// Backspace: drops the last character, if any.
void EraseNameChar(std::string& name);
