// SPDX-License-Identifier: Zlib
// The high-score panel: the graph of every game (which also trims
// old records), the ranked list, the thank-you box and the detail box.
#include "framework/screens/score_table.h"

#include <algorithm>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/game_hooks.h"
#include "framework/base/game_identity.h"
#include "framework/base/shell_state.h"
#include "framework/base/timestamps.h"
#include "framework/services/badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Draws the high-score panel for one difficulty, in order: a graph of every matching record in
// ScoreList (scrollable), the ranked list from RankScores, a thank-you box once more than ten
// games are ranked, and the detail box of the hovered or pinned record. Hovering in the graph or
// the list sets `selected`, and that record is copied to Screens.ScoreTable.Selected and drawn in
// detail. Pinned and Scroll persist in Screens.ScoreTable between calls. The graph walk also
// collects old unranked records, and ScoreList is compacted only after all drawing is done.
constexpr int GraphHeightPixels = 150;
constexpr int GraphStep = 18;
constexpr int RowPitch = 17;
constexpr int GraphPointFrame = 7;
constexpr int BadgePlaceholderCell = 15;
constexpr int ScrollStep = 8;

// A linear search of slots 1 to Filled; a record found here survives the trim past the newest
// KeptNewestGames.
bool IsRanked(const ScoreRanking& ranking, int index) {
    for (int slot = 1; slot <= ranking.Filled; slot++) {
        if (ranking.Top[slot] == index) return true;
    }
    return false;
}

// Geometry of one call: left edge, bottom and first row of the panel.
struct PanelFrame {
    int x = 0;  // slide offset
    // The virtual screen width, from Services.Graphics.
    int vw = 0;
    int lx = 0;  // left edge
    int b = 0;   // bottom
    int r0 = 0;  // top of the first list row
};

void DrawThankYouBox(const PanelFrame& p) {
    // Within each 10-second cycle, the first five seconds use the darker blue and the rest use the
    // brighter one.
    if (static_cast<uint32_t>(platform::ClockMillis()) % 10000u > 5000u) {
        SetDrawColour(0, 0, 110, 0.7);
    } else {
        SetDrawColour(0, 0, 80, 0.6);
    }
    platform::DrawRect(p.lx - 4, 0, 330, 200);
    SelectFontEntry(FontRole::Body);
    // Follows the slide: at x = 0 this is vw - 11, and at x = 320 it is vw - 171.
    int cx = p.vw - 10 - (p.x + 2) / 2;
    SetDrawColour(255, 255, 0, 1.0);
    DrawTextAt(cx, 20, "You've been enjoying", 1, 0);
    DrawTextAt(cx, 38, ThisGame().TitleWord, 1, 0);
    DrawTextAt(cx, 56, ThisGame().TitleSuffix, 1, 0);
    SetDrawColour(255, 128, 0, 1.0);
    DrawTextAt(cx, 90, "Why not thank Delvik", 1, 0);
    DrawTextAt(cx, 108, "for making yet another", 1, 0);
    DrawTextAt(cx, 126, "free downloadable game!", 1, 0);
    SetDrawColour(0, 128, 255, 1.0);
    DrawTextAt(cx, 165, "delvik-games.example.net", 1, 0);
}

void DrawBadgeRow(const PanelFrame& p, const Scores& d) {
    // Badge i uses frame i - 1, so capping at 15 keeps every drawn badge off placeholder frame 15.
    // A count of 20 draws 15 badges, and a negative count draws none.
    int count = std::clamp(Services.BadgeTable.BadgeCount, 0, BadgePlaceholderCell);
    for (int i = 1; i <= count; i++) {
        int bx = p.lx + 4 + (i - 1) * 20;
        int by = p.r0 - 50;
        bool earned = GetBit(d.Badges, i) == 1;
        SetDrawScale(0.28);
        if (earned) {
            SetDrawColour(255, 255, 255, 1.0);
            DrawSprite(Services.Resources.BadgesImage, bx, by, i - 1, MainSpriteClass);
        } else {
            SetDrawColour(255, 255, 255, 0.2);
            DrawSprite(Services.Resources.BadgesImage, bx, by, BadgePlaceholderCell,
                       MainSpriteClass);
        }
        // The tooltip box sits 240 above the first row; the scale is reset first because the badge
        // icons were drawn at 0.28.
        if (earned && MouseInRect(bx, by, 20, 20)) {
            SetDrawScale(1.0);
            SetDrawColour(255, 255, 255, 0.6);
            platform::DrawRect(p.lx - 4, p.r0 - 240, 330, 100);
            SetDrawColour(255, 255, 255, 1.0);
            DrawSprite(Services.Resources.BadgesImage, p.vw - 74, p.r0 - 236, i - 1,
                       MainSpriteClass);
            SetDrawColour(80, 80, 0, 1.0);
            SelectFontEntry(FontRole::Body);
            DrawTextAt(p.lx + 2, p.r0 - 236, Services.BadgeTable.BadgeNames[i], 0, 0);
            SelectFontEntry(FontRole::Small);
            DrawTextAt(p.lx + 2, p.r0 - 200, Services.BadgeTable.BadgeTexts[i], 0, 0);
        }
    }
    // Callers get the scale back at 1.
    SetDrawScale(1.0);
}

