// SPDX-License-Identifier: Zlib
// Text operations over Latin-1 byte strings: 1-based slicing, searching,
// trimming, case and the number parser every text file reader relies on.
#include <cstdint>
#include <string>

#include "platform/system.h"

namespace platform {
namespace {

int Length(const std::string& text) {
    // Texts longer than an int can index are not something the program makes.
    return static_cast<int>(text.size());
}

// Reads a number's leading blanks, sign and radix mark ("%" binary, "$"
// hexadecimal), then hands each digit's value to add, in order, until the
// first character that is not a digit of that radix. Returns whether the
// number was negative.
template <typename AddDigit>
bool ScanDigits(const std::string& text, AddDigit add) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 33) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned radix = 10;
    if (i < text.size() && text[i] == '%') {
        radix = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        radix = 16;
        ++i;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        if (digit >= radix) break;
        add(radix, digit);
    }
    return negative;
}

// Accumulates in unsigned arithmetic so that an over-long number wraps like
// the 32- or 64-bit counter it is stored in instead of overflowing.
template <typename Unsigned>
Unsigned ParseDigits(const std::string& text) {
    Unsigned value = 0;
    const bool negative = ScanDigits(text, [&value](unsigned radix, unsigned digit) {
        value = static_cast<Unsigned>(value * radix + digit);
    });
    return negative ? static_cast<Unsigned>(Unsigned(0) - value) : value;
}

// The same digits as ParseDigits, but a number beyond the 32-bit range gives
// the nearest end of it instead of wrapping into it.
int32_t ParseDigitsClamped(const std::string& text) {
    constexpr uint64_t Beyond = uint64_t(1) << 32;  // any magnitude from here is out of range
    uint64_t value = 0;
    const bool negative = ScanDigits(text, [&value](unsigned radix, unsigned digit) {
        value = value * radix + digit;
        if (value >= Beyond) value = Beyond;
    });
    if (negative) return value >= uint64_t(1) << 31 ? INT32_MIN : -static_cast<int32_t>(value);
    return value > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
}

}  // namespace

int32_t TextToIntClamped(const std::string& text) {
    return ParseDigitsClamped(text);
}

std::string SubText(const std::string& text, int position, int length) {
    int size = Length(text);
    bool toEnd = length < 0;
    if (toEnd) length = size;
    if (position < 1 && !toEnd) {
        // The characters before the first one count against the length.
        int64_t shortened = int64_t(length) - (1 - int64_t(position));
        if (shortened <= 0) return "";
        length = static_cast<int>(shortened);
    }
    if (position < 1) position = 1;
    if (position > size || length == 0) return "";
    int available = size - (position - 1);
    if (length > available) length = available;
    return text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(length));
}

std::string LeftText(const std::string& text, int n) {
    if (n <= 0) return "";
    if (n >= Length(text)) return text;
    return text.substr(0, static_cast<size_t>(n));
}

std::string RightText(const std::string& text, int n) {
    if (n <= 0) return "";
    if (n >= Length(text)) return text;
    return text.substr(text.size() - static_cast<size_t>(n));
}

int FindText(const std::string& text, const std::string& part, int start) {
    if (part.empty()) return 0;
    if (start < 1) start = 1;
    if (start > Length(text)) return 0;
    size_t found = text.find(part, static_cast<size_t>(start - 1));
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

std::string ReplaceText(const std::string& text, const std::string& find, const std::string& with) {
    // An empty pattern would match everywhere without ever advancing.
    if (find.empty()) return text;
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    while (true) {
        size_t found = text.find(find, from);
        if (found == std::string::npos) break;
        result.append(text, from, found - from);
        result += with;
        from = found + find.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string TrimText(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) < 33) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) < 33) --last;
    return text.substr(first, last - first);
}

std::string UpperText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string LowerText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string CharText(int code) {
    return std::string(1, static_cast<char>(code & 0xFF));
}

int CharCode(const std::string& text) {
    return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

int32_t TextToInt(const std::string& text) {
    return static_cast<int32_t>(ParseDigits<uint32_t>(text));
}

int64_t TextToInt64(const std::string& text) {
    return static_cast<int64_t>(ParseDigits<uint64_t>(text));
}

std::string IntToText(int64_t value) {
    return std::to_string(value);
}

std::string ZeroPadded(int64_t value, int digits) {
    if (digits <= 0) return "";
    return RightText(std::string(static_cast<size_t>(digits), '0') + IntToText(value), digits);
}

}  // namespace platform
