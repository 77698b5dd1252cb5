// SPDX-License-Identifier: Zlib
// Pixmaps and PNG files: round trips, the colour types libpng hands us, and
// files that are corrupt, truncated or too large, and the pixel budget.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_bytes.h"
#include "platform/system.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// Test pictures live under the fixtures root that the build passes in as ZANTHRO_FIXTURES, in its
// platform folder.
std::string Fixture(const std::string& name) {
    return std::string(ZANTHRO_FIXTURES) + "/platform/" + name;
}

using pngbytes::Chunk;
using pngbytes::Header;

TEST(PixmapTest, CreateReadWrite) {
    Pixmap p = CreatePixmap(3, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PixmapWidth(p), 3);
    EXPECT_EQ(PixmapHeight(p), 2);
    // A new pixmap starts zeroed, so every pixel reads as 0 until it is written.
    EXPECT_EQ(ReadPixel(p, 2, 1), 0u);  // transparent black
    // The top byte here is 0x80, not 0xFF, and it reads back unchanged, so a partly transparent
    // value is stored as written.
    WritePixel(p, 2, 1, 0x80FF1020u);
    EXPECT_EQ(ReadPixel(p, 2, 1), 0x80FF1020u);
    // Outside the pixmap: reads give 0, writes change nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        // Each pair lies one step outside a different edge of the 3 x 2 pixmap: left, right, below
        // and above.
        WritePixel(p, x, y, 0xFFFFFFFFu);
        EXPECT_EQ(ReadPixel(p, x, y), 0u);
    }
    // None of the refused writes landed on a pixel inside the pixmap, such as the origin.
    EXPECT_EQ(ReadPixel(p, 0, 0), 0u);
    // A null pixmap is accepted everywhere: reads give 0, writes do nothing and its width is 0.
    EXPECT_EQ(ReadPixel(nullptr, 0, 0), 0u);
    WritePixel(nullptr, 0, 0, 1);
    EXPECT_EQ(PixmapWidth(nullptr), 0);
}

// Each side must be from 1 to 16384. Zero and negative sizes are refused, and so is 16385, while
// 16384 is allowed.
TEST(PixmapTest, SizeLimits) {
    EXPECT_EQ(CreatePixmap(0, 5), nullptr);
    EXPECT_EQ(CreatePixmap(5, -1), nullptr);
    EXPECT_EQ(CreatePixmap(16385, 1), nullptr);
    EXPECT_NE(CreatePixmap(16384, 1), nullptr);
}

TEST(PixmapTest, PngRoundTripKeepsEveryChannel) {
    TempFolder folder;
    Pixmap p = CreatePixmap(5, 4);
    // Every byte of every pixel differs from the same byte of its neighbours. Pixel (4, 3), for
    // example, is built from x * 50 = 200, y * 60 + 1 = 181, x * 7 + y = 31 and 255 - x = 251, so
    // a swapped or dropped channel shows.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            WritePixel(p, x, y,
                       uint32_t(x * 50) << 24 | uint32_t(y * 60 + 1) << 16 |
                           uint32_t(x * 7 + y) << 8 | uint32_t(255 - x));
    // Levels 42 and -3 lie outside zlib's 0 to 9, yet the save must still succeed and round trip.
    // Each pass overwrites the same file.
    for (int compression : {0, 6, 9, 42, -3}) {
        std::string path = folder.File("round.png");
        ASSERT_TRUE(SavePixmapAsPng(p, path, compression)) << compression;
        Pixmap q = LoadPixmapFile(path);
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(PixmapWidth(q), 5);
        ASSERT_EQ(PixmapHeight(q), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(ReadPixel(q, x, y), ReadPixel(p, x, y));
    }
}

TEST(PixmapTest, SaveFailures) {
    TempFolder folder;
    // A null pixmap, and a path whose folders do not exist, both make the save fail.
    EXPECT_FALSE(SavePixmapAsPng(nullptr, folder.File("x.png"), 6));
    EXPECT_FALSE(SavePixmapAsPng(CreatePixmap(1, 1), folder.File("no/such/x.png"), 6));
    // A full disk leaves no half-written picture behind.
    if (!FileSizeLimit::Works) GTEST_SKIP() << "no file size limit for a process here";
    Pixmap big = CreatePixmap(300, 300);
    // The values vary pixel by pixel, so the picture fills the file rather than collapsing to a
    // few bytes.
    for (int i = 0; i < 300 * 300; ++i)
        WritePixel(big, i % 300, i / 300, uint32_t(i) * 2654435761u);
    {
        // At compression 0 the 300 x 300 pixels take 360,000 bytes of data, far past the 1000-byte
        // limit, so a write fails partway. The limit is lifted again when this block ends.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(SavePixmapAsPng(big, folder.File("full.png"), 0));
    }
    // After a failed save, nothing is left at the target name.
    EXPECT_FALSE(std::filesystem::exists(folder.File("full.png")));
}

