// SPDX-License-Identifier: Zlib
// Small worlds for the game's tests: an empty GameState with cells set by
// hand, and a sprite sheet whose frames are solid squares so that the
// pixel-exact overlap tests behave like box tests.
#pragma once

#include <memory>

#include "game/game_assets.h"
#include "game/game_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

// The position history alone is 300 KB: keep test worlds on the heap.
inline std::unique_ptr<GameState> EmptyWorld() {
    auto g = std::make_unique<GameState>();
    g->lives = 3;
    g->invulnerable = 0;
    return g;
}

inline void SetCell(GameState& g, int x, int y, int code) {
    g.CellMap[CellIndex(platform::Wrap(x, WorldCellsX), platform::Wrap(y, WorldCellsY))] = code;
}

inline int CellAt(const GameState& g, int x, int y) {
    return g.CellMap[CellIndex(x, y)];
}

// A solid floor of surface blocks across the whole row.
inline void FloorRow(GameState& g, int y) {
    for (int x = 0; x < WorldCellsX; ++x) SetCell(g, x, y, 1);
}

// Installs the headless back end with an open 1280 x 960 screen.
inline void OpenHeadlessScreen() {
    platform::headless::Install();
    platform::OpenDisplay(1280, 960, 0, 60, 0);
    platform::SetVirtualScreen(1280, 960);
}

// A 64-frame sheet of 64 x 64 cells, every frame an opaque square, installed
// as the sprite sheet (and the tile sheet).
inline void InstallSolidSpriteSheet() {
    const platform::Pixmap pixels = platform::CreatePixmap(64 * 8, 64 * 8);
    for (int y = 0; y < 64 * 8; ++y)
        for (int x = 0; x < 64 * 8; ++x) platform::WritePixel(pixels, x, y, 0xFFFFFFFFu);
    const platform::Image sheet =
        platform::ImageStripFromPixmap(pixels, 64, 64, 0, 64, platform::MaskedImage);
    Game.Assets = GameAssetSet{};
    Game.Assets.SpriteSheet = sheet;
    Game.Assets.TileSheet = sheet;
}
