// SPDX-License-Identifier: Zlib
// The tile sheet bg.png (blocks, special block, red and green blocks, the home
// marker, and the coin-holding looks at frame + 32) and qblock.png, the special
// block cut into 64 pieces of 8 x 8.
#include <algorithm>
#include <cstdint>

#include "assets.h"

namespace assetgen {
namespace {

constexpr int Zoom = 4;

// A small fixed hash so that speckles are scattered but the same on every run.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Earth: plain soil with specks and a pebble or two. Specks never touch the
// cell's edges, so neighbouring blocks meet without a seam.
Canvas Soil(int variant) {
    const auto& pal = GamePalette();
    Canvas c(16, 16, pal.at('b'));
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            const uint32_t h = Hash(variant, x, y) % 23;
            if (h == 0) c.Set(x, y, pal.at('n'));
            if (h == 1) c.Set(x, y, pal.at('B'));
        }
    // Pebbles: a light top-left and a dark underside.
    const int pebbles = 1 + variant % 2;
    for (int i = 0; i < pebbles; ++i) {
        const int px = 2 + int(Hash(variant, i, 7) % 10), py = 4 + int(Hash(variant, i, 9) % 8);
        c.Set(px, py, pal.at('n'));
        c.Set(px + 1, py, pal.at('t'));
        c.Set(px, py + 1, pal.at('n'));
        c.Set(px + 1, py + 1, pal.at('n'));
        c.Set(px, py + 2, pal.at('B'));
        c.Set(px + 1, py + 2, pal.at('B'));
    }
    return c;
}

// Grass over soil. The fringe depth follows the column alone, so blocks of
// different variants still line up along their top.
Canvas Surface(int variant) {
    const auto& pal = GamePalette();
    Canvas c = Soil(variant);
    static const int fringe[16] = {4, 4, 5, 4, 3, 4, 5, 5, 4, 3, 3, 4, 5, 4, 4, 4};
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < fringe[x]; ++y) c.Set(x, y, pal.at('e'));
        c.Set(x, fringe[x], pal.at('E'));
        c.Set(x, 0, pal.at('l'));
    }
    // A tuft or flower now and then.
    const int fx = 2 + variant * 5 % 12;
    if (variant % 3 == 0) {
        c.Set(fx, 1, pal.at('y'));
        c.Set(fx + 1, 2, pal.at('l'));
    } else if (variant % 3 == 1) {
        c.Set(fx, 1, pal.at('w'));
        c.Set(fx, 2, pal.at('E'));
    } else {
        c.Set(fx, 1, pal.at('l'));
        c.Set(fx + 2, 1, pal.at('l'));
    }
    return c;
}

// The coin look: the earth turns to gold and shows a coin in its middle.
Canvas WithCoin(const Canvas& tile) {
    Canvas c = Recolour(tile, {{'b', 'Y'}, {'n', 'y'}, {'B', 'O'}, {'t', 'w'}});
    // clang-format off
    static const std::vector<std::string> coin = {
        "..kkkk..",
        ".kyyyyk.",
        "kywyyYYk",
        "kwyyyyYk",
        "kyyyyyYk",
        "kyyyyYYk",
        ".kYYYYk.",
        "..kkkk..",
    };
    // clang-format on
    Stamp(c, FromGrid(coin, "block coin"), 4, 6);
    return c;
}

// A bevelled block in one colour family: light edge top-left, dark bottom-right.
Canvas Bevel(char face, char light, char dark) {
    const auto& pal = GamePalette();
    Canvas c(16, 16, pal.at(face));
    for (int i = 0; i < 16; ++i) {
        c.Set(i, 0, pal.at('k'));
        c.Set(i, 15, pal.at('k'));
        c.Set(0, i, pal.at('k'));
        c.Set(15, i, pal.at('k'));
    }
    for (int i = 1; i < 15; ++i) {
        c.Set(i, 1, pal.at(light));
        c.Set(1, i, pal.at(light));
        c.Set(i, 14, pal.at(dark));
        c.Set(14, i, pal.at(dark));
    }
    c.Set(1, 14, pal.at(face));
    c.Set(14, 1, pal.at(face));
    return c;
}

// Solid red or green block: a bolted plate.
Canvas SolidColourBlock(char face, char light, char dark) {
    Canvas c = Bevel(face, light, dark);
    const auto& pal = GamePalette();
    for (int p : {3, 12})
        for (int q : {3, 12}) c.Set(p, q, pal.at(dark));
    for (int i = 4; i <= 11; ++i) {
        c.Set(i, 7, pal.at(dark));
        c.Set(i, 8, pal.at(light));
    }
    return c;
}

