// SPDX-License-Identifier: Zlib
// The desktop's icons for the installed game: Tumbleroo's head from the sprite
// sheet on a round patch of sky, drawn once at 16 x 16 and scaled by whole
// factors to the hicolor sizes, so every size shows the same pixels. The
// program sets the 64 x 64 one on its own window from the game folder, so a
// game run from its build tree or a zip shows it too.
#include "assets.h"

namespace assetgen {

namespace {

Canvas IconPicture() {
    const Palette& pal = GamePalette();
    Canvas icon(16, 16);
    FillCircle(icon, 7.5, 7.5, 7.6, pal.at('s'));
    // A strip of grass along the bottom of the patch grounds the head.
    Canvas grass(16, 16);
    FillCircle(grass, 7.5, 7.5, 7.6, pal.at('e'));
    for (int y = 12; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (grass.Opaque(x, y)) icon.Set(x, y, y == 12 ? pal.at('E') : pal.at('e'));
    Stamp(icon, HeroHead(), 0, -1);
    return icon;
}

}  // namespace

bool MakeWindowIcon(const std::string& gameDir) {
    return SavePng(Scale(IconPicture(), 64 / 16), gameDir + "/appicon.png");
}

bool MakeAppIcons(const std::string& iconDir) {
    const Canvas icon = IconPicture();
    for (int size : {32, 64, 128, 256}) {
        if (!SavePng(Scale(icon, size / icon.w), iconDir + "/" + std::to_string(size) + ".png"))
            return false;
    }
    return true;
}

}  // namespace assetgen
