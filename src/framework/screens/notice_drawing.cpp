// SPDX-License-Identifier: Zlib
// Notices drawn and aged once per frame by the frame's end.
#include "framework/screens/notice_drawing.h"

#include <algorithm>

#include "framework/base/draw_helpers.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"

using namespace platform;

void DrawNotices() {
    SelectFontEntry(FontRole::Small);
    SetDrawScale(1.0);
    // Whatever the screen left behind, notices are upright and blended.
    SetDrawRotation(0);
    SetBlend(AlphaBlend);
    // The lowest notice begins 16 above the bottom, or higher where the
    // font's line is taller than that, so that it stays on the screen.
    int y = Services.Graphics.VirtualHeight - std::max(16, FontHeight());
    for (auto it = Base.Notices.NoticeList.begin(); it != Base.Notices.NoticeList.end();) {
        Notice& notice = *it;
        notice.tick += 1;
        const bool fresh = notice.tick < NoticeHighlightFrames;
        if (fresh) {
            SetDrawColour(255, 255, 0, 0.7);
        } else {
            SetDrawColour(0, 0, 0, 0.7);
        }
        DrawRect(0, y, StringWidth(notice.txt), FontHeight());
        if (fresh) {
            SetDrawColour(0, 0, 0, 1);
        } else {
            SetDrawColour(255, 255, 255, 1);
        }
        DrawTextAt(0, y, notice.txt, 0, 0);
        y -= NoticeLineSpacing;
        if (notice.tick >= NoticeLifeFrames) {
            it = Base.Notices.NoticeList.erase(it);
        } else {
            ++it;
        }
    }
}