// The same block switched off: only a dashed outline and a faint cross, so
// the player sees at a glance that it can be walked through.
Canvas OpenColourBlock(char face, char dark) {
    const auto& pal = GamePalette();
    Canvas c(16, 16);
    for (int i = 0; i < 16; ++i) {
        if (i % 4 < 2) {
            c.Set(i, 0, pal.at(face));
            c.Set(i, 15, pal.at(face));
            c.Set(0, i, pal.at(face));
            c.Set(15, i, pal.at(face));
        }
    }
    for (int i = 5; i <= 10; ++i) {
        c.Set(i, i, pal.at(dark));
        c.Set(15 - i, i, pal.at(dark));
    }
    return c;
}

// clang-format off
const std::vector<std::string> SpecialBlock = {
    "kkkkkkkkkkkkkkkk",
    "kmmmmmmmmmmmmmvk",
    "kmvvvvvvvvvvvvVk",
    "kmvvvvvkkvvvvvVk",
    "kmvvvvkyykvvvvVk",
    "kmvkkkkywykkkkVk",
    "kmvkyyyyyyyyykVk",
    "kmvvkyywyyyykvVk",
    "kmvvvkyyyyykvvVk",
    "kmvvkyyykyyykvVk",
    "kmvvkyykvkyykvVk",
    "kmvkyykvvvkyykVk",
    "kmvkkkvvvvvkkkVk",
    "kmvvvvvvvvvvvvVk",
    "kvVVVVVVVVVVVVVk",
    "kkkkkkkkkkkkkkkk",
};
// clang-format on

// The home: a little house that grows while the player stays, from a hut to a
// house with a lit window and a flag on its roof.
Canvas Home(int stage) {
    const auto& pal = GamePalette();
    Canvas c(16, 16);
    const int w = 8 + 2 * stage, left = (16 - w) / 2, right = left + w - 1;
    const int wallTop = 15 - (3 + stage);
    // Walls with an outline.
    for (int y = wallTop; y <= 15; ++y)
        for (int x = left + 1; x <= right - 1; ++x) {
            const bool edge = x == left + 1 || x == right - 1 || y == 15;
            c.Set(x, y, pal.at(edge ? 'k' : 't'));
        }
    // Roof: a triangle over the walls, overhanging by one.
    const int roofBase = wallTop - 1;
    for (int i = 0; left + i <= right - i; ++i) {
        const int y = roofBase - i;
        for (int x = left + i; x <= right - i; ++x) {
            const bool edge = x == left + i || x == right - i;
            c.Set(x, y, pal.at(edge ? 'k' : (i == 0 ? 'R' : 'r')));
        }
    }
    // Door in the middle, two wide.
    const int mid = 8;
    for (int y = 15 - std::min(3, 1 + stage); y <= 14; ++y) {
        c.Set(mid - 1, y, pal.at('k'));
        c.Set(mid, y, pal.at('C'));
    }
    if (stage >= 2) {  // a lit window
        c.Set(right - 3, wallTop + 2, pal.at('y'));
        c.Set(left + 3, wallTop + 2, pal.at('y'));
    }
    if (stage == 3) {  // a flag on the roof and a few sparkles
        const int pole = right - 2;
        for (int y = 0; y <= roofBase - 3; ++y) c.Set(pole, y, pal.at('k'));
        c.Set(pole + 1, 0, pal.at('l'));
        c.Set(pole + 2, 0, pal.at('l'));
        c.Set(pole + 1, 1, pal.at('e'));
        c.Set(2, 3, pal.at('w'));
        c.Set(1, 5, pal.at('y'));
    }
    return c;
}

}  // namespace

Canvas SpecialBlockPicture() {
    return Scale(FromGrid(SpecialBlock, "special block"), Zoom);
}

bool MakeTileSheet(const std::string& gameDir) {
    Sheet sheet(64, 64, 8, 8);
    auto put = [&](int cell, const Canvas& c) { sheet.Put(cell, Scale(c, Zoom)); };
    for (int v = 0; v < 8; ++v) {
        const Canvas surface = Surface(v), inner = Soil(v + 8);
        put(v, surface);
        put(8 + v, inner);
        put(32 + v, WithCoin(surface));
        put(40 + v, WithCoin(inner));
    }
    const Canvas special = FromGrid(SpecialBlock, "special block");
    put(16, special);
    put(48, Recolour(special, {{'m', 'w'}, {'v', 'y'}, {'V', 'Y'}}));
    // Red: solid until the costume; green: solid only during it.
    put(17, SolidColourBlock('r', 'p', 'R'));
    put(49, OpenColourBlock('r', 'R'));
    put(18, OpenColourBlock('e', 'E'));
    put(50, SolidColourBlock('e', 'l', 'E'));
    for (int stage = 0; stage < 4; ++stage) {
        put(19 + stage, Home(stage));
        put(51 + stage, Home(stage));
    }
    if (!SavePng(sheet.canvas, gameDir + "/bg.png")) return false;
    return SavePng(SpecialBlockPicture(), gameDir + "/qblock.png");
}

}  // namespace assetgen
