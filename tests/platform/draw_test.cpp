// SPDX-License-Identifier: Zlib
// The drawing state and the quads it turns draw calls into: corner positions
// under rotation and scale, colours, blend modes, and no allocation per sprite.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

using namespace platform;

namespace {
// Counts every call of the replaced operator new in the program. It is atomic, so an allocation
// made on any thread adds to it. SpritesAllocateNothing reads it before and after its loop.
std::atomic<long> allocations{0};
}

// Counts every allocation the test program makes.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, and that would be taken for a failure here. Asking for one byte
    // keeps a zero-size new returning a usable pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete hand it back with
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class DrawTest : public ::testing::Test {
protected:
    // Each test gets a new headless backend that records every quad, then a 640 by 480 display.
    // The counts are reset after the display opens, so each test starts counting from zero at its
    // own first call.
    void SetUp() override {
        headless::Options options;
        options.recordQuads = true;
        backend = &headless::Install(options);
        ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
        backend->ResetCounts();
    }
    // Valid only after a draw call has recorded a quad, because back() of an empty list is
    // undefined.
    const headless::RecordedQuad& LastQuad() { return backend->RecordedQuads().back(); }
    // Compares the four corners in recorded order to within 1e-4 pixel. For an unturned rectangle
    // the order is top-left, top-right, bottom-right, bottom-left. ASSERT_FALSE leaves only this
    // helper, so the calling test goes on.
    void ExpectCorners(const std::array<std::pair<double, double>, 4>& expected) {
        ASSERT_FALSE(backend->RecordedQuads().empty());
        const auto& quad = LastQuad();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad.corners[size_t(i)].x, expected[size_t(i)].first, 1e-4)
                << "corner " << i;
            EXPECT_NEAR(quad.corners[size_t(i)].y, expected[size_t(i)].second, 1e-4)
                << "corner " << i;
        }
    }
    headless::HeadlessBackend* backend = nullptr;
};

// Builds a w by h image of one ARGB colour, written pixel by pixel, for tests that check corners
// or texels.
Image SolidImage(int w, int h, uint32_t argb) {
    Pixmap p = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) WritePixel(p, x, y, argb);
    return ImageStripFromPixmap(p, w, h, 0, 1, 0);
}

// Turning runs from the x axis toward y. At 90 degrees the local corner (30, 40) becomes (-40,
// 30), so it lands at (10 - 40, 20 + 30) = (-30, 50). With scale (2, 0.5) the 30 by 40 rectangle
// spans 60 by 20.
TEST_F(DrawTest, RectangleCornersRotateAndScaleAboutItsTopLeft) {
    DrawRect(10, 20, 30, 40);
    ExpectCorners({{{10, 20}, {40, 20}, {40, 60}, {10, 60}}});
    SetScaleXY(2, 0.5);
    DrawRect(10, 20, 30, 40);
    ExpectCorners({{{10, 20}, {70, 20}, {70, 40}, {10, 40}}});
    SetScaleXY(1, 1);
    SetAngle(90);
    DrawRect(10, 20, 30, 40);
    ExpectCorners({{{10, 20}, {10, 50}, {-30, 50}, {-30, 20}}});
}

