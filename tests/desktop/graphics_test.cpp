// SPDX-License-Identifier: Zlib
// The shared 2D layer on the desktop renderer: what the program draws through
// the platform API comes back from GrabPixmap with the right colours.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "desktop/desktop_backend_once.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"

namespace {

using namespace platform;

struct Rgb {
    int r, g, b;
};

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDesktopBackend();
        ASSERT_TRUE(OpenDisplay(320, 240, 0, 60, 0));
    }
    void TearDown() override { CloseDisplay(); }

    static Rgb Pixel(const Pixmap& pixmap, int x, int y) {
        uint32_t argb = ReadPixel(pixmap, x, y);
        return {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)};
    }
};

void ExpectNear(Rgb actual, Rgb expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 2) << where;
    EXPECT_NEAR(actual.g, expected.g, 2) << where;
    EXPECT_NEAR(actual.b, expected.b, 2) << where;
}

// A rectangle of (200, 100, 50) at alpha one half over (100, 150, 200), per mode.
TEST_F(GraphicsTest, RectanglesInEachBlendModeOverAKnownBackground) {
    const struct {
        BlendMode blend;
        Rgb expected;
    } cases[] = {
        {MaskBlend, {200, 100, 50}},  // alpha one half is not below one half: drawn opaque
        {SolidBlend, {200, 100, 50}},  {AlphaBlend, {150, 125, 125}},
        {LightBlend, {200, 200, 225}}, {ShadeBlend, {78, 59, 39}},
    };
    for (const auto& c : cases) {
        SetClsColor(100, 150, 200);
        Cls();
        SetBlend(c.blend);
        SetColor(200, 100, 50);
        SetAlpha(0.5);
        DrawRect(10, 10, 40, 30);
        Pixmap grab = GrabPixmap(0, 0, 64, 64);
        ASSERT_TRUE(grab);
        ASSERT_EQ(PixmapWidth(grab), 64);
        ExpectNear(Pixel(grab, 30, 25), c.expected, "blend " + std::to_string(c.blend));
        ExpectNear(Pixel(grab, 5, 5), {100, 150, 200}, "background");
        ExpectNear(Pixel(grab, 50, 40), {100, 150, 200}, "just past the corner");
    }
    // Under one half, mask blending leaves the background.
    Cls();
    SetBlend(MaskBlend);
    SetAlpha(0.49);
    DrawRect(10, 10, 40, 30);
    ExpectNear(Pixel(GrabPixmap(0, 0, 64, 64), 30, 25), {100, 150, 200}, "masked away");
}

// Asking again for the mode in use changes nothing: two layers of alpha blending
// with a repeated request look like two layers without it.
TEST_F(GraphicsTest, ARepeatedSetBlendChangesNothing) {
    SetClsColor(0, 0, 0);
    auto draw = [](bool repeat) {
        Cls();
        SetBlend(AlphaBlend);
        SetColor(255, 255, 255);
        SetAlpha(0.5);
        DrawRect(0, 0, 20, 20);
        if (repeat) SetBlend(AlphaBlend);
        EXPECT_EQ(CurrentBlend(), AlphaBlend);
        DrawRect(0, 0, 20, 20);
        return GrabPixmap(0, 0, 20, 20);
    };
    Pixmap once = draw(false);
    Pixmap twice = draw(true);
    ExpectNear(Pixel(once, 10, 10), {191, 191, 191}, "two half layers");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(ReadPixel(once, x, y), ReadPixel(twice, x, y));
    }
}

// A snapshot as the pause menu takes it: an image of the display's size grabbed
// at (0, 0) holds the back buffer's real pixels one to one, whatever the
// virtual screen, so drawn again at a one-to-one scale it shows the whole frame.
TEST_F(GraphicsTest, GrabImageFrameCopiesRealPixelsOneToOne) {
    SetVirtualScreen(640, 480);  // twice the display's size, as a game on a small window
    SetClsColor(0, 0, 0);
    Cls();
    SetBlend(SolidBlend);
    SetColor(255, 0, 0);
    DrawRect(0, 0, 320, 240);  // virtual top-left quarter
    SetColor(0, 0, 255);
    DrawRect(320, 240, 320, 240);  // virtual bottom-right quarter
    Image snapshot = CreateImageBuffer(320, 240, 1, DynamicImage);
    ASSERT_TRUE(snapshot);
    SetImageOrigin(snapshot, 0, 0);
    GrabImageFrame(snapshot, 0, 0, 0);

    SetVirtualScreen(320, 240);
    SetClsColor(0, 255, 0);
    Cls();
    SetColor(255, 255, 255);
    DrawImageFrame(snapshot, 0, 0, 0);
    Pixmap shown = GrabPixmap(0, 0, 320, 240);
    ASSERT_TRUE(shown);
    const struct {
        int x, y;
        Rgb expected;
        const char* where;
    } cases[] = {
        {2, 2, {255, 0, 0}, "top-left corner"},
        {158, 118, {255, 0, 0}, "just inside the red quarter"},
        {162, 122, {0, 0, 255}, "just inside the blue quarter"},
        {317, 237, {0, 0, 255}, "bottom-right corner"},
        {300, 20, {0, 0, 0}, "top-right quarter"},
        {20, 220, {0, 0, 0}, "bottom-left quarter"},
    };
    for (const auto& c : cases) ExpectNear(Pixel(shown, c.x, c.y), c.expected, c.where);
}

