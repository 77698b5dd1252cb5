// SPDX-License-Identifier: Zlib
// Loading the game's pictures and costume music, after the engine test that
// sets the sprite budgets for the new graphics mode.
#include "game/game_assets.h"

#include "framework/base/paths.h"
#include "framework/base/shell_state.h"
#include "framework/screens/engine_test.h"

namespace {

// Masked and filtered.
constexpr int AssetFlags = platform::SmoothMaskedImage;

// A missing file leaves its handle Null, which every draw and play call
// ignores; the log says which file it was so a broken install is easy to spot.
template <typename Handle>
Handle Checked(Handle handle, const char* file) {
    if (!handle) WriteLog(std::string("\tCould not load ") + file);
    return handle;
}

platform::Image Picture(const char* file) {
    return Checked(platform::LoadImageFile(GameDataFile(file), AssetFlags), file);
}

platform::Image Strip(const char* file, int cellWidth, int cellHeight, int cells) {
    return Checked(
        platform::LoadImageStrip(GameDataFile(file), cellWidth, cellHeight, 0, cells, AssetFlags),
        file);
}

}  // namespace

void LoadGameAssets() {
    EngineTest(60, 2);
    LoadGameFiles();
}

void LoadGameFiles() {
    Game.Assets = GameAssetSet{};
    Game.Assets.SubtitleImage = Picture("inaquimbocostume.png");
    Game.Assets.TileSheet = Strip("bg.png", 64, 64, 64);
    Game.Assets.SpriteSheet = Strip("gfx.png", 64, 64, 64);
    Game.Assets.Backdrop = Strip("back.png", 256, 256, 2);
    Game.Assets.CostumeMusic =
        Checked(platform::LoadSound(GameDataFile("quimbo10.ogg"), 0), "quimbo10.ogg");
    Game.Assets.StarImage = Picture("star.png");
    Game.Assets.ParticleSheet = Strip("particles.png", 8, 8, 64);
    Game.Assets.BlockPieces = Strip("qblock.png", 8, 8, 64);
}
