// SPDX-License-Identifier: Zlib
// Fonts: TrueType files rendered into one atlas, the built-in font, text
// width and height, glyph quads, and files that are not fonts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/font_data.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// Installed by the project's setup script with the fonts the game ships.
const char* const TrueTypeFile = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options options;
        options.recordQuads = true;
        backend = &headless::Install(options);
        ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
        backend->ResetCounts();
    }
    headless::HeadlessBackend* backend = nullptr;
};

TEST_F(FontTest, BuiltInFontNeedsNoFile) {
    SelectFont(nullptr);
    EXPECT_EQ(StringWidth(""), 0);
    EXPECT_EQ(FontHeight(), 20);
    EXPECT_EQ(StringWidth("a"), 12);
    EXPECT_EQ(StringWidth("Hello, world"), 12 * 12);
    DrawString("a b!", 0, 0);
    EXPECT_EQ(backend->Counts().quads, 3);  // the space has no picture
    // Every printable ASCII character has a picture with some opaque texels.
    for (int code = 33; code < 127; ++code) {
        backend->ResetCounts();
        DrawString(std::string(1, char(code)), 0, 0);
        ASSERT_EQ(backend->RecordedQuads().size(), 1u) << code;
        const auto& quad = backend->RecordedQuads()[0];
        auto* texture = static_cast<headless::HeadlessTexture*>(quad.texture);
        int opaque = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 10; ++x) {
                float u =
                    quad.corners[0].u + (quad.corners[2].u - quad.corners[0].u) * (x + 0.5f) / 10;
                float v =
                    quad.corners[0].v + (quad.corners[2].v - quad.corners[0].v) * (y + 0.5f) / 18;
                opaque += (texture->TexelAt(u, v) >> 24) == 255;
            }
        EXPECT_GT(opaque, 0) << "code " << code;
    }
}

TEST_F(FontTest, TrueTypeFontMeasures) {
    Font font = LoadFontFile(TrueTypeFile, 24);
    ASSERT_NE(font, nullptr) << "missing " << TrueTypeFile;
    EXPECT_EQ(backend->Counts().texturesCreated, 1);  // one atlas for all glyphs
    SelectFont(font);
    EXPECT_EQ(StringWidth(""), 0);
    EXPECT_GE(FontHeight(), 16);  // three quarters of the size, see below
    EXPECT_LE(FontHeight(), 18);
    EXPECT_LT(StringWidth("ii"), StringWidth("WW"));
    EXPECT_EQ(StringWidth("Wi"), StringWidth("W") + StringWidth("i"));
    EXPECT_GT(StringWidth("\xE9"), 0);  // Latin-1 e acute through the Unicode map
    EXPECT_GT(StringWidth(" "), 0);

    Font bigger = LoadFontFile(TrueTypeFile, 48);
    ASSERT_NE(bigger, nullptr);
    int small = StringWidth("Tumbleroo");
    SelectFont(bigger);
    EXPECT_GT(StringWidth("Tumbleroo"), small * 3 / 2);
    SelectFont(nullptr);
    EXPECT_EQ(FontHeight(), 20);
}

// A font's size is the pitch of its lines: the printable ASCII pictures fill
// three quarters of it, whatever the face's proportions, and lie between the
// line's top and its height, so lines set that far apart never overlap.
TEST_F(FontTest, SizeIsTheLinePitchOfEveryFace) {
    const char* const faces[] = {
        "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
        "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf",
        "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf",
    };
    std::string ascii;
    for (int code = 33; code < 127; ++code) ascii += char(code);
    for (const char* face : faces) {
        for (int size : {12, 16, 20, 32, 48}) {
            SCOPED_TRACE(std::string(face) + " at " + std::to_string(size));
            Font font = LoadFontFile(face, size);
            ASSERT_NE(font, nullptr) << "missing " << face;
            SelectFont(font);
            const int share = int(std::lround(size * 0.75));
            EXPECT_LE(FontHeight(), share);
            EXPECT_GE(FontHeight(), share - 2);  // hinting takes a row or two at small sizes
            backend->ResetCounts();
            DrawString(ascii, 0, 100);
            float top = 1e9f, bottom = -1e9f;
            for (const auto& quad : backend->RecordedQuads()) {
                top = std::min(top, quad.corners[0].y);
                bottom = std::max(bottom, quad.corners[2].y);
            }
            EXPECT_FLOAT_EQ(top, 100);
            EXPECT_FLOAT_EQ(bottom, 100 + FontHeight());
        }
    }
    SelectFont(nullptr);
}

