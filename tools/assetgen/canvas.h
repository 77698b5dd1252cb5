// SPDX-License-Identifier: Zlib
// Pixel canvases for the asset generator: sprites sketched as text grids with
// a palette, mirrored, recoloured, scaled by whole factors and written as PNG.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

using Argb = uint32_t;

// Fully transparent; masked images also treat pure black as see-through, so
// no opaque pixel of ours is ever pure black.
constexpr Argb Clear = 0x00000000;

constexpr Argb Rgb(int r, int g, int b) {
    return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// One character per palette entry; '.' and ' ' are always transparent.
using Palette = std::map<char, Argb>;

// The shared palette every picture of the game is drawn from.
const Palette& GamePalette();

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Argb> px;

    Canvas() = default;
    Canvas(int width, int height, Argb fill = Clear)
        : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
    Argb Get(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? Clear : px[size_t(y) * w + x];
    }
    void Set(int x, int y, Argb c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    bool Opaque(int x, int y) const { return (Get(x, y) >> 24) != 0; }
};

// Builds a canvas from rows of palette characters. Every row must have the
// same length and every character must be in the palette: a sketching slip
// stops the generator with the grid's name rather than drawing garbage.
Canvas FromGrid(const std::vector<std::string>& rows, const std::string& name,
                const Palette& palette = GamePalette());

Canvas Mirror(const Canvas& c);
Canvas FlipVertical(const Canvas& c);
// Replaces colours by palette character: {'o', 'u'} turns every 'o' pixel into 'u'.
Canvas Recolour(const Canvas& c, const std::map<char, char>& swaps,
                const Palette& palette = GamePalette());
// The same, only for rows y0..y1 inclusive.
Canvas RecolourRows(const Canvas& c, const std::map<char, char>& swaps, int y0, int y1,
                    const Palette& palette = GamePalette());
Canvas Shift(const Canvas& c, int dx, int dy);
Canvas Scale(const Canvas& c, int factor);

// Copies the opaque pixels of src onto dst with src's top-left at (x, y).
void Stamp(Canvas& dst, const Canvas& src, int x, int y);
// Copies every pixel, transparent ones included.
void Paste(Canvas& dst, const Canvas& src, int x, int y);
void FillRect(Canvas& c, int x, int y, int w, int h, Argb colour);
void FillCircle(Canvas& c, double cx, double cy, double r, Argb colour);
void Line(Canvas& c, int x0, int y0, int x1, int y1, Argb colour);
// Draws a one-pixel outline in `colour` around every opaque area.
Canvas Outline(const Canvas& c, Argb colour);
Argb Blend(Argb a, Argb b, double t);  // t = 0 gives a, 1 gives b

// A sheet of equal cells, filled left to right and top to bottom.
struct Sheet {
    Canvas canvas;
    int cellW = 0, cellH = 0, columns = 0;
    Sheet(int cellWidth, int cellHeight, int cols, int rows)
        : canvas(cellWidth * cols, cellHeight * rows),
          cellW(cellWidth),
          cellH(cellHeight),
          columns(cols) {}
    void Put(int cell, const Canvas& c) {
        Paste(canvas, c, (cell % columns) * cellW, (cell / columns) * cellH);
    }
    Canvas Cell(int cell) const;
};

// Writes the canvas through the platform layer's PNG writer; false on failure.
bool SavePng(const Canvas& c, const std::string& path);

}  // namespace assetgen
