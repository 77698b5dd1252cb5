// SPDX-License-Identifier: Zlib
// Images: frame order when cutting strips, the mask colour, handles, image
// buffers and pixel-exact overlap.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "temp_folder.h"

using namespace platform;

namespace {

class ImageTest : public ::testing::Test {
protected:
    // Each test starts from a fresh backend that records every quad it draws, with a 640x480
    // display already open.
    void SetUp() override {
        headless::Options options;
        options.recordQuads = true;
        backend = &headless::Install(options);
        ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    }
    // The texel at the centre of the given pixel of the frame as last drawn.
    uint32_t DrawnTexel(const Image& image, int frame, int px, int py) {
        // ResetCounts also empties the quad record, so back() below is the quad from this draw.
        backend->ResetCounts();
        DrawImageFrame(image, 0, 0, frame);
        // This marker value is returned when nothing was drawn, for example for a null image or a
        // missing frame.
        if (backend->RecordedQuads().empty()) return 0xDEADBEEFu;
        const auto& quad = backend->RecordedQuads().back();
        auto* texture = static_cast<headless::HeadlessTexture*>(quad.texture);
        // Corner 0 is the quad's top-left and corner 2 its bottom-right. The pixel centre is
        // interpolated between them: on a 5-wide frame, px 2 gives (2 + 0.5) / 5 = 0.5 of the way
        // across.
        float u0 = quad.corners[0].u, v0 = quad.corners[0].v;
        float u1 = quad.corners[2].u, v1 = quad.corners[2].v;
        float u = u0 + (u1 - u0) * (px + 0.5f) / float(ImageFrameWidth(image));
        float v = v0 + (v1 - v0) * (py + 0.5f) / float(ImageFrameHeight(image));
        return texture->TexelAt(u, v);
    }
    headless::HeadlessBackend* backend = nullptr;
};

// A picture 4 cells wide and 3 high; cell n is filled with colour 0xFF0000nn + 1
// except its top-left pixel, which is black (the mask colour).
Pixmap NumberedCells(int cellW, int cellH) {
    // Cells are numbered row-major, four to a row, so cell 6 sits at column 2, row 1. The whole
    // picture is 4 * cellW by 3 * cellH.
    Pixmap p = CreatePixmap(4 * cellW, 3 * cellH);
    for (int cell = 0; cell < 12; ++cell)
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x)
                WritePixel(p, (cell % 4) * cellW + x, (cell / 4) * cellH + y,
                           x == 0 && y == 0 ? 0xFF000000u : 0xFF000001u + uint32_t(cell));
    return p;
}

// A 5x3 cell size over the 20x9 picture gives 12 frames, and frame n must show cell n. Pixels
// (2,1) and (4,2) avoid each cell's black top-left.
TEST_F(ImageTest, StripFramesRunRowByRow) {
    TempFolder folder;
    ASSERT_TRUE(SavePixmapAsPng(NumberedCells(5, 3), folder.File("cells.png"), 6));
    Image all = LoadImageStrip(folder.File("cells.png"), 5, 3, 0, 12);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(ImageFrameCount(all), 12);
    EXPECT_EQ(ImageFrameWidth(all), 5);
    EXPECT_EQ(ImageFrameHeight(all), 3);
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_EQ(DrawnTexel(all, frame, 2, 1), 0xFF000001u + uint32_t(frame)) << frame;
        EXPECT_EQ(DrawnTexel(all, frame, 4, 2), 0xFF000001u + uint32_t(frame)) << frame;
    }
    // With start 6 and count 3, the frames are cells 6, 7 and 8, whose colours are 0xFF000007
    // onward.
    Image some = LoadImageStrip(folder.File("cells.png"), 5, 3, 6, 3);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(ImageFrameCount(some), 3);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(DrawnTexel(some, frame, 1, 1), 0xFF000007u + uint32_t(frame)) << frame;
}

// The 20x9 picture holds 12 cells of 5x3. Start 10 with count 3 would need cell 12 and fails,
// while start 9 with count 3 ends on cell 11 and succeeds. Width 21 is wider than the picture, and
// a zero width or zero count fails too.
TEST_F(ImageTest, StripRequestsBeyondThePictureFail) {
    Pixmap cells = NumberedCells(5, 3);
    EXPECT_EQ(ImageStripFromPixmap(cells, 5, 3, 10, 3), nullptr);
    EXPECT_EQ(ImageStripFromPixmap(cells, 5, 3, -1, 2), nullptr);
    EXPECT_EQ(ImageStripFromPixmap(cells, 0, 3, 0, 1), nullptr);
    EXPECT_EQ(ImageStripFromPixmap(cells, 21, 3, 0, 1), nullptr);
    EXPECT_EQ(ImageStripFromPixmap(cells, 5, 3, 0, 0), nullptr);
    EXPECT_EQ(ImageStripFromPixmap(nullptr, 5, 3, 0, 1), nullptr);
    EXPECT_NE(ImageStripFromPixmap(cells, 5, 3, 9, 3), nullptr);
    EXPECT_EQ(LoadImageFile("/nonexistent/picture.png"), nullptr);
}

