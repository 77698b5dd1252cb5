// SPDX-License-Identifier: Zlib
// The desktop renderer on a real GL context under Xvfb: blend modes, tinting,
// batching, scaling, texture updates and copies, and reading the picture back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"

namespace {

using platform::AlphaBlend;
using platform::DisplayPart;
using platform::LightBlend;
using platform::MaskBlend;
using platform::ShadeBlend;
using platform::SolidBlend;
using platform::TextureRef;
using platform::Vertex;

constexpr int Width = 256;
constexpr int Height = 192;

struct Rgb {
    int r, g, b;
};

Rgb ToRgb(uint32_t argb) {
    return {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)};
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = platform::desktop::CreateDisplay();
        ASSERT_TRUE(backend->OpenDisplay(Width, Height, 0, 60));
    }

    // An axis-aligned quad of the whole texture (or a part of it) at (x, y).
    void Quad(platform::Texture* texture, int blend, float x, float y, float w, float h,
              uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1) {
        Vertex corners[4] = {{x, y, u0, v0, r, g, b, a},
                             {x + w, y, u1, v0, r, g, b, a},
                             {x + w, y + h, u1, v1, r, g, b, a},
                             {x, y + h, u0, v1, r, g, b, a}};
        // A number that is no mode reaches the renderer only through a cast;
        // the cases of unknown modes make one.
        backend->DrawQuad(texture, static_cast<platform::BlendMode>(blend), corners);
    }

    std::vector<uint32_t> Screen() {
        std::vector<uint32_t> pixels(size_t(Width) * Height);
        EXPECT_TRUE(backend->ReadPixels(0, 0, Width, Height, pixels.data()));
        return pixels;
    }

    Rgb At(int x, int y) {
        uint32_t pixel = 0;
        EXPECT_TRUE(backend->ReadPixels(x, y, 1, 1, &pixel));
        return ToRgb(pixel);
    }

    std::shared_ptr<DisplayPart> backend;
};

void ExpectNear(Rgb actual, Rgb expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 2) << where;
    EXPECT_NEAR(actual.g, expected.g, 2) << where;
    EXPECT_NEAR(actual.b, expected.b, 2) << where;
}

