// SPDX-License-Identifier: Zlib
// The field splitter every reader of the program's text files uses.
#pragma once

#include <string>

// Field n (from 1) of the trimmed text split at delimiter; "-+-" for a field
// beyond the last (field 2 of a text without delimiter is the whole text).
std::string GetField(const std::string& text, const std::string& delimiter, int n);
