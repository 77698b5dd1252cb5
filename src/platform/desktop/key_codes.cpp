// SPDX-License-Identifier: Zlib
// The scancode table behind the key numbering (the key codes and their names
// are platform/keys.h), and the UTF-8 decoder for typed text.
#include "platform/desktop/key_codes.h"

#include <array>

#include "platform/keys.h"

namespace platform::desktop {

namespace {

// Pairs a scancode with the key code it maps to. Several scancodes may share one code, as both
// Return keys do.
struct KeyPair {
    SDL_Scancode scancode;
    int key;
};

// Keys whose codes are not a run of letters, digits or function keys.
constexpr KeyPair NamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KeyBackspace},
    {SDL_SCANCODE_TAB, KeyTab},
    {SDL_SCANCODE_CLEAR, KeyClear},
    {SDL_SCANCODE_KP_CLEAR, KeyClear},
    {SDL_SCANCODE_RETURN, KeyReturn},
    {SDL_SCANCODE_RETURN2, KeyReturn},
    {SDL_SCANCODE_KP_ENTER, KeyReturn},
    {SDL_SCANCODE_PAUSE, KeyPause},
    {SDL_SCANCODE_CAPSLOCK, KeyCapsLock},
    {SDL_SCANCODE_ESCAPE, KeyEscape},
    {SDL_SCANCODE_SPACE, KeySpace},
    {SDL_SCANCODE_PAGEUP, KeyPageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyPageDown},
    {SDL_SCANCODE_END, KeyEnd},
    {SDL_SCANCODE_HOME, KeyHome},
    {SDL_SCANCODE_LEFT, KeyLeft},
    {SDL_SCANCODE_UP, KeyUp},
    {SDL_SCANCODE_RIGHT, KeyRight},
    {SDL_SCANCODE_DOWN, KeyDown},
    {SDL_SCANCODE_SELECT, KeySelect},
    {SDL_SCANCODE_EXECUTE, KeyExecute},
    {SDL_SCANCODE_PRINTSCREEN, KeyPrintScreen},
    {SDL_SCANCODE_INSERT, KeyInsert},
    {SDL_SCANCODE_DELETE, KeyDelete},
    {SDL_SCANCODE_HELP, KeyHelp},
    {SDL_SCANCODE_LGUI, KeyLeftSystem},
    {SDL_SCANCODE_RGUI, KeyRightSystem},
    {SDL_SCANCODE_APPLICATION, KeyApplication},
    {SDL_SCANCODE_SLEEP, KeySleep},
    {SDL_SCANCODE_KP_0, KeyNumpad0},
    {SDL_SCANCODE_KP_MULTIPLY, KeyNumpadMultiply},
    {SDL_SCANCODE_KP_PLUS, KeyNumpadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyNumpadMinus},
    {SDL_SCANCODE_KP_PERIOD, KeyNumpadPoint},
    {SDL_SCANCODE_KP_DECIMAL, KeyNumpadPoint},
    {SDL_SCANCODE_KP_DIVIDE, KeyNumpadDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyScrollLock},
    {SDL_SCANCODE_LSHIFT, KeyLeftShift},
    {SDL_SCANCODE_RSHIFT, KeyRightShift},
    {SDL_SCANCODE_LCTRL, KeyLeftControl},
    {SDL_SCANCODE_RCTRL, KeyRightControl},
    {SDL_SCANCODE_LALT, KeyLeftAlt},
    {SDL_SCANCODE_RALT, KeyRightAlt},
    {SDL_SCANCODE_MUTE, KeyMute},
    {SDL_SCANCODE_AUDIOMUTE, KeyMute},
    {SDL_SCANCODE_VOLUMEDOWN, KeyVolumeDown},
    {SDL_SCANCODE_VOLUMEUP, KeyVolumeUp},
    {SDL_SCANCODE_AUDIONEXT, KeyNextTrack},
    {SDL_SCANCODE_AUDIOPREV, KeyPreviousTrack},
    {SDL_SCANCODE_AUDIOSTOP, KeyStopMedia},
    {SDL_SCANCODE_AUDIOPLAY, KeyPlayMedia},
    {SDL_SCANCODE_SEMICOLON, KeySemicolon},
    {SDL_SCANCODE_EQUALS, KeyEquals},
    {SDL_SCANCODE_COMMA, KeyComma},
    {SDL_SCANCODE_MINUS, KeyMinus},
    {SDL_SCANCODE_PERIOD, KeyPeriod},
    {SDL_SCANCODE_SLASH, KeySlash},
    {SDL_SCANCODE_APOSTROPHE, KeyApostrophe},
    {SDL_SCANCODE_LEFTBRACKET, KeyLeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, KeyRightBracket},
    {SDL_SCANCODE_NONUSHASH, KeyHash},
    {SDL_SCANCODE_GRAVE, KeyGrave},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyExtraBackslash},
};

