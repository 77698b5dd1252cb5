// SPDX-License-Identifier: Zlib
// png_pixels FILE: prints a PNG's width, height and pixels (0xAARRGGBB, rows
// top to bottom) as decimal numbers, one a line: the layout of the
// _NET_WM_ICON property of an X window, so a test can compare the icon a
// window shows with the file it was read from.
#include <cstdio>

#include "platform/graphics.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_pixels FILE\n");
        return 2;
    }
    const platform::Pixmap picture = platform::LoadPixmapFile(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "png_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const int width = platform::PixmapWidth(picture), height = platform::PixmapHeight(picture);
    std::printf("%d\n%d\n", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::printf("%u\n", static_cast<unsigned>(platform::ReadPixel(picture, x, y)));
    return 0;
}
