// Loading the game's pictures and costume music, after the engine test that
// sets the sprite budgets for the new graphics mode.
#include "game/game_assets.h"

#include "services/engine_test.h"
#include "shell/shell_state.h"

GameAssetSet GameAssets;

namespace {

// Masked and filtered.
constexpr int AssetFlags = platform::MaskedImage | platform::FilteredImage;

// A missing file leaves its handle Null, which every draw and play call
// ignores; the log says which file it was so a broken install is easy to spot.
template <typename Handle>
Handle Checked(Handle handle, const char* file) {
    if (!handle) WriteLog(std::string("\tCould not load ") + file);
    return handle;
}

}  // namespace

void LoadGameAssets() {
    EngineTest(60, 2);
    GameAssets = GameAssetSet{};
    GameAssets.SubtitleImage = Checked(platform::LoadImageFile("inaquimbocostume.png", AssetFlags),
                                       "inaquimbocostume.png");
    GameAssets.TileSheet =
        Checked(platform::LoadImageStrip("bg.png", 64, 64, 0, 64, AssetFlags), "bg.png");
    GameAssets.SpriteSheet =
        Checked(platform::LoadImageStrip("gfx.png", 64, 64, 0, 64, AssetFlags), "gfx.png");
    GameAssets.Backdrop =
        Checked(platform::LoadImageStrip("back.png", 256, 256, 0, 2, AssetFlags), "back.png");
    GameAssets.CostumeMusic = Checked(platform::LoadSound("quimbo10.ogg", 0), "quimbo10.ogg");
    GameAssets.StarImage = Checked(platform::LoadImageFile("star.png", AssetFlags), "star.png");
    GameAssets.ParticleSheet = Checked(
        platform::LoadImageStrip("particles.png", 8, 8, 0, 64, AssetFlags), "particles.png");
    GameAssets.BlockPieces =
        Checked(platform::LoadImageStrip("qblock.png", 8, 8, 0, 64, AssetFlags), "qblock.png");
}