TEST_F(ImageTest, MaskColourBecomesTransparentOnlyWhenMasked) {
    Pixmap cells = NumberedCells(5, 3);
    Image masked = ImageStripFromPixmap(cells, 5, 3, 0, 1, MaskedImage);
    Image plain = ImageStripFromPixmap(cells, 5, 3, 0, 1, 0);
    Image byDefault = ImageStripFromPixmap(cells, 5, 3, 0, 1, DefaultImageFlags);
    // With MaskedImage, and with the default flags, the black top-left becomes 0. With flags 0 it
    // keeps its colour.
    EXPECT_EQ(DrawnTexel(masked, 0, 0, 0), 0u);
    EXPECT_EQ(DrawnTexel(byDefault, 0, 0, 0), 0u);
    EXPECT_EQ(DrawnTexel(plain, 0, 0, 0), 0xFF000000u);
    // The last quad drawn came from the plain image, which is unfiltered. DefaultImageFlags,
    // checked next, also turns filtering on.
    auto* texture =
        static_cast<headless::HeadlessTexture*>(backend->RecordedQuads().back().texture);
    EXPECT_FALSE(texture->filtered);
    DrawnTexel(byDefault, 0, 0, 0);
    texture = static_cast<headless::HeadlessTexture*>(backend->RecordedQuads().back().texture);
    EXPECT_TRUE(texture->filtered);
}

TEST_F(ImageTest, OneTexturePerImage) {
    backend->ResetCounts();
    // All 12 frames of the strip go into one texture, and drawing frames 0 and 11 below creates no
    // further texture.
    Image all = ImageStripFromPixmap(NumberedCells(8, 8), 8, 8, 0, 12);
    EXPECT_EQ(backend->Counts().texturesCreated, 1);
    DrawImageFrame(all, 0, 0, 0);
    DrawImageFrame(all, 0, 0, 11);
    const auto& quads = backend->RecordedQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, quads[1].texture);
    EXPECT_EQ(backend->Counts().texturesCreated, 1);
}

TEST_F(ImageTest, CentredHandles) {
    // With centring on, the 6x4 frame's handle is (3,2), so a draw at (10,10) puts the top-left
    // corner at (7,8). Only images created while centring is on are affected.
    Pixmap p = CreatePixmap(6, 4);
    Image plain = ImageStripFromPixmap(p, 6, 4, 0, 1);
    CentreNewHandles(true);
    Image centred = ImageStripFromPixmap(p, 6, 4, 0, 1);
    CentreNewHandles(false);
    backend->ResetCounts();
    DrawImageFrame(plain, 10, 10);
    DrawImageFrame(centred, 10, 10);
    const auto& quads = backend->RecordedQuads();
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 10);
    EXPECT_FLOAT_EQ(quads[1].corners[0].x, 7);
    EXPECT_FLOAT_EQ(quads[1].corners[0].y, 8);
}

TEST_F(ImageTest, BuffersAndGrabbing) {
    // The buffer has frames 0 and 1, so frame 2 is out of range. A null image is ignored as well.
    Image buffer = CreateImageBuffer(32, 16, 2);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(ImageFrameCount(buffer), 2);
    GrabImageFrame(buffer, 5, 5, 1);
    GrabImageFrame(buffer, 5, 5, 2);  // no such frame: ignored
    GrabImageFrame(nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnTexel(buffer, 1, 3, 3), 0u);
    // A zero width and a zero frame count each give no image.
    EXPECT_EQ(CreateImageBuffer(0, 16), nullptr);
    EXPECT_EQ(CreateImageBuffer(16, 16, 0), nullptr);
}

// A 4x4 frame with only the pixels marked '#' opaque.
Image Shape(const char* rows, int w = 4, int h = 4) {
    // rows is read row-major, w * h characters. Each '#' becomes opaque white, and flags 0 means
    // no mask colour is applied.
    Pixmap p = CreatePixmap(w, h);
    for (int i = 0; i < w * h; ++i)
        if (rows[i] == '#') WritePixel(p, i % w, i / w, 0xFFFFFFFFu);
    return ImageStripFromPixmap(p, w, h, 0, 1, 0);
}

