// SPDX-License-Identifier: Zlib
// UTF-8 and Windows' wide-character texts. Bytes that are not UTF-8 become
// U+FFFD rather than a shorter or empty name.
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform::windows {

std::wstring Wide(const std::string& utf8) {
    // An empty input returns at once, because the conversion call reports failure for a zero
    // length.
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    // Asks for the needed length first (null buffer, zero size), then converts into a string of
    // exactly that length; since the input's size is given explicitly, no terminating null is
    // counted or written.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // The same measure-then-fill as Wide; with CP_UTF8, the last two arguments must be null.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string Utf8Path(const std::wstring& wide) {
    std::string path = Utf8(wide);
    // Replacing single bytes is sound because the backslash byte never occurs inside a multi-byte
    // UTF-8 sequence; for example, C:\Games\x becomes C:/Games/x.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace platform::windows
