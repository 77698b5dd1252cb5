// SPDX-License-Identifier: Zlib
// Timestamps on the 31-day-month calendar and their date and time texts.
#include "framework/base/timestamps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless/headless.h"

namespace {

// Fixes the headless clock at the given moment, which MakeTimestamp uses for today's date and for
// the time of day.
void InstallAt(int year, int month, int day, int hour, int minute, int second) {
    platform::headless::Options options;
    options.now = platform::CalendarTime{year, month, day, hour, minute, second};
    platform::headless::Install(options);
}

// The date comes from the text, with the month name matched regardless of case, and the time of
// day comes from the clock: 64547245800 s is 747074 days of 86400 s plus 52200 s for 14:30:00,
// where 747074 = 2008·372 + 3·31 + 5.
TEST(TimestampsTest, MakeTimestampFromDateTextAndClock) {
    InstallAt(2030, 6, 1, 14, 30, 0);
    EXPECT_EQ(MakeTimestamp("05 Mar 2008"), 64547245800);
    EXPECT_EQ(MakeTimestamp("05 mar 2008"), 64547245800);
    // An empty text means today.
    EXPECT_EQ(MakeTimestamp(""), TimestampOf(2030, 6, 1, 14, 30, 0));
    EXPECT_EQ(MakeTimestamp(), TimestampOf(2030, 6, 1, 14, 30, 0));
    InstallAt(2026, 12, 12, 9, 5, 7);
    EXPECT_EQ(MakeTimestamp("31 Dec 2008"), TimestampOf(2008, 12, 31, 9, 5, 7));
}

// A month name not in the list reads as month 0, which puts the day ahead of 1 January of that
// year (0·31 + 31 < 1·31 + 1).
TEST(TimestampsTest, UnknownMonthSortsBeforeJanuary) {
    InstallAt(2026, 1, 1, 23, 59, 59);
    const int64_t unknown = MakeTimestamp("31 Foo 2008");
    EXPECT_EQ(unknown, TimestampOf(2008, 0, 31, 23, 59, 59));
    EXPECT_LT(unknown, TimestampOf(2008, 1, 1, 0, 0, 0));
    // Shorter or damaged texts give zeros where nothing fits, never a crash.
    EXPECT_EQ(MakeTimestamp("x"), TimestampOf(0, 0, 0, 23, 59, 59));
}

// Dates print as DD-MM-YYYY with the year cut to its last four digits, so 12345 shows as 2345;
// -100 prints as 01-01-0000 00:00:00, with no negative field.
TEST(TimestampsTest, DateAndTimeTexts) {
    const struct {
        int64_t timestamp;
        const char* date;
        const char* time;
    } cases[] = {
        {TimestampOf(2008, 12, 31, 23, 59, 59), "31-12-2008", "23:59:59"},
        {TimestampOf(2009, 1, 1, 0, 0, 0), "01-01-2009", "00:00:00"},
        {TimestampOf(2026, 7, 4, 9, 5, 7), "04-07-2026", "09:05:07"},
        {64547245800, "05-03-2008", "14:30:00"},
        {TimestampOf(12345, 2, 3, 4, 5, 6), "03-02-2345", "04:05:06"},
        {-100, "01-01-0000", "00:00:00"},
        {5, "01-01-0000", "00:00:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(c.timestamp), c.date) << c.timestamp;
        EXPECT_EQ(TimeText(c.timestamp), c.time) << c.timestamp;
    }
    EXPECT_LT(TimestampOf(2008, 12, 31, 23, 59, 59), TimestampOf(2009, 1, 1, 0, 0, 0));
}

// All 31 days of all 12 months, 31 February included, must read back at both ends of the day, so
// no day boundary drifts.
TEST(TimestampsTest, EveryDayOfTwoYearsReadsBack) {
    for (int year : {1999, 2026}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                char expected[16];
                std::snprintf(expected, sizeof expected, "%02d-%02d-%04d", day, month, year);
                EXPECT_EQ(DateText(TimestampOf(year, month, day, 23, 59, 59)), expected);
                EXPECT_EQ(DateText(TimestampOf(year, month, day, 0, 0, 0)), expected);
            }
        }
    }
}

}  // namespace
