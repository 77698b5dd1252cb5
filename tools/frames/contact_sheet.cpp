// SPDX-License-Identifier: Zlib
// Tiles the reference frames (every PNG of a folder, in name order) into one
// contact sheet at half size, four to a row, for the README.
//   contactsheet <folder of frames> <sheet.png>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace {

constexpr int Columns = 4;
constexpr int Gap = 4;
// This fills the gaps and any part of a cell that a smaller frame leaves uncovered.
constexpr uint32_t Background = 0xFF202028u;

// The average of each 2 x 2 block: a half-size picture that keeps thin lines visible.
uint32_t HalfPixel(const platform::Pixmap& picture, int x, int y) {
    int sum[3] = {0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            uint32_t p = platform::ReadPixel(picture, 2 * x + dx, 2 * y + dy);
            sum[0] += (p >> 16) & 255;
            sum[1] += (p >> 8) & 255;
            sum[2] += p & 255;
        }
    // Alpha is ignored and the result is opaque. Each channel is the truncated mean of four
    // values.
    return 0xFF000000u | uint32_t(sum[0] / 4) << 16 | uint32_t(sum[1] / 4) << 8 |
           uint32_t(sum[2] / 4);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage; 1 means a failed read or write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet <folder of frames> <sheet.png>\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing or unreadable folder yields no entries and ends in the "no PNG files" message
    // below.
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    // Sorting the paths gives the name order that directory_iterator does not promise.
    std::sort(files.begin(), files.end());
    std::vector<platform::Pixmap> frames;
    int cellWidth = 0, cellHeight = 0;
    for (const auto& file : files) {
        platform::Pixmap frame = platform::LoadPixmapFile(file.string());
        if (!frame) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", file.c_str());
            return 1;
        }
        // Cells take the largest half-size of all frames, so smaller frames sit at the top left of
        // their cell.
        cellWidth = std::max(cellWidth, platform::PixmapWidth(frame) / 2);
        cellHeight = std::max(cellHeight, platform::PixmapHeight(frame) / 2);
        frames.push_back(frame);
    }
    if (frames.empty()) {
        std::fprintf(stderr, "contactsheet: no PNG files in %s\n", argv[1]);
        return 1;
    }
    // Fewer than four frames give a single row that is only as wide as needed. For example, five
    // frames make 4 columns and 2 rows, and the sheet is 4 * (cellWidth + 4) + 4 wide.
    const int columns = std::min<int>(Columns, int(frames.size()));
    const int rows = (int(frames.size()) + columns - 1) / columns;
    platform::Pixmap sheet = platform::CreatePixmap(columns * (cellWidth + Gap) + Gap,
                                                    rows * (cellHeight + Gap) + Gap);
    if (!sheet) return 1;
    for (int y = 0; y < platform::PixmapHeight(sheet); ++y)
        for (int x = 0; x < platform::PixmapWidth(sheet); ++x)
            platform::WritePixel(sheet, x, y, Background);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int left = Gap + int(i) % columns * (cellWidth + Gap);
        const int top = Gap + int(i) / columns * (cellHeight + Gap);
        // Halving rounds down, so 2 * x + 1 stays inside a frame of odd width, and its last row or
        // column is dropped.
        const int width = platform::PixmapWidth(frames[i]) / 2;
        const int height = platform::PixmapHeight(frames[i]) / 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                platform::WritePixel(sheet, left + x, top + y, HalfPixel(frames[i], x, y));
    }
    if (!platform::SavePixmapAsPng(sheet, argv[2], 9)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu frames\n", argv[2], frames.size());
    return 0;
}
