// SPDX-License-Identifier: Zlib
// Checks the run-time data tree: every picture has the cell size and count the
// game cuts it into and draws something in the cells it uses, the level gives
// every difficulty a home cell and has room for a special block, every sound
// decodes as the game plays it, and the three fonts load. The checks look at
// properties only, so a hand-made replacement file passes the same way.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/level.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

using namespace platform;

namespace {

// The tree the build copies beside the program; before the first build of
// the runtime_tree target, the committed sources (without the fonts).
std::string DataFile(const std::string& relative) {
    const std::string built = std::string(ZANTHRO_BINARY_DIR) + "/Files/" + relative;
    if (PathKind(built) == 1) return built;
    return std::string(ZANTHRO_SOURCE_DIR) + "/data/Files/" + relative;
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(OpenDisplay(1280, 960, 0, 60, 2));
        CentreNewHandles(false);
    }
};

bool Visible(uint32_t argb) {
    return (argb >> 24) != 0 && (argb & 0xFFFFFF) != 0;
}

// Number of pixels that a masked load keeps in one cell of a sheet.
int VisiblePixels(const Pixmap& sheet, int cellW, int cellH, int cell) {
    const int columns = PixmapWidth(sheet) / cellW;
    const int ox = (cell % columns) * cellW, oy = (cell / columns) * cellH;
    int count = 0;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x)
            if (Visible(ReadPixel(sheet, ox + x, oy + y))) ++count;
    return count;
}

