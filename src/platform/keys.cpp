// SPDX-License-Identifier: Zlib
// The key-name table: every named key code with the text the settings screen
// shows for it.
#include "platform/keys.h"

#include <array>

namespace platform {

namespace {

// Pairs a key code with its display name; each row sets one entry of the table that BuildNames
// fills.
struct KeyRow {
    int code;
    const char* name;
};

// Keys whose names are not a run of digits, letters or function keys.
constexpr KeyRow NamedKeys[] = {
    {KeyMouseLeft, "Left Mousebutton"},
    {KeyMouseRight, "Right Mousebutton"},
    {KeyMouseMiddle, "Middle Mousebutton"},
    {KeyBackspace, "Backspace"},
    {KeyTab, "Tab"},
    {KeyClear, "Clear"},
    {KeyReturn, "Return"},
    {KeyPause, "Pause"},
    {KeyCapsLock, "CapsLock"},
    {KeyEscape, "Escape"},
    {KeySpace, "Space"},
    {KeyPageUp, "Page Up"},
    {KeyPageDown, "Page Down"},
    {KeyEnd, "End"},
    {KeyHome, "Home"},
    {KeyLeft, "Left"},
    {KeyUp, "Up"},
    {KeyRight, "Right"},
    {KeyDown, "Down"},
    {KeySelect, "Select"},
    {KeyPrint, "Print"},
    {KeyExecute, "Execute"},
    {KeyPrintScreen, "Screen"},
    {KeyInsert, "Insert"},
    {KeyDelete, "Delete"},
    {KeyLeftSystem, "Sys Left"},
    {KeyRightSystem, "Sys Right"},
    {KeyNumpadMultiply, "*"},
    {KeyNumpadPlus, "+"},
    {KeyNumpadMinus, "-"},
    {KeyNumpadPoint, "."},
    {KeyNumpadDivide, "/"},
    {KeyNumLock, "NumLock"},
    {KeyScrollLock, "ScrollLock"},
    {KeyLeftShift, "LShift"},
    {KeyRightShift, "RShift"},
    {KeyLeftControl, "LControl"},
    {KeyRightControl, "RControl"},
    {KeyLeftAlt, "LAlt"},
    {KeyRightAlt, "RAlt"},
    {KeyMute, "Mute"},
    {KeyVolumeDown, "Volume Down"},
    {KeyVolumeUp, "Volume Up"},
    {KeySemicolon, ";"},
    {KeyEquals, "="},
    {KeyComma, ","},
    {KeyMinus, "-"},
    {KeyPeriod, "."},
    {KeySlash, "/"},
    {KeyApostrophe, "'"},
    {KeyLeftBracket, "["},
    {KeyBackslash, "\\"},
    {KeyRightBracket, "]"},
    {KeyHash, "#"},
    {KeyGrave, "`"},
    {KeyExtraBackslash, "\\"},
};

// Codes nothing fills stay empty, as do F13-F24, KeyHelp and the media keys.
std::array<std::string, 256> BuildNames() {
    std::array<std::string, 256> names;
    for (int n = 0; n < 10; ++n) {
        names[Key0 + n] = std::string(1, static_cast<char>('0' + n));
        // The keypad digits reuse the digit row's names, so KeyNumpad0 + 7 (103) shows "7", the
        // same as Key0 + 7 (55).
        names[KeyNumpad0 + n] = names[Key0 + n];
    }
    for (int n = 0; n < 26; ++n) names[KeyA + n] = std::string(1, static_cast<char>('A' + n));
    // Only F1-F12 are named: n = 12 sets index 123 (KeyF12) to "F12", and KeyF13 (124) stays
    // empty.
    for (int n = 1; n <= 12; ++n) names[KeyF1 + n - 1] = "F" + std::to_string(n);
    // Named rows come after the arithmetic runs. Names need not be unique: KeyMinus and
    // KeyNumpadMinus both show "-".
    for (const KeyRow& row : NamedKeys) names[row.code] = row.name;
    return names;
}

}  // namespace

std::string KeyCodeName(int code) {
    // A function-local static, so the table is built on the first call and shared by every later
    // call.
    static const std::array<std::string, 256> names = BuildNames();
    // Code 0 is in range but never filled, so it gives the empty string, like any code outside
    // 0-255.
    if (code < 0 || code >= static_cast<int>(names.size())) return "";
    return names[code];
}

}  // namespace platform
