// SPDX-License-Identifier: Zlib
// The field splitter: fields by number, empty fields, the "-+-" beyond the
// last one, and a huge field number.
#include "framework/base/text_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Rows pin down the rules: fields count from 1, and 0 or a negative number gives the first; a text
// without the delimiter, even an empty one, answers fields 1 and 2 with itself, and "-+-" comes
// only from field 3; a trailing delimiter adds an empty field; spaces at the ends of the whole
// text go, but those beside a delimiter stay.
TEST(GetFieldTest, Fields) {
    const struct {
        const char* text;
        const char* delimiter;
        int n;
        const char* field;
    } cases[] = {
        {"KEY=5,38", "=", 1, "KEY"},
        {"KEY=5,38", "=", 2, "5,38"},
        {"5,38", ",", 1, "5"},
        {"5,38", ",", 2, "38"},
        {"abc", "=", 1, "abc"},
        {"abc", "=", 2, "abc"},
        {"abc", "=", 3, "-+-"},
        {"a|b", "|", 3, "-+-"},
        {"a||c", "|", 2, ""},
        {"a||c", "|", 3, "c"},
        {"a||c", "|", 4, "-+-"},
        {"  x = 1  ", "=", 1, "x "},
        {"  x = 1  ", "=", 2, " 1"},
        {"a|b|", "|", 3, ""},
        {"|a", "|", 1, ""},
        {"|a", "|", 2, "a"},
        {"", "|", 1, ""},
        {"", "|", 2, ""},
        {"", "|", 3, "-+-"},
        {"a|b", "|", 0, "a"},
        {"a|b", "|", -4, "a"},
        {"1|2|3|4|5|6|7|8", "|", 8, "8"},
        {"1|2|3|4|5|6|7|8", "|", 9, "-+-"},
        {"a::b::c", "::", 2, ":b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetField(c.text, c.delimiter, c.n), c.field)
            << "\"" << c.text << "\" by \"" << c.delimiter << "\", field " << c.n;
    }
}

// INT_MAX is far past the three fields, yet it must give the same "-+-" as field 4 would.
TEST(GetFieldTest, HugeFieldNumberEndsQuickly) {
    EXPECT_EQ(GetField("a|b|c", "|", std::numeric_limits<int>::max()), "-+-");
}

}  // namespace
