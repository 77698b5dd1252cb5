// SPDX-License-Identifier: Zlib
// Drawing the notices (notices.h) at the bottom left, once per frame.
#pragma once

#include "framework/base/notices.h"

// Once per frame, before the frame is presented: draws every notice (oldest
// lowest), ages it, and removes those drawn 180 times.
void DrawNotices();