// The part of a grab that lies outside the back buffer is black, not undefined.
TEST_F(GraphicsTest, GrabImageFrameBeyondTheDisplayIsBlack) {
    SetClsColor(255, 255, 0);
    Cls();
    Image buffer = CreateImageBuffer(32, 32, 1, DynamicImage);
    ASSERT_TRUE(buffer);
    SetImageOrigin(buffer, 0, 0);
    GrabImageFrame(buffer, 320 - 16, 240 - 16, 0);
    SetClsColor(0, 255, 255);
    Cls();
    SetBlend(SolidBlend);
    SetColor(255, 255, 255);
    DrawImageFrame(buffer, 100, 100, 0);
    Pixmap shown = GrabPixmap(100, 100, 32, 32);
    ASSERT_TRUE(shown);
    ExpectNear(Pixel(shown, 8, 8), {255, 255, 0}, "inside the display");
    ExpectNear(Pixel(shown, 24, 8), {0, 0, 0}, "right of the display");
    ExpectNear(Pixel(shown, 8, 24), {0, 0, 0}, "below the display");
}

}  // namespace

// A frame with empty margins: a soft-edged ring of colour in the middle of 24 x 24.
// With `markCorners` its four corner texels get alpha 1 of 255, so the frame
// has no empty margin to leave out and is drawn whole.
Pixmap RingInEmptyMargins(bool markCorners) {
    Pixmap p = CreatePixmap(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            double d = std::hypot(x - 11.5, y - 10.5);
            uint32_t alpha = d < 3 ? 255u : (d < 7 ? uint32_t(255 - (d - 3) * 60) : 0u);
            uint32_t colour = 0x00FF0000u | uint32_t(x * 10) << 8 | uint32_t(y * 10);
            WritePixel(p, x, y, alpha ? (alpha << 24 | colour) : 0u);
        }
    }
    if (markCorners) {
        for (int corner = 0; corner < 4; ++corner)
            WritePixel(p, (corner % 2) * 23, (corner / 2) * 23, 0x01000000u);
    }
    return p;
}

// Frames drawn without their empty margins (the alpha, light and mask modes)
// look as they do drawn whole: rotated, scaled up and down, filtered or not.
TEST_F(GraphicsTest, FramesDrawnWithoutTheirEmptyMarginsLookAsDrawnWhole) {
    for (int flags : {0, FilteredImage}) {
        Image trimmed = ImageStripFromPixmap(RingInEmptyMargins(false), 24, 24, 0, 1, flags);
        Image whole = ImageStripFromPixmap(RingInEmptyMargins(true), 24, 24, 0, 1, flags);
        ASSERT_TRUE(trimmed && whole);
        SetImageOrigin(trimmed, 12, 12);
        SetImageOrigin(whole, 12, 12);
        for (BlendMode blend : {AlphaBlend, LightBlend, MaskBlend}) {
            auto draw = [&](const Image& image) {
                SetClsColor(40, 90, 140);
                Cls();
                SetBlend(SolidBlend);
                SetAngle(0);
                SetScaleXY(1, 1);
                SetAlpha(1);
                for (int band = 0; band < 8; ++band) {  // a background that is not flat
                    SetColor(band * 30, 200 - band * 20, 60 + band * 10);
                    DrawRect(0, band * 30, 320, 15);
                }
                SetBlend(blend);
                SetColor(255, 255, 255);
                SetAlpha(0.8);
                const double scales[] = {0.7, 1, 2.3, 5};
                for (int i = 0; i < 4; ++i) {
                    SetAngle(i * 37 + 11);
                    SetScaleXY(scales[i], scales[i] * 0.9);
                    DrawImageFrame(image, 40 + i * 75, 120 - i * 5, 0);
                }
                return GrabPixmap(0, 0, 320, 240);
            };
            Pixmap a = draw(trimmed), b = draw(whole);
            ASSERT_TRUE(a && b);
            // The marked corners add at most one level; a lost texel far more.
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    Rgb p = Pixel(a, x, y), q = Pixel(b, x, y);
                    ASSERT_TRUE(std::abs(p.r - q.r) <= 1 && std::abs(p.g - q.g) <= 1 &&
                                std::abs(p.b - q.b) <= 1)
                        << "flags " << flags << ", blend " << blend << ", pixel " << x << "," << y
                        << ": " << p.r << "," << p.g << "," << p.b << " drawn whole " << q.r << ","
                        << q.g << "," << q.b;
                }
            }
        }
    }
}
