// SPDX-License-Identifier: Zlib
// Text operations and the number parser that every text file reader uses.
#include <gtest/gtest.h>

#include <string>

#include "platform/system.h"

using namespace platform;

namespace {

struct ParseCase {
    const char* text;
    int64_t expected;
};

// Leading blanks are skipped, and parsing stops at the first character that is not a digit. "$"
// means hex and "%" means binary, with the sign before the prefix: "-$1F" is -31. "%102" stops at
// the 2, giving binary 10 = 2. A blank after the sign ends the number, and byte 0xA0 is not a
// blank.
TEST(TextToIntTest, Cases) {
    const ParseCase cases[] = {
        {" 42abc", 42},
        {"-$1F", -31},
        {"%101", 5},
        {"", 0},
        {"abc", 0},
        {"+7", 7},
        {"\t\r\n 12", 12},
        {"$ff", 255},
        {"%102", 2},
        {"$", 0},
        {"-", 0},
        {"- 5", 0},
        {"1 2", 1},
        {"007", 7},
        {"-0", 0},
        {"$7FFFFFFF", 2147483647},
        {"-2147483648", -2147483648LL},
        {"$G1", 0},
        {"12.9", 12},
        {"\xA0"
         "5",
         0},
    };
    // Each case goes through all three parsers. Every expected value fits in 32 bits, so they must
    // all agree.
    for (const ParseCase& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(TextToInt64(c.text), c.expected) << '"' << c.text << '"';
        // Within the range, the clamped parse agrees.
        EXPECT_EQ(TextToIntClamped(c.text), c.expected) << '"' << c.text << '"';
    }
    // Past 32 bits the 32-bit parse wraps like its counter; the 64-bit one keeps going.
    EXPECT_EQ(TextToInt("4294967297"), 1);
    EXPECT_EQ(TextToInt64("4294967297"), 4294967297LL);
    // The most negative 64-bit value parses exactly, with no overflow on the way.
    EXPECT_EQ(TextToInt64("-9223372036854775808"), INT64_MIN);
}

// Any value outside the 32-bit range saturates at its nearer end, whatever base it is written in.
// "$100000001" and the 33-digit binary text are both 2^32 + 1 and give the maximum, not 1.
TEST(TextToIntTest, ClampedNeverWrapsIntoRange) {
    const ParseCase cases[] = {
        {"4294967297", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483649", -2147483648LL},
        {"-4294967296", -2147483648LL},
        {"$100000001", 2147483647},
        {"%100000000000000000000000000000001", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483648LL},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(TextToIntClamped(c.text), c.expected) << '"' << c.text << '"';
}

// IntToText takes 64-bit values, as 9876543210 shows.
TEST(TextTest, IntToText) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-31), "-31");
    EXPECT_EQ(IntToText(9876543210LL), "9876543210");
}