TEST_F(ImageTest, OverlapCases) {
    Image block = Shape("################");
    Image ring = Shape("#####..##..#####");
    Image dot = Shape(".........#......");  // pixel (1, 2)
    Image halfAlpha = [] {
        Pixmap p = CreatePixmap(4, 4);
        // The first 8 pixels, rows 0 and 1, have alpha 0x7F; rows 2 and 3 have 0x80.
        for (int i = 0; i < 16; ++i) WritePixel(p, i % 4, i / 4, i < 8 ? 0x7FFFFFFFu : 0x80FFFFFFu);
        return ImageStripFromPixmap(p, 4, 4, 0, 1, 0);
    }();
    struct Case {
        const char* name;
        Image a;
        double ax, ay;
        Image b;
        double bx, by;
        bool overlap;
    };
    // Positions are floored before comparing. For "negative positions", a at -10.5 becomes -11 and
    // covers x -11..-8, while b at -7.5 becomes -8, so the two share x = -8. On y, a covers -3..0
    // and b covers -1..2. For the half-alpha cases, a block at y -2 reaches only rows 0 and 1,
    // where alpha is 0x7F, but at y -1 it reaches row 2, where alpha is 0x80.
    const Case cases[] = {
        {"same place", block, 0, 0, block, 0, 0, true},
        {"touching edges", block, 0, 0, block, 4, 0, false},
        {"one pixel in", block, 0, 0, block, 3, 3, true},
        {"apart", block, 0, 0, block, 40, -30, false},
        {"dot in the ring's hole", ring, 10, 10, dot, 10, 10, false},
        {"dot moved onto the ring", ring, 10, 10, dot, 9, 10, true},
        {"fractions round down", block, 0.9, 0.9, block, 4.0, 0, false},
        {"negative positions", block, -10.5, -3, block, -7.5, -1, true},
        {"alpha below one half is clear", halfAlpha, 0, 0, block, 0, -2, false},
        {"alpha of one half is solid", halfAlpha, 0, 0, block, 0, -1, true},
    };
    // Each case is checked with the arguments swapped, so the result must not depend on argument
    // order.
    for (const Case& c : cases) {
        EXPECT_EQ(ImageFramesOverlap(c.a, c.ax, c.ay, 0, c.b, c.bx, c.by, 0), c.overlap) << c.name;
        EXPECT_EQ(ImageFramesOverlap(c.b, c.bx, c.by, 0, c.a, c.ax, c.ay, 0), c.overlap) << c.name;
    }
    // Frame 1 does not exist in a one-frame image, so the result is no overlap rather than a
    // failure.
    EXPECT_FALSE(ImageFramesOverlap(block, 0, 0, 1, block, 0, 0, 0));
    EXPECT_FALSE(ImageFramesOverlap(nullptr, 0, 0, 0, block, 0, 0, 0));
}

TEST_F(ImageTest, OverlapRespectsHandles) {
    Image a = Shape("################");
    Image b = Shape("################");
    EXPECT_FALSE(ImageFramesOverlap(a, 0, 0, 0, b, 4, 0, 0));
    SetImageOrigin(b, 2, 0);  // b now reaches two pixels left of its position
    // The origin shift makes b cover x 2..5, which overlaps a's columns 2..3. At 6, b covers 4..7,
    // which only touches a.
    EXPECT_TRUE(ImageFramesOverlap(a, 0, 0, 0, b, 4, 0, 0));
    EXPECT_FALSE(ImageFramesOverlap(a, 0, 0, 0, b, 6, 0, 0));
}

TEST_F(ImageTest, WideFramesCompareAcrossMaskWords) {
    // 150 pixels wide: the opaque pixels sit in the third 64-bit word of each row.
    Pixmap p = CreatePixmap(150, 2);
    WritePixel(p, 140, 1, 0xFFFFFFFFu);
    Image wide = ImageStripFromPixmap(p, 150, 2, 0, 1, 0);
    Image dot = Shape("#...............");
    // Pixel 140 sits in bits 128..191 of the row. Shifting both images by 3 keeps it aligned,
    // while 139 and 141 are one pixel off on either side.
    EXPECT_TRUE(ImageFramesOverlap(wide, 0, 0, 0, dot, 140, 1, 0));
    EXPECT_TRUE(ImageFramesOverlap(wide, 3, 0, 0, dot, 143, 1, 0));
    EXPECT_FALSE(ImageFramesOverlap(wide, 0, 0, 0, dot, 139, 1, 0));
    EXPECT_FALSE(ImageFramesOverlap(wide, 0, 0, 0, dot, 141, 1, 0));
    Image wide2 = ImageStripFromPixmap(p, 150, 2, 0, 1, 0);
    EXPECT_TRUE(ImageFramesOverlap(wide, 0, 0, 0, wide2, 0, 0, 0));
    // The 0.5 floors to 0, so the two copies line up exactly. At 70, wide2's pixel lands at 210
    // and misses.
    EXPECT_TRUE(ImageFramesOverlap(wide, 0, 0, 0, wide2, 0.5, 0, 0));
    EXPECT_FALSE(ImageFramesOverlap(wide, 0, 0, 0, wide2, 70, 0, 0));
}

}  // namespace

