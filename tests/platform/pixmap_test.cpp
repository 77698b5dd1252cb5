// Pixmaps and PNG files: round trips, the colour types libpng hands us, and
// files that are corrupt, truncated or too large.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/graphics.h"
#include "temp_folder.h"

using namespace platform;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(ZANTHRO_FIXTURES) + "/platform/" + name;
}

std::string BigEndian(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = static_cast<char>(v >> (24 - 8 * i));
    return s;
}

std::string Chunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return BigEndian(uint32_t(data.size())) + body + BigEndian(uint32_t(crc));
}

std::string Header(uint32_t width, uint32_t height) {
    return "\x89PNG\r\n\x1a\n" +
           Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5));
}

TEST(PixmapTest, CreateReadWrite) {
    Pixmap p = CreatePixmap(3, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PixmapWidth(p), 3);
    EXPECT_EQ(PixmapHeight(p), 2);
    EXPECT_EQ(ReadPixel(p, 2, 1), 0u);  // transparent black
    WritePixel(p, 2, 1, 0x80FF1020u);
    EXPECT_EQ(ReadPixel(p, 2, 1), 0x80FF1020u);
    // Outside the pixmap: reads give 0, writes change nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        WritePixel(p, x, y, 0xFFFFFFFFu);
        EXPECT_EQ(ReadPixel(p, x, y), 0u);
    }
    EXPECT_EQ(ReadPixel(p, 0, 0), 0u);
    EXPECT_EQ(ReadPixel(nullptr, 0, 0), 0u);
    WritePixel(nullptr, 0, 0, 1);
    EXPECT_EQ(PixmapWidth(nullptr), 0);
}

TEST(PixmapTest, SizeLimits) {
    EXPECT_EQ(CreatePixmap(0, 5), nullptr);
    EXPECT_EQ(CreatePixmap(5, -1), nullptr);
    EXPECT_EQ(CreatePixmap(16385, 1), nullptr);
    EXPECT_NE(CreatePixmap(16384, 1), nullptr);
}

TEST(PixmapTest, PngRoundTripKeepsEveryChannel) {
    TempFolder folder;
    Pixmap p = CreatePixmap(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            WritePixel(p, x, y,
                       uint32_t(x * 50) << 24 | uint32_t(y * 60 + 1) << 16 |
                           uint32_t(x * 7 + y) << 8 | uint32_t(255 - x));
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
    EXPECT_FALSE(SavePixmapAsPng(nullptr, folder.File("x.png"), 6));
    EXPECT_FALSE(SavePixmapAsPng(CreatePixmap(1, 1), folder.File("no/such/x.png"), 6));
    // A full disk leaves no half-written picture behind.
    Pixmap big = CreatePixmap(300, 300);
    for (int i = 0; i < 300 * 300; ++i)
        WritePixel(big, i % 300, i / 300, uint32_t(i) * 2654435761u);
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(SavePixmapAsPng(big, folder.File("full.png"), 0));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("full.png")));
}

TEST(PixmapTest, OtherColourTypesBecomeArgb) {
    Pixmap grey = LoadPixmapFile(Fixture("grey.png"));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(ReadPixel(grey, 0, 0), 0xFF101010u);
    EXPECT_EQ(ReadPixel(grey, 1, 0), 0xFFF0F0F0u);

    Pixmap palette = LoadPixmapFile(Fixture("palette.png"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(ReadPixel(palette, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPixel(palette, 1, 0), 0x8000FF00u);
    EXPECT_EQ(ReadPixel(palette, 2, 0), 0x000000FFu);

    Pixmap deep = LoadPixmapFile(Fixture("rgb16.png"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(ReadPixel(deep, 0, 0), 0xFF12ABFFu);
}

TEST(PixmapTest, BadFilesGiveNull) {
    TempFolder folder;
    std::string good = folder.File("good.png");
    Pixmap p = CreatePixmap(16, 16);
    for (int i = 0; i < 256; ++i) WritePixel(p, i % 16, i / 16, 0xFF000000u | uint32_t(i * 65793));
    ASSERT_TRUE(SavePixmapAsPng(p, good, 9));
    std::string bytes = folder.Read("good.png");

    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x55);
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
    for (const auto& [name, content] : cases)
        EXPECT_EQ(LoadPixmapFile(folder.Write("bad.png", content)), nullptr) << name;
    EXPECT_EQ(LoadPixmapFile(folder.File("missing.png")), nullptr);
    EXPECT_EQ(LoadPixmapFile(folder.Path()), nullptr);
    EXPECT_EQ(LoadPixmapFile(""), nullptr);
}

}  // namespace
