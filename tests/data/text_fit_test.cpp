// SPDX-License-Identifier: Zlib
// Text that fits and can be read: the shipped faces, loaded at the sizes each
// window width gives them, drawn where the screens draw their texts. Every
// glyph stays inside its block's panel; the lower-case bodies of two lines of
// a block never touch, and no glyph of one line touches a glyph of another,
// except in the two blocks whose lines are set closer than any text of their
// size can keep apart (the notices and the debug overlay: there ascenders and
// descenders may meet). The small texts' lower case is at least 7 pixels tall
// on the screen. The positions are the screens' own
// layout (a panel settled after its slide); the texts are the longest each
// place shows in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/scoped_path_roots.h"
#include "framework/base/shell_state.h"
#include "framework/screens/score_table.h"
#include "framework/screens/settings_panel.h"
#include "framework/screens/title_screen.h"
#include "framework/services/badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "game/game_hooks.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

struct Box {
    double left, top, right, bottom;
    // Closer than one clear pixel: the smoothed edges of the two would merge.
    bool Touches(const Box& o) const {
        return left < o.right + 1 && o.left < right + 1 && top < o.bottom + 1 && o.top < bottom + 1;
    }
    bool Holds(const Box& o) const {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
};

struct Line {
    FontRole font;
    int x, y;
    std::string text;
    int alignX = 0, alignY = 0;
    double scale = 1.0;
};

struct Block {
    std::string name;
    Box panel;
    std::vector<Line> lines;
    // Empty, or why the layout sets these lines closer than the glyphs of
    // their size: then only the lower-case bodies must stay apart.
    std::string extendersMayMeet = {};
};

// Letters without ascenders or descenders: their pictures are the lower-case body.
const std::string LowerCaseBody = "acemnorsuvwxz";

// The lower case must be this many screen pixels tall for these entries.
constexpr double SmallestLowerCase = 7.0;
const FontRole SmallTextRoles[] = {FontRole::Panel, FontRole::Small, FontRole::FinePrint};

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Options options;
        options.recordQuads = true;
        backend = &platform::headless::Install(options);
        ASSERT_TRUE(platform::OpenDisplay(1280, 960, 0, 60, 2));
        Services.Graphics.VirtualWidth = 1280;
        Services.Graphics.VirtualHeight = 960;
        InstallGameHooks();
        FillCredits();
        FillBadgeTables();
    }

    // The glyph boxes of one line as the screens draw it.
    std::vector<Box> Glyphs(const Line& line) {
        ResetDrawState();
        SelectFontEntry(line.font);
        SetDrawScale(line.scale);
        backend->ResetCounts();
        DrawTextAt(line.x, line.y, line.text, line.alignX, line.alignY);
        std::vector<Box> boxes;
        for (const auto& quad : backend->RecordedQuads()) {
            Box box{1e9, 1e9, -1e9, -1e9};
            for (const auto& corner : quad.corners) {
                box.left = std::min<double>(box.left, corner.x);
                box.right = std::max<double>(box.right, corner.x);
                box.top = std::min<double>(box.top, corner.y);
                box.bottom = std::max<double>(box.bottom, corner.y);
            }
            boxes.push_back(box);
        }
        return boxes;
    }

    // The rows the lower-case body of a line covers: from the top of the
    // tallest to the bottom of the lowest body letter, drawn as the line is.
    Box LowerCaseBand(const Line& line) {
        Line letters = line;
        letters.text = LowerCaseBody;
        letters.alignX = 0;
        Box band{double(line.x), 1e9, double(line.x), -1e9};
        for (const Box& glyph : Glyphs(letters)) {
            band.top = std::min(band.top, glyph.top);
            band.bottom = std::max(band.bottom, glyph.bottom);
        }
        // Across the width the line's own glyphs take.
        for (const Box& glyph : Glyphs(line)) {
            band.left = std::min(band.left, glyph.left);
            band.right = std::max(band.right, glyph.right);
        }
        return band;
    }

    // The height of the shortest lower-case body letter of a font entry, in
    // virtual pixels.
    double LowerCaseHeight(FontRole role) {
        double shortest = 1e9;
        for (char c : LowerCaseBody) {
            const std::vector<Box> boxes = Glyphs({role, 0, 100, std::string(1, c)});
            if (boxes.size() == 1) shortest = std::min(shortest, boxes[0].bottom - boxes[0].top);
        }
        return shortest;
    }

    void Check(const Block& block, int width) {
        SCOPED_TRACE(block.name + " at window width " + std::to_string(width));
        std::vector<std::vector<Box>> glyphs;
        std::vector<Box> bands;
        for (const Line& line : block.lines) {
            bands.push_back(LowerCaseBand(line));
            glyphs.push_back(Glyphs(line));
            EXPECT_TRUE(line.text.empty() || !glyphs.back().empty())
                << "\"" << line.text << "\" drew nothing";
            for (const Box& glyph : glyphs.back())
                EXPECT_TRUE(block.panel.Holds(glyph))
                    << "\"" << line.text << "\" leaves its panel: glyph (" << glyph.left << ", "
                    << glyph.top << ")-(" << glyph.right << ", " << glyph.bottom << ")";
        }
        for (size_t a = 0; a < glyphs.size(); ++a)
            for (size_t b = a + 1; b < glyphs.size(); ++b) {
                if (!block.lines[a].text.empty() && !block.lines[b].text.empty()) {
                    EXPECT_FALSE(bands[a].Touches(bands[b]))
                        << "the lower case of \"" << block.lines[a].text << "\" touches that of \""
                        << block.lines[b].text << "\"";
                }
                if (!block.extendersMayMeet.empty()) continue;
                bool meet = false;
                for (const Box& one : glyphs[a])
                    for (const Box& other : glyphs[b]) meet = meet || one.Touches(other);
                EXPECT_FALSE(meet) << "\"" << block.lines[a].text << "\" touches \""
                                   << block.lines[b].text << "\"";
            }
    }

    platform::headless::HeadlessBackend* backend = nullptr;
};

