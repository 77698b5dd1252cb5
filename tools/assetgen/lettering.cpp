// SPDX-License-Identifier: Zlib
// Pixel lettering in the generator's own glyphs, and the pictures made of it:
// the title's subtitle inaquimbocostume.png and the two logos of the common
// folder (logo.png for the framework, Vexalo.png for the community).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "assets.h"

namespace assetgen {
namespace {

// Glyphs are nine rows: seven for capitals and ascenders, two for descenders.
// Only the characters the pictures use are drawn; asking for another one
// stops the generator.
const std::map<char, std::vector<std::string>>& Glyphs() {
    // clang-format off
    static const std::map<char, std::vector<std::string>> glyphs = {
        {' ', {"...", "...", "...", "...", "...", "...", "...", "...", "..."}},
        {'\'', {"#", "#", "#", ".", ".", ".", ".", ".", "."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", ".....", "....."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".....", "....."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####", ".....", "....."}},
        {'a', {"....", "....", ".###", "...#", ".###", "#..#", ".###", "....", "...."}},
        {'b', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "###.", "....", "...."}},
        {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
        {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
        {'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
        {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."}},
        {'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#", "..", ".."}},
        {'m', {".......", ".......", "###.##.", "#..#..#", "#..#..#", "#..#..#", "#..#..#",
                ".......", "......."}},
        {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
        {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
        {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
        {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
        {'t', {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."}},
        {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."}},
        {'x', {"....", "....", "#..#", "#..#", ".##.", "#..#", "#..#", "....", "...."}},
        {'0', {".##.", "#..#", "#.##", "##.#", "#..#", "#..#", ".##.", "....", "...."}},
        {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
        {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####", "....", "...."}},
        {'5', {"####", "#...", "###.", "...#", "...#", "#..#", ".##.", "....", "...."}},
    };
    // clang-format on
    return glyphs;
}

// The text as a mask of lit dots, one column of space between glyphs; bold
// doubles each stroke sideways inside its own glyph.
Canvas Dots(const std::string& text, bool bold) {
    const int extra = bold ? 1 : 0;
    int width = 0;
    for (char ch : text) {
        auto it = Glyphs().find(ch);
        if (it == Glyphs().end()) {
            std::fprintf(stderr, "assetgen: no pixel glyph for '%c'\n", ch);
            std::exit(2);
        }
        width += int(it->second[0].size()) + 1 + extra;
    }
    Canvas dots(std::max(1, width - 1), 9);
    int x = 0;
    for (char ch : text) {
        const auto& g = Glyphs().at(ch);
        for (int y = 0; y < 9; ++y)
            for (int i = 0; i < int(g[y].size()); ++i)
                if (g[y][i] == '#') {
                    dots.Set(x + i, y, Rgb(255, 255, 255));
                    dots.Set(x + i + extra, y, Rgb(255, 255, 255));
                }
        x += int(g[0].size()) + 1 + extra;
    }
    return dots;
}

// Draws a rounded plate, the backing of the two logos.
void Plate(Canvas& c, int x, int y, int w, int h, int radius, Argb fill, Argb rim) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const int dx = std::max({radius - xx, xx - (w - 1 - radius), 0});
            const int dy = std::max({radius - yy, yy - (h - 1 - radius), 0});
            const int d2 = dx * dx + dy * dy;
            if (d2 > radius * radius) continue;
            const bool edge =
                xx < 2 || yy < 2 || xx >= w - 2 || yy >= h - 2 || d2 > (radius - 2) * (radius - 2);
            c.Set(x + xx, y + yy, edge ? rim : fill);
        }
}

Canvas CentreOn(int w, int h, const Canvas& art) {
    Canvas c(w, h);
    Stamp(c, art, (w - art.w) / 2, (h - art.h) / 2);
    return c;
}

}  // namespace

Canvas Lettering(const std::string& text, int scale, Argb fill, Argb shade, Argb outline,
                 bool bold) {
    const Canvas dots = Dots(text, bold);
    // Room for the outline all round and a drop shadow below right.
    Canvas art(dots.w + 3, dots.h + 3);
    for (int y = 0; y < dots.h; ++y)
        for (int x = 0; x < dots.w; ++x)
            if (dots.Opaque(x, y)) art.Set(x + 1, y + 1, Blend(fill, shade, y / 8.0));
    Canvas outlined = Outline(art, outline);
    Canvas shadow = Shift(outlined, 1, 1);
    for (auto& p : shadow.px)
        if (p >> 24) p = outline;
    Stamp(shadow, outlined, 0, 0);
    return Scale(shadow, scale);
}

bool MakeSubtitle(const std::string& gameDir) {
    const auto& pal = GamePalette();
    const Canvas small = Lettering("in a", 4, pal.at('w'), pal.at('g'), pal.at('k'), true);
    const Canvas big = Lettering("Quimbo Costume", 5, pal.at('y'), pal.at('O'), pal.at('k'), true);
    const Canvas cap = Scale(CapSprite(), 4);
    const int gap = 20;
    Canvas c(small.w + gap + big.w + gap + cap.w + 16, std::max(big.h, cap.h) + 8);
    // The small words sit on the same baseline as the big ones.
    const int baseY = 4;
    // Baselines sit three dots above each lettering's bottom edge.
    Stamp(c, small, 8, baseY + big.h - 3 * 5 - (small.h - 3 * 4));
    Stamp(c, big, 8 + small.w + gap, baseY);
    Stamp(c, cap, 8 + small.w + gap + big.w + gap, (c.h - cap.h) / 2);
    return SavePng(c, gameDir + "/inaquimbocostume.png");
}

bool MakeLogos(const std::string& commonDir) {
    const auto& pal = GamePalette();
    {
        Canvas logo(512, 256);
        Plate(logo, 16, 48, 480, 160, 40, pal.at('u'), pal.at('c'));
        const Canvas word = Lettering("Zanthro", 9, pal.at('w'), pal.at('c'), pal.at('k'), true);
        Stamp(logo, word, (512 - word.w) / 2, 128 - word.h / 2 + 10);
        // Four sparks at the plate's corners.
        for (auto [x, y] : {std::pair{48, 64}, {464, 64}, {48, 192}, {464, 192}})
            Stamp(logo, Scale(FromGrid({".y.", "yyy", ".y."}, "spark"), 6), x - 9, y - 9);
        if (!SavePng(logo, commonDir + "/logo.png")) return false;
    }
    {
        Canvas logo(512, 256);
        Plate(logo, 16, 48, 480, 160, 80, pal.at('v'), pal.at('l'));
        const Canvas word = Lettering("Vexalo", 10, pal.at('w'), pal.at('l'), pal.at('k'), true);
        Stamp(logo, word, (512 - word.w) / 2, 128 - word.h / 2 + 10);
        const Canvas hero = Scale(HeroHead(), 4);
        Stamp(logo, hero, 416, 4);
        if (!SavePng(CentreOn(512, 256, logo), commonDir + "/Vexalo.png")) return false;
    }
    return true;
}

}  // namespace assetgen
