// SPDX-License-Identifier: Zlib
// The millisecond clock, sleeping, and the date and time texts, all read
// through the installed back end so the headless one can fix them.
#include <cstdio>

#include "platform/backend.h"
#include "platform/system.h"

namespace platform {

int32_t ClockMillis() {
    return static_cast<int32_t>(CurrentClock().Millis());
}

void SleepMillis(int millis) {
    if (millis > 0) CurrentClock().Sleep(millis);
}

CalendarTime LocalCalendarTime() {
    return CurrentClock().Now();
}

std::string TodayText() {
    // English month names whatever the machine's locale: stored dates are compared as text.
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CalendarTime now = LocalCalendarTime();
    int month = now.month < 1 ? 1 : (now.month > 12 ? 12 : now.month);
    char text[48];
    std::snprintf(text, sizeof text, "%02d %s %04d", now.day, months[month - 1], now.year);
    return text;
}

std::string NowText() {
    CalendarTime now = LocalCalendarTime();
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

}  // namespace platform
