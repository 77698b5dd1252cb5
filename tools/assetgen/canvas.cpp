// SPDX-License-Identifier: Zlib
// Canvas operations and the game's shared palette.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"

namespace assetgen {

// The palette is built on the first call and every later call returns a reference to that same
// map, so all pictures agree on each character's colour. The characters here are the ones grids
// and Recolour swaps may use; any other character stops the generator in PaletteColour.
const Palette& GamePalette() {
    // Twenty-odd colours, bright and warm, with a near-black outline so that
    // pure black stays free for the mask.
    static const Palette palette = {
        {'k', Rgb(20, 18, 34)},     // outline
        {'w', Rgb(255, 252, 240)},  // highlight white
        {'g', Rgb(196, 202, 222)},  // light grey
        {'G', Rgb(128, 134, 160)},  // mid grey
        {'d', Rgb(72, 74, 104)},    // dark grey
        {'t', Rgb(255, 224, 176)},  // cream
        {'o', Rgb(255, 150, 54)},   // orange fur
        {'O', Rgb(206, 92, 36)},    // dark orange
        {'y', Rgb(255, 222, 64)},   // yellow
        {'Y', Rgb(222, 152, 20)},   // gold
        {'b', Rgb(156, 96, 56)},    // soil brown
        {'B', Rgb(104, 60, 44)},    // dark soil
        {'n', Rgb(196, 132, 80)},   // light soil
        {'r', Rgb(236, 56, 72)},    // red
        {'R', Rgb(156, 28, 56)},    // dark red
        {'p', Rgb(255, 146, 176)},  // pink
        {'e', Rgb(104, 204, 72)},   // grass green
        {'E', Rgb(40, 136, 64)},    // dark green
        {'l', Rgb(186, 240, 96)},   // lime
        {'c', Rgb(86, 214, 232)},   // cyan
        {'C', Rgb(30, 138, 170)},   // teal
        {'u', Rgb(64, 112, 236)},   // blue
        {'U', Rgb(36, 54, 150)},    // dark blue
        {'s', Rgb(162, 210, 255)},  // sky
        {'v', Rgb(170, 104, 236)},  // violet
        {'V', Rgb(100, 56, 164)},   // dark violet
        {'m', Rgb(230, 208, 255)},  // lilac
    };
    return palette;
}

// '.' and ' ' are tested before the palette lookup, so a palette entry for either character is
// never used. An unknown character prints the grid's name and ends the process with status 2, so
// callers never receive a made-up colour. RecolourRows passes "recolour" as the name.
static Argb PaletteColour(char ch, const Palette& palette, const std::string& name) {
    if (ch == '.' || ch == ' ') return Clear;
    auto it = palette.find(ch);
    if (it == palette.end()) {
        std::fprintf(stderr, "assetgen: grid '%s' uses '%c', which is not in the palette\n",
                     name.c_str(), ch);
        std::exit(2);
    }
    return it->second;
}

// The width is taken from the first row and every row, the first included, is checked against it.
// For example, {"k.", "kw"} gives a 2 x 2 canvas with one clear pixel at (1, 0). If the first row
// is an empty string, the width is 0 and every other row must also be empty.
Canvas FromGrid(const std::vector<std::string>& rows, const std::string& name,
                const Palette& palette) {
    if (rows.empty()) {
        std::fprintf(stderr, "assetgen: grid '%s' is empty\n", name.c_str());
        std::exit(2);
    }
    const int width = int(rows[0].size());
    Canvas c(width, int(rows.size()));
    for (int y = 0; y < c.h; ++y) {
        if (int(rows[y].size()) != width) {
            std::fprintf(stderr, "assetgen: grid '%s' row %d has %d characters, not %d\n",
                         name.c_str(), y, int(rows[y].size()), width);
            std::exit(2);
        }
        for (int x = 0; x < width; ++x) c.Set(x, y, PaletteColour(rows[y][x], palette, name));
    }
    return c;
}

// A pixel at x moves to w - 1 - x, so on a 16-wide canvas column 0 becomes column 15. Transparent
// pixels move like any other.
Canvas Mirror(const Canvas& c) {
    Canvas out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) out.Set(c.w - 1 - x, y, c.Get(x, y));
    return out;
}

// Row y moves to h - 1 - y. Columns are unchanged.
Canvas FlipVertical(const Canvas& c) {
    Canvas out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) out.Set(x, c.h - 1 - y, c.Get(x, y));
    return out;
}

// The character swaps are turned into colour-to-colour pairs once, so each pixel needs one lookup.
// Matches are read from the untouched input c, so swaps never chain: {'o','u'} with {'u','o'}
// exchanges the two colours instead of turning both into 'o'. The row range is clamped to the
// canvas, and y0 > y1 returns an unchanged copy.
Canvas RecolourRows(const Canvas& c, const std::map<char, char>& swaps, int y0, int y1,
                    const Palette& palette) {
    std::map<Argb, Argb> table;
    for (auto [from, to] : swaps)
        table[PaletteColour(from, palette, "recolour")] = PaletteColour(to, palette, "recolour");
    Canvas out = c;
    for (int y = std::max(0, y0); y <= std::min(c.h - 1, y1); ++y)
        for (int x = 0; x < c.w; ++x) {
            auto it = table.find(c.Get(x, y));
            if (it != table.end()) out.Set(x, y, it->second);
        }
    return out;
}

