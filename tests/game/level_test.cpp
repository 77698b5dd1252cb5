// SPDX-License-Identifier: Zlib
// The level picture's colour code, the inner-look pass, TileSolid with the
// world wrap and the costume rules, refusing unusable pictures, and the home
// cell choice; only the world's corner of a picture is decoded.
#include "game/level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_test_world.h"
#include "platform/png_bytes.h"

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;

// Opaque black, which codes to empty cells. The default 64 x 32 is the smallest size ConvertLevel
// accepts, since 63 or 31 is refused.
platform::Pixmap BlankPicture(int w = 64, int h = 32) {
    const platform::Pixmap p = platform::CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) platform::WritePixel(p, x, y, 0xFF000000u);
    return p;
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { platform::headless::Install(); }
};

TEST_F(LevelTest, FileNameHasThreeDigits) {
    EXPECT_EQ(LevelFileName(1), "levels/001.png");
    EXPECT_EQ(LevelFileName(42), "levels/042.png");
}

TEST_F(LevelTest, ColourCodeThresholds) {
    // x and y matter only for light pixels, whose variant (x + y) mod 8 + 1 depends on the
    // position.
    struct Case {
        uint32_t argb;
        int x, y;
        int code;
    } cases[] = {
        {0xFFFFFFFFu, 3, 4, 8},   // light: variant (3 + 4) mod 8 + 1
        {0xFF606060u, 0, 0, 1},   // 6 in every channel is already light
        {0xFF5F5F5Fu, 0, 0, 0},   // 5 is neither high nor low
        {0xFFFF5050u, 0, 0, 0},   // (255, 80, 80): green and blue are 5
        {0xFFFF4F4Fu, 0, 0, 18},  // (255, 79, 79): red
        {0xFF00FF00u, 0, 0, 19},  // green
        {0xFF0000FFu, 0, 0, 0},   // blue means nothing
        {0x00FFFFFFu, 7, 0, 8},   // alpha is ignored
        {0xFF000000u, 5, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellCodeForPixel(c.argb, c.x, c.y), c.code) << std::hex << c.argb;
}

TEST_F(LevelTest, BlocksUnderBlocksTakeTheInnerLook) {
    auto g = EmptyWorld();
    const platform::Pixmap p = BlankPicture();
    platform::WritePixel(p, 3, 4, White);
    platform::WritePixel(p, 10, 3, White);
    platform::WritePixel(p, 10, 4, White);
    platform::WritePixel(p, 10, 5, White);
    platform::WritePixel(p, 20, 31, White);  // row 31 is above row 0
    platform::WritePixel(p, 20, 0, White);
    platform::WritePixel(p, 30, 7, 0xFFFF0000u);  // red above a white block
    platform::WritePixel(p, 30, 8, White);
    platform::WritePixel(p, 31, 7, White);  // white above a green block
    platform::WritePixel(p, 31, 8, 0xFF00FF00u);
    ASSERT_TRUE(ConvertLevel(*g, p));

    // A lone white pixel at (3, 4) gives (3 + 4) % 8 + 1 = 8.
    EXPECT_EQ(CellAt(*g, 3, 4), 8);
    // The top of the column has nothing above it and keeps the plain look, 6. The two cells below
    // it get their variant plus 8.
    EXPECT_EQ(CellAt(*g, 10, 3), (10 + 3) % 8 + 1);
    EXPECT_EQ(CellAt(*g, 10, 4), (10 + 4) % 8 + 1 + 8);
    EXPECT_EQ(CellAt(*g, 10, 5), (10 + 5) % 8 + 1 + 8);
    EXPECT_EQ(CellAt(*g, 20, 31), (20 + 31) % 8 + 1);
    // (20, 0) lies under (20, 31) through the vertical wrap, so it takes the inner look: 20 % 8 +
    // 1 + 8 = 13.
    EXPECT_EQ(CellAt(*g, 20, 0), (20 + 0) % 8 + 1 + 8);
    EXPECT_EQ(CellAt(*g, 30, 7), 18);
    EXPECT_EQ(CellAt(*g, 30, 8), (30 + 8) % 8 + 1);  // red is not solid while converting
    EXPECT_EQ(CellAt(*g, 31, 7), (31 + 7) % 8 + 1);
    EXPECT_EQ(CellAt(*g, 31, 8), 19);  // green is never changed
    EXPECT_EQ(CellAt(*g, 0, 0), 0);
    // Converting a level leaves the costume state alone.
    EXPECT_EQ(g->CostumeTime, 0);
    EXPECT_EQ(g->CostumeLook, 0);
}

TEST_F(LevelTest, PixelsOutsideTheWorldAreIgnored) {
    auto g = EmptyWorld();
    // Columns 64 to 79 and row 35 are all outside the 64 x 32 world, so every world cell must stay
    // 0.
    const platform::Pixmap p = BlankPicture(80, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 64; x < 80; ++x) platform::WritePixel(p, x, y, White);
    for (int x = 0; x < 80; ++x) platform::WritePixel(p, x, 35, White);
    ASSERT_TRUE(ConvertLevel(*g, p));
    for (int y = 0; y < WorldCellsY; ++y)
        for (int x = 0; x < WorldCellsX; ++x) ASSERT_EQ(CellAt(*g, x, y), 0) << x << "," << y;
}

TEST_F(LevelTest, UnusablePicturesLeaveTheGridAlone) {
    auto g = EmptyWorld();
    SetCell(*g, 5, 5, 3);
    // The refusals are tried in turn: no picture, one column short, one row short and a missing
    // file. Cell (5, 5) must still hold 3 after all of them.
    EXPECT_FALSE(ConvertLevel(*g, nullptr));
    EXPECT_FALSE(ConvertLevel(*g, BlankPicture(63, 32)));
    EXPECT_FALSE(ConvertLevel(*g, BlankPicture(64, 31)));
    EXPECT_FALSE(LoadLevel(*g, "/nonexistent/levels/001.png"));
    EXPECT_EQ(CellAt(*g, 5, 5), 3);
}

TEST_F(LevelTest, LoadsFromAPngFile) {
    const auto path = std::filesystem::temp_directory_path() / "zanthro-level-test.png";
    const platform::Pixmap p = BlankPicture();
    platform::WritePixel(p, 3, 4, White);
    ASSERT_TRUE(platform::SavePixmapAsPng(p, path.string(), 6));
    auto g = EmptyWorld();
    EXPECT_TRUE(LoadLevel(*g, path.string()));
    EXPECT_EQ(CellAt(*g, 3, 4), 8);
    std::filesystem::remove(path);
}

TEST_F(LevelTest, OnlyTheWorldsCornerOfAHugePictureIsDecoded) {
    // A 16384 x 16384 one-bit picture whose data stops after 40 rows: the world
    // is its top-left 64 x 32 pixels, so nothing further is needed.
    const auto path = std::filesystem::temp_directory_path() / "zanthro-huge-level-test.png";
    const uint32_t side = 16384;
    // Each PNG row is one filter byte plus 16384 / 8 = 2048 bytes of one-bit pixels, 2049 bytes in
    // all.
    std::string row(1 + side / 8, '\0');
    std::string raw;
    for (int y = 0; y < 40; ++y) raw += row;
    // Row 4 starts at 4 * 2049, and + 1 skips its filter byte. One-bit pixels are packed most
    // significant bit first, so 0x10 (00010000) sets pixel 3.
    raw[size_t(4) * row.size() + 1] = char(0x10);  // pixel (3, 4) white
    std::ofstream(path, std::ios::binary)
        << pngbytes::Header(side, side, 1, 0) + pngbytes::Data(raw);
    auto g = EmptyWorld();
    EXPECT_TRUE(LoadLevel(*g, path.string()));
    EXPECT_EQ(CellAt(*g, 3, 4), 8);
    // (4, 4) shares the byte with (3, 4) but its bit is clear.
    EXPECT_EQ(CellAt(*g, 4, 4), 0);
    std::filesystem::remove(path);
}

TEST_F(LevelTest, TileSolidWrapsAndFollowsTheCostume) {
    auto g = EmptyWorld();
    SetCell(*g, 63, 31, 5);
    SetCell(*g, 0, 0, 17);
    SetCell(*g, 1, 0, 18);
    SetCell(*g, 2, 0, 19);
    // (-1, -1) wraps to (63, 31), and so does (63 - 640, 31 + 320), since 640 and 320 are ten
    // world widths and heights.
    EXPECT_EQ(TileSolid(*g, -1, -1), 1);
    EXPECT_EQ(TileSolid(*g, 63 - 640, 31 + 320), 1);
    // (64, 32) wraps to (0, 0), which holds code 17.
    EXPECT_EQ(TileSolid(*g, 64, 32), 1);  // the special block at (0, 0)
    EXPECT_EQ(TileSolid(*g, 62, 31), 0);

    struct Case {
        int costumeTime;
        int red, green;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {500, 0, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        g->CostumeTime = c.costumeTime;
        EXPECT_EQ(TileSolid(*g, 1, 0), c.red) << c.costumeTime;
        EXPECT_EQ(TileSolid(*g, 2, 0), c.green) << c.costumeTime;
        EXPECT_EQ(TileSolid(*g, 0, 0), 1);
    }
}

TEST_F(LevelTest, HomeCellRuleAndChoice) {
    auto g = EmptyWorld();
    // Only one floor: cells (40, 20) and (41, 20).
    SetCell(*g, 40, 20, 1);
    SetCell(*g, 41, 20, 1);
    // A fit needs floor under both the cell and its right neighbour; (41, 19) fails on (42, 20),
    // and (40, 18) fails because it is not directly above the floor.
    EXPECT_TRUE(HomeCellFits(*g, 40, 19));
    EXPECT_FALSE(HomeCellFits(*g, 41, 19));  // (42, 20) is empty
    EXPECT_FALSE(HomeCellFits(*g, 40, 18));

    ASSERT_TRUE(ChooseHomeCell(*g, EasyDifficulty));
    EXPECT_EQ(g->HomeCell.x, 40);
    EXPECT_EQ(g->HomeCell.y, 19);

    // A block inside the 5 x 4 area spoils the only place.
    SetCell(*g, 38, 16, 1);
    g->HomeCell = {7, 7};
    EXPECT_FALSE(ChooseHomeCell(*g, EasyDifficulty));
    // A failed choice leaves HomeCell as it was.
    EXPECT_EQ(g->HomeCell.x, 7);
}

TEST_F(LevelTest, EmptyWorldHasNoHome) {
    auto g = EmptyWorld();
    // With no floor anywhere, no cell can fit, whatever the difficulty.
    EXPECT_FALSE(ChooseHomeCell(*g, HardDifficulty));
}

TEST_F(LevelTest, HomeDependsOnlyOnWorldAndDifficulty) {
    auto g = EmptyWorld();
    for (int y : {6, 14, 22, 30}) FloorRow(*g, y);
    CellPos first[3];
    for (Difficulty difficulty : {EasyDifficulty, MediumDifficulty, HardDifficulty}) {
        // first is indexed by the difficulty value, so this relies on Easy, Medium and Hard being
        // 0, 1 and 2.
        platform::SeedRandom(1234 + difficulty);
        ASSERT_TRUE(ChooseHomeCell(*g, difficulty));
        first[difficulty] = g->HomeCell;
        EXPECT_TRUE(HomeCellFits(*g, g->HomeCell.x, g->HomeCell.y));
    }
    for (Difficulty difficulty : {EasyDifficulty, MediumDifficulty, HardDifficulty}) {
        // A different seed must still give the same cell, so the choice cannot depend on the
        // random generator's state.
        platform::SeedRandom(99999);
        ASSERT_TRUE(ChooseHomeCell(*g, difficulty));
        EXPECT_EQ(g->HomeCell.x, first[difficulty].x);
        EXPECT_EQ(g->HomeCell.y, first[difficulty].y);
    }
}

}  // namespace
