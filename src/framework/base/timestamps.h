// SPDX-License-Identifier: Zlib
// Timestamps of finished games: seconds on a calendar of 12 months of 31 days,
// and their date and time texts for display.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t SecondsPerMonth = 31 * SecondsPerDay;
constexpr int64_t SecondsPerYear = 12 * SecondsPerMonth;

// From a date text like "05 Mar 2008" (empty: today) and the time of day now.
int64_t MakeTimestamp(const std::string& dateText = "");
// The sum for explicit parts (month 0 for an unknown month name).
int64_t TimestampOf(int year, int month, int day, int hour, int minute, int second);
// "HH:MM:SS"
std::string TimeText(int64_t timestamp);
// "DD-MM-YYYY"
std::string DateText(int64_t timestamp);
