// SPDX-License-Identifier: Zlib
// The level levels/001.png: one 64 x 32 world drawn as a text map, one
// character a cell, and written in the level colour code (white block, red
// block, green block, black empty). Before writing, the generator runs the
// game's own level code on the picture: every difficulty must find its home
// cell and a special block must find a place.
#include <cstdio>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "game/blocks.h"
#include "game/level.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace assetgen {
namespace {

// '#' block, 'R' red block (solid until the costume), 'G' green block (solid
// only during it), '.' empty. The world wraps both ways: column 63 meets
// column 0 and row 31 sits on top of row 0. Four tiers, each a floor with
// gaps to drop through and ledges to climb back; red trapdoors and walls
// open during the costume, green bridges and walls close.
// clang-format off
const std::vector<std::string> LevelMap = {
    "................................................................",
    "...###..........................................................",
    "................................................................",
    "......###......................###.........###..............###.",
    "............................................R...................",
    "..........###.##...........###..............R.............###...",
    "..............##............................R...................",
    "######...#############....#######RRR################GGGG########",
    "######....###########.......................#######.............",
    "....###.............................###.........................",
    "................................................................",
    "......###...........###..................###.......###.......###",
    "....................#...............................G...........",
    "..........###.......#...............###.............G.....###...",
    "....................#...............................G...........",
    "##...####################RRRR#################GGG###############",
    "........#######...................#########.............########",
    "...###..................###....................###..............",
    "................................................................",
    ".......###..................####..................###...........",
    "..............................R.................................",
    "....###...................##..R...............###............###",
    "..........................##..R.................................",
    "############...#####################GGGG##################...###",
    "###########.....#########...................#############.......",
    "................###..........###.......................###......",
    "................................................................",
    "............###..................###.............###.......###..",
    "..................................................G.............",
    "..........##..................###.................G.....###.....",
    "..........##......................................G.............",
    "#####...##########....##################RRRR####################",
};
// clang-format on

constexpr int Width = WorldCellsX, Height = WorldCellsY;

// The map as the game reads it: the picture goes through the game's own
// conversion, so the checks below use the solidity and home-cell rules the
// game plays by.
std::unique_ptr<GameState> WorldFromPicture(const Canvas& image) {
    const platform::Pixmap picture = platform::CreatePixmap(image.w, image.h);
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) platform::WritePixel(picture, x, y, image.Get(x, y));
    auto world = std::make_unique<GameState>();
    if (!ConvertLevel(*world, picture)) return nullptr;
    return world;
}

// Solidity with or without the costume: red blocks hold only without it,
// green blocks only with it.
bool SolidIn(GameState& g, int x, int y, bool costume) {
    g.CostumeTime = costume ? 1 : 0;
    return TileSolid(g, x, y) == 1;
}

bool StandIn(GameState& g, int x, int y, bool costume) {
    return !SolidIn(g, x, y, costume) && SolidIn(g, x, y + 1, costume);
}

// A rough walk over the places the player can stand (an empty cell on a solid
// one), with and without the costume: steps, falls, and jumps of at most two
// cells up and three across with a clear head. It lists the places it cannot
// reach from the home, so that a map edit which strands a ledge shows up.
void ReportUnreachable(GameState& g, int hx, int hy) {
    using Cell = std::pair<int, int>;
    std::set<Cell> seen = {{hx, hy}};
    std::deque<Cell> queue = {{hx, hy}};
    auto visit = [&](int x, int y) {
        const Cell c = {platform::Wrap(x, Width), platform::Wrap(y, Height)};
        if (seen.insert(c).second) queue.push_back(c);
    };
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (bool costume : {false, true}) {
            if (!StandIn(g, x, y, costume)) continue;
            for (int dx : {-1, 1}) {
                if (SolidIn(g, x + dx, y, costume)) continue;
                int fy = y;
                for (int guard = 0; guard < Height && !SolidIn(g, x + dx, fy + 1, costume); ++guard)
                    ++fy;
                if (SolidIn(g, x + dx, fy + 1, costume)) visit(x + dx, fy);
            }
            for (int up = 1; up <= 2; ++up) {
                if (SolidIn(g, x, y - up, costume)) break;
                for (int dx = -3; dx <= 3; ++dx) {
                    if (!StandIn(g, x + dx, y - up, costume)) continue;
                    bool clear = true;
                    for (int i = 0; i != dx; i += (dx > 0 ? 1 : -1))
                        clear = clear && !SolidIn(g, x + i, y - up, costume);
                    if (clear) visit(x + dx, y - up);
                }
            }
        }
    }
    int total = 0;
    std::string missed;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!StandIn(g, x, y, false) && !StandIn(g, x, y, true)) continue;
            ++total;
            if (!seen.count({x, y}))
                missed += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    std::printf("level: %d places to stand, not reached from home:%s\n", total,
                missed.empty() ? " none" : missed.c_str());
}

}  // namespace

bool MakeLevel(const std::string& gameDir) {
    if (int(LevelMap.size()) != Height) {
        std::fprintf(stderr, "assetgen: the level map has %d rows, not %d\n", int(LevelMap.size()),
                     Height);
        return false;
    }
    Canvas image(Width, Height);
    for (int y = 0; y < Height; ++y) {
        if (int(LevelMap[y].size()) != Width) {
            std::fprintf(stderr, "assetgen: level row %d has %d cells, not %d\n", y,
                         int(LevelMap[y].size()), Width);
            return false;
        }
        for (int x = 0; x < Width; ++x) {
            Argb colour = Rgb(0, 0, 0);
            switch (LevelMap[y][x]) {
                case '#':
                    colour = Rgb(255, 255, 255);
                    break;
                case 'R':
                    colour = Rgb(255, 0, 0);
                    break;
                case 'G':
                    colour = Rgb(0, 255, 0);
                    break;
                case '.':
                    break;
                default:
                    std::fprintf(stderr, "assetgen: level cell (%d, %d) is '%c'\n", x, y,
                                 LevelMap[y][x]);
                    return false;
            }
            image.Set(x, y, colour);
        }
    }
    const std::unique_ptr<GameState> world = WorldFromPicture(image);
    if (!world) {
        std::fprintf(stderr, "assetgen: the game cannot convert the level picture\n");
        return false;
    }
    // Easy, Medium and Hard seed the home search with 3, 1, 2.
    for (Difficulty difficulty : {EasyDifficulty, MediumDifficulty, HardDifficulty}) {
        if (!ChooseHomeCell(*world, difficulty)) {
            std::fprintf(stderr, "assetgen: no home cell for difficulty %d\n", difficulty);
            return false;
        }
        std::printf("level: home cell for difficulty %d is (%d, %d)\n", difficulty,
                    world->HomeCell.x, world->HomeCell.y);
        if (difficulty == EasyDifficulty)
            ReportUnreachable(*world, world->HomeCell.x, world->HomeCell.y);
    }
    world->CostumeTime = 0;
    if (!PlaceSpecialBlock(*world)) {
        std::fprintf(stderr, "assetgen: the level has no place for a special block\n");
        return false;
    }
    return SavePng(image, gameDir + "/levels/001.png");
}

}  // namespace assetgen
