// SPDX-License-Identifier: Zlib
// UTF-8 texts to and from the wide-character texts of the Windows calls: the
// program keeps every path in UTF-8, and Windows takes any name only through
// its wide calls.
#pragma once

#include <string>

namespace platform::windows {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// A path with "/" for "\", as the rest of the program writes them.
std::string Utf8Path(const std::wstring& wide);

}  // namespace platform::windows
