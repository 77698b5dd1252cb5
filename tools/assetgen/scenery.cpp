// SPDX-License-Identifier: Zlib
// The backdrop back.png (two 256 x 256 cells of hills under a sky), the star
// star.png that drifts behind the world, and the particle sheet particles.png
// (64 cells of 8 x 8: sparkles in eight shapes and eight colours; cell 59 is
// the red spark of the hurt burst).
#include <cmath>

#include "assets.h"

namespace assetgen {
namespace {

// clang-format off
const std::vector<std::string> StarShape = {
    "................",
    ".......ww.......",
    ".......ww.......",
    "......wwww......",
    "......wwww......",
    "wwwwwwwggwwwwwww",
    ".wwwwwggggwwwww.",
    "...wwwggggwww...",
    "....wwwggwww....",
    "....wwwwwwww....",
    "...wwwwwwwwww...",
    "...wwww..wwww...",
    "..wwww....wwww..",
    "..www......www..",
    ".ww..........ww.",
    "................",
};
// clang-format on

// Sparkle shapes, 8 x 8, '#' is lit and '+' is the softer rim.
// clang-format off
const std::vector<std::string> SparkleShapes[8] = {
    {"........", "........", "........", "...##...", "...##...", "........", "........", "........"},
    {"........", "........", "...+....", "..+#+...", "...+....", "........", "........", "........"},
    {"........", "...#....", "...#....", ".##+##..", "...#....", "...#....", "........", "........"},
    {"........", "...+....", "..+#+...", ".+###+..", "..+#+...", "...+....", "........", "........"},
    {"...#....", "...#....", "..+#+...", "###+###.", "..+#+...", "...#....", "...#....", "........"},
    {"........", "..+++...", ".+...+..", ".+...+..", ".+...+..", "..+++...", "........", "........"},
    {"........", ".#...#..", "..#.#...", "...#....", "..#.#...", ".#...#..", "........", "........"},
    {"........", "..##....", ".####...", ".####...", "..##....", "........", "........", "........"},
};
// clang-format on

bool MakeBackdrop(const std::string& dir) {
    const auto& pal = GamePalette();
    Canvas sketch(128, 64);
    for (int cell = 0; cell < 2; ++cell) {
        const int ox = cell * 64;
        for (int y = 0; y < 64; ++y) {
            // Sky in bands, darker at the top.
            const Argb sky = y < 16 ? pal.at('U') : (y < 32 ? pal.at('u') : pal.at('s'));
            for (int x = 0; x < 64; ++x) sketch.Set(ox + x, y, sky);
        }
        // Two rows of hills; the far row lighter. They wrap at the cell edge.
        for (int x = 0; x < 64; ++x) {
            const double a = 2 * 3.14159265 * x / 64;
            const int far = 40 + int(std::lround(5 * std::sin(a * 2 + cell) + 2 * std::sin(a * 5)));
            const int near = 50 + int(std::lround(4 * std::sin(a * 3 + 1 + cell * 2)));
            for (int y = far; y < 64; ++y) sketch.Set(ox + x, y, pal.at('l'));
            for (int y = near; y < 64; ++y) sketch.Set(ox + x, y, pal.at(y == near ? 'e' : 'E'));
        }
        // A cloud or two.
        for (int i = 0; i < 2 + cell; ++i) {
            const double cx = ox + 10 + i * 22 + cell * 5, cy = 12 + i * 6 - cell * 3;
            FillCircle(sketch, cx, cy, 4, pal.at('w'));
            FillCircle(sketch, cx + 5, cy + 1, 3, pal.at('w'));
            FillCircle(sketch, cx - 5, cy + 1.5, 2.5, pal.at('g'));
        }
    }
    return SavePng(Scale(sketch, 4), dir + "/back.png");
}

bool MakeStar(const std::string& dir) {
    // White, so the game's grey tint sets its brightness.
    return SavePng(Scale(FromGrid(StarShape, "star"), 8), dir + "/star.png");
}

bool MakeParticles(const std::string& dir) {
    const auto& pal = GamePalette();
    const char colours[8][2] = {{'y', 'Y'}, {'w', 'g'}, {'c', 'C'}, {'l', 'e'},
                                {'p', 'r'}, {'o', 'O'}, {'m', 'v'}, {'s', 'u'}};
    Sheet sheet(8, 8, 8, 8);
    for (int n = 0; n < 64; ++n) {
        const auto& shape = SparkleShapes[n / 8];
        Canvas c(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char ch = shape[y][x];
                if (ch == '#') c.Set(x, y, pal.at(colours[n % 8][0]));
                if (ch == '+') c.Set(x, y, pal.at(colours[n % 8][1]));
            }
        sheet.Put(n, c);
    }
    // The hurt spark: a hot white core in a red burst.
    // clang-format off
    static const std::vector<std::string> hurt = {
        "r..r..r.",
        ".r.r.r..",
        "..rwr...",
        "rrwwwrr.",
        "..rwr...",
        ".r.r.r..",
        "r..r..r.",
        "........",
    };
    // clang-format on
    sheet.Put(59, FromGrid(hurt, "hurt spark"));
    return SavePng(sheet.canvas, dir + "/particles.png");
}

}  // namespace

bool MakeScenery(const std::string& gameDir) {
    return MakeBackdrop(gameDir) && MakeStar(gameDir) && MakeParticles(gameDir);
}

}  // namespace assetgen
