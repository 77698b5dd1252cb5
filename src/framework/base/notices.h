// SPDX-License-Identifier: Zlib
// On-screen notices: short texts stacked at the bottom left, each shown for
// 180 frames and highlighted for its first 59. Any layer adds them; the
// frame's end draws them (notice_drawing.h).
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "framework/base/base_context.h"

constexpr int NoticeLifeFrames = 180;
constexpr int NoticeHighlightFrames = 60;
constexpr int NoticeLineSpacing = 14;

void AddNotice(const std::string& text, int kind);
