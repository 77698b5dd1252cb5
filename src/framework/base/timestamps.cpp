// SPDX-License-Identifier: Zlib
// Timestamps on the 31-day-month calendar and their display texts.
#include "framework/base/timestamps.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system.h"

using namespace platform;

namespace {

int64_t PartOf(const std::string& text, int position, int length) {
    return std::llabs(static_cast<int64_t>(TextToInt(SubText(text, position, length))));
}

int MonthNumber(const std::string& abbreviation) {
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i) {
        if (abbreviation == names[i]) return i + 1;
    }
    return 0;
}

}  // namespace

int64_t TimestampOf(int year, int month, int day, int hour, int minute, int second) {
    return int64_t(year) * SecondsPerYear + int64_t(month) * SecondsPerMonth +
           int64_t(day) * SecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

int64_t MakeTimestamp(const std::string& dateText) {
    const std::string d = UpperText(dateText.empty() ? TodayText() : dateText);
    const int64_t year = PartOf(d, 8, 4);
    const int64_t day = PartOf(d, 1, 2);
    const int64_t month = MonthNumber(SubText(d, 4, 3));
    const std::string t = NowText();
    const int64_t hour = PartOf(t, 1, 2);
    const int64_t minute = PartOf(t, 4, 2);
    const int64_t second = PartOf(t, 7, 2);
    return year * SecondsPerYear + month * SecondsPerMonth + day * SecondsPerDay + hour * 3600 +
           minute * 60 + second;
}

std::string TimeText(int64_t timestamp) {
    // A stored timestamp can be negative (a hand-edited file); show it as 0.
    const int64_t ts = std::max<int64_t>(timestamp, 0);
    return ZeroPadded(ts / 3600 % 24, 2) + ":" + ZeroPadded(ts / 60 % 60, 2) + ":" +
           ZeroPadded(ts % 60, 2);
}

std::string DateText(int64_t timestamp) {
    // Timestamps below one month and one day have no date; they show day 1 of
    // month 1 of year 0 rather than negative digits.
    const int64_t n = std::max<int64_t>(std::max<int64_t>(timestamp, 0) / SecondsPerDay - 32, 0);
    return ZeroPadded(n % 31 + 1, 2) + "-" + ZeroPadded(n / 31 % 12 + 1, 2) + "-" +
           ZeroPadded(n / 372, 4);
}