// Whole degrees are looked up after their first use and must turn the corners
// exactly as the exact sine and cosine say; other angles come within a
// thousandth of a pixel of them.
TEST_F(DrawTest, TurnedCornersFollowTheSineAndCosine) {
    struct Case {
        double angle;
        bool exact;
    };
    // The whole degrees from -720 to 720 are marked exact. The values -0.0, 721, -721, fractions
    // and 1e9 need only come near.
    const Case cases[] = {{0, true},      {-0.0, false},  {1, true},     {-1, true},
                          {45, true},     {90, true},     {179, true},   {180, true},
                          {359, true},    {360, true},    {361, true},   {-720, true},
                          {720, true},    {721, false},   {-721, false}, {0.5, false},
                          {-33.25, false}, {1e9, false}};
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first kept
        for (const Case& t : cases) {
            SetAngle(t.angle + 7);  // a change, so the next call takes the new angle
            SetAngle(t.angle);
            SetScaleXY(2, 3);
            DrawRect(100, 50, 20, 10);
            // The expected corner is the local offset scaled by (2, 3), then turned. At 90 degrees
            // the corner (20, 10) gives x = 100 - 3 * 10 = 70 and y = 50 + 2 * 20 = 90.
            const double c = CosDeg(t.angle), s = SinDeg(t.angle);
            const double lx[4] = {0, 20, 20, 0}, ly[4] = {0, 0, 10, 10};
            const auto& quad = LastQuad();
            for (int i = 0; i < 4; ++i) {
                // The results are rounded to float as the recorded corners are, so EXPECT_EQ
                // compares values held at the same precision.
                const float x = static_cast<float>(100 + c * 2 * lx[i] + -s * 3 * ly[i]);
                const float y = static_cast<float>(50 + s * 2 * lx[i] + c * 3 * ly[i]);
                if (t.exact) {
                    EXPECT_EQ(quad.corners[size_t(i)].x, x) << "angle " << t.angle << " corner " << i;
                    EXPECT_EQ(quad.corners[size_t(i)].y, y) << "angle " << t.angle << " corner " << i;
                } else {
                    EXPECT_NEAR(quad.corners[size_t(i)].x, x, 1e-3) << "angle " << t.angle;
                    EXPECT_NEAR(quad.corners[size_t(i)].y, y, 1e-3) << "angle " << t.angle;
                }
            }
        }
    }
}

TEST_F(DrawTest, ImageFrameLandsItsHandleOnThePosition) {
    Image image = SolidImage(4, 2, 0xFFFF0000u);
    // The handle (1, 1) is subtracted from the position, so the 4 by 2 frame spans 99 to 103
    // across and 49 to 51 down.
    SetImageOrigin(image, 1, 1);
    DrawImageFrame(image, 100, 50);
    ExpectCorners({{{99, 49}, {103, 49}, {103, 51}, {99, 51}}});
    SetAngle(90);
    SetScaleXY(2, 2);
    // Scaled by 2, the offset (-2, -2) from the handle turns at 90 degrees to (2, -2), which puts
    // the first corner at (102, 48).
    DrawImageFrame(image, 100, 50);
    ExpectCorners({{{102, 48}, {102, 56}, {98, 56}, {98, 48}}});
    // The texture coordinates pick out the frame's own texels.
    const auto& quad = LastQuad();
    auto* texture = static_cast<headless::HeadlessTexture*>(quad.texture);
    // The midpoint of the texture coordinates of corners 0 and 2 is the centre of the frame, away
    // from its edges.
    float u = (quad.corners[0].u + quad.corners[2].u) / 2,
          v = (quad.corners[0].v + quad.corners[2].v) / 2;
    EXPECT_EQ(texture->TexelAt(u, v), 0xFFFF0000u);
}

TEST_F(DrawTest, ColourAndAlphaReachTheCorners) {
    // Each component is clamped to 0 to 255, so 300 becomes 255 and -4 becomes 0. An alpha of 0.5
    // reaches the vertices as 128.
    SetColor(300, -4, 128);
    SetAlpha(0.5);
    int r, g, b;
    CurrentColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    DrawRect(0, 0, 1, 1);
    for (const Vertex& v : LastQuad().corners) {
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 0);
        EXPECT_EQ(v.b, 128);
        EXPECT_EQ(v.a, 128);
    }
    // Alpha is clamped to at most 1.
    SetAlpha(7);
    EXPECT_EQ(CurrentAlpha(), 1.0);
}

TEST_F(DrawTest, BlendModes) {
    SetBlend(AlphaBlend);
    DrawRect(0, 0, 1, 1);
    // Setting the same mode again still counts the next quad under AlphaBlend. That makes two for
    // AlphaBlend.
    SetBlend(AlphaBlend);  // repeated: nothing changes
    EXPECT_EQ(CurrentBlend(), AlphaBlend);
    DrawRect(0, 0, 1, 1);
    // The value 9 is counted under SolidBlend. All six quads are counted once each.
    SetBlend(static_cast<BlendMode>(9));  // unknown: drawn as solid
    DrawRect(0, 0, 1, 1);
    SetBlend(LightBlend);
    DrawRect(0, 0, 1, 1);
    SetBlend(MaskBlend);
    DrawRect(0, 0, 1, 1);
    SetBlend(ShadeBlend);
    DrawRect(0, 0, 1, 1);
    const auto& byBlend = backend->Counts().quadsByBlend;
    EXPECT_EQ(byBlend[AlphaBlend], 2);
    EXPECT_EQ(byBlend[SolidBlend], 1);
    EXPECT_EQ(byBlend[LightBlend], 1);
    EXPECT_EQ(byBlend[MaskBlend], 1);
    EXPECT_EQ(byBlend[ShadeBlend], 1);
    EXPECT_EQ(backend->Counts().quads, 6);
}