// The blocks of every screen with more than one line of text, and the single
// lines that must stay on the screen.
std::vector<Block> Blocks(int width) {
    const int vw = 1280, vh = 960;
    const Box screen{0, 0, double(vw), double(vh)};
    std::vector<Block> blocks;

    // Title screen: the high-score panel settled (slid 320 in).
    const int lx = vw - 8 - 320, r0 = vh - 10 - 426;
    const int cx = vw - 10 - (320 + 2) / 2;
    blocks.push_back({"thank-you box",
                      {double(lx - 4), 0, double(lx + 326), 200},
                      {{FontRole::Body, cx, 20, "You've been enjoying", 1},
                       {FontRole::Body, cx, 38, ThisGame().TitleWord, 1},
                       {FontRole::Body, cx, 56, ThisGame().TitleSuffix, 1},
                       {FontRole::Body, cx, 90, "Why not thank Delvik", 1},
                       {FontRole::Body, cx, 108, "for making yet another", 1},
                       {FontRole::Body, cx, 126, "free downloadable game!", 1},
                       {FontRole::Body, cx, 165, "delvik-games.example.net", 1}}});
    // Names have no length limit: the box shows as much as fits before the score.
    SelectFontEntry(FontRole::Body);
    const std::string detailScore = "1234567890";
    const std::string detailName =
        FitText("Wilhelmina Quarterbridge of Upper Mjolnir Gyp",
                320 - platform::StringWidth(detailScore) - NameScoreGap);
    blocks.push_back({"detail box",
                      {double(lx - 4), double(r0 - 140), double(lx + 326), double(r0)},
                      {{FontRole::Body, lx + 2, r0 - 136, detailName},
                       {FontRole::Body, lx + 322, r0 - 125, detailScore, 2},
                       {FontRole::Detail, lx + 2, r0 - 90, "Most Coins : 9999 (1234)", 0, 1},
                       {FontRole::Detail, lx + 2, r0 - 75, "Zavadoruz Saved : 9999 (1234)", 0, 1},
                       {FontRole::Small, lx + 2, r0 - 4, "31-12-2026, 23:59:59", 0, 2}}});
    for (int badge = 1; badge <= Services.BadgeTable.BadgeCount; ++badge) {
        blocks.push_back(
            {"badge tooltip " + std::to_string(badge),
             {double(lx - 4), double(r0 - 240), double(lx + 326), double(r0 - 140)},
             {{FontRole::Body, lx + 2, r0 - 236, Services.BadgeTable.BadgeNames[badge]},
              {FontRole::Small, lx + 2, r0 - 200, Services.BadgeTable.BadgeTexts[badge]}}});
        // The name ends before the badge's icon, drawn centred at (vw - 74, r0 - 236)
        // from 64 x 64; the text begins below it.
        blocks.push_back(
            {"badge name " + std::to_string(badge),
             {double(lx - 4), double(r0 - 240), double(vw - 74 - 32), double(r0 - 140)},
             {{FontRole::Body, lx + 2, r0 - 236, Services.BadgeTable.BadgeNames[badge]}}});
    }
    // The rows begin at the detail box's bottom edge, where the list's own
    // panel begins; a name is shortened where it would reach its score.
    // Narrow windows set a 22-pixel font in these 17-pixel rows.
    Block rows{"score rows", {double(lx), double(r0), double(lx + 322), double(vh - 10)}, {}};
    SelectFontEntry(FontRole::Small);
    for (int r = 1; r <= 16; ++r) {
        const int y = r0 + (r - 1) * 17;
        const std::string score = "999999999999";
        const std::string name = r % 2 ? "Wilhelmina Quarterbridge" : "jjjj gggg yyyy pppp qqqq";
        rows.lines.push_back({FontRole::Small, lx + 2, y, ListedNameText(name, score)});
        rows.lines.push_back({FontRole::Small, lx + 322, y, score, 2});
    }
    blocks.push_back(rows);
    const int panel = CreditsPanelWidth(width);
    Block credits{"credits panel", {10, double(vh - 430), double(10 + panel), double(vh - 8)}, {}};
    for (int i = 1; i < Base.Shell.CreditCount; ++i)
        credits.lines.push_back(
            {FontRole::Small, panel / 2 + 5, vh - 428 + (i - 1) * 20, Base.Shell.Credits[i], 1});
    blocks.push_back(credits);
    blocks.push_back({"title screen",
                      screen,
                      {{FontRole::Small, 4, 4, "Hit [Tab] for settings"},
                       {FontRole::Banner, vw / 2, vh / 2 - 300, ThisGame().TitleWord, 1, 1},
                       {FontRole::Menu, vw / 2, vh / 2, "Press Start (Space) To Begin", 1, 1},
                       {FontRole::Large, vw / 2 - 100, vh / 2 + 200, "Easy"},
                       {FontRole::Large, vw / 2 - 100, vh / 2 + 250, "Medium"},
                       {FontRole::Large, vw / 2 - 100, vh / 2 + 300, "Hard"}}});

    // Settings panel, open: the graphics column's two-line labels (each
    // setting's two choices) and the audio column's label above its note.
    // Narrow windows set a 22-pixel font in two-line labels 16 apart.
    blocks.push_back({"settings graphics column",
                      {0, 0, double(vw), 298},
                      {{FontRole::Panel, 58, 154, "Draw all Frames", 0, 1},
                       {FontRole::Panel, 58, 170, "Decent System", 0, 1},
                       {FontRole::Panel, 58, 192, "DirectX 9", 0, 1},
                       {FontRole::Panel, 58, 208, "Alternative", 0, 1},
                       {FontRole::Panel, 20, 260, "Apply"}}});
    blocks.push_back({"settings graphics column, other choices",
                      {0, 0, double(vw), 298},
                      {{FontRole::Panel, 58, 154, "Frameskip", 0, 1},
                       {FontRole::Panel, 58, 170, "Slow System", 0, 1},
                       {FontRole::Panel, 58, 192, "OpenGL", 0, 1},
                       {FontRole::Panel, 58, 208, "Optimum", 0, 1},
                       {FontRole::Panel, 20, 260, "Apply"}}});
    // The note under the driver's label ends above the master volume's
    // track, drawn from 70 at one and a half times the icons' 16 pixels.
    SelectFontEntry(FontRole::Panel);
    const int note = RestartNoteTop(platform::FontHeight());
    blocks.push_back({"settings audio column",
                      {0, 0, double(vw), 298},
                      {{FontRole::Panel, vw - 242, 28, "Audio Driver", 0, 1},
                       {FontRole::Panel, vw - 242, 44, "OpenAL Soft", 0, 1},
                       {FontRole::Panel, vw - 280, note, "Changes require a Restart"},
                       {FontRole::Panel, vw - 280, 90, "Master Volume : 100"}}});
    blocks.push_back({"settings restart note",
                      {double(vw - 280), 50, double(vw), 70},
                      {{FontRole::Panel, vw - 280, note, "Changes require a Restart"}}});

    // The debug overlay, drawn at scale 1.5.
    blocks.push_back({"debug overlay",
                      screen,
                      {{FontRole::Body, 2, 2, "60", 0, 0, 1.5},
                       {FontRole::Panel, 2, 40, "Collection : 0", 0, 0, 1.5},
                       {FontRole::Panel, 2, 60, "Used Memory : 123456789", 0, 0, 1.5},
                       {FontRole::Panel, 2, 80, "Drawn Images : 8000/8000", 0, 0, 1.5},
                       {FontRole::Panel, 2, 100, "Drawn Glow : 8000/8000", 0, 0, 1.5},
                       {FontRole::Panel, 2, 120, "Drawn Particles : 4000/4000", 0, 0, 1.5},
                       {FontRole::Panel, 2, 150, "Hit F12 to remove this", 0, 0, 1.5}},
                      "lines 20 apart at scale 1.5"});

    // Notices stack upwards 14 apart from 16 above the bottom, or from a
    // line's height above it where that is more.
    SelectFontEntry(FontRole::Small);
    const int lowest = vh - std::max(16, platform::FontHeight());
    blocks.push_back({"notices",
                      screen,
                      {{FontRole::Small, 0, lowest - 28, "Couldn't open that display mode, using a window."},
                       {FontRole::Small, 0, lowest - 14, "Badge: Totally Worthless (Hit 150 blocks)"},
                       {FontRole::Small, 0, lowest, "Can't set to fullscreen in this resolution."}},
                      "notices 14 apart"});

    blocks.push_back({"pause menu",
                      {vw * 0.1, vh * 0.375, vw * 0.1 + vw / 6, vh * 0.625},
                      {{FontRole::Menu, int(vw * 0.1 + 30), int(vh * 0.375) + 60, "Continue"},
                       {FontRole::Menu, int(vw * 0.1 + 10), int(vh * 0.375) + 120, "Quit"}}});
    blocks.push_back({"name entry",
                      screen,
                      {{FontRole::Heading, vw / 2, vh / 2 - 100, "Enter Your Name", 1, 1},
                       {FontRole::Banner, vw / 2, vh / 2, "Wilhelmina Quarterbridge_", 1, 1}}});
    blocks.push_back({"screenshot wait",
                      screen,
                      {{FontRole::Banner, vw / 2, vh / 2 - 30, "Saving Screenshot", 1, 1},
                       {FontRole::Heading, vw / 2, vh / 2 + 30, "Sometimes, this takes a while!", 1, 1}}});
    blocks.push_back({"game",
                      screen,
                      {{FontRole::Large, vw / 2, 4, "000000000000", 1},
                       {FontRole::Banner, vw / 2, vh / 2, "Game Over", 1, 1}}});

    // The closing page, drawn once in a 640 x 480 window; its heading ends
    // before the community logo, drawn at half size from (384, 224).
    blocks.push_back({"closing page heading",
                      {0, 0, 384, 480},
                      {{FontRole::Heading, 0, 220, "Thanks for Playing"}}});
    // The closing page, drawn once in a 640 x 480 window.
    blocks.push_back({"closing page",
                      {0, 0, 640, 480},
                      {{FontRole::Heading, 0, 220, "Thanks for Playing"},
                       {FontRole::Menu, 50, 274, "Send Feedback!"},
                       {FontRole::Large, 320, 4, "This Game is Free"},
                       {FontRole::FinePrint, 270, 44, "I do not ask for money."},
                       {FontRole::FinePrint, 270, 64, "I create these games for fun."},
                       {FontRole::FinePrint, 270, 84, "All I ask is that players send some feedback."},
                       {FontRole::FinePrint, 270, 104, "A comment, an email, a vote."},
                       {FontRole::FinePrint, 270, 134, "Do the right thing."},
                       {FontRole::FinePrint, 270, 164, "Support Homebrew games by"},
                       {FontRole::FinePrint, 270, 184, "saying thanks to their developers."}}});
    return blocks;
}