// The rows one character's picture covers, drawn at the line top 100.
struct Rows {
    float top = 0, bottom = 0;
};
Rows RowsOf(headless::HeadlessBackend& backend, char c) {
    backend.ResetCounts();
    DrawString(std::string(1, c), 0, 100);
    if (backend.RecordedQuads().size() != 1) return {};
    const auto& quad = backend.RecordedQuads()[0];
    return {quad.corners[0].y, quad.corners[2].y};
}

// Lines set closer than a face's natural box: the lower case keeps the rows
// its share gives it, and what rises above it and hangs below the baseline
// is pressed into the limit, still there to tell l from i, H from x and p
// from n.
TEST_F(FontTest, PressedLinesKeepTheLowerCaseAndEveryExtender) {
    struct Case {
        const char* face;
        int size;
        double lowerCase, largestBox;
    };
    const char* const condensed = "/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf";
    const Case cases[] = {
        {condensed, 22, 0.55, 15},     // the settings panel's labels
        {condensed, 22, 0.55, 16},     // the score list's rows
        {condensed, 28, 0.43, 17},     // the thank-you box's lines
        {condensed, 16, 0.55, 15},     // wide windows' sizes
        {condensed, 24, 0.46, 14},     // the detail box's lines
        {TrueTypeFile, 22, 0.55, 16},  // another face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.size) + " within " +
                     std::to_string(c.largestBox));
        const float rows = float(std::lround(c.lowerCase * c.size));
        Font natural = LoadFontFile(c.face, c.size, 4, FontFit{1.10, 0, c.lowerCase});
        Font pressed = LoadFontFile(c.face, c.size, 4, FontFit{1.10, c.largestBox, c.lowerCase});
        ASSERT_NE(natural, nullptr);
        ASSERT_NE(pressed, nullptr);

        SelectFont(natural);
        const Rows naturalX = RowsOf(*backend, 'x');
        EXPECT_FLOAT_EQ(naturalX.bottom - naturalX.top, rows);

        SelectFont(pressed);
        EXPECT_LE(FontHeight(), c.largestBox);
        const Rows x = RowsOf(*backend, 'x');
        EXPECT_FLOAT_EQ(x.bottom - x.top, rows) << "the lower case keeps its rows";
        for (char tall : {'l', 'd', 'H', 'k'})
            EXPECT_LT(RowsOf(*backend, tall).top, x.top) << tall << " rises above x";
        for (char low : {'p', 'g', 'y', 'q', ',', ';'})
            EXPECT_GT(RowsOf(*backend, low).bottom, x.bottom) << low << " hangs below x";
        // Nothing but the parts above and below the lower case moved.
        EXPECT_EQ(StringWidth("Wilhelmina"), [&] {
            SelectFont(natural);
            return StringWidth("Wilhelmina");
        }());
    }
    SelectFont(nullptr);
}

// Where pressing would leave less than a quarter of what rises above the
// lower case and hangs below the baseline, the lower case gives way a row at
// a time instead, and the box still keeps within its limit.
TEST_F(FontTest, TooLittleRoomShrinksTheLowerCase) {
    const char* const condensed = "/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf";
    Font font = LoadFontFile(condensed, 28, 4, FontFit{1.10, 17, 0.55});
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    EXPECT_LE(FontHeight(), 17);
    const Rows x = RowsOf(*backend, 'x');
    EXPECT_LT(x.bottom - x.top, 15.0f);  // the 15 rows asked for leave 2 for the rest
    EXPECT_LT(RowsOf(*backend, 'l').top, x.top);
    EXPECT_GT(RowsOf(*backend, 'p').bottom, x.bottom);
    SelectFont(nullptr);
}

