// The shared 2D layer on the desktop renderer: what the program draws through
// the platform API comes back from GrabPixmap with the right colours.
#include "platform/graphics.h"

#include <gtest/gtest.h>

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
        int blend;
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
