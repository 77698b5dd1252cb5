// SPDX-License-Identifier: Zlib
// Text that fits and can be read: the shipped faces, loaded at the sizes each
// window width gives them, drawn where the screens draw their texts. Every
// glyph stays inside its block's panel; the lower-case bodies of two lines of
// a block never touch, and no glyph of one line touches a glyph of another,
// except in the two blocks whose lines are set closer than any text of their
// size can keep apart (the notices and the debug overlay: there ascenders and
// descenders may meet). The small texts' lower case is at least 7 pixels tall
// on the screen, and the body face's capitals stand at least a pixel above it.
// Upright text is drawn one picture pixel on one screen pixel, the key names
// of the binding boxes too. The positions are the screens' own
// layout (a panel settled after its slide); the texts are the longest each
// place shows in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/input_mapping.h"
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
#include "platform/keys.h"

namespace {

struct Box {
    double left, top, right, bottom;
    // Closer than one clear pixel: the smoothed edges of the two would merge.
    bool Touches(const Box& o) const {
        return left < o.right + 1 && o.left < right + 1 && top < o.bottom + 1 && o.top < bottom + 1;
    }
    // A panel covers the screen pixels whose centres it holds: a glyph on
    // whole pixels may begin up to half a pixel (`slack`) outside its edge.
    bool Holds(const Box& o, double slack = 0) const {
        return o.left >= left - slack && o.right <= right + slack && o.top >= top - slack &&
               o.bottom <= bottom + slack;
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
    // How far inside the panel's top and bottom edges every glyph keeps.
    double room = 0;
    // Drawn in the closing page's own 640 x 480 window, unscaled.
    bool closingWindow = false;
};

// Letters without ascenders or descenders: their pictures are the lower-case body.
const std::string LowerCaseBody = "acemnorsuvwxz";

// The lower case must be this many screen pixels tall for these entries.
constexpr double SmallestLowerCase = 7.0;
const FontRole SmallTextRoles[] = {FontRole::Panel, FontRole::Small, FontRole::FinePrint};
// A key name narrower than this share of its width runs its letters together
// ("Escape" took 0.35 of it in the 20 screen pixels of a box at the smallest
// window).
constexpr double NarrowestKeyName = 0.5;
// The entries whose capitals are pressed towards their lower case: a capital
// must stand at least this one screen pixel above it to be told apart.
const FontRole BodyTextRoles[] = {FontRole::Body, FontRole::Panel, FontRole::Small,
                                  FontRole::Detail, FontRole::FinePrint};

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Options options;
        options.recordQuads = true;
        backend = &platform::headless::Install(options);
        ASSERT_TRUE(platform::OpenDisplay(1280, 960, 0, 60, 2));
        platform::SetVirtualScreen(1280, 960);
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

    // The game's window at that width (4:3, as the three sizes are), its
    // virtual screen set: fonts loaded now are rendered for its pixels.
    void OpenGameWindow(int width) {
        ASSERT_TRUE(platform::OpenDisplay(width, width * 3 / 4, 0, 60, 2));
        platform::SetVirtualScreen(1280, 960);
        windowScale = width / 1280.0;
    }
    // The closing page's window: its virtual screen is its own size.
    void OpenClosingWindow() {
        ASSERT_TRUE(platform::OpenDisplay(640, 480, 0, 60, 2));
        windowScale = 1.0;
    }

    // The screen-pixel height of one character's picture.
    double CharacterHeight(FontRole role, char c) {
        const std::vector<Box> boxes = Glyphs({role, 0, 100, std::string(1, c)});
        return boxes.size() == 1 ? (boxes[0].bottom - boxes[0].top) * windowScale : 0;
    }

    // Every quad drawn since the counts were reset covers exactly its
    // picture's texels and begins on a whole screen pixel.
    void ExpectOneToOne(const std::string& what) {
        for (const auto& quad : backend->RecordedQuads()) {
            ASSERT_NE(quad.texture, nullptr);
            const auto& a = quad.corners[0];
            const auto& c = quad.corners[2];
            const double texelsAcross = (c.u - a.u) * quad.texture->width;
            const double texelsDown = (c.v - a.v) * quad.texture->height;
            const double left = a.x * windowScale, top = a.y * windowScale;
            EXPECT_NEAR((c.x - a.x) * windowScale, texelsAcross, 0.02) << what;
            EXPECT_NEAR((c.y - a.y) * windowScale, texelsDown, 0.02) << what;
            EXPECT_NEAR(left, std::round(left), 0.02) << what;
            EXPECT_NEAR(top, std::round(top), 0.02) << what;
        }
    }