// Four texels with different alphas over a known background, in every mode.
TEST_F(RenderTest, EachBlendModeCombinesAsDefined) {
    const Rgb background{100, 150, 200};
    const uint32_t texels[4] = {0x80FF0000u, 0x40FFFFFFu, 0xFF00FF00u, 0x00000000u};
    TextureRef texture = backend->CreateTexture(2, 2, texels, false, false);
    ASSERT_TRUE(texture);

    struct Case {
        int blend;
        Rgb expected[4];
    };
    auto mix = [&](double a, Rgb s) {
        return Rgb{int(s.r * a + background.r * (1 - a) + 0.5),
                   int(s.g * a + background.g * (1 - a) + 0.5),
                   int(s.b * a + background.b * (1 - a) + 0.5)};
    };
    auto add = [&](double a, Rgb s) {
        return Rgb{std::min(255, int(s.r * a + background.r + 0.5)),
                   std::min(255, int(s.g * a + background.g + 0.5)),
                   std::min(255, int(s.b * a + background.b + 0.5))};
    };
    const Rgb red{255, 0, 0}, white{255, 255, 255}, green{0, 255, 0}, black{0, 0, 0};
    const double half = 128 / 255.0, quarter = 64 / 255.0;
    const Case cases[] = {
        {MaskBlend, {red, background, green, background}},
        {SolidBlend, {red, white, green, black}},
        {AlphaBlend, {mix(half, red), mix(quarter, white), green, background}},
        {LightBlend, {add(half, red), add(quarter, white), add(1, green), background}},
        {ShadeBlend, {{100, 0, 0}, background, {0, 150, 0}, black}},
        {0, {red, white, green, black}},  // unknown modes draw solid
        {9, {red, white, green, black}},
    };
    for (const Case& c : cases) {
        backend->Clear(uint8_t(background.r), uint8_t(background.g), uint8_t(background.b));
        Quad(texture.get(), c.blend, 0, 0, 64, 64);
        const int probes[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
        for (int i = 0; i < 4; ++i) {
            ExpectNear(At(probes[i][0], probes[i][1]), c.expected[i],
                       "blend " + std::to_string(c.blend) + " texel " + std::to_string(i));
        }
        ExpectNear(At(100, 100), background, "outside the quad");
    }
}

// The vertex colour tints the texel and the vertex alpha multiplies its alpha.
TEST_F(RenderTest, VertexColourTintsAndVertexAlphaMultiplies) {
    backend->Clear(0, 0, 0);
    Quad(nullptr, SolidBlend, 0, 0, 32, 32, 255, 128, 0, 255);
    Quad(nullptr, AlphaBlend, 32, 0, 32, 32, 200, 100, 50, 128);
    const uint32_t halfWhite = 0x80FFFFFF;
    TextureRef texture = backend->CreateTexture(1, 1, &halfWhite, false, false);
    // Texel alpha one half times vertex alpha one half: a quarter of the colour.
    Quad(texture.get(), AlphaBlend, 64, 0, 32, 32, 255, 255, 255, 128);
    // With mask blending the product (a quarter) is under one half: nothing drawn.
    Quad(texture.get(), MaskBlend, 96, 0, 32, 32, 255, 255, 255, 128);
    ExpectNear(At(10, 10), {255, 128, 0}, "tinted solid");
    ExpectNear(At(40, 10), {100, 50, 25}, "tinted half alpha");
    ExpectNear(At(70, 10), {64, 64, 64}, "texel alpha times vertex alpha");
    ExpectNear(At(100, 10), {0, 0, 0}, "masked away");
}

// Rows come back top to bottom and columns left to right.
TEST_F(RenderTest, ReadPixelsIsTopDownAndClipsToTheWindow) {
    backend->Clear(0, 0, 255);
    Quad(nullptr, SolidBlend, 0, 0, 10, 5, 255, 0, 0);
    auto screen = Screen();
    EXPECT_EQ(screen[0], 0xFFFF0000u);
    EXPECT_EQ(screen[size_t(4) * Width + 9], 0xFFFF0000u);
    EXPECT_EQ(screen[size_t(5) * Width + 9], 0xFF0000FFu);
    EXPECT_EQ(screen[10], 0xFF0000FFu);
    EXPECT_EQ(screen.back(), 0xFF0000FFu);

    // A rectangle reaching past the corner: the part outside reads as zero.
    uint32_t block[4] = {1, 1, 1, 1};
    ASSERT_TRUE(backend->ReadPixels(Width - 1, Height - 1, 2, 2, block));
    EXPECT_EQ(block[0], 0xFF0000FFu);
    EXPECT_EQ(block[1], 0u);
    EXPECT_EQ(block[2], 0u);
    EXPECT_EQ(block[3], 0u);
}

// Changing texture between quads must not draw a quad with its neighbour's texture.
TEST_F(RenderTest, TextureAndBlendChangesInsideOneFrameKeepEachQuadsOwnState) {
    const uint32_t redPixel = 0xFFFF0000u, greenPixel = 0xFF00FF00u;
    TextureRef red = backend->CreateTexture(1, 1, &redPixel, false, false);
    TextureRef green = backend->CreateTexture(1, 1, &greenPixel, false, false);
    backend->Clear(0, 0, 0);
    Quad(red.get(), SolidBlend, 0, 0, 16, 16);
    Quad(green.get(), SolidBlend, 16, 0, 16, 16);
    Quad(red.get(), SolidBlend, 32, 0, 16, 16);
    Quad(red.get(), LightBlend, 32, 0, 16, 16, 255, 255, 255, 128);  // adds half red: stays 255
    Quad(green.get(), LightBlend, 32, 0, 16, 16, 255, 255, 255, 128);
    ExpectNear(At(8, 8), {255, 0, 0}, "first red");
    ExpectNear(At(24, 8), {0, 255, 0}, "green");
    ExpectNear(At(40, 8), {255, 128, 0}, "red plus half green");
}

// More quads than one batch holds: every one of them is drawn.
TEST_F(RenderTest, MoreQuadsThanTheBufferHoldsAreAllDrawn) {
    backend->Clear(0, 0, 0);
    // 40000 one-pixel quads in light mode, each adding 1/255 of red twice over.
    int count = 0;
    for (int pass = 0; pass < 5; ++pass) {
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x, ++count) {
                Quad(nullptr, LightBlend, float(x), float(y), 1, 1, 10, 0, 0, 255);
            }
        }
    }
    ASSERT_EQ(count, 40000);
    auto screen = Screen();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(ToRgb(screen[size_t(y) * Width + x]).r, 50) << x << "," << y;
        }
    }
    EXPECT_EQ(ToRgb(screen[size_t(40) * Width]).r, 0);
}