struct SheetCase {
    const char* file;
    int cellW, cellH, cells;
    std::vector<int> usedCells;  // cells the program draws or tests for overlap
};

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(DataFiles, SheetsHaveTheirCellsAndDrawInEveryUsedCell) {
    const std::vector<SheetCase> cases = {
        {"243/gfx.png", 64, 64, 64, Join({Range(0, 48), Range(52, 57)})},
        {"243/bg.png", 64, 64, 64, Join({Range(0, 22), Range(32, 50)})},
        {"243/back.png", 256, 256, 2, Range(0, 1)},
        {"243/particles.png", 8, 8, 64, Range(0, 63)},
        {"243/qblock.png", 8, 8, 64, Range(0, 63)},
        {"243/badges.png", 64, 64, 16, Join({Range(0, 13), {15}})},
        {"Common/icons.png", 16, 16, 64, {0,  3,  7,  8,  9,  10, 11, 12, 13, 14, 18, 19,
                                          20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 63}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = DataFile(c.file);
        Image strip =
            LoadImageStrip(path, c.cellW, c.cellH, 0, c.cells, MaskedImage | FilteredImage);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(ImageFrameCount(strip), c.cells);
        EXPECT_EQ(ImageFrameWidth(strip), c.cellW);
        EXPECT_EQ(ImageFrameHeight(strip), c.cellH);
        Pixmap pixels = LoadPixmapFile(path);
        ASSERT_NE(pixels, nullptr);
        ASSERT_GE((PixmapWidth(pixels) / c.cellW) * (PixmapHeight(pixels) / c.cellH), c.cells);
        for (int cell : c.usedCells)
            EXPECT_GT(VisiblePixels(pixels, c.cellW, c.cellH, cell), 0) << "cell " << cell;
    }
}

TEST_F(DataFiles, SingleImagesLoadAndShowSomething) {
    for (const char* file :
         {"243/star.png", "243/inaquimbocostume.png", "Common/logo.png", "Common/Vexalo.png"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(LoadImageFile(DataFile(file), MaskedImage | FilteredImage), nullptr);
        Pixmap pixels = LoadPixmapFile(DataFile(file));
        ASSERT_NE(pixels, nullptr);
        EXPECT_GT(VisiblePixels(pixels, PixmapWidth(pixels), PixmapHeight(pixels), 0), 0);
    }
    // The closing page draws both logos at half size side by side in 640 x 480.
    for (const char* file : {"Common/logo.png", "Common/Vexalo.png"}) {
        Pixmap pixels = LoadPixmapFile(DataFile(file));
        ASSERT_NE(pixels, nullptr);
        EXPECT_LE(PixmapWidth(pixels), 512) << file;
        EXPECT_LE(PixmapHeight(pixels), 512) << file;
    }
}

// The window shows the same picture as the installed desktop icon of its size,
// so the task bar matches the menu.
TEST_F(DataFiles, WindowIconIsTheDesktopIconOfItsSize) {
    Pixmap window = LoadPixmapFile(DataFile("243/appicon.png"));
    ASSERT_NE(window, nullptr);
    const int size = PixmapWidth(window);
    ASSERT_EQ(PixmapHeight(window), size);
    ASSERT_LE(size, MaxWindowIconSide);
    Pixmap desktop = LoadPixmapFile(std::string(ZANTHRO_SOURCE_DIR) + "/data/desktop/icons/" +
                                    std::to_string(size) + ".png");
    ASSERT_NE(desktop, nullptr) << "no desktop icon of " << size << " pixels";
    ASSERT_EQ(PixmapWidth(desktop), size);
    ASSERT_EQ(PixmapHeight(desktop), size);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (ReadPixel(window, x, y) != ReadPixel(desktop, x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(VisiblePixels(window, size, size, 0), size * size / 2);
}

TEST_F(DataFiles, CollisionMasksMeetWhenSpritesTouch) {
    Image gfx = LoadImageStrip(DataFile("243/gfx.png"), 64, 64, 0, 64, MaskedImage | FilteredImage);
    ASSERT_NE(gfx, nullptr);
    // Player (0) against a pickup (48) and a creature (8) at the same place,
    // and no contact when they stand a whole cell apart.
    EXPECT_TRUE(ImageFramesOverlap(gfx, 0, 0, 0, gfx, 0, 0, 48));
    EXPECT_TRUE(ImageFramesOverlap(gfx, 0, 0, 0, gfx, 0, 0, 8));
    EXPECT_FALSE(ImageFramesOverlap(gfx, 0, 0, 0, gfx, 64, 0, 8));
    EXPECT_FALSE(ImageFramesOverlap(gfx, 0, 0, 0, gfx, 0, 64, 48));
}

// ---- The level --------------------------------------------------------------

// The world as the colour code reads it: 1 solid block, 18 red, 19 green, 0 empty.
struct World {
    int code[64][32] = {};
    int Solid(int x, int y) const {  // no costume: red solid, green open
        const int c = code[Wrap(x, 64)][Wrap(y, 32)];
        return (c == 1 || c == 18) ? 1 : 0;
    }
    bool HomeFits(int x, int y) const {
        for (int yy = y - 3; yy <= y; ++yy)
            for (int xx = x - 2; xx <= x + 2; ++xx)
                if (Solid(xx, yy)) return false;
        return Solid(x, y + 1) && Solid(x + 1, y + 1);
    }
};

World ReadWorld(const Pixmap& level) {
    World w;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 32; ++y) {
            const uint32_t p = ReadPixel(level, x, y);
            const int r = ((p >> 16) & 255) / 16, g = ((p >> 8) & 255) / 16, b = (p & 255) / 16;
            if (r > 5 && g > 5 && b > 5)
                w.code[x][y] = 1;
            else if (r > 5 && g < 5 && b < 5)
                w.code[x][y] = 18;
            else if (r < 5 && g > 5 && b < 5)
                w.code[x][y] = 19;
        }
    return w;
}

// The game's home search, with a bound so that a bad level fails here
// instead of hanging.
bool FindHome(const World& w, int seed, int& hx, int& hy) {
    SeedRandom(seed);
    for (int draw = 0; draw < 1000000; ++draw) {
        const int x = RandomInt(0, 63);
        const int y = RandomInt(0, 31);
        if (w.HomeFits(x, y)) {
            hx = x;
            hy = y;
            return true;
        }
    }
    return false;
}

TEST_F(DataFiles, LevelGivesEveryDifficultyAHome) {
    Pixmap level = LoadPixmapFile(DataFile("243/levels/001.png"));
    ASSERT_NE(level, nullptr);
    ASSERT_GE(PixmapWidth(level), 64);
    ASSERT_GE(PixmapHeight(level), 32);
    const World world = ReadWorld(level);
    const int seeds[3] = {3, 1, 2};  // Easy, Medium, Hard
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        int hx = -1, hy = -1;
        ASSERT_TRUE(FindHome(world, seeds[difficulty], hx, hy));
        // The player starts in the cell right of home, standing on its floor.
        EXPECT_EQ(world.Solid(hx + 1, hy), 0);
        EXPECT_EQ(world.Solid(hx + 1, hy + 1), 1);
        // The game's own loader and search agree with this reading of the file.
        auto game = std::make_unique<GameState>();
        ASSERT_TRUE(LoadLevel(*game, DataFile("243/levels/001.png")));
        ASSERT_TRUE(ChooseHomeCell(*game, static_cast<Difficulty>(difficulty)));
        EXPECT_EQ(game->HomeCell.x, hx);
        EXPECT_EQ(game->HomeCell.y, hy);
    }
}

TEST_F(DataFiles, LevelHasRoomForSpecialBlocksAndBothColouredBlocks) {
    Pixmap level = LoadPixmapFile(DataFile("243/levels/001.png"));
    ASSERT_NE(level, nullptr);
    const World world = ReadWorld(level);
    int places = 0, red = 0, green = 0;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 32; ++y) {
            red += world.code[x][y] == 18;
            green += world.code[x][y] == 19;
        }
        // Two empty cells between the block and a floor, within rows 0..28.
        for (int y = 0; y <= 28; ++y)
            if (world.code[x][y] == 0 && world.code[x][y + 1] == 0 && world.code[x][y + 2] == 0 &&
                world.Solid(x, y + 3))
                ++places;
    }
    EXPECT_GT(places, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
}

// ---- Sounds -----------------------------------------------------------------

int Channels(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return 0;
    sf_close(f);
    return info.channels;
}

TEST_F(DataFiles, EveryEffectTheGamePlaysDecodesAsShortMonoSound) {
    for (int n : {1, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17}) {
        const std::string name = std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".wav";
        SCOPED_TRACE(name);
        const std::string path = DataFile("243/" + name);
        Sound s = LoadSound(path);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(SoundLengthMillis(s), 50);
        EXPECT_LE(SoundLengthMillis(s), 2500);
        EXPECT_EQ(Channels(path), 1);  // pan needs mono
    }
}

TEST_F(DataFiles, JingleAndCostumeMusicDecode) {
    Sound jingle = LoadSound(DataFile("Common/badgeget.wav"));
    ASSERT_NE(jingle, nullptr);
    EXPECT_GT(SoundLengthMillis(jingle), 100);
    EXPECT_LT(SoundLengthMillis(jingle), 3000);
    // The costume lasts 1020 frames, about 17 seconds; the tune fits it.
    Sound music = LoadSound(DataFile("243/quimbo10.ogg"));
    ASSERT_NE(music, nullptr);
    EXPECT_GE(SoundLengthMillis(music), 15000);
    EXPECT_LE(SoundLengthMillis(music), 19000);
}

// ---- Fonts ------------------------------------------------------------------

TEST_F(DataFiles, ThreeFontsLoadAndDrawTheGamesWords) {
    struct FontCase {
        const char* file;
        int size;
        const char* text;
    };
    const FontCase cases[] = {
        {"Common/BodyFace.ttf", 16, "Zavadoruz Saved : 12"},
        {"Common/DisplayFace.ttf", 96, "Game Over"},
        {"Common/HeadlineFace.ttf", 112, "Tumbleroo"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(ZANTHRO_BINARY_DIR) + "/Files/" + c.file;
        Font font = LoadFontFile(path, c.size, 4);
        ASSERT_NE(font, nullptr) << "build the runtime_tree target to copy the fonts";
        SelectFont(font);
        EXPECT_GT(FontHeight(), c.size / 2);
        EXPECT_GT(StringWidth(c.text), c.size);
    }
    SelectFont(nullptr);
}

}  // namespace