void DrawDetailBox(const PanelFrame& p, const Scores& d) {
    SetDrawColour(255, 255, 255, 0.6);
    platform::DrawRect(p.lx - 4, p.r0 - 140, 330, 140);

    SelectFontEntry(FontRole::Body);
    const std::string score = platform::IntToText(d.Score);
    SetDrawColour(80, 80, 0, 1.0);
    // The name gets the row width minus the score's width and NameScoreGap, so it stops short of
    // the score drawn at lx + 322.
    DrawTextAt(p.lx + 2, p.r0 - 136,
               FitText(d.Name, 320 - platform::StringWidth(score) - NameScoreGap), 0, 0);
    SetDrawColour(0, 0, 80, 1.0);
    DrawTextAt(p.lx + 322, p.r0 - 125, score, 2, 0);

    // The game's own lines about the record's counters, 15 pixels apart.
    SelectFontEntry(FontRole::Detail);
    SetDrawColour(0, 80, 0, 1.0);
    if (GameHooks.RecordDetailLines) {
        const std::vector<std::string> lines = GameHooks.RecordDetailLines(d.Best);
        // No more than MaxRecordDetailLines are drawn, however many lines the hook returns.
        for (size_t i = 0; i < lines.size() && i < MaxRecordDetailLines; i++) {
            DrawTextAt(p.lx + 2, p.r0 - 90 + 15 * static_cast<int>(i), lines[i], 0, 1);
        }
    }

    SelectFontEntry(FontRole::Small);
    SetDrawColour(0, 0, 0, 1.0);
    DrawTextAt(p.lx + 2, p.r0 - 4, DateText(d.Timestamp) + ", " + TimeText(d.Timestamp), 0, 2);

    DrawBadgeRow(p, d);
}

}  // namespace