// One step of a drawing sequence for the batching tests.
struct Step {
    int texture;  // -1 none (plain), 0-2 the fixture's textures
    int blend;
    float x, y, w, h;
    uint8_t r, g, b, a;
};

// Overlapping quads whose result depends on their order: textured and plain
// ones interleaved, in the modes that blend, over textures filtered and not.
// Runs of opaque plain quads in alpha mode (drawn unblended by the renderer)
// come before, after and between translucent ones.
std::vector<Step> OrderSensitiveSteps(int count) {
    std::vector<Step> steps;
    const int blends[] = {AlphaBlend, AlphaBlend, LightBlend, ShadeBlend, SolidBlend, MaskBlend};
    for (int i = 0; i < count; ++i) {
        int texture = (i % 7 == 3) ? -1 : (i % 5 == 4 ? -1 : (i / 3) % 3);
        Step step{texture,
                  blends[(i / 4) % 6],
                  float((i * 37) % 200),
                  float((i * 53) % 150),
                  float(8 + i % 40),
                  float(6 + (i * 7) % 30),
                  uint8_t(i * 40),
                  uint8_t(255 - i * 13),
                  uint8_t(i * 97),
                  uint8_t(60 + (i * 29) % 196)};
        if (i % 11 == 6 || i % 11 == 7 || i % 13 == 0) {
            step.texture = -1;
            step.blend = AlphaBlend;
            step.a = 255;
        }
        steps.push_back(step);
    }
    return steps;
}

class BatchingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        const uint32_t stripes[4] = {0xFFFF4020u, 0x80FFFFFFu, 0x0000FF00u, 0xC02040FFu};
        const uint32_t white = 0xFFFFFFFFu;
        textures[0] = backend->CreateTexture(2, 2, stripes, false, false);
        textures[1] = backend->CreateTexture(2, 2, stripes, true, true);
        textures[2] = backend->CreateTexture(1, 1, &white, false, false);  // a white image
    }

    // Draws the steps; with `oneByOne` a read after each quad forces it out on its own.
    std::vector<uint32_t> Draw(const std::vector<Step>& steps, bool oneByOne) {
        backend->Clear(30, 60, 90);
        uint32_t ignored = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            Quad(s.texture < 0 ? nullptr : textures[s.texture].get(), s.blend, s.x, s.y, s.w, s.h,
                 s.r, s.g, s.b, s.a, 0.1f, 0.2f, 0.9f, 1.0f);
            if (oneByOne) backend->ReadPixels(0, 0, 1, 1, &ignored);
            if (!oneByOne && i == steps.size() / 2) backend->SubmitDrawing();
        }
        return Screen();
    }

    TextureRef textures[3];
};

// Plain quads joining textured batches, batches streamed one after another,
// and a submit in the middle change nothing in the picture: it is the one
// drawn quad by quad, to the last bit.
TEST_F(BatchingTest, BatchedPictureEqualsThePictureDrawnQuadByQuad) {
    std::vector<Step> steps = OrderSensitiveSteps(600);
    std::vector<uint32_t> alone = Draw(steps, true);
    std::vector<uint32_t> batched = Draw(steps, false);
    ASSERT_EQ(alone.size(), batched.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i], batched[i]) << "pixel " << i % Width << "," << i / Width;
    }
}

// Far more small batches than the vertex ring holds at once: the ring wraps
// many times within one picture and every quad still lands in order.
TEST_F(BatchingTest, ManySmallBatchesWrapTheRingAndAllAreDrawn) {
    backend->Clear(0, 0, 0);
    for (int i = 0; i < 60000; ++i) {
        // Alternating textures make each quad a batch; later quads cover earlier ones.
        Quad(textures[i % 2].get(), SolidBlend, float(i % 200), 0, 40, 40, uint8_t(i), 0, 0, 255, 0,
             0, 0.01f, 0.01f);
    }
    Quad(nullptr, SolidBlend, 0, 100, 10, 10, 0, 200, 0);
    std::vector<uint32_t> screen = Screen();
    // The last quad at x = 59999 % 200 = 199 is from texture 1, tinted 59999 & 255.
    EXPECT_EQ(ToRgb(screen[size_t(10) * Width + 210]).g, 0);
    EXPECT_EQ(ToRgb(screen[size_t(105) * Width + 5]).g, 200);
    uint32_t last = screen[size_t(10) * Width + 220];
    uint32_t reference = 0;
    backend->Clear(0, 0, 0);
    Quad(textures[1].get(), SolidBlend, 199, 0, 40, 40, uint8_t(59999), 0, 0, 255, 0, 0, 0.01f,
         0.01f);
    ASSERT_TRUE(backend->ReadPixels(220, 10, 1, 1, &reference));
    EXPECT_EQ(last, reference);
}

