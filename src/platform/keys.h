// SPDX-License-Identifier: Zlib
// Key codes: the numbering KeyHeld, KeyPresses, the key map and Setup.ini use
// (the Windows virtual-key numbering, 1-255), one named constant a key, and
// each key's display name. The desktop back end maps its scancodes onto these
// constants; nothing else spells a key as a bare number.
#pragma once

#include <string>

namespace platform {

// Mouse buttons share the numbering (named in the key map, never held as keys).
constexpr int KeyMouseLeft = 1;
constexpr int KeyMouseRight = 2;
constexpr int KeyMouseMiddle = 3;

constexpr int KeyBackspace = 8;
constexpr int KeyTab = 9;
constexpr int KeyClear = 12;
constexpr int KeyReturn = 13;
constexpr int KeyPause = 19;
constexpr int KeyCapsLock = 20;
constexpr int KeyEscape = 27;
constexpr int KeySpace = 32;
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
constexpr int KeySelect = 41;
constexpr int KeyPrint = 42;
constexpr int KeyExecute = 43;
constexpr int KeyPrintScreen = 44;
constexpr int KeyInsert = 45;
constexpr int KeyDelete = 46;
constexpr int KeyHelp = 47;
constexpr int Key0 = 48;  // the digit row: Key0 + n for digit n
constexpr int Key1 = 49;
constexpr int KeyA = 65;  // letters: KeyA + n for the n-th letter
constexpr int KeyC = 67;
constexpr int KeyV = 86;
constexpr int KeyW = 87;
constexpr int KeyX = 88;
constexpr int KeyZ = 90;
constexpr int KeyLeftSystem = 91;
constexpr int KeyRightSystem = 92;
constexpr int KeyApplication = 93;
constexpr int KeySleep = 95;
constexpr int KeyNumpad0 = 96;  // the keypad digits: KeyNumpad0 + n
constexpr int KeyNumpad1 = 97;
constexpr int KeyNumpadMultiply = 106;
constexpr int KeyNumpadPlus = 107;
constexpr int KeyNumpadMinus = 109;
constexpr int KeyNumpadPoint = 110;
constexpr int KeyNumpadDivide = 111;
constexpr int KeyF1 = 112;  // function keys: KeyF1 + n - 1 for Fn, up to F24
constexpr int KeyF4 = 115;
constexpr int KeyF11 = 122;
constexpr int KeyF12 = 123;
constexpr int KeyF13 = 124;
constexpr int KeyNumLock = 144;
constexpr int KeyScrollLock = 145;
constexpr int KeyLeftShift = 160;
constexpr int KeyRightShift = 161;
constexpr int KeyLeftControl = 162;
constexpr int KeyRightControl = 163;
constexpr int KeyLeftAlt = 164;
constexpr int KeyRightAlt = 165;
constexpr int KeyMute = 173;
constexpr int KeyVolumeDown = 174;
constexpr int KeyVolumeUp = 175;
constexpr int KeyNextTrack = 176;
constexpr int KeyPreviousTrack = 177;
constexpr int KeyStopMedia = 178;
constexpr int KeyPlayMedia = 179;
// Punctuation by its place on a UK keyboard.
constexpr int KeySemicolon = 186;
constexpr int KeyEquals = 187;
constexpr int KeyComma = 188;
constexpr int KeyMinus = 189;
constexpr int KeyPeriod = 190;
constexpr int KeySlash = 191;
constexpr int KeyApostrophe = 192;
constexpr int KeyLeftBracket = 219;
constexpr int KeyBackslash = 220;
constexpr int KeyRightBracket = 221;
constexpr int KeyHash = 222;
constexpr int KeyGrave = 223;
constexpr int KeyExtraBackslash = 226;  // the key beside left shift

// Backspace, Tab, Return and Escape: keys whose press also types their
// character (the code is the character), as text input does not carry them.
constexpr bool KeyTypesItsCode(int code) {
    return code == KeyBackspace || code == KeyTab || code == KeyReturn || code == KeyEscape;
}

// Display name of a key code ("Up", "Space", "A", "7", "F1", "LShift", ";");
// empty for a code without one (F13-F24, media keys, codes outside 1-255).
std::string KeyCodeName(int code);

}  // namespace platform
