// SPDX-License-Identifier: Zlib
// Screenshots: F11 saves the current frame as a PNG in Files/ named after the
// game and the moment.
#pragma once

#include <string>

// Removes # ' , ` . \ / : | * ? " from the text.
std::string SanitiseFileName(const std::string& text);
// The file name for a screenshot taken on `date` at `time`, with ".png".
std::string ScreenshotFileName(const std::string& date, const std::string& time);
int TakeScreenshot();