// Frames submitted one after another, each larger than half the vertex ring,
// so the ring comes back over bytes of earlier frames again and again, within
// a batch's frame too: every frame still shows each of its own quads.
TEST_F(BatchingTest, FramesLappingTheRingEachDrawTheirOwnQuads) {
    constexpr int Columns = 250, Rows = 160;  // one-pixel quads, about 3 MB of corners
    auto colour = [](int frame, int i) { return Rgb{frame * 30 + i % 7, i % 256, i / 256 % 256}; };
    for (int frame = 0; frame < 7; ++frame) {
        backend->Clear(0, 0, 0);
        for (int i = 0; i < Columns * Rows; ++i) {
            Rgb c = colour(frame, i);
            Quad(nullptr, AlphaBlend, float(i % Columns), float(i / Columns), 1, 1, uint8_t(c.r),
                 uint8_t(c.g), uint8_t(c.b));
        }
        backend->SubmitDrawing();
        std::vector<uint32_t> screen = Screen();
        for (int i = 0; i < Columns * Rows; ++i) {
            Rgb pixel = ToRgb(screen[size_t(i / Columns) * Width + size_t(i % Columns)]);
            Rgb c = colour(frame, i);
            ASSERT_TRUE(pixel.r == c.r && pixel.g == c.g && pixel.b == c.b)
                << "frame " << frame << ", quad " << i << ": " << pixel.r << "," << pixel.g << ","
                << pixel.b;
        }
    }
}

// A 1x1 white texture counts as plain only while it is white: quads drawn
// before an update keep white, quads after it take the new texel.
TEST_F(RenderTest, AWhiteTexelUpdatedLaterDrawsItsNewColour) {
    const uint32_t white = 0xFFFFFFFFu, red = 0xFFFF0000u;
    TextureRef texel = backend->CreateTexture(1, 1, &white, false, false);
    backend->Clear(0, 0, 0);
    Quad(texel.get(), SolidBlend, 0, 0, 16, 16, 0, 255, 0);
    backend->UpdateTexture(*texel, 0, 0, 1, 1, &red);
    Quad(texel.get(), SolidBlend, 16, 0, 16, 16);
    Quad(nullptr, SolidBlend, 32, 0, 16, 16, 0, 0, 255);
    Quad(texel.get(), SolidBlend, 48, 0, 16, 16, 255, 255, 0);
    ExpectNear(At(8, 8), {0, 255, 0}, "tinted white before the update");
    ExpectNear(At(24, 8), {255, 0, 0}, "red after it");
    ExpectNear(At(40, 8), {0, 0, 255}, "a plain quad between");
    ExpectNear(At(56, 8), {255, 0, 0}, "red tinted yellow");
}

// A virtual screen twice the window's size is drawn at half scale.
TEST_F(RenderTest, VirtualScreenIsScaledToTheWindow) {
    backend->SetVirtualSize(Width * 2, Height * 2);
    backend->Clear(0, 0, 0);
    Quad(nullptr, SolidBlend, float(Width), float(Height), float(Width), float(Height), 0, 255, 0);
    ExpectNear(At(Width / 2 - 2, Height / 2 - 2), {0, 0, 0}, "above left of the quad");
    ExpectNear(At(Width / 2 + 1, Height / 2 + 1), {0, 255, 0}, "inside the quad");
    ExpectNear(At(Width - 1, Height - 1), {0, 255, 0}, "window corner");
}

