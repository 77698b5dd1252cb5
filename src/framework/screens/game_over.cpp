// SPDX-License-Identifier: Zlib
// The "Game Over" banner.
#include "framework/screens/game_over.h"

#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/services/common_resources.h"

void DrawGameOverBanner(int viewWidth, int viewHeight) {
    const std::string text = "Game Over";
    SelectFontEntry(FontRole::Banner);
    const int cx = viewWidth / 2;
    const int cy = viewHeight / 2;
    SetDrawColour(255, 255, 255, 1.0);
    // The 7x7 grid of offset white copies spreads a halo 3 pixels out, the 5x5 dark copies over it
    // leave a 1-pixel white ring, and the yellow word goes on top.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) DrawTextAt(cx + dx, cy + dy, text, 1, 1);
    SetDrawColour(8, 8, 8, 1.0);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) DrawTextAt(cx + dx, cy + dy, text, 1, 1);
    SetDrawColour(255, 255, 0, 1.0);
    DrawTextAt(cx, cy, text, 1, 1);
}
