// SPDX-License-Identifier: Zlib
// Drawing helpers: clamping, drawing-state setters, aligned text, the sprite
// budget and the slow-system frame skip.
#include "framework/base/draw_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/base/setup_file.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/recording_backend.h"

using namespace platform;

namespace {

// The cases show the rule: values outside the range land on the nearer bound, and NaN gives the
// low bound. When low exceeds high, low wins: 5 and 1 in 8..2 both give 8.
TEST(ClampFTest, Values) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value, low, high, result;
    } cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0},
        {5, 8, 2, 8},  {1, 8, 2, 8},   {nan, 3, 10, 3}, {1e300, 0, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampF(c.value, c.low, c.high), c.result)
            << c.value << " in " << c.low << ".." << c.high;
    }
}

class DrawHelpersTest : public ::testing::Test {
protected:
    // The shared Base tables are reset so no test sees counts, settings or frame values left by
    // another. Every class gets a budget of 1000, and the recorded quads are cleared so only the
    // test's own drawing is counted.
    void SetUp() override {
        recorder_ = &InstallRecorder();
        Base.Sprites = SpriteTables{};
        Base.Setup = SetupState{};
        Base.Frame = FrameVariables{};
        Base.Sprites.SpriteBudgets.fill(1000);
        CentreNewHandles(true);
        image_ = CreateImageBuffer(16, 8);
        ASSERT_NE(image_, nullptr);
        recorder_->quads.clear();
    }
    RecordingBackend* recorder_ = nullptr;
    Image image_;
};

// Channels are clamped to 0..255 and then truncated, so 127.9 gives 127 and 254.99 gives 254, and
// NaN gives 0. Alpha is clamped to 0..1 and changes only when an alpha is passed.
TEST_F(DrawHelpersTest, SetDrawColourClamps) {
    SetAlpha(0.4);
    SetDrawColour(300, -5, 127.9);
    int r = 0, g = 0, b = 0;
    CurrentColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 127);
    EXPECT_DOUBLE_EQ(CurrentAlpha(), 0.4);  // left alone without an alpha
    SetDrawColour(1, 2, 3, 2);
    EXPECT_DOUBLE_EQ(CurrentAlpha(), 1);
    SetDrawColour(1, 2, 3, -0.5);
    EXPECT_DOUBLE_EQ(CurrentAlpha(), 0);
    SetDrawColour(1, 2, 3, 0.25);
    EXPECT_DOUBLE_EQ(CurrentAlpha(), 0.25);
    SetDrawColour(std::nan(""), 254.99, 0.99);
    CurrentColor(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 254);
    EXPECT_EQ(b, 0);
}

// Every mode the framework draws with is kept as set, and a reset of the
// draw state goes back to alpha blending from each of them.
TEST_F(DrawHelpersTest, BlendModesAndTheirReset) {
    for (const BlendMode mode : {SolidBlend, AlphaBlend, ShadeBlend, LightBlend, MaskBlend}) {
        SetBlend(mode);
        EXPECT_EQ(CurrentBlend(), mode);
        ResetDrawState();
        EXPECT_EQ(CurrentBlend(), AlphaBlend) << mode;
    }
}

// One argument scales both axes alike. A reset restores scale 1, angle 0, white, alpha 1 and alpha
// blending.
TEST_F(DrawHelpersTest, ScaleRotationAndReset) {
    SetDrawScale(2);
    double sx = 0, sy = 0;
    CurrentScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 2);
    SetDrawScale(2, 3);
    CurrentScale(sx, sy);
    EXPECT_EQ(sy, 3);
    SetDrawRotation(30);
    EXPECT_EQ(CurrentAngle(), 30);
    SetDrawColour(1, 2, 3, 0.5);
    SetBlend(LightBlend);

    ResetDrawState();
    CurrentScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(CurrentAngle(), 0);
    int r = 0, g = 0, b = 0;
    CurrentColor(r, g, b);
    // The sum is 765 only when all three channels are 255.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(CurrentAlpha(), 1);
    EXPECT_EQ(CurrentBlend(), AlphaBlend);
}

