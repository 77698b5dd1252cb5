// SPDX-License-Identifier: Zlib
// Loading the game's eight assets from the game folder: every handle with
// its cell layout, and empty handles (with a log line) for missing files.
#include "game/game_assets.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "framework/base/draw_helpers.h"
#include "framework/base/scoped_path_roots.h"
#include "game_test_world.h"
#include "platform/temp_folder.h"

namespace {

// A scratch data tree with its game folder, where the assets are read from.
class AssetFolder {
public:
    AssetFolder() { std::filesystem::create_directories(temp_.File("243")); }

private:
    TempFolder temp_;
    ScopedPathRoots roots_{temp_.Path()};
};

void WritePicture(const std::string& name, int w, int h) {
    const platform::Pixmap p = platform::CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) platform::WritePixel(p, x, y, 0xFF808080u | uint32_t(x ^ y));
    ASSERT_TRUE(platform::SavePixmapAsPng(p, GameDataFile(name), 6));
}

// A quarter second of a tone as OGG Vorbis.
void WriteOgg(const std::string& name) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(GameDataFile(name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(22050 / 4);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(i * 0.1));
    sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

class GameAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenHeadlessScreen();
        ResetSpriteTables();
    }
    void TearDown() override { Game = GameContext{}; }
    AssetFolder folder;
};

TEST_F(GameAssetsTest, LoadsEveryAssetWithItsCells) {
    WritePicture("inaquimbocostume.png", 300, 100);
    WritePicture("bg.png", 512, 512);
    WritePicture("gfx.png", 512, 512);
    WritePicture("back.png", 512, 256);
    WritePicture("star.png", 32, 32);
    WritePicture("particles.png", 64, 64);
    WritePicture("qblock.png", 64, 64);
    WriteOgg("quimbo10.ogg");
    LoadGameAssets();

    struct Case {
        const platform::Image* image;
        int frames, width, height;
    } cases[] = {
        {&Game.Assets.SubtitleImage, 1, 300, 100}, {&Game.Assets.TileSheet, 64, 64, 64},
        {&Game.Assets.SpriteSheet, 64, 64, 64},    {&Game.Assets.Backdrop, 2, 256, 256},
        {&Game.Assets.StarImage, 1, 32, 32},       {&Game.Assets.ParticleSheet, 64, 8, 8},
        {&Game.Assets.BlockPieces, 64, 8, 8},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(*c.image);
        EXPECT_EQ(platform::ImageFrameCount(*c.image), c.frames);
        EXPECT_EQ(platform::ImageFrameWidth(*c.image), c.width);
        EXPECT_EQ(platform::ImageFrameHeight(*c.image), c.height);
    }
    ASSERT_TRUE(Game.Assets.CostumeMusic);
    EXPECT_NEAR(platform::SoundLengthMillis(Game.Assets.CostumeMusic), 250, 5);
    // The engine test ran first and set the budgets.
    EXPECT_GT(Base.Sprites.SpriteBudgets[3], 0);
}

TEST_F(GameAssetsTest, MissingFilesLeaveEmptyHandles) {
    WritePicture("gfx.png", 512, 512);
    Game.Assets.TileSheet = Game.Assets.SpriteSheet = platform::CreateImageBuffer(8, 8);
    LoadGameAssets();
    EXPECT_TRUE(Game.Assets.SpriteSheet);
    // A handle from an earlier load does not survive a reload that fails.
    EXPECT_FALSE(Game.Assets.TileSheet);
    EXPECT_FALSE(Game.Assets.SubtitleImage);
    EXPECT_FALSE(Game.Assets.CostumeMusic);
    EXPECT_FALSE(Game.Assets.BlockPieces);
}

}  // namespace