TEST_F(DrawTest, LinesAreOnePixelWide) {
    // With the last pixel included, the quad runs from x 10 to 14. Without it, the quad stops at
    // 13.
    DrawLine(10, 5, 13, 5, true);  // pixels 10-13 of row 5
    ExpectCorners({{{10, 5}, {14, 5}, {14, 6}, {10, 6}}});
    DrawLine(10, 5, 13, 5, false);  // without the last pixel: 10-12
    ExpectCorners({{{10, 5}, {13, 5}, {13, 6}, {10, 6}}});
    DrawLine(7, 2, 7, 4, true);  // vertical, pixels rows 2-4 of column 7
    // A vertical line's quad starts at its right edge, column 8, as if the horizontal quad were
    // turned a quarter about its start.
    ExpectCorners({{{8, 2}, {8, 5}, {7, 5}, {7, 2}}});
    DrawLine(3, 3, 3, 3, true);  // a single pixel
    ExpectCorners({{{3, 3}, {4, 3}, {4, 4}, {3, 4}}});
    long before = backend->Counts().quads;
    // A single pixel without its last pixel covers nothing, so no quad is added.
    DrawLine(3, 3, 3, 3, false);
    EXPECT_EQ(backend->Counts().quads, before);
}

TEST_F(DrawTest, NullAndMissingFramesDrawNothing) {
    Image image = SolidImage(2, 2, 0xFFFFFFFFu);
    DrawImageFrame(nullptr, 0, 0);
    // Frame indexes 1 and -1 draw nothing on this image, as a null image draws nothing.
    DrawImageFrame(image, 0, 0, 1);
    DrawImageFrame(image, 0, 0, -1);
    EXPECT_EQ(backend->Counts().quads, 0);
}

TEST_F(DrawTest, SpritesAllocateNothing) {
    headless::Options options;  // no quad recording: that list would allocate
    headless::Install(options);
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    Image image = SolidImage(16, 16, 0xFF00FF00u);
    // These first draws run before the count is read, so anything made on first use is left out of
    // it.
    DrawImageFrame(image, 0, 0);
    DrawString("warm", 0, 0);
    long before = allocations.load();
    for (int i = 0; i < 1000; ++i) {
        SetAngle(i);
        SetScaleXY(1 + i % 3, 2);
        SetColor(i % 256, 0, 0);
        SetAlpha((i % 10) / 10.0);
        // Each turn of the loop cycles through the five blend values from MaskBlend onward.
        SetBlend(static_cast<BlendMode>(MaskBlend + i % 5));
        DrawImageFrame(image, i, i);
        DrawRect(i, 0, 3, 3);
        DrawString("Score 1234", 5, 5);
    }
    EXPECT_EQ(allocations.load(), before);
}

TEST_F(DrawTest, DrawingBeforeADisplayIsHarmless) {
    headless::Install();
    Image image = SolidImage(3, 3, 0xFFFFFFFFu);  // loaded with no display: texture made later
    ASSERT_NE(image, nullptr);
    DrawImageFrame(image, 0, 0);
    DrawRect(0, 0, 1, 1);
    DrawString("x", 0, 0);
    // The quads are counted on the newly installed backend. The fixture's pointer refers to the
    // backend installed in SetUp.
    auto& fresh = headless::Install();
    ASSERT_TRUE(OpenDisplay(100, 100, 0, 60, 2));
    DrawImageFrame(image, 0, 0);
    EXPECT_EQ(fresh.Counts().quads, 1);
}

}  // namespace
