// SPDX-License-Identifier: Zlib
// Small helpers the framework's modules share: the difference of two readings
// of the wrapping millisecond clock and a reading some time later, non-negative numbers from files
// and waiting for keys to be let go.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/system.h"

// Milliseconds from `from` to `to` on the wrapping 32-bit clock.
inline int32_t ClockDifference(int32_t to, int32_t from) {
    return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

// The reading `millis` after `time` on the wrapping 32-bit clock.
inline int32_t ClockAfter(int32_t time, int32_t millis) {
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(millis));
}

// Numbers read from files are made non-negative; the most negative integer
// has no positive twin and becomes the largest one.
inline int32_t NonNegative(int32_t value) {
    if (value == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return std::abs(value);
}

// A key that never reports its release (a lost window focus, a stuck key)
// must not hold the program forever.
constexpr int32_t ReleaseWaitLimitMillis = 10000;

// Waits, without drawing, in 1-ms sleeps while held() is true, at most
// ReleaseWaitLimitMillis (a clock that jumps backwards also ends the wait).
template <typename Held>
void WaitForRelease(Held held) {
    const int32_t start = platform::ClockMillis();
    while (held()) {
        const int32_t waited = ClockDifference(platform::ClockMillis(), start);
        if (waited < 0 || waited >= ReleaseWaitLimitMillis) break;
        platform::SleepMillis(1);
    }
}
