// SPDX-License-Identifier: Zlib
// The clock and calendar texts on the headless back end's fixed time.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/headless/headless.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Only SleepMillis moves the virtual clock. Repeated reads return the same value, and zero or
// negative sleeps leave it as it is.
TEST(ClockTest, OnlySleepingAdvancesTheVirtualClock) {
    headless::Options options;
    options.startMillis = 5000;
    headless::Install(options);
    EXPECT_EQ(ClockMillis(), 5000);
    EXPECT_EQ(ClockMillis(), 5000);
    SleepMillis(25);
    EXPECT_EQ(ClockMillis(), 5025);
    SleepMillis(-10);
    SleepMillis(0);
    EXPECT_EQ(ClockMillis(), 5025);
}

TEST(ClockTest, WrapsLikeA32BitCounter) {
    headless::Options options;
    options.startMillis = 0xFFFFFFF0u;
    headless::Install(options);
    // 0xFFFFFFF0 read as a signed 32-bit value is -16. Sleeping 32 ms wraps it to 16.
    EXPECT_EQ(ClockMillis(), -16);
    SleepMillis(32);
    EXPECT_EQ(ClockMillis(), 16);
    options.startMillis = 0x7FFFFFFFu;
    headless::Install(options);
    // 0x7FFFFFFF plus one millisecond wraps to INT32_MIN.
    SleepMillis(1);
    EXPECT_EQ(ClockMillis(), INT32_MIN);
}

TEST(ClockTest, CalendarTexts) {
    struct Case {
        CalendarTime time;
        const char* today;
        const char* now;
    };
    const Case cases[] = {
        {{2026, 12, 12, 12, 0, 0}, "12 Dec 2026", "12:00:00"},
        {{2027, 1, 3, 7, 5, 9}, "03 Jan 2027", "07:05:09"},
        {{1999, 5, 31, 23, 59, 59}, "31 May 1999", "23:59:59"},
        {{2000, 9, 1, 0, 0, 0}, "01 Sep 2000", "00:00:00"},
    };
    // Month names stay English whatever the program's locale.
    std::setlocale(LC_ALL, "");
    for (const Case& c : cases) {
        headless::Options options;
        options.now = c.time;
        headless::Install(options);
        // The day is zero-padded to two digits, as in "03 Jan 2027", and the time uses 24-hour
        // fields.
        EXPECT_EQ(TodayText(), c.today);
        EXPECT_EQ(NowText(), c.now);
        CalendarTime t = LocalCalendarTime();
        EXPECT_EQ(t.year, c.time.year);
        EXPECT_EQ(t.second, c.time.second);
    }
    // Restores the C locale so the environment's locale chosen above does not reach later tests.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