TEST_F(TextFit, EveryBlockAtEveryWindowWidth) {
    const std::string files = std::string(ZANTHRO_BINARY_DIR) + "/Files";
    ASSERT_EQ(platform::PathKind(files + "/Common/BodyFace.ttf"), 1)
        << "build the runtime_tree target to copy the fonts";
    ScopedPathRoots roots(files);
    for (int width : {800, 1024, 1280}) {
        Services.Graphics.ScreenWidth = width;
        LoadFonts();
        for (int entry = 1; entry <= LastFontEntry; ++entry)
            ASSERT_TRUE(Services.Resources.Fonts[entry]) << entry;
        for (const Block& block : Blocks(width)) Check(block, width);
    }
}

// The lower case of the small texts on the screen: the virtual screen is
// scaled to the window, except on the closing page (the fine print's only
// place), which is a 640 x 480 window of its own drawn unscaled. Every
// entry's height is printed, for the record.
TEST_F(TextFit, SmallTextsLowerCaseIsSevenScreenPixelsTall) {
    const std::string files = std::string(ZANTHRO_BINARY_DIR) + "/Files";
    ASSERT_EQ(platform::PathKind(files + "/Common/BodyFace.ttf"), 1)
        << "build the runtime_tree target to copy the fonts";
    ScopedPathRoots roots(files);
    for (int width : {800, 1024, 1280}) {
        Services.Graphics.ScreenWidth = width;
        LoadFonts();
        const double windowScale = width / 1280.0;
        std::string heights;
        for (int entry = 1; entry <= LastFontEntry; ++entry) {
            const FontRole role = FontRole(entry);
            const double scale = role == FontRole::FinePrint ? 1.0 : windowScale;
            const double onScreen = LowerCaseHeight(role) * scale;
            heights += " " + std::to_string(entry) + ":" + std::to_string(onScreen).substr(0, 4);
            for (FontRole small : SmallTextRoles) {
                if (role == small) {
                    EXPECT_GE(onScreen, SmallestLowerCase)
                        << "entry " << entry << " at window width " << width;
                }
            }
        }
        std::cout << "lower case in screen pixels at width " << width << ":" << heights << "\n";
    }
}

}  // namespace
