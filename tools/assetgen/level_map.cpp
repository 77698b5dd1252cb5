// The level levels/001.png: one 64 x 32 world drawn as a text map, one
// character a cell, and written in the level colour code (white block, red
// block, green block, black empty). Before writing, the generator makes sure
// that every difficulty finds its home cell and that a special block has room.
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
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

constexpr int Width = 64, Height = 32;

// The conversion the game makes, reduced to what the checks need: 1 solid,
// 0 empty, with red solid and green open (no costume).
int SolidAt(int x, int y) {
    const char ch = LevelMap[platform::Wrap(y, Height)][platform::Wrap(x, Width)];
    return (ch == '#' || ch == 'R') ? 1 : 0;
}

bool HomeFits(int x, int y) {
    for (int yy = y - 3; yy <= y; ++yy)
        for (int xx = x - 2; xx <= x + 2; ++xx)
            if (SolidAt(xx, yy)) return false;
    return SolidAt(x, y + 1) && SolidAt(x + 1, y + 1);
}

// The game draws random cells until one fits; a level on which that search
// would run long (or forever) is refused here.
bool HomeFoundForSeed(int seed, int& hx, int& hy) {
    platform::SeedRandom(seed);
    for (int draw = 0; draw < 100000; ++draw) {
        const int x = platform::RandomInt(0, Width - 1);
        const int y = platform::RandomInt(0, Height - 1);
        if (HomeFits(x, y)) {
            hx = x;
            hy = y;
            return true;
        }
    }
    return false;
}

int SpecialBlockPlaces() {
    int count = 0;
    for (int y = 0; y <= Height - 4; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool open =
                LevelMap[y][x] == '.' && LevelMap[y + 1][x] == '.' && LevelMap[y + 2][x] == '.';
            if (open && SolidAt(x, y + 3)) ++count;
        }
    return count;
}

// Solidity with or without the costume: red blocks hold only without it,
// green blocks only with it.
bool SolidIn(int x, int y, bool costume) {
    const char ch = LevelMap[platform::Wrap(y, Height)][platform::Wrap(x, Width)];
    return ch == '#' || (ch == 'R' && !costume) || (ch == 'G' && costume);
}

bool StandIn(int x, int y, bool costume) {
    return !SolidIn(x, y, costume) && SolidIn(x, y + 1, costume);
}

// A rough walk over the places the player can stand (an empty cell on a solid
// one), with and without the costume: steps, falls, and jumps of at most two
// cells up and three across with a clear head. It lists the places it cannot
// reach from the home, so that a map edit which strands a ledge shows up.
void ReportUnreachable(int hx, int hy) {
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
            if (!StandIn(x, y, costume)) continue;
            for (int dx : {-1, 1}) {
                if (SolidIn(x + dx, y, costume)) continue;
                int fy = y;
                for (int guard = 0; guard < Height && !SolidIn(x + dx, fy + 1, costume); ++guard)
                    ++fy;
                if (SolidIn(x + dx, fy + 1, costume)) visit(x + dx, fy);
            }
            for (int up = 1; up <= 2; ++up) {
                if (SolidIn(x, y - up, costume)) break;
                for (int dx = -3; dx <= 3; ++dx) {
                    if (!StandIn(x + dx, y - up, costume)) continue;
                    bool clear = true;
                    for (int i = 0; i != dx; i += (dx > 0 ? 1 : -1))
                        clear = clear && !SolidIn(x + i, y - up, costume);
                    if (clear) visit(x + dx, y - up);
                }
            }
        }
    }
    int total = 0;
    std::string missed;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!StandIn(x, y, false) && !StandIn(x, y, true)) continue;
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
    for (int seed : {3, 1, 2}) {
        int hx = 0, hy = 0;
        if (!HomeFoundForSeed(seed, hx, hy)) {
            std::fprintf(stderr, "assetgen: no home cell for seed %d\n", seed);
            return false;
        }
        std::printf("level: home cell for seed %d is (%d, %d)\n", seed, hx, hy);
        if (seed == 3) ReportUnreachable(hx, hy);
    }
    if (SpecialBlockPlaces() == 0) {
        std::fprintf(stderr, "assetgen: the level has no place for a special block\n");
        return false;
    }
    return SavePng(image, gameDir + "/levels/001.png");
}

}  // namespace assetgen
