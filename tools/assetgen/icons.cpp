// SPDX-License-Identifier: Zlib
// The framework's icon strip icons.png: 64 cells of 16 x 16. The menus tint
// icons with the drawing colour, so they are drawn in white and greys with a
// dark outline; the glow copy uses the same cells.
#include <map>

#include "assets.h"

namespace assetgen {
namespace {

// Each grid is keyed by its cell index in icons.png and has 16 rows of 16 characters. A wrong row
// length or an unknown character stops the generator through FromGrid. The map is built once and
// iterated in ascending key order. Cells with no grid, such as 1 and 15 to 17, stay clear unless
// MakeIcons fills them.
const std::map<int, std::vector<std::string>>& IconGrids() {
    // clang-format off
    static const std::map<int, std::vector<std::string>> grids = {
        {0, {"................", ".......kk.......", "......kwwk......", "......kwwk......",
             ".....kwwwwk.....", "kkkkkkwwwwkkkkkk", "kwwwwwwggwwwwwwk", ".kwwwwggggwwwwk.",
             "..kkwwggggwwkk..", "...kwwwggwwwk...", "...kwwwwwwwwk...", "..kwwwwkkwwwwk..",
             "..kwwwk..kwwwk..", ".kwwkk....kkwwk.", ".kkk........kkk.", "................"}},
        {2, {"................", "................", "..kkkk....kkkk..", ".kwwwwk..kwwwwk.",
             "kwwwwwwkkwwwwggk", "kwwwwwwwwwwwwggk", "kwwwwwwwwwwwwggk", "kwwwwwwwwwwwggk.",
             ".kwwwwwwwwwwggk.", "..kwwwwwwwwggk..", "...kwwwwwwggk...", "....kwwwwggk....",
             ".....kwwggk.....", "......kwgk......", ".......kk.......", "................"}},
        {3, {"................", ".kkkkkkkkkkkkkk.", "kwwwwwwwwwwwwwwk", "kwwkkkkkkkkkkwgk",
             "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk",
             "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk", "kwkkkkkkkkkkkkgk",
             "kwgkkkkkkkkkkggk", "kgggggggggggggGk", ".kkkkkkkkkkkkkk.", "................"}},
        {4, {"................", ".......kkkkkkk..", ".......kwwwwwk..", ".......kwkkkwk..",
             ".......kwk.kwk..", ".......kwk.kwk..", ".......kwk.kwk..", ".......kwk.kwk..",
             "....kkkkwk.kwk..", "...kwwwwwkkkwk..", "..kwwwwwwkwwwk..", "..kwwwwwwkwwwk..",
             "...kwwwwk.kkk...", "....kkkk........", "................", "................"}},
        {5, {"................", "........kk......", ".......kwk......", "......kwwk...k..",
             "..kkkkwwwk....k.", "..kwwwwwwk.k..k.", "..kwwwwwwk..k.k.", "..kwwwwwwk..k.k.",
             "..kwwwwwwk..k.k.", "..kwwwwwwk.k..k.", "..kkkkwwwk....k.", "......kwwk...k..",
             ".......kwk......", "........kk......", "................", "................"}},
        {6, {"................", "......kkkk......", "...kk.kwwk.kk...", "..kwwkkwwkkwwk..",
             "..kwwwwwwwwwwk..", "...kwwwkkwwwk...", ".kkkwwk..kwwkkk.", ".kwwwwk..kwwwwk.",
             ".kwwwwk..kwwwwk.", ".kkkwwk..kwwkkk.", "...kwwwkkwwwk...", "..kwwwwwwwwwwk..",
             "..kwwkkwwkkwwk..", "...kk.kwwk.kk...", "......kkkk......", "................"}},
        {7, {"................", "................", "................", "................",
             "......kkkk......", ".....kgwwgk.....", "....kgwwwwgk....", "....kwwwwwwk....",
             "....kwwwwwwk....", "....kgwwwwgk....", ".....kgwwgk.....", "......kkkk......",
             "................", "................", "................", "................"}},
        {8, {"................", ".....kkkkkk.....", ".....kwwwwk.....", ".....kwkkwk.....",
             ".....kwkkwk.....", ".kkkkkwkkwkkkkk.", ".kwwwwwkkwwwwwk.", ".kwkkkkkkkkkkwk.",
             ".kwkkkkkkkkkkgk.", ".kwggggkkggggGk.", ".kkkkkgkkgkkkkk.", ".....kgkkgk.....",
             ".....kgkkgk.....", ".....kggggk.....", ".....kkkkkk.....", "................"}},
        {9, {"................", ".....kkkkkk.....", "....kwwwwwwk....", "....kwkkkkgk....",
             "....kwkkkkgk....", ".....kgggGk.....", "......kwgk......", "......kwgk......",
             "......kwgk......", "..kkkkkwgkkkkk..", ".kwwwwwwwwwwwgk.", ".kwkkkkkkkkkkgk.",
             ".kwkkkkkkkkkkgk.", ".kgggggggggggGk.", "..kkkkkkkkkkkk..", "................"}},
        {10, {"................", ".....kkkkkk.....", "...kkwwwwwwkk...", "..kwwkkkkkkwwk..",
              "..kwkkkkkkkkgk..", ".kwkkkkkkkkkkgk.", ".kwkkkkkkkkkkgk.", ".kwkkkkkkkkkkgk.",
              ".kwkkkkkkkkkkgk.", ".kwkkkkkkkkkkgk.", ".kwkkkkkkkkkkgk.", "..kgkkkkkkkkgk..",
              "..kggkkkkkkggk..", "...kkggggggkk...", ".....kkkkkk.....", "................"}},
        {11, {"................", "................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.",
              ".kwkkkkkkkkkkwk.", ".kwkggggggggkwk.", ".kwkggggggggkwk.", ".kwkggggggggkwk.",
              ".kwkggggggggkwk.", ".kwkggggggggkwk.", ".kwkkkkkkkkkkwk.", ".kwwwwwwwwwwwwk.",
              ".kkkkkkkkkkkkkk.", "......kwwk......", "....kkkkkkkk....", "................"}},
        {12, {"................", "................", "................", "kkkkkkkkkkkkkkkk",
              "kwwwwwwwwwwwwwwk", "kwkkkkkkkkkkkkwk", "kwkggggggggggkwk", "kwkggggggggggkwk",
              "kwkggggggggggkwk", "kwkkkkkkkkkkkkwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk",
              "......kwwk......", "....kkkkkkkk....", "................", "................"}},
        {13, {"................", "................", "..kkkkkkkkkkkk..", "..kGGGGGGGGwgwk.",
              "..kGGGGGGGGGGGk.", "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.",
              "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.", "..kkkkkkkkkkkkk.",
              "................", "................", "................", "................"}},
        {14, {"kkkkk......kkkkk", "kwwwk......kwwwk", "kwwk........kwwk", "kwk..........kwk",
              "kk............kk", "................", "................", "................",
              "................", "................", "................", "kk............kk",
              "kwk..........kwk", "kwwk........kwwk", "kwwwk......kwwwk", "kkkkk......kkkkk"}},
        {18, {"................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwggggggkgggwk.",
              ".kwgggggkkgggwk.", ".kwggggkkggggwk.", ".kwgggkkkkkggwk.", ".kwgggggkkgggwk.",
              ".kwggggkkggggwk.", ".kwgggkkgggggwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.",
              "......kwwk......", "....kkkkkkkk....", "................", "................"}},
        {19, {"................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwggggggggggwk.",
              ".kwgkkggkkgggwk.", ".kwgkkggkkgggwk.", ".kwggggggggggwk.", ".kwgggkkggkkgwk.",
              ".kwgggkkggkkgwk.", ".kwggggggggggwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.",
              "......kwwk......", "....kkkkkkkk....", "................", "................"}},
        {20, {"................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwggggggggggwk.",
              ".kwggggggggkgwk.", ".kwggggggggkgwk.", ".kwggggggkgkgwk.", ".kwggggggkgkgwk.",
              ".kwggggkgkgkgwk.", ".kwggkgkgkgkgwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.",
              "......kwwk......", "....kkkkkkkk....", "................", "................"}},
        {21, {"................", "................", "................", "................",
              "................", "...kkkkkkkkkkkkk", "..kwwwwwwwwwwwww", "..kwgggggggggggg",
              "..kwgggggggggggg", "..kgGGGGGGGGGGGG", "...kkkkkkkkkkkkk", "................",
              "................", "................", "................", "................"}},
        {22, {"................", "................", "................", "................",
              "................", "kkkkkkkkkkkkk...", "wwwwwwwwwwwwwk..", "ggggggggggggwk..",
              "ggggggggggggwk..", "GGGGGGGGGGGGgk..", "kkkkkkkkkkkkk...", "................",
              "................", "................", "................", "................"}},
        {23, {"................", "................", "................", ".....kkkkkk.....",
              "....kwwwwwwk....", "....kwwwwwgk....", "....kwkkkkgk....", "....kwwwwwgk....",
              "....kwkkkkgk....", "....kwwwwwgk....", "....kwkkkkgk....", "....kwwwwggk....",
              "....kgggggGk....", ".....kkkkkk.....", "................", "................"}},
        {63, {"kk..............", "kwk.............", "kwwk............", "kwwwk...........",
              "kwwwwk..........", "kwwwwwk.........", "kwwwwwwk........", "kwwwwwwwk.......",
              "kwwwwwwwwk......", "kwwwwwkkkkk.....", "kwwkwwk.........", "kwk.kwwk........",
              "kk..kwwk........", ".....kwwk.......", ".....kkkk.......", "................"}},
    };
    // clang-format on
    return grids;
}

// Audio drivers 24-29: a speaker with one to six sound waves.
Canvas SpeakerIcon(int waves) {
    // at(5) requires cell 5 to be present; otherwise it throws std::out_of_range. Columns 11 to 15
    // are cleared on every row before the dots are drawn.
    Canvas c = FromGrid(IconGrids().at(5), "speaker");
    // Clear the waves of the base speaker, then draw the count as dots.
    for (int y = 0; y < 16; ++y)
        for (int x = 11; x < 16; ++x) c.Set(x, y, Clear);
    const auto& pal = GamePalette();
    // Dot i goes on row 2 + 2i, so six waves use rows 2, 4, ..., 12. Each dot spans x = 11 to 14
    // and column 15 stays clear. Counts above 7 would reach row 16 and be clipped by Set.
    for (int i = 0; i < waves; ++i) {
        const int y = 2 + i * 2;
        c.Set(11, y, pal.at('k'));
        c.Set(12, y, pal.at('w'));
        c.Set(13, y, pal.at('w'));
        c.Set(14, y, pal.at('k'));
    }
    return c;
}

}  // namespace

// The sheet is 8 x 8 cells of 16 pixels, 128 x 128 in all, and cell n sits at column n % 8, row n
// / 8, so cell 63 is the bottom-right corner. Order matters: the grids go in first, then cell 1
// and cells 24 to 29. Because Put pastes whole cells, a grid added later under any of those keys
// would be overwritten.
bool MakeIcons(const std::string& commonDir) {
    Sheet sheet(16, 16, 8, 8);
    for (const auto& [cell, grid] : IconGrids()) sheet.Put(cell, FromGrid(grid, "icon"));
    // The 5 x 5 spark scaled by 3 is 15 x 15, so the last row and column of cell 1 stay clear.
    sheet.Put(1, Scale(FromGrid({"..k..", ".kwk.", "kwwwk", ".kwk.", "..k.."}, "spark"), 3));
    // Driver 0 gets cell 24 with one wave, and driver 5 gets cell 29 with six.
    for (int driver = 0; driver < 6; ++driver) sheet.Put(24 + driver, SpeakerIcon(driver + 1));
    // The save result is returned directly, so a failed PNG write makes MakeIcons return false.
    return SavePng(sheet.canvas, commonDir + "/icons.png");
}

}  // namespace assetgen
