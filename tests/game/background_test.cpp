// SPDX-License-Identifier: Zlib
// Tests for the backdrop and effects: every particle burst's fields, the
// particles' motion and life, the stars' drift, turning and recycling.
#include "game/background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_assets.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        Game = GameContext{};
        platform::SeedRandom(777);
    }

    // The particles in the order they were created (the list holds the newest first).
    std::vector<Particle> InCreationOrder() const {
        return std::vector<Particle>(g.particles.rbegin(), g.particles.rend());
    }

    GameState g;
};

double Speed(const Particle& p) {
    return std::hypot(p.xs, p.ys);
}

bool IsWhole(float v) {
    return v == std::floor(v);
}

// Fields every spark shares unless its burst says otherwise.
void ExpectDefaultSpark(const Particle& p) {
    EXPECT_EQ(p.t, 1);
    EXPECT_GE(p.rot, 1);
    EXPECT_LE(p.rot, 360);
    EXPECT_GE(p.rotgo, -10);
    EXPECT_LE(p.rotgo, 10);
    EXPECT_GE(p.n, 0);
    EXPECT_LE(p.n, 63);
    EXPECT_FLOAT_EQ(p.alp, 1.0f);
}

TEST_F(BackgroundTest, CoinSparksRiseFromTheCellsTopEdge) {
    AddCoinSparks(g, 3, 4);
    std::vector<Particle> ps = InCreationOrder();
    ASSERT_EQ(ps.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        const Particle& p = ps[k];
        ExpectDefaultSpark(p);
        EXPECT_FLOAT_EQ(p.x, 3 * 64 + 4 * k);
        EXPECT_GE(p.y, 4 * 64);
        EXPECT_LE(p.y, 4 * 64 + 8);
        EXPECT_TRUE(IsWhole(p.y));
        EXPECT_FLOAT_EQ(p.xs, 0.0f);
        EXPECT_GE(p.ys, -12.0f);
        EXPECT_LE(p.ys, -8.0f);
    }
}

TEST_F(BackgroundTest, BlockPiecesEachCarryThePieceOfTheirPlace) {
    AddBlockPieces(g, 5, 2);
    std::vector<Particle> ps = InCreationOrder();
    ASSERT_EQ(ps.size(), 64u);
    std::vector<int> seen(64, 0);
    for (const Particle& p : ps) {
        int i = static_cast<int>(p.x) - 5 * 64;
        int j = static_cast<int>(p.y) - 2 * 64;
        ASSERT_EQ(i % 8, 0);
        ASSERT_EQ(j % 8, 0);
        ASSERT_GE(i, 0);
        ASSERT_LE(i, 56);
        ASSERT_GE(j, 0);
        ASSERT_LE(j, 56);
        EXPECT_EQ(p.n, j + i / 8);  // row j/8, column i/8 of the block picture
        seen[p.n] += 1;
        EXPECT_EQ(p.t, 2);
        EXPECT_EQ(p.rot, 0);
        EXPECT_GE(p.rotgo, -1);
        EXPECT_LE(p.rotgo, 1);
        EXPECT_GE(p.ys, 0.0f);
        EXPECT_LE(p.ys, 2.0f);
        EXPECT_GE(p.xs, -0.2f);
        EXPECT_LE(p.xs, 0.2f);
        EXPECT_FLOAT_EQ(p.alp, 1.0f);
    }
    for (int n = 0; n < 64; ++n) EXPECT_EQ(seen[n], 1) << "piece " << n;
}

TEST_F(BackgroundTest, HurtBurstFliesOutAllRoundFromThePlayersMiddle) {
    AddHurtBurst(g, 100, 200);
    std::vector<Particle> ps = InCreationOrder();
    ASSERT_EQ(ps.size(), 36u);
    for (const Particle& p : ps) {
        EXPECT_FLOAT_EQ(p.x, 100.0f);
        EXPECT_FLOAT_EQ(p.y, 232.0f);
        EXPECT_EQ(p.n, 59);
        EXPECT_FLOAT_EQ(p.alp, 1.5f);
        EXPECT_GE(p.rotgo, -25);
        EXPECT_LE(p.rotgo, 25);
        EXPECT_LE(std::fabs(p.xs), 12.0f);
        EXPECT_LE(std::fabs(p.ys), 12.0f);
    }
    // k = 1..36 at 10 degrees each, jittered by at most 8 degrees: k 9 flies
    // right, k 18 down, k 27 left, k 36 up, each at 6 to 12 pixels a frame.
    const double least = 6.0 * std::cos(8.0 * std::numbers::pi / 180.0) - 1e-4;
    EXPECT_GE(ps[8].xs, least);
    EXPECT_GE(ps[17].ys, least);
    EXPECT_LE(ps[26].xs, -least);
    EXPECT_LE(ps[35].ys, -least);
}