std::string FitText(const std::string& text, int width) {
    if (platform::StringWidth(text) <= width) return text;
    const std::string mark = "...";
    // When width is smaller than the mark itself, room is negative, no prefix fits, and the result
    // is "..." alone.
    const int room = width - platform::StringWidth(mark);
    // Widths only grow with length, so the longest prefix that fits is found by halving.
    size_t low = 0, high = text.size();
    while (low < high) {
        // Rounding mid up guarantees progress when low = mid; for example, low 3 and high 4 test
        // 4, not 3.
        const size_t mid = (low + high + 1) / 2;
        if (platform::StringWidth(text.substr(0, mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return text.substr(0, low) + mark;
}

std::string ListedNameText(const std::string& name, const std::string& scoreText) {
    // Cut to 24 characters first, then fitted in pixels.
    return FitText(platform::LeftText(name, 24),
                   320 - platform::StringWidth(scoreText) - NameScoreGap);
}

int64_t GraphHeight(int64_t score, int64_t bestScore) {
    // A best of zero or less counts as 1, which avoids dividing by zero.
    if (bestScore < 1) bestScore = 1;
    // Scores come from a file a player can edit: keep the product from
    // overflowing and the point within reach of the screen.
    __int128 h = static_cast<__int128>(score) * GraphHeightPixels / bestScore;
    // Score 500 against best 1000 gives 75; score 2000 gives 300, which lies above the graph's 150
    // pixels.
    return static_cast<int64_t>(std::clamp<__int128>(h, -100000, 100000));
}

std::string ListedScoreText(int64_t score) {
    return platform::ZeroPadded(score, 12);
}

void DrawScoreTable(int x, int gameMode, int level, int gameFlags) {
    PanelFrame p;
    p.x = x;
    p.vw = Services.Graphics.VirtualWidth;
    p.lx = p.vw - 8 - x;
    p.b = Services.Graphics.VirtualHeight - 10;
    p.r0 = p.b - 426;

    // Cleared each call, so it only ever holds what this frame showed.
    Screens.ScoreTable.Selected.reset();
    int selected = -1;  // position in ScoreList of the record shown in detail
    ScoreRanking ranking = RankScores(Services.ScoreStore.ScoreList, gameMode, level, gameFlags);

    // The background reaches up to the first row's top (4 above where its
    // table puts it), so the first row's letters lie on it.
    SetDrawColour(0, 0, 0, 0.6);
    platform::DrawRect(p.lx, p.r0, 322, p.b - p.r0);
    SetDrawColour(0, 0, 80, 1.0);
    platform::DrawLine(p.lx, p.b - 150, p.vw - 8, p.b - 150);

    // Graph, newest at the right. Records are only marked here and removed
    // once the panel is drawn, so nothing drawn this frame refers to a gone record.
    std::vector<int> dropped;  // positions in ScoreList, ascending
    // This equals lx + 314 + Scroll: the first point starts near the panel's right end, and
    // scrolling shifts every point right so that older ones come into view.
    int gx = p.vw - x + 306 + Screens.ScoreTable.Scroll;
    int n = 0;
    bool drawing = true;
    bool havePrevious = false;
    int prevX = 0, prevY = 0;
    for (int index = 0; index < static_cast<int>(Services.ScoreStore.ScoreList.size()); index++) {
        const Scores& s = Services.ScoreStore.ScoreList[index];
        if (!MatchesGame(s, gameMode, level, gameFlags)) continue;
        n++;
        // A graph pin counts even for points scrolled out of view. It applies only if nothing was
        // chosen yet, and a hover below still overrides it.
        if (n == Screens.ScoreTable.Pinned && selected < 0) selected = index;
        // n keeps counting after drawing stops, so the trim covers the whole list.
        if (n > KeptNewestGames && !IsRanked(ranking, index)) dropped.push_back(index);
        if (!drawing) continue;
        // The limit is lx - 6; once a point would cross it, no later (older) point is drawn.
        if (gx <= p.vw - 14 - x) {
            drawing = false;
            continue;
        }
        int64_t h = GraphHeight(s.Score, ranking.BestScore);
        int gy = static_cast<int>(p.b - h);
        // Colours follow h: the best score (h = 150) gives red 105 here and green 230 on the line.
        SetDrawColour(static_cast<double>(255 - h), 255, 80, 1.0);
        DrawSprite(Services.Resources.Icons, gx - 8, gy - 8, GraphPointFrame, MainSpriteClass);
        SetDrawColour(255, static_cast<double>(h + 80), 80, 1.0);
        if (havePrevious) platform::DrawLine(prevX, prevY, gx, gy);
        havePrevious = true;
        prevX = gx;
        prevY = gy;
        SetDrawColour(0, 0, 0, 0.3);
        // Each point owns a 19-pixel column from gx - 9, and neighbouring points are 18 apart.
        platform::DrawLine(gx - 9, p.b - 150, gx - 9, p.b - 1);
        if (MouseInRect(gx - 9, p.b - 150, 19, 150)) {
            selected = index;
            if (platform::MouseHeld(1)) Screens.ScoreTable.Pinned = n;
        }
        if (selected == index) {
            SetDrawColour(255, 255, 255, 0.3);
            platform::DrawRect(gx - 9, p.b - 150, 19, 150);
        }
        gx -= GraphStep;
    }

    // Each frame the mouse rests on the 32-pixel strip at the left end (lx - 4), the graph moves 8
    // pixels further, up to MaxScroll. The 62-pixel strip at lx + 278 moves it back toward 0. Ten
    // frames on the left strip give a Scroll of 80.
    if (MouseInRect(p.vw - 12 - x, p.b - 150, 32, 150) && Screens.ScoreTable.Scroll < MaxScroll) {
        Screens.ScoreTable.Scroll += ScrollStep;
    }
    if (MouseInRect(p.vw + 270 - x, p.b - 150, 62, 150) && Screens.ScoreTable.Scroll > 0) {
        Screens.ScoreTable.Scroll -= ScrollStep;
    }

    SelectFontEntry(FontRole::Small);
    for (int r = 1; r <= ListedRows; r++) {
        int t = ranking.Top[r];
        // A negative entry is an empty slot.
        if (t < 0) continue;
        int y = p.r0 + (r - 1) * RowPitch;
        // Pinned 1003 selects row 3, but only when the graph has not already chosen a record.
        if (r == Screens.ScoreTable.Pinned - PinnedRowBase && selected < 0) selected = t;
        if (MouseInRect(p.lx + 2, y, 320, 18)) {
            selected = t;
            if (platform::MouseHeld(1)) Screens.ScoreTable.Pinned = PinnedRowBase + r;
        }
        SetDrawColour(255, 255, 255, 1.0);
        const std::string score = ListedScoreText(Services.ScoreStore.ScoreList[t].Score);
        DrawTextAt(p.lx + 2, y, ListedNameText(Services.ScoreStore.ScoreList[t].Name, score), 0, 0);
        DrawTextAt(p.lx + 322, y, score, 2, 0);
        if (selected == t) {
            SetDrawColour(255, 255, 255, 0.3);
            platform::DrawRect(p.lx + 2, y, 320, RowPitch);
        }
    }

    if (ranking.Filled > 10) DrawThankYouBox(p);

    if (selected >= 0) {
        // A copy, because the compaction below may move or remove the source record.
        Screens.ScoreTable.Selected = Services.ScoreStore.ScoreList[selected];
        DrawDetailBox(p, Services.ScoreStore.ScoreList[selected]);
    }
    SetDrawScale(1.0);

    if (!dropped.empty()) {
        // Moves the kept records down over the dropped ones, keeping their order.
        size_t write = static_cast<size_t>(dropped.front());
        size_t next = 0;
        for (size_t read = write; read < Services.ScoreStore.ScoreList.size(); read++) {
            if (next < dropped.size() && static_cast<size_t>(dropped[next]) == read) {
                next++;
                continue;
            }
            if (write != read)
                Services.ScoreStore.ScoreList[write] =
                    std::move(Services.ScoreStore.ScoreList[read]);
            write++;
        }
        Services.ScoreStore.ScoreList.resize(write);
    }
}