TEST_F(DrawHelpersTest, TextAlignment) {
    // A proportional font (one the build installs) at a size of odd height
    // gives a text of odd width, which shows that halves truncate.
    Font font;
    std::string text;
    // The loop tries sizes from 23 up. At each size it lengthens the text with letters from "imWl"
    // until its width is odd or it reaches 40 characters, and it stops at the first size where
    // both the width and the font height are odd.
    for (int size = 23; size < 60; ++size) {
        font = LoadFontFile("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", size);
        ASSERT_NE(font, nullptr);
        SelectFont(font);
        text = "W";
        while (StringWidth(text) % 2 == 0 && text.size() < 40) text += "imWl"[text.size() % 4];
        if (StringWidth(text) % 2 == 1 && FontHeight() % 2 == 1) break;
    }
    const int width = StringWidth(text);
    const int height = FontHeight();
    ASSERT_EQ(width % 2, 1);
    ASSERT_EQ(height % 2, 1);

    // Draws the text at 400,300 and returns the top-left corner of all the glyph quads recorded.
    auto placed = [&](int alignX, int alignY) {
        recorder_->quads.clear();
        DrawTextAt(400, 300, text, alignX, alignY);
        float left = 1e9f, top = 1e9f;
        for (const RecordedQuad& q : recorder_->quads) {
            left = std::min(left, q.Left());
            top = std::min(top, q.Top());
        }
        return std::make_pair(left, top);
    };
    const auto base = placed(0, 0);
    ASSERT_LT(base.first, 1e9f);
    // Alignment 1 moves the text left or up by half its size, truncated, so a width of 37 moves it
    // by 18. Alignment 2 moves it by the full size. Out-of-range values such as 7 and -1 act like
    // 0.
    const struct {
        int alignX, alignY, dx, dy;
    } cases[] = {
        {1, 0, width / 2, 0}, {2, 0, width, 0},          {0, 1, 0, height / 2},
        {0, 2, 0, height},    {1, 2, width / 2, height}, {7, -1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto at = placed(c.alignX, c.alignY);
        EXPECT_FLOAT_EQ(base.first - at.first, static_cast<float>(c.dx)) << c.alignX;
        EXPECT_FLOAT_EQ(base.second - at.second, static_cast<float>(c.dy)) << c.alignY;
    }
}

// The 16 x 8 image drawn at 100,50 spans 100..116 and 50..58. With a scale of 2,3 it becomes 32 x
// 24, reaching 132 and 74 with the corner unchanged.
TEST_F(DrawHelpersTest, SpriteLandsWithItsScaledCornerAtThePosition) {
    DrawSprite(image_, 100, 50, 0, MainSpriteClass);
    ASSERT_EQ(recorder_->quads.size(), 1u);
    EXPECT_FLOAT_EQ(recorder_->quads[0].Left(), 100);
    EXPECT_FLOAT_EQ(recorder_->quads[0].Top(), 50);
    EXPECT_FLOAT_EQ(recorder_->quads[0].Right(), 116);
    EXPECT_FLOAT_EQ(recorder_->quads[0].Bottom(), 58);

    SetDrawScale(2, 3);
    DrawSprite(image_, 100, 50, 0, MainSpriteClass);
    EXPECT_FLOAT_EQ(recorder_->quads[1].Left(), 100);
    EXPECT_FLOAT_EQ(recorder_->quads[1].Top(), 50);
    EXPECT_FLOAT_EQ(recorder_->quads[1].Right(), 132);
    EXPECT_FLOAT_EQ(recorder_->quads[1].Bottom(), 74);

    // Rotation turns the image about its centre.
    SetDrawScale(1);
    SetDrawRotation(90);
    DrawSprite(image_, 100, 50, 0, MainSpriteClass);
    const RecordedQuad& turned = recorder_->quads[2];
    EXPECT_NEAR((turned.Left() + turned.Right()) / 2, 108, 1e-3);
    EXPECT_NEAR((turned.Top() + turned.Bottom()) / 2, 54, 1e-3);
    // Turned by 90 degrees about its centre 108,54, the 16-wide image becomes 8 wide.
    EXPECT_NEAR(turned.Right() - turned.Left(), 8, 1e-3);
}

TEST_F(DrawHelpersTest, BudgetDropsTheRestOfTheFrame) {
    Base.Sprites.SpriteBudgets[MainSpriteClass] = 500;
    Base.Sprites.SpriteBudgets[GlowSpriteClass] = 2;
    // The 501st sprite is dropped, and the count stops at the budget instead of counting it.
    for (int i = 0; i < 501; ++i) DrawSprite(image_, i, 0, 0, MainSpriteClass);
    EXPECT_EQ(recorder_->quads.size(), 500u);
    EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], 500);
    // Each class has its own budget.
    for (int i = 0; i < 3; ++i) DrawSprite(image_, 0, 0, 0, GlowSpriteClass);
    EXPECT_EQ(recorder_->quads.size(), 502u);
    EXPECT_EQ(Base.Sprites.SpriteCounts[GlowSpriteClass], 2);

    Base.Sprites.SpriteCounts[0] = 9;
    Base.Sprites.SpriteCounts[11] = 9;
    // ClearFrame resets the counts of MainSpriteClass and class 10 but leaves classes 0 and 11 as
    // they were.
    ClearFrame();
    EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], 0);
    EXPECT_EQ(Base.Sprites.SpriteCounts[10], 0);
    EXPECT_EQ(Base.Sprites.SpriteCounts[0], 9);
    EXPECT_EQ(Base.Sprites.SpriteCounts[11], 9);
    recorder_->quads.clear();
    DrawSprite(image_, 0, 0, 0, MainSpriteClass);
    EXPECT_EQ(recorder_->quads.size(), 1u);
}