TEST_F(FontTest, GlyphsAreTransformedAboutTheTextPosition) {
    SelectFont(nullptr);
    DrawString("AB", 100, 50);
    const auto& quads = backend->RecordedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 100);
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 52);  // one blank design row on top
    EXPECT_FLOAT_EQ(quads[1].corners[0].x, 112);
    backend->ResetCounts();
    SetAngle(90);
    SetScaleXY(2, 2);
    DrawString("AB", 100, 50);
    // The second glyph's pen position (12, 2) turns to (-4, 24) after scaling by 2.
    EXPECT_NEAR(quads[1].corners[0].x, 96, 1e-4);
    EXPECT_NEAR(quads[1].corners[0].y, 74, 1e-4);
}

// Every quad drawn since the counts were reset covers exactly its texels on
// a screen `scale` pixels per virtual pixel, from a whole screen pixel.
void ExpectOneToOne(const headless::HeadlessBackend& backend, double scale) {
    ASSERT_FALSE(backend.RecordedQuads().empty());
    for (const auto& quad : backend.RecordedQuads()) {
        const auto& a = quad.corners[0];
        const auto& c = quad.corners[2];
        EXPECT_NEAR((c.x - a.x) * scale, (c.u - a.u) * quad.texture->width, 0.01);
        EXPECT_NEAR((c.y - a.y) * scale, (c.v - a.v) * quad.texture->height, 0.01);
        EXPECT_NEAR(a.x * scale, std::round(a.x * scale), 0.01);
        EXPECT_NEAR(a.y * scale, std::round(a.y * scale), 0.01);
    }
}

// A font loaded in a window smaller than its virtual screen is rendered for
// the window's pixels: upright text, scaled or not, lands one picture pixel
// on one screen pixel wherever it is placed, while its measures stay in
// virtual pixels, within a few percent of those of the same font loaded
// where the two are the same size.
TEST_F(FontTest, TextIsRenderedForTheWindowsPixels) {
    Font unscaled = LoadFontFile(TrueTypeFile, 22);
    ASSERT_NE(unscaled, nullptr);
    SelectFont(unscaled);
    const int width = StringWidth("Hamburgefonstiv");
    ASSERT_TRUE(OpenDisplay(800, 600, 0, 60, 2));
    SetVirtualScreen(1280, 960);
    Font font = LoadFontFile(TrueTypeFile, 22);
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    EXPECT_NEAR(StringWidth("Hamburgefonstiv"), width, width * 0.05);
    for (double sx : {1.0, 0.7, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(sx));
        SetScaleXY(sx, 1);
        backend->ResetCounts();
        DrawString("Hamburgefonstiv", 101.3, 57.7);
        ExpectOneToOne(*backend, 0.625);
        EXPECT_NEAR(DrawnStringWidth("Hamburgefonstiv"), width * sx, width * sx * 0.1);
    }
    // Turned text is drawn from the font's own pictures, transformed.
    SetScaleXY(1, 1);
    SetAngle(30);
    backend->ResetCounts();
    DrawString("H", 100, 100);
    ASSERT_EQ(backend->RecordedQuads().size(), 1u);
    SetAngle(0);
    SelectFont(nullptr);
}

// Text drawn at many scales keeps a few renderings of each font, the least
// recently drawn replaced.
TEST_F(FontTest, DrawnSizesAreBounded) {
    Font font = LoadFontFile(TrueTypeFile, 20);
    ASSERT_NE(font, nullptr);
    SelectFont(font);
    const int scales = int(MaxDrawnSizes) + 4;
    for (int step = 0; step < scales; ++step) {
        SetScaleXY(0.55 + step * 0.1, 1);
        DrawString("Tumbleroo", 10, 10);
    }
    EXPECT_EQ(font->drawnSizes.size(), MaxDrawnSizes);
    EXPECT_EQ(backend->Counts().texturesCreated, 1 + scales);
    SetScaleXY(1, 1);
    SelectFont(nullptr);
}

