// SPDX-License-Identifier: Zlib
// The shared helpers: the wrapping clock difference and sum, non-negative numbers and
// the bounded wait for a key to be let go, on the headless clock.
#include "framework/base/framework_helpers.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/headless/headless.h"

namespace {

TEST(FrameworkHelpers, ClockDifferenceAcrossTheWrap) {
    EXPECT_EQ(ClockDifference(16, -16), 32);
    EXPECT_EQ(ClockDifference(INT32_MIN, INT32_MAX), 1);
    EXPECT_EQ(ClockDifference(-16, 16), -32);
    // A reading later than the largest one wraps to the most negative ones.
    EXPECT_EQ(ClockAfter(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(ClockAfter(INT32_MAX - 100, 250), INT32_MIN + 149);
    EXPECT_EQ(ClockDifference(ClockAfter(INT32_MAX - 100, 250), INT32_MAX - 100), 250);
}

TEST(FrameworkHelpers, NonNegative) {
    EXPECT_EQ(NonNegative(7), 7);
    EXPECT_EQ(NonNegative(-7), 7);
    EXPECT_EQ(NonNegative(INT32_MIN), INT32_MAX);
}

TEST(FrameworkHelpers, WaitForReleaseEndsWhenTheKeyIsUpOrAfterTheLimit) {
    platform::headless::Options options;
    options.startMillis = 0xFFFFF000u;  // the wait runs across the clock's wrap
    platform::headless::Install(options);
    int polls = 0;
    WaitForRelease([&] { return ++polls < 5; });
    EXPECT_EQ(polls, 5);
    EXPECT_EQ(ClockDifference(platform::ClockMillis(), int32_t(0xFFFFF000u)), 4);

    // A key that never reports its release holds the program for the limit only.
    const int32_t start = platform::ClockMillis();
    WaitForRelease([] { return true; });
    EXPECT_EQ(ClockDifference(platform::ClockMillis(), start), ReleaseWaitLimitMillis);
}

}  // namespace