// After a reset the main and glow classes start with 50000 each, while the particle class starts
// with none.
TEST_F(DrawHelpersTest, StartingBudgets) {
    ResetSpriteTables();
    EXPECT_EQ(Base.Sprites.SpriteBudgets[MainSpriteClass], 50000);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[GlowSpriteClass], 50000);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[ParticleSpriteClass], 0);
}

// A sprite is skipped only when the slow-system setting is on and the frame parity is odd. A
// skipped sprite is not counted against the budget.
TEST_F(DrawHelpersTest, SlowSystemSkipsOddFrames) {
    Base.Sprites.SpriteBudgets[MainSpriteClass] = 10;
    const struct {
        int slow, parity;
        bool drawn;
    } cases[] = {{1, 1, false}, {1, 0, true}, {0, 1, true}, {0, 0, true}};
    for (const auto& c : cases) {
        Base.Setup.Settings[Setting::SlowSystem] = c.slow;
        Base.Frame.FrameParity = c.parity;
        Base.Sprites.SpriteCounts[MainSpriteClass] = 0;
        recorder_->quads.clear();
        DrawSprite(image_, 0, 0, 0, MainSpriteClass);
        EXPECT_EQ(recorder_->quads.size(), c.drawn ? 1u : 0u) << c.slow << " " << c.parity;
        EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], c.drawn ? 1 : 0);
    }
}

// A class outside 0..SpriteClassCount-1, or a null image, draws nothing.
TEST_F(DrawHelpersTest, BadSpriteClassDrawsNothing) {
    Base.Sprites.SpriteBudgets.fill(100);
    DrawSprite(image_, 0, 0, 0, -1);
    DrawSprite(image_, 0, 0, 0, SpriteClassCount);
    DrawSprite(nullptr, 0, 0, 0, MainSpriteClass);
    EXPECT_TRUE(recorder_->quads.empty());
}

// The arguments are read here as the left, top, width and height of the rectangle 10..40 by
// 20..60. Both edges are excluded: x 10 and 40, and y 20 and 60, are all outside, while 11,21 and
// 39,59 are inside.
TEST_F(DrawHelpersTest, MouseInRectIsStrict) {
    const struct {
        int mouseX, mouseY;
        bool inside;
    } cases[] = {
        {10, 25, false}, {11, 21, true},  {15, 20, false}, {39, 59, true},
        {40, 30, false}, {15, 60, false}, {0, 0, false},   {25, 40, true},
    };
    for (const auto& c : cases) {
        Base.Frame.MouseX = c.mouseX;
        Base.Frame.MouseY = c.mouseY;
        EXPECT_EQ(MouseInRect(10, 20, 30, 40), c.inside) << c.mouseX << "," << c.mouseY;
    }
}

}  // namespace