TEST_F(RenderTest, FilteredTexturesBlendNeighboursAndUnfilteredOnesDoNot) {
    const uint32_t texels[2] = {0xFF000000u, 0xFFFFFFFFu};
    TextureRef sharp = backend->CreateTexture(2, 1, texels, false, false);
    TextureRef smooth = backend->CreateTexture(2, 1, texels, true, true);
    backend->Clear(0, 0, 0);
    Quad(sharp.get(), SolidBlend, 0, 0, 128, 16);
    Quad(smooth.get(), SolidBlend, 0, 16, 128, 16);
    // Just left of the middle: nearest gives black, linear a grey close to half.
    EXPECT_EQ(At(62, 8).r, 0);
    int grey = At(62, 24).r;
    EXPECT_GT(grey, 90);
    EXPECT_LT(grey, 140);
    EXPECT_EQ(At(100, 8).r, 255);
}

TEST_F(RenderTest, UpdateTextureReplacesOnlyTheRectangleGiven) {
    std::vector<uint32_t> blue(16, 0xFF0000FFu);
    TextureRef texture = backend->CreateTexture(4, 4, blue.data(), false, false);
    const uint32_t patch[2] = {0xFFFF0000u, 0xFF00FF00u};  // one row, two texels
    backend->UpdateTexture(*texture, 1, 2, 2, 1, patch);
    backend->Clear(0, 0, 0);
    Quad(texture.get(), SolidBlend, 0, 0, 64, 64);
    ExpectNear(At(8, 8), {0, 0, 255}, "untouched");
    ExpectNear(At(24, 40), {255, 0, 0}, "first patched texel");
    ExpectNear(At(40, 40), {0, 255, 0}, "second patched texel");
    ExpectNear(At(56, 40), {0, 0, 255}, "right of the patch");
}

// A copy of the back buffer into a texture keeps the picture upright, and
// scales from the virtual screen to the texture.
TEST_F(RenderTest, CopyToTextureTakesRealPixelsUpright) {
    backend->SetVirtualSize(Width * 2, Height * 2);  // the copy ignores the virtual size
    backend->Clear(0, 0, 0);
    Quad(nullptr, SolidBlend, 0, 0, 64, 32, 255, 0, 0);   // real (0, 0)-(32, 16) red
    Quad(nullptr, SolidBlend, 0, 32, 64, 32, 0, 0, 255);  // real (0, 16)-(32, 32) blue
    std::vector<uint32_t> grey(64 * 64, 0xFF808080u);
    TextureRef texture = backend->CreateTexture(64, 64, grey.data(), false, false);
    backend->CopyToTexture(*texture, 8, 4, 0, 0, 32, 32);
    backend->SetVirtualSize(Width, Height);
    backend->Clear(0, 0, 0);
    Quad(texture.get(), SolidBlend, 0, 0, 64, 64);
    ExpectNear(At(20, 10), {255, 0, 0}, "top of the copy");
    ExpectNear(At(20, 30), {0, 0, 255}, "bottom of the copy");
    ExpectNear(At(4, 10), {128, 128, 128}, "left of the copy");
    ExpectNear(At(20, 2), {128, 128, 128}, "above the copy");
    ExpectNear(At(20, 40), {128, 128, 128}, "below the copy");
}

// Closing and reopening the display (a mode change) keeps textures usable.
TEST_F(RenderTest, TexturesSurviveClosingAndReopeningTheDisplay) {
    const uint32_t pixel = 0xFF3366CCu;
    TextureRef texture = backend->CreateTexture(1, 1, &pixel, false, false);
    backend->CloseDisplay();
    ASSERT_TRUE(backend->OpenDisplay(320, 240, 0, 60));
    backend->Clear(0, 0, 0);
    Quad(texture.get(), SolidBlend, 0, 0, 320, 240);
    uint32_t corner = 0;
    ASSERT_TRUE(backend->ReadPixels(319, 239, 1, 1, &corner));
    EXPECT_EQ(corner, 0xFF3366CCu);
}

TEST_F(RenderTest, DisplayModesAreListedAndAnUnknownFullScreenModeFails) {
    auto modes = backend->DisplayModes();
    ASSERT_FALSE(modes.empty());
    for (const auto& mode : modes) {
        EXPECT_GT(mode.width, 0);
        EXPECT_GT(mode.height, 0);
        EXPECT_GT(mode.depth, 0);
    }
    EXPECT_FALSE(backend->OpenDisplay(1234, 567, 32, 60));
    EXPECT_FALSE(backend->OpenDisplay(0, 100, 0, 60));
}