// At 999 pixels the glyphs would need an atlas of 830 MB: they are rendered
// smaller into a bounded atlas and drawn scaled up, measuring as asked.
TEST_F(FontTest, HugeSizesKeepTheAtlasBudget) {
    Font normal = LoadFontFile(TrueTypeFile, 100);
    Font huge = LoadFontFile(TrueTypeFile, 999);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(huge, nullptr);
    SelectFont(huge);
    backend->ResetCounts();
    DrawString("W", 0, 0);
    ASSERT_EQ(backend->RecordedQuads().size(), 1u);
    const auto& quad = backend->RecordedQuads()[0];
    auto* atlas = static_cast<headless::HeadlessTexture*>(quad.texture);
    EXPECT_LE(int64_t(atlas->width) * atlas->height, int64_t(4096) * 4096 * 2);
    const double hugeGlyphHeight = quad.corners[2].y - quad.corners[0].y;
    const int hugeWidth = StringWidth("Tumbleroo");
    const int hugeHeight = FontHeight();

    SelectFont(normal);
    backend->ResetCounts();
    DrawString("W", 0, 0);
    ASSERT_EQ(backend->RecordedQuads().size(), 1u);
    const double glyphHeight =
        backend->RecordedQuads()[0].corners[2].y - backend->RecordedQuads()[0].corners[0].y;
    EXPECT_NEAR(hugeWidth, StringWidth("Tumbleroo") * 9.99, StringWidth("Tumbleroo") * 0.3);
    EXPECT_NEAR(hugeHeight, FontHeight() * 9.99, FontHeight() * 0.3);
    EXPECT_NEAR(hugeGlyphHeight, glyphHeight * 9.99, glyphHeight * 0.5);
    SelectFont(nullptr);
}

TEST_F(FontTest, BadFilesAndSizesGiveNull) {
    TempFolder folder;
    EXPECT_EQ(LoadFontFile(TrueTypeFile, 0), nullptr);
    EXPECT_EQ(LoadFontFile(TrueTypeFile, -3), nullptr);
    EXPECT_EQ(LoadFontFile(TrueTypeFile, 1000), nullptr);
    EXPECT_NE(LoadFontFile(TrueTypeFile, 999), nullptr);
    EXPECT_EQ(LoadFontFile(folder.File("missing.ttf"), 12), nullptr);
    EXPECT_EQ(LoadFontFile(folder.Write("empty.ttf", ""), 12), nullptr);
    EXPECT_EQ(LoadFontFile(folder.Write("text.ttf", "this is no font"), 12), nullptr);
    // The real file cut short and with its tables scrambled.
    std::ifstream in(TrueTypeFile, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(LoadFontFile(folder.Write("cut.ttf", bytes.substr(0, 200)), 12), nullptr);
    std::string scrambled = bytes;
    for (size_t i = 12; i < 400 && i < scrambled.size(); ++i)
        scrambled[i] = char(scrambled[i] * 31 + 7);
    EXPECT_EQ(LoadFontFile(folder.Write("scrambled.ttf", scrambled), 12), nullptr);
    EXPECT_EQ(LoadFontFile(folder.Path(), 12), nullptr);
}

std::vector<std::string> fontRefusals;

// A font that fails to load says so in the log (it used to be silent), and a
// FIFO is refused without waiting for a writer. A missing one is for the
// caller to mention, as with pictures and sounds.
TEST_F(FontTest, FailuresAreReported) {
    TempFolder folder;
    const std::string fifo = folder.File("fifo.ttf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = folder.Write("text.ttf", "this is no font");
    fontRefusals.clear();
    SetLoadProblemHandler([](const std::string& line) { fontRefusals.push_back(line); });
    EXPECT_EQ(LoadFontFile(folder.File("missing.ttf"), 12), nullptr);
    EXPECT_EQ(LoadFontFile(text, 12), nullptr);
    EXPECT_EQ(LoadFontFile(fifo, 12), nullptr);
    SetLoadProblemHandler(nullptr);
    const std::vector<std::string> expected = {
        "Refused " + text + ": not a font FreeType can read",
        "Refused " + fifo + ": not a regular file: a FIFO",
    };
    EXPECT_EQ(fontRefusals, expected);
}

}  // namespace