    void Check(const Block& block, int width) {
        SCOPED_TRACE(block.name + " at window width " + std::to_string(width));
        const Box inside{block.panel.left, block.panel.top + block.room, block.panel.right,
                         block.panel.bottom - block.room};
        const double halfPixel = 0.5 / windowScale;
        std::vector<std::vector<Box>> glyphs;
        std::vector<Box> bands;
        for (const Line& line : block.lines) {
            bands.push_back(LowerCaseBand(line));
            glyphs.push_back(Glyphs(line));
            EXPECT_TRUE(line.text.empty() || !glyphs.back().empty())
                << "\"" << line.text << "\" drew nothing";
            for (const Box& glyph : glyphs.back())
                EXPECT_TRUE(inside.Holds(glyph, halfPixel))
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
                const Box* one = nullptr;
                const Box* other = nullptr;
                for (const Box& p : glyphs[a])
                    for (const Box& q : glyphs[b])
                        if (!one && p.Touches(q)) {
                            one = &p;
                            other = &q;
                        }
                EXPECT_FALSE(one) << "\"" << block.lines[a].text << "\" touches \""
                                  << block.lines[b].text << "\": glyph rows " << one->top << "-"
                                  << one->bottom << " and " << other->top << "-" << other->bottom;
            }
    }

