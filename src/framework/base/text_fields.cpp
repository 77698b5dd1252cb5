// SPDX-License-Identifier: Zlib
// Splitting a line of text into fields at a delimiter.
#include "framework/base/text_fields.h"

#include "platform/system.h"

using namespace platform;

std::string GetField(const std::string& text, const std::string& delimiter, int n) {
    const std::string s = TrimText(text);
    int start = 1;
    int last = 0;
    bool missing = false;
    for (int i = 1; i < n; ++i) {
        const int p = FindText(s, delimiter, start) + 1;
        if (p <= last) {
            // Every later step finds the same place again: the field is missing.
            missing = true;
            break;
        }
        last = p;
        start = last;
    }
    if (missing) return "-+-";
    const int length = FindText(s, delimiter, start) - start;
    return SubText(s, start, length < 0 ? -1 : length);
}
