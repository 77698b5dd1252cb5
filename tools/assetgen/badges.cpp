// SPDX-License-Identifier: Zlib
// The badge strip badges.png: sixteen 64 x 64 cells, cell n - 1 for badge n
// and cell 15 for a badge not yet earned. Each badge is a medal whose rim
// colour and pips give its rank and whose emblem says what it was earned for,
// big and plain enough to read at 18 pixels.
#include "assets.h"

namespace assetgen {
namespace {

// clang-format off
const std::vector<std::string> ZavadoruzEmblem = {
    ".kkkkkk.", "kcccccck", "kcwkcwkk", "kcwkcwkk",
    "kcccccck", "kcckkcck", "kCCCCCCk", ".kkkkkk.",
};
// clang-format on
// clang-format off
const std::vector<std::string> CoinEmblem = {
    "..kkkk..", ".kyyyyk.", "kywyyYYk", "kwyyyyYk",
    "kyyyyyYk", "kyyyyYYk", ".kYYYYk.", "..kkkk..",
};
// clang-format on
// clang-format off
const std::vector<std::string> BlockEmblem = {
    "kkkkkkkk", "kleleelk", "keEeEEek", "kbbnbbbk",
    "kbbbbBbk", "knbbbbbk", "kbbBbbnk", "kkkkkkkk",
};
// clang-format on
// clang-format off
const std::vector<std::string> CapEmblem = {
    "........", "..kkkk..", ".krrwrk.", "krrwwrrk",
    "krrrrrrk", "kRRRRRkk", "kkkkkRRk", ".....kk.",
};
// clang-format on
// clang-format off
const std::vector<std::string> GhostEmblem = {
    "..kkkk..", ".kmmmmk.", "kmkmmkvk", "kmmmmmvk",
    "kmmkkmvk", "kmmmmmvk", "kmmmmmvk", "kk.kk.kk",
};
// clang-format on
// clang-format off
const std::vector<std::string> LockEmblem = {
    "..kkkk..", ".kG..Gk.", ".kG..Gk.", "kkkkkkkk",
    "kgggkggk", "kggkkkgk", "kgggkggk", "kkkkkkkk",
};
// clang-format on

struct Rank {
    char rim, rimDark;
};
const Rank Ranks[4] = {{'O', 'B'}, {'g', 'G'}, {'y', 'Y'}, {'m', 'v'}};

Canvas Medal(const std::vector<std::string>& emblem, int rank, int pips, bool earned) {
    const auto& pal = GamePalette();
    Canvas c(16, 16);
    const Argb rim = earned ? pal.at(Ranks[rank].rim) : pal.at('G');
    const Argb rimDark = earned ? pal.at(Ranks[rank].rimDark) : pal.at('d');
    FillCircle(c, 8, 8, 7.9, pal.at('k'));
    FillCircle(c, 8, 8, 6.9, rim);
    // The lower right of the rim in shadow gives the medal some depth.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (c.Get(x, y) == rim && x + y > 17) c.Set(x, y, rimDark);
    FillCircle(c, 8, 8, 5.4, earned ? pal.at('U') : pal.at('d'));
    Stamp(c, FromGrid(emblem, "badge emblem"), 4, 3);
    for (int i = 0; i < pips; ++i) {
        const int x = 8 - pips + i * 2;
        c.Set(x, 14, pal.at('w'));
    }
    return c;
}

}  // namespace

bool MakeBadges(const std::string& gameDir) {
    Sheet sheet(64, 64, 4, 4);
    auto put = [&](int badge, const Canvas& c) { sheet.Put(badge - 1, Scale(c, 4)); };
    // 1-4: Zavadoruz rescued; 5-6: coins released; 7-8: blocks hit;
    // 9-12: special blocks found; 13-14: ghosts bumped.
    for (int i = 0; i < 4; ++i) put(1 + i, Medal(ZavadoruzEmblem, i, i + 1, true));
    for (int i = 0; i < 2; ++i) put(5 + i, Medal(CoinEmblem, i + 1, i + 1, true));
    for (int i = 0; i < 2; ++i) put(7 + i, Medal(BlockEmblem, i, i + 1, true));
    for (int i = 0; i < 4; ++i) put(9 + i, Medal(CapEmblem, i, i + 1, true));
    for (int i = 0; i < 2; ++i) put(13 + i, Medal(GhostEmblem, i + 2, i + 1, true));
    put(16, Medal(LockEmblem, 0, 0, false));
    return SavePng(sheet.canvas, gameDir + "/badges.png");
}

}  // namespace assetgen
