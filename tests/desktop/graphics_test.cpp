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

// A dynamic image grabbed from the screen and drawn elsewhere shows the same picture.
TEST_F(GraphicsTest, GrabImageFrameCopiesTheScreenIntoAnImage) {
    SetVirtualScreen(640, 480);  // the grab works in virtual pixels
    SetClsColor(0, 0, 0);
    Cls();
    SetBlend(SolidBlend);
    SetColor(255, 0, 0);
    DrawRect(100, 100, 32, 16);
    SetColor(0, 0, 255);
    DrawRect(100, 116, 32, 16);
    Image buffer = CreateImageBuffer(32, 32, 1, DynamicImage);
    ASSERT_TRUE(buffer);
    SetImageOrigin(buffer, 0, 0);
    GrabImageFrame(buffer, 100, 100, 0);
    Cls();
    SetColor(255, 255, 255);
    DrawImageFrame(buffer, 400, 200, 0);
    // Virtual (400, 200)-(432, 232) is real (200, 100)-(216, 116).
    Pixmap grab = GrabPixmap(200, 100, 16, 16);
    ExpectNear(Pixel(grab, 8, 3), {255, 0, 0}, "top half");
    ExpectNear(Pixel(grab, 8, 12), {0, 0, 255}, "bottom half");
}

}  // namespace
