// SPDX-License-Identifier: Zlib
// Pictures: the PNG reader, cutting strips into frames with masks, pixel-exact
// overlap, and the level converter, with a display open so textures are made.
#include "fuzz_support.h"
#include "game/level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    const std::string path = fuzz::AsFile("picture.png", data, size);
    platform::Pixmap pixmap = platform::LoadPixmapFile(path);
    if (pixmap) {
        FUZZ_CHECK(int64_t(platform::PixmapWidth(pixmap)) * platform::PixmapHeight(pixmap) <=
                   int64_t(4096) * 4096);
        platform::ReadPixel(pixmap, platform::PixmapWidth(pixmap) - 1,
                            platform::PixmapHeight(pixmap) - 1);
    }
    platform::Image strip = platform::LoadImageStrip(path, 8, 8, 0, 4);
    platform::Image whole = platform::LoadImageFile(path);
    if (strip && whole) {
        platform::ImageFramesOverlap(strip, 3, 3, 3, whole, 0, 0, 0);
        platform::DrawImageFrame(whole, 10, 10);
    }
    auto g = std::make_unique<GameState>();
    if (LoadLevel(*g, path)) {
        for (int32_t code : g->CellMap) FUZZ_CHECK(code >= 0 && code <= 19);
    }
    return 0;
}