TEST(PixmapTest, OtherColourTypesBecomeArgb) {
    // A greyscale file loads opaque, with the grey value repeated in the three low bytes.
    Pixmap grey = LoadPixmapFile(Fixture("grey.png"));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(ReadPixel(grey, 0, 0), 0xFF101010u);
    EXPECT_EQ(ReadPixel(grey, 1, 0), 0xFFF0F0F0u);

    // The alpha of palette entries is kept, whether half transparent (0x80) or fully transparent
    // (0x00).
    Pixmap palette = LoadPixmapFile(Fixture("palette.png"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(ReadPixel(palette, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPixel(palette, 1, 0), 0x8000FF00u);
    EXPECT_EQ(ReadPixel(palette, 2, 0), 0x000000FFu);

    // A file with 16 bits per channel still loads into the same 32-bit pixel form.
    Pixmap deep = LoadPixmapFile(Fixture("rgb16.png"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(ReadPixel(deep, 0, 0), 0xFF12ABFFu);
}

TEST(PixmapTest, BadFilesGiveNull) {
    TempFolder folder;
    std::string good = folder.File("good.png");
    Pixmap p = CreatePixmap(16, 16);
    // 256 opaque pixels of different values give a file with real compressed data, which the cases
    // below cut and damage.
    for (int i = 0; i < 256; ++i) WritePixel(p, i % 16, i / 16, 0xFF000000u | uint32_t(i * 65793));
    ASSERT_TRUE(SavePixmapAsPng(p, good, 9));
    // These are the bytes of a valid file, and each bad case is derived from them.
    std::string bytes = folder.Read("good.png");

    std::string flipped = bytes;
    // XOR with 0x55 flips four bits, so the middle byte always ends up different from the
    // original.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x55);
    // The last three cases are header-only files built byte by byte. The first is one column too
    // wide, the second has a zero height, and the third is 16384 x 16384, within the side limit
    // but with no pixel data at all.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a picture at all"},
        {"signature only", bytes.substr(0, 8)},
        {"truncated header", bytes.substr(0, 20)},
        {"truncated data", bytes.substr(0, bytes.size() - 30)},
        {"damaged data", flipped},
        {"too wide", Header(16385, 1) + Chunk("IEND", "")},
        {"zero height", Header(4, 0) + Chunk("IEND", "")},
        {"huge and bodiless", Header(16384, 16384) + Chunk("IEND", "")},
    };
    // Each case overwrites bad.png, and Write returns its path for the loader.
    for (const auto& [name, content] : cases)
        EXPECT_EQ(LoadPixmapFile(folder.Write("bad.png", content)), nullptr) << name;
    // A missing file, a folder and an empty path all load as null too.
    EXPECT_EQ(LoadPixmapFile(folder.File("missing.png")), nullptr);
    EXPECT_EQ(LoadPixmapFile(folder.Path()), nullptr);
    EXPECT_EQ(LoadPixmapFile(""), nullptr);
}

}  // namespace

namespace {

// Lines the readers report about refused files, while a test listens.
std::vector<std::string> reported;
// This handler adds each reported line to the shared list that the tests below inspect.
void Remember(const std::string& line) {
    reported.push_back(line);
}

// The constructor clears earlier lines and then installs the handler. The destructor passes
// nullptr, so loads after the test no longer add to `reported`.
struct ListenForRefusals {
    ListenForRefusals() {
        reported.clear();
        SetLoadProblemHandler(Remember);
    }
    ~ListenForRefusals() { SetLoadProblemHandler(nullptr); }
};

// A black one-bit picture, every row present: a few kilobytes of file.
std::string BlackOneBitPicture(uint32_t width, uint32_t height) {
    // Each row holds one filter byte (0, none) and then one bit per pixel, rounded up to whole
    // bytes. At width 8192 that is 1 + 1024 = 1025 bytes. All-zero rows are black in one-bit
    // greyscale.
    std::string row(1 + (width + 7) / 8, '\0');
    std::string raw;
    raw.reserve(row.size() * height);
    for (uint32_t y = 0; y < height; ++y) raw += row;
    // A depth of 1 and colour type 0 make the picture one-bit greyscale. At level 9, thousands of
    // identical zero rows compress to a few kilobytes.
    return Header(width, height, 1, 0) + pngbytes::Data(raw) + pngbytes::End();
}

// The budget is 16,777,216 pixels, the figure quoted in the refusal message. The picture is
// refused from its header, before any decoding is done.
TEST(PixmapTest, PicturesOverThePixelBudgetAreRefusedBeforeDecoding) {
    TempFolder folder;
    ListenForRefusals listening;
    // 32 million pixels in 4 KB: it would decode to 128 MiB.
    std::string big = folder.Write("big.png", BlackOneBitPicture(8192, 4096));
    EXPECT_EQ(LoadPixmapFile(big), nullptr);
    // LoadImageFile makes its own check and its own report, so big.png is reported twice.
    EXPECT_EQ(LoadImageFile(big), nullptr);
    // A header claiming a gigabyte, with no pixels behind it.
    std::string claim = Header(16384, 16384) + pngbytes::Data("") + pngbytes::End();
    EXPECT_EQ(LoadPixmapFile(folder.Write("claims.png", claim)), nullptr);
    // Three lines are expected: two for big.png, from the two loaders, and one for claims.png.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], "Refused " + big +
                               ": 8192 x 4096 pixels is more than a picture may have (16777216)");
    // 16384 x 16384 is 268,435,456 pixels, well over the budget, even though each side is within
    // the limit.
    EXPECT_NE(reported[2].find("16384 x 16384 pixels"), std::string::npos) << reported[2];

    // Within the budget, and not reported.
    reported.clear();
    // 16384 x 1024 is exactly 16,777,216 pixels, so a picture that meets the budget exactly is
    // allowed.
    Pixmap wide = LoadPixmapFile(folder.Write("wide.png", BlackOneBitPicture(16384, 1024)));
    ASSERT_NE(wide, nullptr);
    // The far corner pixel is decoded, opaque black, which shows that every row was read.
    EXPECT_EQ(ReadPixel(wide, 16383, 1023), 0xFF000000u);
    EXPECT_TRUE(reported.empty());
}

TEST(PixmapTest, RegionsDecodeOnlyTheirRows) {
    TempFolder folder;
    ListenForRefusals listening;
    // The first rows of a huge picture, then the data simply stops.
    const uint32_t side = 16384;
    // Each row is 1 + 16384 / 8 = 2049 bytes. Only 40 rows are written, and the file has no end
    // chunk.
    std::string row(1 + side / 8, '\0');
    std::string raw;
    for (int y = 0; y < 40; ++y) raw += row;
    // Byte 1 of row 3 covers pixels 0 to 7, with the highest bit first. Its 0x10 bit is therefore
    // the fourth pixel, x = 3.
    raw[size_t(3) * row.size() + 1] = char(0x10);  // pixel (3, 3) white
    std::string cut = folder.Write("cut.png", Header(side, side, 1, 0) + pngbytes::Data(raw));

    // Only the top 32 rows and left 64 columns are decoded. The picture as a whole is far over the
    // pixel budget, yet a region within it is neither refused nor reported.
    Pixmap corner = LoadPixmapRegion(cut, 64, 32);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(PixmapWidth(corner), 64);
    EXPECT_EQ(PixmapHeight(corner), 32);
    EXPECT_EQ(ReadPixel(corner, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPixel(corner, 4, 3), 0xFF000000u);
    EXPECT_TRUE(reported.empty());
    // Past the rows the file holds, or the whole picture, it is refused.
    EXPECT_EQ(LoadPixmapRegion(cut, 64, 41), nullptr);
    // The whole picture is refused, since it is over the budget and cut short.
    EXPECT_EQ(LoadPixmapFile(cut), nullptr);

    // A picture smaller than the region gives all it has.
    Pixmap small = CreatePixmap(5, 3);
    WritePixel(small, 4, 2, 0xFF123456u);
    ASSERT_TRUE(SavePixmapAsPng(small, folder.File("small.png"), 6));
    // The region is clipped to the picture, so a 5 x 3 file gives a 5 x 3 pixmap rather than 64 x
    // 32.
    Pixmap all = LoadPixmapRegion(folder.File("small.png"), 64, 32);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(PixmapWidth(all), 5);
    EXPECT_EQ(PixmapHeight(all), 3);
    EXPECT_EQ(ReadPixel(all, 4, 2), 0xFF123456u);
}

}  // namespace