// Score texts, level and sound file names and dates all pad this way: a number
// with more digits than asked keeps its last ones, as a fixed-width field must.
TEST(TextTest, ZeroPadded) {
    struct Case {
        int64_t value;
        int digits;
        const char* expected;
    };
    // A width of 0 or less gives empty text. A wider number keeps only its last digits: 1234 in 3
    // digits gives "234".
    const Case cases[] = {
        {7, 3, "007"},
        {243, 3, "243"},
        {1234, 3, "234"},
        {0, 2, "00"},
        {59, 2, "59"},
        {5, 1, "5"},
        {5, 0, ""},
        {5, -2, ""},
        {123456789012LL, 12, "123456789012"},
        {42, 12, "000000000042"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeroPadded(c.value, c.digits), c.expected) << c.value << " in " << c.digits;
}

struct SubCase {
    const char* text;
    int position, length;
    const char* expected;
};

TEST(TextTest, SubText) {
    // Positions count from 1, and a length of -1 runs to the end. A span reaching before the start
    // keeps only its part from position 1 on: (-2, 4) covers positions -2 to 1 and gives "a",
    // while (-5, 3) never reaches 1 and gives "". The most extreme int positions must not
    // overflow.
    const SubCase cases[] = {
        {"abcdef", 2, 3, "bcd"}, {"abcdef", 4, -1, "def"},    {"abcdef", 7, 2, ""},
        {"abcdef", 6, 9, "f"},   {"abcdef", 0, 3, "ab"},      {"abcdef", -2, 4, "a"},
        {"abcdef", -5, 3, ""},   {"abcdef", 0, -1, "abcdef"}, {"abcdef", 1, 0, ""},
        {"", 1, 1, ""},          {"abc", 2147483647, 5, ""},  {"abc", -2147483647 - 1, 5, ""},
    };
    for (const SubCase& c : cases)
        EXPECT_EQ(SubText(c.text, c.position, c.length), c.expected)
            << c.text << " " << c.position << " " << c.length;
    // Without a length, the text is taken to its end.
    EXPECT_EQ(SubText("abcdef", 3), "cdef");
}

TEST(TextTest, LeftRightFind) {
    // A count larger than the text gives the whole text, and one of 0 or less gives "".
    EXPECT_EQ(LeftText("abc", 2), "ab");
    EXPECT_EQ(LeftText("abc", 9), "abc");
    EXPECT_EQ(LeftText("abc", -1), "");
    EXPECT_EQ(RightText("abc", 2), "bc");
    EXPECT_EQ(RightText("abc", 9), "abc");
    EXPECT_EQ(RightText("abc", 0), "");

    // The result is the 1-based position of the match, or 0 if there is none. The start position
    // can itself match, as (4) shows. A start below 1 searches from the beginning, and an empty
    // pattern never matches.
    EXPECT_EQ(FindText("a|b|c", "|"), 2);
    EXPECT_EQ(FindText("a|b|c", "|", 3), 4);
    EXPECT_EQ(FindText("a|b|c", "|", 4), 4);
    EXPECT_EQ(FindText("a|b|c", "|", 5), 0);
    EXPECT_EQ(FindText("a|b|c", "|", -3), 2);
    EXPECT_EQ(FindText("abc", "x"), 0);
    EXPECT_EQ(FindText("abc", ""), 0);
    EXPECT_EQ(FindText("abc", "abcd"), 0);
}

TEST(TextTest, ReplaceTrimCase) {
    // Matches are replaced left to right without overlapping, and inserted text is never searched
    // again. "aaaa" holds two matches of "aa", so it becomes "aa". An empty search text leaves the
    // text as it is.
    EXPECT_EQ(ReplaceText("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(ReplaceText("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceText("abc", "b", ""), "ac");

    // Control bytes such as \x01 are trimmed along with blanks, but bytes above 127 are kept.
    EXPECT_EQ(TrimText(" \t\r\nab c\x01 "), "ab c");
    EXPECT_EQ(TrimText("   "), "");
    EXPECT_EQ(TrimText("\xE9x\xE9"), "\xE9x\xE9");  // Latin-1 letters are not blanks

    // Only the ASCII letters change case. \xE9 and \xC9 stay as they are.
    EXPECT_EQ(UpperText("abz AZ \xE9"), "ABZ AZ \xE9");
    EXPECT_EQ(LowerText("ABZ az \xC9"), "abz az \xC9");
}

TEST(TextTest, CharacterCodes) {
    // CharText(0) still gives one character, a zero byte, not empty text.
    EXPECT_EQ(CharText(65), "A");
    EXPECT_EQ(CharText(233), "\xE9");
    EXPECT_EQ(CharText(0).size(), 1u);
    // The first byte is read as unsigned, 0 to 255, so \xE9 gives 233. Empty text gives -1.
    EXPECT_EQ(CharCode("\xE9z"), 233);
    EXPECT_EQ(CharCode(""), -1);
}

TEST(NumbersTest, DegreesAndWrap) {
    // The angles are in degrees.
    EXPECT_NEAR(SinDeg(90), 1.0, 1e-12);
    EXPECT_NEAR(CosDeg(180), -1.0, 1e-12);
    EXPECT_NEAR(SinDeg(-30), -0.5, 1e-12);
    // Wrap maps any value into 0 to 63. -129 + 3 * 64 = 63.
    EXPECT_EQ(Wrap(-1, 64), 63);
    EXPECT_EQ(Wrap(64, 64), 0);
    EXPECT_EQ(Wrap(-129, 64), 63);
}

}  // namespace
