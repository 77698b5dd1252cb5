// SPDX-License-Identifier: Zlib
// Translation of SDL keyboard input into the program's key numbering (the
// Windows virtual-key codes) and of typed UTF-8 text into Latin-1 codes.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace platform::desktop {

// The virtual-key code (1-255) of a physical key, 0 for keys the numbering lacks.
// Punctuation follows the positions of a UK layout, as the key-name table does.
int VirtualKeyFromScancode(SDL_Scancode scancode);

// Decodes one UTF-8 sequence at `text`, advancing it past the sequence (at least
// one byte unless at the terminating zero). Returns the code point, or -1 for
// a malformed sequence.
int NextCodePoint(const char*& text);

}  // namespace platform::desktop
