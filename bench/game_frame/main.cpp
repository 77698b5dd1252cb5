// SPDX-License-Identifier: Zlib
// Measures the processor time of one play frame - every logic step and every
// drawing call up to the end-of-frame step - on the headless back end, with
// 12 Zavadoruz, 20 ghosts and 1000 particles alive. The goal is under 1 ms.
// Usage: game_frame_bench [frames]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "common/play_scene.h"
#include "framework/base/draw_helpers.h"
#include "framework/base/input_mapping.h"
#include "framework/screens/end_frame.h"
#include "framework/services/badges.h"
#include "game/background.h"
#include "game/blocks.h"
#include "game/game_assets.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/play_game.h"
#include "game/player.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

double CpuMillis() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// A world of floors with gaps and a few red and green blocks, as a picture.
platform::Pixmap BenchLevel() {
    const platform::Pixmap p = platform::CreatePixmap(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t argb = 0xFF000000u;
            if (y % 6 == 5 && x % 11 != 3) argb = 0xFFFFFFFFu;
            if (y % 6 == 2 && x % 9 == 0) argb = 0xFFFF0000u;
            if (y % 6 == 2 && x % 9 == 4) argb = 0xFF00FF00u;
            if (y == 31) argb = 0xFFFFFFFFu;
            platform::WritePixel(p, x, y, argb);
        }
    return p;
}

platform::Image SolidSheet(int cell, int cells) {
    const int side = cell * 8;
    const platform::Pixmap p = platform::CreatePixmap(side, side * ((cells + 63) / 64));
    for (int y = 0; y < platform::PixmapHeight(p); ++y)
        for (int x = 0; x < side; ++x) platform::WritePixel(p, x, y, 0xFFC0C0C0u);
    return platform::ImageStripFromPixmap(p, cell, cell, 0, cells, platform::MaskedImage);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;

    auto& backend = platform::headless::Install();
    // The player walks right the whole time, so the camera and the probes move.
    SetDefaultKeyMap();
    platform::headless::ScriptEvent walk;
    walk.kind = platform::headless::ScriptEvent::KeyDown;
    walk.code = 39;
    backend.Schedule(walk);
    platform::OpenDisplay(1280, 960, 0, 60, 0);
    platform::SetVirtualScreen(1280, 960);
    ResetSpriteTables();
    // Everything drawn: the budgets never cut a sprite in this measurement.
    for (int c = 1; c <= 3; ++c) Base.Sprites.SpriteBudgets[c] = 50000;
    FillBadgeTables();

    Game.Assets.SpriteSheet = SolidSheet(64, 64);
    Game.Assets.TileSheet = SolidSheet(64, 64);
    Game.Assets.StarImage = SolidSheet(64, 1);
    Game.Assets.ParticleSheet = SolidSheet(8, 64);
    Game.Assets.BlockPieces = SolidSheet(8, 64);

    auto state = std::make_unique<GameState>();
    GameState& g = *state;
    if (!ConvertLevel(g, BenchLevel()) || !ChooseHomeCell(g, HardDifficulty)) {
        std::fprintf(stderr, "bench level has no home\n");
        return 1;
    }
    platform::SeedRandom(12345);
    PlacePlayerAtHome(g);
    PlaceCamera(g);
    CreateStars(g);
    g.lives = 3;
    g.invulnerable = 0;
    g.maxGhosts = 20;  // exactly the 20 placed below: no spawning
    g.ghostKinds = 3;

    // 12 Zavadoruz: 6 following the player, 6 waiting about the world.
    AddCreatures(
        g, [](int i) { return std::make_pair((i * 5 % 64) * 64 + 32, (i * 6 % 30) * 64); },
        [&](int i) {
            return std::make_pair(((g.HomeCell.x + 16 + i * 2) % 64) * 64 + 32, (i * 3 % 30) * 64);
        });

    std::vector<double> times;
    times.reserve(frames);
    double slowest = 0;
    int slowestFrame = 0;
    for (int f = 0; f < frames + 60; ++f) {
        TopUpParticles(g, 1000);
        // Ghosts cannot end the run.
        g.invulnerable = 2;
        backend.ResetCounts();
        const double start = CpuMillis();
        PlayFrame(g);
        const double spent = CpuMillis() - start;
        if (f >= 60) times.push_back(spent);
        if (f >= 60 && spent > slowest) {
            slowest = spent;
            slowestFrame = f - 60;
        }
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    std::printf(
        "play frame CPU time over %d frames: mean %.3f ms, median %.3f ms, 95th %.3f ms, max %.3f "
        "ms\n",
        frames, sum / times.size(), times[times.size() / 2], times[times.size() * 95 / 100],
        times.back());
    std::printf("slowest frame: %d; quads drawn in the last frame: %lld\n", slowestFrame,
                static_cast<long long>(backend.Counts().quads));
    std::printf("alive at the end: %zu creatures, %zu particles, %zu stars\n", g.creatures.size(),
                g.particles.size(), g.stars.size());
    std::printf("goal: under 1 ms per frame\n");
    return 0;
}
