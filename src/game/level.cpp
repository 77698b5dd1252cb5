// SPDX-License-Identifier: Zlib
// Level loading and conversion, the solidity query TileSolid and the home
// cell choice.
#include "game/level.h"

#include "framework/base/replay_session.h"
#include "platform/system.h"

std::string LevelFileName(int level) {
    return "levels/" + platform::ZeroPadded(level, 3) + ".png";
}

int TileSolid(const GameState& g, int x, int y) {
    const int code =
        g.CellMap[CellIndex(platform::Wrap(x, WorldCellsX), platform::Wrap(y, WorldCellsY))];
    if (code >= 1 && code <= CellSpecial) return 1;
    if (code == CellRed && g.CostumeTime == 0) return 1;
    if (code == CellGreen && g.CostumeTime > 0) return 1;
    return 0;
}

int CellCodeForPixel(uint32_t argb, int x, int y) {
    // A channel of exactly 5 (bytes 80..95) is neither high nor low, so such
    // colours are empty unless all three channels are high.
    const int r = static_cast<int>((argb >> 16) & 0xFF) / 16;
    const int gr = static_cast<int>((argb >> 8) & 0xFF) / 16;
    const int b = static_cast<int>(argb & 0xFF) / 16;
    if (r > 5 && gr > 5 && b > 5) return (x + y) % 8 + 1;
    if (r > 5 && gr < 5 && b < 5) return CellRed;
    if (r < 5 && gr > 5 && b < 5) return CellGreen;
    return CellEmpty;
}

bool ConvertLevel(GameState& g, const platform::Pixmap& picture) {
    if (!picture || platform::PixmapWidth(picture) < WorldCellsX ||
        platform::PixmapHeight(picture) < WorldCellsY)
        return false;
    g.CostumeTime = -1;
    for (int x = 0; x < WorldCellsX; ++x)
        for (int y = 0; y < WorldCellsY; ++y)
            g.CellMap[CellIndex(x, y)] = CellCodeForPixel(platform::ReadPixel(picture, x, y), x, y);
    // The second pass reads the grid it is changing: row 0 looks at row 31,
    // and a cell already given the inner look stays solid for the one below.
    for (int x = 0; x < WorldCellsX; ++x)
        for (int y = 0; y < WorldCellsY; ++y) {
            int& code = g.CellMap[CellIndex(x, y)];
            if (TileSolid(g, x, y - 1) == 1 && TileSolid(g, x, y) == 1 && code < CellSpecial)
                code += 8;
        }
    g.CostumeTime = 0;
    g.CostumeLook = 0;
    return true;
}

bool LoadLevel(GameState& g, const std::string& path) {
    // Only the top-left 64 x 32 pixels are the world: no more is decoded.
    return ConvertLevel(g, platform::LoadPixmapRegion(path, WorldCellsX, WorldCellsY));
}

bool HomeCellFits(const GameState& g, int x, int y) {
    for (int cx = x - 2; cx <= x + 2; ++cx)
        for (int cy = y - 3; cy <= y; ++cy)
            if (TileSolid(g, cx, cy) != 0) return false;
    return TileSolid(g, x, y + 1) == 1 && TileSolid(g, x + 1, y + 1) == 1;
}

bool ChooseHomeCell(GameState& g, Difficulty difficulty) {
    // Whether any place exists is settled first, so the random search below
    // only runs on worlds where it can succeed.
    CellPos first{-1, -1};
    for (int y = 0; y < WorldCellsY && first.x < 0; ++y)
        for (int x = 0; x < WorldCellsX && first.x < 0; ++x)
            if (HomeCellFits(g, x, y)) first = {x, y};
    if (first.x < 0) return false;

    SeedGameRandom(difficulty == MediumDifficulty ? 1 : difficulty == HardDifficulty ? 2 : 3);
    // With a single fitting cell among 2048 a million draws miss it with a
    // chance far below anything measurable; the bound only guards the loop.
    constexpr int MaxDraws = 1000000;
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const int x = platform::RandomInt(0, WorldCellsX - 1);
        const int y = platform::RandomInt(0, WorldCellsY - 1);
        if (HomeCellFits(g, x, y)) {
            g.HomeCell = {x, y};
            return true;
        }
    }
    g.HomeCell = first;
    return true;
}