// This covers every row, 0 through h - 1.
Canvas Recolour(const Canvas& c, const std::map<char, char>& swaps, const Palette& palette) {
    return RecolourRows(c, swaps, 0, c.h - 1, palette);
}

// The output starts clear, so the area left behind stays transparent, and Set drops pixels pushed
// past an edge. With dx = 2, source column 0 lands at 2 and the last two columns are lost.
Canvas Shift(const Canvas& c, int dx, int dy) {
    Canvas out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) out.Set(x + dx, y + dy, c.Get(x, y));
    return out;
}

// This is nearest-neighbour scaling by integer division, so it expects a factor of 1 or more. With
// factor 4, output columns 0 to 3 all read source column 0, and a 16 x 16 sprite becomes 64 x 64.
Canvas Scale(const Canvas& c, int factor) {
    Canvas out(c.w * factor, c.h * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.Set(x, y, c.Get(x / factor, y / factor));
    return out;
}

// Only the alpha byte is tested, so a partly transparent pixel is copied as it is rather than
// blended. Pixels falling outside dst are clipped by Set.
void Stamp(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx)
            if (src.Opaque(sx, sy)) dst.Set(x + sx, y + sy, src.Get(sx, sy));
}

// Clear pixels overwrite what is underneath, which is why Sheet::Put uses Paste: a cell is
// replaced whole, not layered.
void Paste(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) dst.Set(x + sx, y + sy, src.Get(sx, sy));
}

// Clipping is left to Set. A zero or negative w or h draws nothing.
void FillRect(Canvas& c, int x, int y, int w, int h, Argb colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) c.Set(xx, yy, colour);
}

// Each pixel is tested at its centre (x + 0.5), and the bounding box is padded by one pixel so no
// edge pixel is missed. For cx = 8 and r = 7.9, columns 0 and 15 have centres 7.5 away, which is
// inside, so the disc spans the full 16 pixels.
void FillCircle(Canvas& c, double cx, double cy, double r, Argb colour) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) c.Set(x, y, colour);
        }
}

// This is Bresenham's integer line and it draws both endpoints. Tracing (0,0) to (3,1): dx = 3, dy
// = -1 and err starts at 2. The pixels set are (0,0), (1,0), (2,1) and (3,1). The guard stops any
// line after 100000 pixels.
void Line(Canvas& c, int x0, int y0, int x1, int y1, Argb colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int guard = 0; guard < 100000; ++guard) {
        c.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Outline pixels are decided from the input c but written to out, so a new outline pixel never
// causes further outline and the ring stays one pixel thick. Only the four side neighbours count,
// so a pixel touching a shape only diagonally stays clear. Pixels beyond the canvas read as clear,
// so no outline is drawn past the border.
Canvas Outline(const Canvas& c, Argb colour) {
    Canvas out = c;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (c.Opaque(x, y)) continue;
            if (c.Opaque(x - 1, y) || c.Opaque(x + 1, y) || c.Opaque(x, y - 1) ||
                c.Opaque(x, y + 1))
                out.Set(x, y, colour);
        }
    return out;
}

// Each colour channel is interpolated and rounded separately. The alpha of both inputs is ignored
// and Rgb makes the result fully opaque. Example: red channels 236 and 20 at t = 0.5 give 236 +
// (20 - 236) * 0.5 = 128.
Argb Blend(Argb a, Argb b, double t) {
    auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return Rgb(mix((a >> 16) & 255, (b >> 16) & 255), mix((a >> 8) & 255, (b >> 8) & 255),
               mix(a & 255, b & 255));
}

// This reads the same cell position that Put writes. With 8 columns of 16 x 16, cell 10 is column
// 2, row 1, with its origin at (32, 16). A cell past the sheet reads as all clear.
Canvas Sheet::Cell(int cell) const {
    Canvas out(cellW, cellH);
    const int ox = (cell % columns) * cellW, oy = (cell / columns) * cellH;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) out.Set(x, y, canvas.Get(ox + x, oy + y));
    return out;
}

// A pixel with any nonzero alpha is written unchanged, partial alpha included. Only fully
// transparent pixels are normalised to Clear.
bool SavePng(const Canvas& c, const std::string& path) {
    platform::Pixmap pixmap = platform::CreatePixmap(c.w, c.h);
    if (!pixmap) return false;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Transparent pixels are written as alpha 0 black, which both the
            // masked loader and an alpha-aware viewer read as see-through.
            const Argb p = c.Get(x, y);
            platform::WritePixel(pixmap, x, y, (p >> 24) ? p : Clear);
        }
    return platform::SavePixmapAsPng(pixmap, path, 9);
}

}  // namespace assetgen