struct RingCase {
    std::string name;
    std::function<void(GameState&)> burst;
    std::vector<double> speeds;  // one ring of 16 per entry, in creation order
    bool upwardsOnly;
};

// Without this gtest prints the case as raw bytes, padding included.
void PrintTo(const RingCase& rc, std::ostream* os) {
    *os << rc.name;
}

class Rings : public BackgroundTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Rings, SixteenSparksPerRingAtTheRingsSpeed) {
    const RingCase& rc = GetParam();
    rc.burst(g);
    std::vector<Particle> ps = InCreationOrder();
    ASSERT_EQ(ps.size(), 16 * rc.speeds.size());
    for (size_t r = 0; r < rc.speeds.size(); ++r) {
        const double speed = rc.speeds[r];
        for (int k = 1; k <= 16; ++k) {
            const Particle& p = ps[16 * r + (k - 1)];
            ExpectDefaultSpark(p);
            EXPECT_FLOAT_EQ(p.x, 300.0f);
            EXPECT_FLOAT_EQ(p.y, 400.0f);
            EXPECT_NEAR(Speed(p), speed, 1e-4);
            EXPECT_NEAR(p.xs, speed * std::sin(22.5 * k * std::numbers::pi / 180.0), 1e-4);
            double ys = -speed * std::cos(22.5 * k * std::numbers::pi / 180.0);
            if (rc.upwardsOnly) ys = -std::fabs(ys);
            EXPECT_NEAR(p.ys, ys, 1e-4) << rc.name << " k " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, Rings,
    ::testing::Values(
        RingCase{"rescue", [](GameState& g) { AddRescueBurst(g, 300, 400); }, {8.0}, true},
        RingCase{
            "zavadoruz", [](GameState& g) { AddZavadoruzSpawnBurst(g, 300, 400); }, {6.0}, false},
        RingCase{
            "ghost", [](GameState& g) { AddGhostSpawnBurst(g, 300, 400); }, {6.0, 12.0}, false}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });

// Every later draw of a seeded game (spawn cells, ghost kinds, directions,
// flash colours) depends on how many random numbers each burst takes: one per
// field the burst draws, each one two steps of the generator.
TEST_F(BackgroundTest, EachBurstTakesExactlyItsRandomDraws) {
    struct DrawCase {
        const char* name;
        std::function<void(GameState&)> burst;
        int draws;
    };
    const DrawCase cases[] = {
        // y offset, ys, then rot, rotgo, n
        {"coin sparks", [](GameState& g) { AddCoinSparks(g, 3, 4); }, 16 * 5},
        // ys, xs, rotgo
        {"block pieces", [](GameState& g) { AddBlockPieces(g, 5, 2); }, 64 * 3},
        // ys angle and speed, xs angle and speed, rot, rotgo
        {"hurt", [](GameState& g) { AddHurtBurst(g, 100, 200); }, 36 * 6},
        // rot, rotgo, n
        {"rescue", [](GameState& g) { AddRescueBurst(g, 300, 400); }, 16 * 3},
        {"zavadoruz spawn", [](GameState& g) { AddZavadoruzSpawnBurst(g, 300, 400); }, 16 * 3},
        {"ghost spawn", [](GameState& g) { AddGhostSpawnBurst(g, 300, 400); }, 32 * 3},
    };
    for (const DrawCase& c : cases) {
        GameState world;
        platform::SeedRandom(4321);
        c.burst(world);
        const int32_t afterBurst = platform::RandomState();
        platform::SeedRandom(4321);
        for (int i = 0; i < c.draws; ++i) platform::RandomRaw();
        EXPECT_EQ(afterBurst, platform::RandomState()) << c.name;
    }
}

TEST_F(BackgroundTest, NewParticlesGoToTheFront) {
    AddCoinSparks(g, 0, 0);
    AddBlockPieces(g, 0, 0);
    EXPECT_EQ(g.particles.front().t, 2);
    EXPECT_EQ(g.particles.back().t, 1);
}

TEST_F(BackgroundTest, ParticleMovesFallsAndTurns) {
    Particle p;
    p.x = 10;
    p.y = 20;
    p.xs = 1.5f;
    p.ys = -3.0f;
    p.rot = 30;
    p.rotgo = 5;
    p.alp = 1.0f;
    g.particles.push_back(p);
    StepParticles(g);
    ASSERT_EQ(g.particles.size(), 1u);
    const Particle& q = g.particles.front();
    EXPECT_FLOAT_EQ(q.x, 11.5f);
    EXPECT_FLOAT_EQ(q.y, 17.0f);
    EXPECT_GE(q.ys, -2.8f - 1e-6f);
    EXPECT_LE(q.ys, -2.4f + 1e-6f);
    EXPECT_LE(q.alp, 1.0f);
    EXPECT_GE(q.alp, 0.975f);
    EXPECT_EQ(q.rot, 35);
}

TEST_F(BackgroundTest, ParticleIsDrawnAtItsAlphaBeforeItFades) {
    Particle p;
    p.alp = 0.6f;
    g.particles.push_back(p);
    StepParticles(g);
    EXPECT_DOUBLE_EQ(platform::CurrentAlpha(), static_cast<double>(0.6f));
    EXPECT_LT(g.particles.front().alp, 0.6f + 1e-7f);
}

TEST_F(BackgroundTest, ParticlesLiveAtLeastFortyFramesAndThenDie) {
    AddCoinSparks(g, 1, 1);
    for (int frame = 1; frame <= 40; ++frame) {
        StepParticles(g);
        ASSERT_EQ(g.particles.size(), 16u) << "frame " << frame;
    }
    int frames = 40;
    while (!g.particles.empty() && frames < 5000) {
        StepParticles(g);
        ++frames;
    }
    EXPECT_TRUE(g.particles.empty());
    for (int frame = 0; frame < 3; ++frame) StepParticles(g);  // an empty list is fine
}

struct SkyCase {
    int viewHeight;
    int costumeLook;
    int bands;
    int r, gr, b;  // the colour of the lowest band
    double alpha;
};

class Sky : public BackgroundTest, public ::testing::WithParamInterface<SkyCase> {};

// The shade climbs by 1 per band to 159 at y = vh / 2 + 100; every lower band
// then climbs 1 and loses 3. The lowest band (y = vh) therefore shows shade 86
// in green (86 / 4 = 21) in the costume look, or 83 after its loss in the
// normal look's blue. With vh 900 the lowest band's shade is 86 after its loss.
TEST_P(Sky, BandsOfTenPixelsDownToTheBottomEdge) {
    const SkyCase& sc = GetParam();
    auto& backend = platform::headless::Install();
    ASSERT_TRUE(platform::OpenDisplay(1280, 960, 0, 60, 0));
    platform::SetVirtualScreen(1280, sc.viewHeight);
    g.viewWidth = 1280;
    g.viewHeight = sc.viewHeight;
    g.CostumeLook = sc.costumeLook;
    backend.ResetCounts();
    DrawSky(g);
    EXPECT_EQ(backend.Counts().quads, sc.bands);
    int r = -1, gr = -1, b = -1;
    platform::CurrentColor(r, gr, b);
    EXPECT_EQ(r, sc.r);
    EXPECT_EQ(gr, sc.gr);
    EXPECT_EQ(b, sc.b);
    EXPECT_DOUBLE_EQ(platform::CurrentAlpha(), sc.alpha);
}

INSTANTIATE_TEST_SUITE_P(Looks, Sky,
                         ::testing::Values(SkyCase{960, 1, 97, 21, 86, 21, 0.4},
                                           SkyCase{960, 0, 97, 0, 20, 62, 0.5},
                                           SkyCase{900, 0, 91, 0, 21, 64, 0.5}));

TEST_F(BackgroundTest, FiftyStarsStartOnAndAroundTheScreen) {
    g.viewWidth = 1600;
    g.viewHeight = 900;
    CreateStars(g);
    ASSERT_EQ(g.stars.size(), 50u);
    for (const Star& s : g.stars) {
        EXPECT_TRUE(IsWhole(s.x));
        EXPECT_GE(s.x, -64.0f);
        EXPECT_LE(s.x, 1664.0f);
        EXPECT_TRUE(IsWhole(s.y));
        EXPECT_GE(s.y, -64.0f);
        EXPECT_LE(s.y, 964.0f);
        EXPECT_EQ(s.dark % 50, 0);
        EXPECT_GE(s.dark, 0);
        EXPECT_LE(s.dark, 250);
        EXPECT_GE(s.rot, 1.0f);
        EXPECT_LE(s.rot, 360.0f);
        EXPECT_GE(s.xs, 0.5f);
        EXPECT_LE(s.xs, 2.0f);
        EXPECT_GE(s.ys, 0.5f);
        EXPECT_LE(s.ys, 2.0f);
        EXPECT_GE(s.rotgo, -0.75f);
        EXPECT_LE(s.rotgo, 0.75f);
        EXPECT_GE(s.size, 0.15f);
        EXPECT_LE(s.size, 0.5f);
    }
}

Star MakeStar(float x, float y, float xs, float ys) {
    Star s;
    s.x = x;
    s.y = y;
    s.xs = xs;
    s.ys = ys;
    s.size = 0.3f;
    s.dark = 100;
    return s;
}

TEST_F(BackgroundTest, StarsDriftAgainstTheCameraAtAThirdOfItsStep) {
    g.stars.push_back(MakeStar(100, 100, 1.0f, 0.5f));
    g.camera.prevX = 0;
    g.camera.prevY = 0;
    g.camera.x = 30;
    g.camera.y = 60;
    StepStars(g);
    EXPECT_FLOAT_EQ(g.stars[0].x, 91.0f);
    EXPECT_FLOAT_EQ(g.stars[0].y, 80.5f);
}

TEST_F(BackgroundTest, StarTurnsWithARealRemainder) {
    Star s = MakeStar(100, 100, 1.0f, 1.0f);
    s.rot = 359.5f;
    s.rotgo = 0.75f;
    g.stars.push_back(s);
    StepStars(g);
    EXPECT_FLOAT_EQ(g.stars[0].rot, 0.25f);
}

struct WrapCase {
    float x, y;
    float expectX, expectY;
};

class StarWrap : public BackgroundTest, public ::testing::WithParamInterface<WrapCase> {};

// Speeds are 0.5 each, the camera still, the view 1280 x 960.
TEST_P(StarWrap, StarsComeBackOnScreen) {
    const WrapCase& wc = GetParam();
    g.stars.push_back(MakeStar(wc.x, wc.y, 0.5f, 0.5f));
    StepStars(g);
    EXPECT_FLOAT_EQ(g.stars[0].x, wc.expectX);
    EXPECT_FLOAT_EQ(g.stars[0].y, wc.expectY);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarWrap,
                         ::testing::Values(WrapCase{1408.0f, 100.0f, 1408.5f - 1536.0f, 100.5f},
                                           WrapCase{1407.0f, 100.0f, 1407.5f, 100.5f},
                                           WrapCase{-129.0f, 100.0f, -128.5f + 1536.0f, 100.5f},
                                           WrapCase{-128.5f, 100.0f, -128.0f, 100.5f},
                                           WrapCase{100.0f, -129.0f, 100.5f, -128.5f + 1160.0f}));

TEST_F(BackgroundTest, StarOffTheBottomRestartsAtTheTopKeepingItsDrift) {
    g.stars.push_back(MakeStar(500, 960 + 128, 0.25f, 0.3f));
    g.stars[0].size = 5.0f;  // outside the random range, so a new size shows
    g.stars[0].dark = 7;
    StepStars(g);
    const Star& s = g.stars[0];
    EXPECT_FLOAT_EQ(s.y, -128.0f);
    EXPECT_TRUE(IsWhole(s.x));
    EXPECT_GE(s.x, -64.0f);
    EXPECT_LE(s.x, 1280.0f + 64.0f);
    EXPECT_GE(s.size, 0.15f);
    EXPECT_LE(s.size, 0.5f);
    EXPECT_EQ(s.dark % 50, 0);
    EXPECT_FLOAT_EQ(s.xs, 0.25f);
    EXPECT_FLOAT_EQ(s.ys, 0.3f);
}

TEST_F(BackgroundTest, StarOnTheBottomEdgeStays) {
    g.stars.push_back(MakeStar(500, 960 + 127.5f, 0.25f, 0.5f));
    StepStars(g);
    EXPECT_FLOAT_EQ(g.stars[0].y, 960 + 128.0f);
    EXPECT_FLOAT_EQ(g.stars[0].size, 0.3f);
}

}  // namespace