    platform::headless::HeadlessBackend* backend = nullptr;
    double windowScale = 1.0;  // screen pixels per virtual pixel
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
    const std::string detailName = FitText("Wilhelmina Quarterbridge of Upper Mjolnir Gyp",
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
    // The lines keep 4 screen pixels from the panel's top and bottom at the
    // smallest window.
    Block credits{"credits panel",
                  {10, double(vh - CreditsPanelTop), double(10 + panel), double(vh - 8)},
                  {},
                  "",
                  6.4};
    for (int i = 1; i < Base.Shell.CreditCount; ++i)
        credits.lines.push_back({FontRole::Small, panel / 2 + 5,
                                 vh - CreditsFirstLine + (i - 1) * CreditsLinePitch,
                                 Base.Shell.Credits[i], 1});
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
    blocks.push_back(
        {"notices",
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
    blocks.push_back(
        {"screenshot wait",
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
                      {{FontRole::Heading, 0, 220, "Thanks for Playing"}},
                      "",
                      0,
                      true});
    // The closing page, drawn once in a 640 x 480 window.
    blocks.push_back(
        {"closing page",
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
          {FontRole::FinePrint, 270, 184, "saying thanks to their developers."}},
         "",
         0,
         true});
    return blocks;
}

TEST_F(TextFit, EveryBlockAtEveryWindowWidth) {
    const std::string files = std::string(ZANTHRO_BINARY_DIR) + "/Files";
    ASSERT_EQ(platform::PathKind(files + "/Common/BodyFace.ttf"), 1)
        << "build the runtime_tree target to copy the fonts";
    ScopedPathRoots roots(files);
    for (int width : {800, 1024, 1280}) {
        Services.Graphics.ScreenWidth = width;
        OpenGameWindow(width);
        LoadFonts();
        for (int entry = 1; entry <= LastFontEntry; ++entry)
            ASSERT_TRUE(Services.Resources.Fonts[entry]) << entry;
        const std::vector<Block> blocks = Blocks(width);
        for (const Block& block : blocks)
            if (!block.closingWindow) Check(block, width);
        OpenClosingWindow();
        for (const Block& block : blocks)
            if (block.closingWindow) Check(block, width);
    }
}

// Upright text at scale 1 lands one picture pixel on one screen pixel in
// both windows, and so do the scaled key names of the binding boxes: every
// name of the key table and of the joystick's buttons, axes and hat
// directions, fitted inside the box's rim where it is a key or a button.
TEST_F(TextFit, TextIsDrawnOneToOneAndKeyNamesFitTheirBoxes) {
    const std::string files = std::string(ZANTHRO_BINARY_DIR) + "/Files";
    ASSERT_EQ(platform::PathKind(files + "/Common/BodyFace.ttf"), 1)
        << "build the runtime_tree target to copy the fonts";
    ScopedPathRoots roots(files);
    std::vector<int> codes;
    for (int code = 9; code < 255; ++code)
        if (!platform::KeyCodeName(code).empty()) codes.push_back(code);
    ASSERT_GT(codes.size(), 60u);
    for (int sub = 0; sub < 50; ++sub) codes.push_back(300 + sub);
    for (int width : {800, 1024, 1280}) {
        SCOPED_TRACE("window width " + std::to_string(width));
        Services.Graphics.ScreenWidth = width;
        OpenGameWindow(width);
        LoadFonts();
        for (const FontRole role : {FontRole::Body, FontRole::Panel, FontRole::Small,
                                    FontRole::Detail, FontRole::Menu, FontRole::Large}) {
            Glyphs({role, 101, 57, "Wilhelmina Quarterbridge 1234567890"});
            ExpectOneToOne("font entry " + std::to_string(int(role)));
        }
        const int x = 250, y = 10;
        for (int code : codes) {
            const std::string name = BindingBoxName(code);
            if (name.empty()) continue;
            SCOPED_TRACE("key name \"" + name + "\" (" + std::to_string(code) + ")");
            ResetDrawState();
            SelectFontEntry(FontRole::Panel);
            Base.Input.KeyMap[0] = code;
            backend->ResetCounts();
            BindingBox(0, x, y);
            const int sub = code % 50;
            const bool drawn = code < 255 || sub < 12 || (sub >= 20 && sub <= 29) || sub >= 30;
            if (!drawn) continue;
            EXPECT_FALSE(backend->RecordedQuads().empty());
            ExpectOneToOne(name);
            Box extent{1e9, 0, -1e9, 0};
            for (const auto& quad : backend->RecordedQuads()) {
                extent.left = std::min<double>(extent.left, quad.corners[0].x);
                extent.right = std::max<double>(extent.right, quad.corners[2].x);
            }
            // Axes and hat directions are centred on the box's corner.
            const bool inBox = code < 255 || sub >= 30;
            if (!inBox) continue;
            // The dark inside of the box, within its rim: the icon's middle
            // 12 of 16 pixels, drawn at three times that.
            const Box inside{x + 6.0, y + 6.0, x + 42.0, y + 42.0};
            for (const auto& quad : backend->RecordedQuads()) {
                const Box glyph{quad.corners[0].x, quad.corners[0].y, quad.corners[2].x,
                                quad.corners[2].y};
                EXPECT_TRUE(inside.Holds(glyph, 0.5 / windowScale))
                    << "glyph (" << glyph.left << ", " << glyph.top << ")-(" << glyph.right << ", "
                    << glyph.bottom << ")";
            }
            // Narrowed no further than its letters stay apart: the name
            // takes at least NarrowestKeyName of its width at scale 1.
            Box natural{1e9, 0, -1e9, 0};
            for (const Box& glyph : Glyphs({FontRole::Panel, 0, 0, name})) {
                natural.left = std::min(natural.left, glyph.left);
                natural.right = std::max(natural.right, glyph.right);
            }
            const double share = (extent.right - extent.left) / (natural.right - natural.left);
            EXPECT_GE(share, NarrowestKeyName);
        }
        // Every name once more, as the next frames draw them: the widths
        // they were rendered at are all kept, so nothing is rendered again
        // (a width of its own for each name rendered the font anew in every
        // frame once the boxes showed more names than a font keeps sizes).
        backend->ResetCounts();
        for (int code : codes) {
            ResetDrawState();
            SelectFontEntry(FontRole::Panel);
            Base.Input.KeyMap[0] = code;
            BindingBox(0, x, y);
        }
        EXPECT_EQ(backend->Counts().texturesCreated, 0);
        Base.Input.KeyMap[0] = 0;
    }
}

// The lower case of the small texts on the screen, and how far the capitals
// rise above it: the virtual screen is scaled to the window, except on the
// closing page (the fine print's only place), which is a 640 x 480 window of
// its own drawn unscaled. Every entry's heights are printed, for the record.
TEST_F(TextFit, SmallTextsLowerCaseIsSevenScreenPixelsTall) {
    const std::string files = std::string(ZANTHRO_BINARY_DIR) + "/Files";
    ASSERT_EQ(platform::PathKind(files + "/Common/BodyFace.ttf"), 1)
        << "build the runtime_tree target to copy the fonts";
    ScopedPathRoots roots(files);
    for (int width : {800, 1024, 1280}) {
        Services.Graphics.ScreenWidth = width;
        OpenGameWindow(width);
        LoadFonts();
        std::string heights, capitals;
        for (int entry = 1; entry <= LastFontEntry; ++entry) {
            const FontRole role = FontRole(entry);
            if (role == FontRole::FinePrint) OpenClosingWindow();
            const double onScreen = LowerCaseHeight(role) * windowScale;
            const double capital = CharacterHeight(role, 'H') - CharacterHeight(role, 'x');
            if (role == FontRole::FinePrint) OpenGameWindow(width);
            heights += " " + std::to_string(entry) + ":" + std::to_string(onScreen).substr(0, 4);
            capitals += " " + std::to_string(entry) + ":" + std::to_string(capital).substr(0, 4);
            for (FontRole small : SmallTextRoles) {
                if (role == small) {
                    EXPECT_GE(onScreen + 1e-3, SmallestLowerCase)
                        << "entry " << entry << " at window width " << width;
                }
            }
            for (FontRole body : BodyTextRoles) {
                if (role == body) {
                    EXPECT_GE(capital + 1e-3, 1.0)
                        << "capitals of entry " << entry << " at window width " << width;
                }
            }
        }
        std::cout << "lower case in screen pixels at width " << width << ":" << heights << "\n";
        std::cout << "capitals above it at width " << width << ":" << capitals << "\n";
    }
}

}  // namespace
