// SPDX-License-Identifier: Zlib
// The scancode table and the UTF-8 decoder, without a window.
#include "platform/desktop/key_codes.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

using platform::desktop::NextCodePoint;
using platform::desktop::VirtualKeyFromScancode;

// Each run must map onto consecutive key codes; only the letters are stepped by adding to the
// first scancode.
TEST(KeyCodes, RunsOfLettersDigitsKeypadAndFunctionKeys) {
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(VirtualKeyFromScancode(SDL_Scancode(SDL_SCANCODE_A + i)), 'A' + i);
    }
    // Listed by name because SDL numbers the 0 scancode after 9 in both the main row and the
    // keypad, so counting up from the first would not give digit order.
    const SDL_Scancode digits[10] = {SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,
                                     SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,
                                     SDL_SCANCODE_8, SDL_SCANCODE_9};
    const SDL_Scancode keypad[10] = {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2,
                                     SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5,
                                     SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8,
                                     SDL_SCANCODE_KP_9};
    for (int d = 0; d < 10; ++d) {
        // Digit d expects 48 + d and keypad d expects 96 + d, so digit 7 gives 55 and keypad 7
        // gives 103.
        EXPECT_EQ(VirtualKeyFromScancode(digits[d]), 48 + d) << d;
        EXPECT_EQ(VirtualKeyFromScancode(keypad[d]), 96 + d) << d;
    }
    const SDL_Scancode functionKeys[12] = {SDL_SCANCODE_F1,  SDL_SCANCODE_F2,  SDL_SCANCODE_F3,
                                           SDL_SCANCODE_F4,  SDL_SCANCODE_F5,  SDL_SCANCODE_F6,
                                           SDL_SCANCODE_F7,  SDL_SCANCODE_F8,  SDL_SCANCODE_F9,
                                           SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12};
    // F1 expects 112, so F12 expects 123.
    for (int f = 0; f < 12; ++f) EXPECT_EQ(VirtualKeyFromScancode(functionKeys[f]), 112 + f);
}

TEST(KeyCodes, NamedKeys) {
    const struct {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_KP_ENTER, 13},      {SDL_SCANCODE_RALT, 165},
        {SDL_SCANCODE_PAUSE, 19},         {SDL_SCANCODE_CAPSLOCK, 20},
        {SDL_SCANCODE_LGUI, 91},          {SDL_SCANCODE_RGUI, 92},
        {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
        {SDL_SCANCODE_NONUSHASH, 222},    {SDL_SCANCODE_NONUSBACKSLASH, 226},
        {SDL_SCANCODE_KP_PERIOD, 110},    {SDL_SCANCODE_PRINTSCREEN, 44},
        {SDL_SCANCODE_MUTE, 173},         {SDL_SCANCODE_VOLUMEDOWN, 174},
        {SDL_SCANCODE_VOLUMEUP, 175},
    };
    for (const auto& c : cases) {
        // On a mismatch the failure names the scancode, not just its number.
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(KeyCodes, KeysOutsideTheNumberingAndBadScancodesAreZero) {
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_AC_BACK), 0);
    // Negative, exactly SDL_NUM_SCANCODES and far beyond it all read 0, so the lookup must check
    // both ends of its table before indexing.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_Scancode(-1)), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_Scancode(SDL_NUM_SCANCODES)), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_Scancode(100000)), 0);
}

// The settings screen shows a bound key by its name, so the name table and
// the scancode table must agree: every key the keyboard produces has a name,
// except the few the key map has never named (F13-F24, Help, Application,
// Sleep and the media keys).
TEST(KeyCodes, EveryKeyFromTheKeyboardHasAName) {
    // These codes, and 0, are skipped below because they may have no name.
    const std::set<int> unnamed = {47, 93, 95, 176, 177, 178, 179};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int key = VirtualKeyFromScancode(SDL_Scancode(scancode));
        // The range 124 to 135 is twelve more codes skipped the same way.
        if (key == 0 || unnamed.count(key) || (key >= 124 && key <= 135)) continue;
        // Any other code the table produces must give a non-empty name, or the test reports the
        // scancode and the code.
        EXPECT_FALSE(platform::KeyCodeName(key).empty())
            << SDL_GetScancodeName(SDL_Scancode(scancode)) << " gives " << key;
    }
}

std::vector<int> Decode(const std::string& text) {
    std::vector<int> codes;
    const char* p = text.c_str();
    // The loop relies on NextCodePoint moving p past what it read; the guard ends it after 100
    // values if it does not, so a decoder that stalls fails instead of hanging.
    for (int guard = 0; *p && guard < 100; ++guard) codes.push_back(NextCodePoint(p));
    return codes;
}

TEST(Utf8, WellFormedSequencesOfEachLength) {
    // One character of each encoded length, back to back, with the results in input order.
    EXPECT_EQ(Decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<int>{'A', 0xE9, 0x20AC, 0x1F600}));
}

// Every malformed piece yields -1 and decoding goes on with the next character.
TEST(Utf8, MalformedSequencesAreRejectedWithoutLosingTheRest) {
    // A single -1 followed by 'a' shows that the bad byte is consumed but the next character is
    // not.
    EXPECT_EQ(Decode("\x80"
                     "a"),
              (std::vector<int>{-1, 'a'}));  // stray continuation
    EXPECT_EQ(Decode("\xC3"
                     "a"),
              (std::vector<int>{-1, 'a'}));  // cut short
    EXPECT_EQ(Decode("\xE2\x82"
                     "a"),
              (std::vector<int>{-1, 'a'}));  // cut short
    EXPECT_EQ(Decode("\xC0\xAF"
                     "a"),
              (std::vector<int>{-1, 'a'}));                         // overlong "/"
    // Only one -1 means the whole three-byte sequence is rejected as a unit, not byte by byte.
    EXPECT_EQ(Decode("\xE0\x80\xAF"), (std::vector<int>{-1}));      // overlong "/"
    EXPECT_EQ(Decode("\xF4\x90\x80\x80"), (std::vector<int>{-1}));  // past U+10FFFF
    EXPECT_EQ(Decode("\xFF"
                     "a"),
              (std::vector<int>{-1, 'a'}));                 // never a lead
    // A sequence cut off by the end of the string gives one -1 and decoding stops at the
    // terminator.
    EXPECT_EQ(Decode("\xE2\x82"), (std::vector<int>{-1}));  // ends mid-way
}

}  // namespace
