// SPDX-License-Identifier: Zlib
// On-screen notices: short texts stacked at the bottom left, each shown for
// 180 frames and highlighted for its first 59. Any layer adds them; the
// frame's end draws them (notice_drawing.h).
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct Notice {
    int32_t tick = 0;  // frames drawn so far
    std::string txt;   // the text shown
    int32_t c = 0;     // kind; 1 for every notice the program makes
};

struct NoticeState {
    std::list<Notice> NoticeList;  // oldest first
};
extern NoticeState Notices;

constexpr int NoticeLifeFrames = 180;
constexpr int NoticeHighlightFrames = 60;
constexpr int NoticeLineSpacing = 14;

void AddNotice(const std::string& text, int kind);