namespace {

// A 16 x 12 frame whose texels with any alpha are those of columns 5-8, rows 4-6.
Pixmap SmallMarkInEmptyMargins() {
    // Row 4 has a faint alpha of 0x20, which still counts as having alpha, so the mark spans x
    // 5..8 and y 4..6.
    Pixmap p = CreatePixmap(16, 12);
    for (int y = 4; y < 7; ++y)
        for (int x = 5; x < 9; ++x) WritePixel(p, x, y, y == 4 ? 0x20FFFFFFu : 0xFF804020u);
    return p;
}

}  // namespace

// Where fully transparent texels leave what is under them as it is, only the
// part of a frame with alpha, and a margin for filtering, becomes a quad; its
// texture coordinates are those of the same texels in the whole frame.
TEST_F(ImageTest, EmptyMarginsAreLeftOutWhereTheyCannotShow) {
    // The mark's bounds are x 5..9 and y 4..7, exclusive. A one-texel margin gives 4,3,10,8, and
    // filtering widens that to two texels, giving 3,2,11,9. Solid, shade and mipmapped drawing
    // keep the whole 16x12 frame.
    const struct {
        int flags;
        BlendMode blend;
        int left, top, right, bottom;  // texels of the frame drawn
    } cases[] = {
        {0, AlphaBlend, 4, 3, 10, 8},
        {0, LightBlend, 4, 3, 10, 8},
        {0, MaskBlend, 4, 3, 10, 8},
        {FilteredImage, AlphaBlend, 3, 2, 11, 9},
        {0, SolidBlend, 0, 0, 16, 12},
        {0, ShadeBlend, 0, 0, 16, 12},
        {FilteredImage | MipmappedImage, AlphaBlend, 0, 0, 16, 12},
    };
    for (const auto& c : cases) {
        Image image = ImageStripFromPixmap(SmallMarkInEmptyMargins(), 16, 12, 0, 1, c.flags);
        ASSERT_TRUE(image);
        // The origin is put at (0,0) so that the quad's corners are the draw position plus the
        // texel offsets.
        SetImageOrigin(image, 0, 0);
        SetBlend(c.blend);
        backend->ResetCounts();
        DrawImageFrame(image, 100, 50, 0);
        ASSERT_EQ(backend->RecordedQuads().size(), 1u);
        const auto& corners = backend->RecordedQuads()[0].corners;
        const std::string where =
            "flags " + std::to_string(c.flags) + ", blend " + std::to_string(c.blend);
        EXPECT_FLOAT_EQ(corners[0].x, 100 + c.left) << where;
        EXPECT_FLOAT_EQ(corners[0].y, 50 + c.top) << where;
        EXPECT_FLOAT_EQ(corners[2].x, 100 + c.right) << where;
        EXPECT_FLOAT_EQ(corners[2].y, 50 + c.bottom) << where;
        // The texture has the frame at (1, 1) of an 18 x 14 atlas (a border texel round it).
        EXPECT_FLOAT_EQ(corners[0].u, (1 + c.left) / 18.0f) << where;
        EXPECT_FLOAT_EQ(corners[0].v, (1 + c.top) / 14.0f) << where;
        EXPECT_FLOAT_EQ(corners[2].u, (1 + c.right) / 18.0f) << where;
        EXPECT_FLOAT_EQ(corners[2].v, (1 + c.bottom) / 14.0f) << where;
    }
    // The blend is restored to solid so that the loop below starts from the same mode each time.
    SetBlend(SolidBlend);
    // Frames that may change after loading, and frames with nothing in them, are drawn whole.
    for (Image image : {CreateImageBuffer(16, 12, 1, 0),
                        ImageStripFromPixmap(CreatePixmap(16, 12), 16, 12, 0, 1, 0)}) {
        // Both the buffer and the empty pixmap must reach out to 16x12 even under AlphaBlend.
        ASSERT_TRUE(image);
        SetImageOrigin(image, 0, 0);
        SetBlend(AlphaBlend);
        backend->ResetCounts();
        DrawImageFrame(image, 0, 0, 0);
        ASSERT_EQ(backend->RecordedQuads().size(), 1u);
        EXPECT_FLOAT_EQ(backend->RecordedQuads()[0].corners[2].x, 16);
        EXPECT_FLOAT_EQ(backend->RecordedQuads()[0].corners[2].y, 12);
        SetBlend(SolidBlend);
    }
}