// Full screen at a listed mode, then back to a window: both draw and read back.
TEST_F(RenderTest, FullScreenAtAListedModeAndBackToAWindow) {
    auto modes = backend->DisplayModes();
    ASSERT_FALSE(modes.empty());
    const auto& mode = modes.front();
    ASSERT_TRUE(backend->OpenDisplay(mode.width, mode.height, mode.depth, 0));
    backend->Clear(0, 200, 0);
    uint32_t corner = 0;
    ASSERT_TRUE(backend->ReadPixels(mode.width - 1, mode.height - 1, 1, 1, &corner));
    EXPECT_EQ(corner, 0xFF00C800u);
    backend->Present(false);
    backend->CloseDisplay();
    ASSERT_TRUE(backend->OpenDisplay(200, 100, 0, 60));
    backend->Clear(200, 0, 0);
    ASSERT_TRUE(backend->ReadPixels(199, 99, 1, 1, &corner));
    EXPECT_EQ(corner, 0xFFC80000u);
}

// Before any display opens (or with none open) drawing calls are harmless.
TEST(RenderWithoutDisplay, CallsBeforeTheFirstDisplayDoNothing) {
    auto backend = platform::desktop::CreateDisplay();
    const uint32_t pixel = 0xFFFFFFFFu;
    EXPECT_EQ(backend->CreateTexture(1, 1, &pixel, false, false), nullptr);
    backend->SetVirtualSize(640, 480);
    backend->Clear(1, 2, 3);
    Vertex corners[4] = {};
    backend->DrawQuad(nullptr, AlphaBlend, corners);
    backend->Present(false);
    uint32_t out = 7;
    EXPECT_FALSE(backend->ReadPixels(0, 0, 1, 1, &out));
    backend->CloseDisplay();
    // And after a display was opened and closed again.
    ASSERT_TRUE(backend->OpenDisplay(64, 64, 0, 60));
    backend->CloseDisplay();
    backend->DrawQuad(nullptr, AlphaBlend, corners);
    backend->Present(false);
    EXPECT_FALSE(backend->ReadPixels(0, 0, 1, 1, &out));
}

// Two back ends in one process: each draws with its own textures, refuses the
// other's, and keeps working when the other goes away.
TEST(RenderTwoBackends, EachKeepsItsOwnContextAndTextures) {
    auto first = platform::desktop::CreateDisplay();
    auto second = platform::desktop::CreateDisplay();
    ASSERT_TRUE(first->OpenDisplay(64, 64, 0, 60));
    ASSERT_TRUE(second->OpenDisplay(64, 64, 0, 60));
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
    TextureRef redTexture = first->CreateTexture(1, 1, &red, false, false);
    TextureRef greenTexture = second->CreateTexture(1, 1, &green, false, false);
    Vertex corners[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                         {64, 0, 1, 0, 255, 255, 255, 255},
                         {64, 64, 1, 1, 255, 255, 255, 255},
                         {0, 64, 0, 1, 255, 255, 255, 255}};
    auto centre = [](DisplayPart& backend) {
        uint32_t pixel = 0;
        EXPECT_TRUE(backend.ReadPixels(32, 32, 1, 1, &pixel));
        return pixel;
    };
    first->Clear(0, 0, 255);
    second->Clear(0, 0, 255);
    first->DrawQuad(redTexture.get(), SolidBlend, corners);
    second->DrawQuad(redTexture.get(), SolidBlend, corners);  // not its texture: nothing drawn
    EXPECT_EQ(centre(*first), 0xFFFF0000u);
    EXPECT_EQ(centre(*second), 0xFF0000FFu);
    second->DrawQuad(greenTexture.get(), SolidBlend, corners);
    EXPECT_EQ(centre(*second), 0xFF00FF00u);
    EXPECT_EQ(centre(*first), 0xFFFF0000u);

    // The first goes; its texture outlives it harmlessly, the second carries on.
    first.reset();
    redTexture.reset();
    second->Clear(0, 0, 0);
    second->DrawQuad(greenTexture.get(), SolidBlend, corners);
    second->Present(false);
    second->Clear(0, 0, 0);
    second->DrawQuad(greenTexture.get(), SolidBlend, corners);
    EXPECT_EQ(centre(*second), 0xFF00FF00u);
}

}  // namespace