// Builds a table indexed by scancode. Any scancode not set here stays 0, and
// VirtualKeyFromScancode returns that 0 for keys without a code. The runs are written first and
// NamedKeys last, so a named entry overrides a run entry for the same scancode. Every code is
// narrowed to unsigned char, so it must fit in 0-255.
std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable() {
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<unsigned char>(KeyA + i);
    // SDL numbers the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(Key1 + i);
    // Set on its own because scancode 0 comes after 9 rather than before 1, so it cannot join the
    // loop above.
    table[SDL_SCANCODE_0] = Key0;
    // Only keypad 1 to 9 form a run here; keypad 0 comes from NamedKeys.
    for (int i = 0; i < 9; ++i)
        table[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(KeyNumpad1 + i);
    // F1-F12 and F13 onward are two loops because SDL's F13 scancode does not directly follow F12.
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(KeyF1 + i);
    for (int i = 0; i < 12; ++i)
        table[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(KeyF13 + i);
    for (const KeyPair& pair : NamedKeys)
        table[pair.scancode] = static_cast<unsigned char>(pair.key);
    return table;
}

// Built once during static initialisation and only read afterwards.
const std::array<unsigned char, SDL_NUM_SCANCODES> ScancodeTable = BuildTable();

}  // namespace

// The range check keeps an out-of-range or negative scancode from indexing past the table; such a
// scancode maps to 0. For example, SDL_SCANCODE_A gives the table's entry KeyA.
int VirtualKeyFromScancode(SDL_Scancode scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return ScancodeTable[scancode];
}

// Example: "é" is C3 A9. The lead C3 & E0 equals C0, so length is 2 and code starts at 3. The byte
// A9 adds A9 & 3F = 29, giving (3 << 6) | 29 = E9, and text moves 2 bytes. At the terminating zero
// it returns -1 without moving text, which lets a caller tell the end apart from a malformed
// sequence, since that always moves text.
int NextCodePoint(const char*& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    unsigned char lead = p[0];
    if (lead == 0) return -1;
    int length = 0;
    int code = 0;
    if (lead < 0x80) {
        text += 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        text += 1;  // a stray continuation byte or an invalid lead
        return -1;
    }
    // A terminating zero inside a sequence fails this test (0 & C0 is not 80), so decoding never
    // reads past the end of the string.
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            // For example, E2 41 fails at i = 1. Text moves one byte, so the next call decodes 41
            // as 'A' instead of losing it.
            text += i;  // resynchronise on the byte that broke the sequence
            return -1;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    text += length;
    // Overlong forms would let one character hide behind another's bytes.
    static constexpr int Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0 with length 2, which is below 80, so it is rejected. The upper limit
    // rejects 4-byte values past the last code point, such as F4 90 80 80.
    if (code < Smallest[length] || code > 0x10FFFF) return -1;
    return code;
}

}  // namespace platform::desktop
