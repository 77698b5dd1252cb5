// SPDX-License-Identifier: Zlib
// What the game draws and where: the frames of the player, the creatures,
// the blocks, the pickups and the home marker, the player's flashing, the
// blinking and swaying creatures, the lives and score at the top and the
// three layers of "Game Over". Each sheet frame is a square of its own colour,
// so a recorded quad tells which frame it showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/base/draw_helpers.h"
#include "game/blocks.h"
#include "game/creatures.h"
#include "game/play_game.h"
#include "game/player.h"
#include "game_test_world.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Frame f of a coded sheet is filled with 0xFF00ggff where gg tells the sheet
// and ff = f + 1 (never black, which the mask would drop).
constexpr uint32_t SpriteSheetMark = 0x5A;
constexpr uint32_t TileSheetMark = 0xA5;

// Builds a 512 by 512 pixmap of 64 square cells, eight to a row, with frame f at column f % 8 and
// row f / 8. For example, frame 57 of the sprite sheet sits at (64, 448) and is filled with
// 0xFF005A3A.
platform::Image CodedSheet(uint32_t mark) {
    const platform::Pixmap pixels = platform::CreatePixmap(64 * 8, 64 * 8);
    for (int frame = 0; frame < 64; ++frame) {
        const uint32_t colour = 0xFF000000u | (mark << 8) | uint32_t(frame + 1);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                platform::WritePixel(pixels, (frame % 8) * 64 + x, (frame / 8) * 64 + y, colour);
    }
    // The masked strip drops black, which is why every colour carries a non-zero low byte.
    return platform::ImageStripFromPixmap(pixels, 64, 64, 0, 64, platform::MaskedImage);
}

// One recorded quad reduced to the sheet and frame it sampled, its top-left corner and the colour
// of its first corner.
struct Seen {
    uint32_t mark = 0;  // which sheet, or 0 for anything else (text)
    int frame = -1;
    float x = 0, y = 0;  // top-left corner
    int r = 0, g = 0, b = 0, a = 0;
};

class GameDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Options options;
        options.recordQuads = true;
        backend = &platform::headless::Install(options);
        // The display and virtual screen are both 1280 by 960, so the expected positions below are
        // plain screen pixels. For example, the centre column is 640 and the right edge is 1280.
        ASSERT_TRUE(platform::OpenDisplay(1280, 960, 0, 60, 0));
        platform::SetVirtualScreen(1280, 960);
        ResetSpriteTables();
        Game = GameContext{};
        // The game's sheets load with their handles centred.
        platform::CentreNewHandles(true);
        Game.Assets.SpriteSheet = CodedSheet(SpriteSheetMark);
        Game.Assets.TileSheet = CodedSheet(TileSheetMark);
        platform::CentreNewHandles(false);
        ResetDrawState();
        // A fixed seed, so any random choice made while drawing repeats from run to run.
        platform::SeedRandom(777);
        g = EmptyWorld();
        // Clears whatever setup drew, so each test sees only its own quads.
        backend->ResetCounts();
    }
    void TearDown() override { Game = GameContext{}; }

    // For each quad, the four UVs are averaged to find its centre in texture space, and the texel
    // there is sampled. Its middle byte gives the mark and its low byte the frame, so texel
    // 0xFF005A3A decodes to mark 0x5A and frame 57. The top-left is the smallest x and y over the
    // corners.
    std::vector<Seen> Quads() const {
        std::vector<Seen> seen;
        for (const platform::headless::RecordedQuad& q : backend->RecordedQuads()) {
            Seen s;
            float u = 0, v = 0;
            s.x = q.corners[0].x;
            s.y = q.corners[0].y;
            for (const platform::Vertex& c : q.corners) {
                // Sampling at the centre keeps the lookup well inside the frame's square, away
                // from its neighbours' colours.
                u += c.u / 4;
                v += c.v / 4;
                s.x = std::min(s.x, c.x);
                s.y = std::min(s.y, c.y);
            }
            s.r = q.corners[0].r;
            s.g = q.corners[0].g;
            s.b = q.corners[0].b;
            s.a = q.corners[0].a;
            const auto* texture =
                dynamic_cast<const platform::headless::HeadlessTexture*>(q.texture);
            // A quad without a headless texture, or whose texel has neither mark (text glyphs, for
            // example), keeps mark 0 and frame -1.
            if (texture) {
                const uint32_t texel = texture->TexelAt(u, v);
                const uint32_t mark = (texel >> 8) & 0xFF;
                if (mark == SpriteSheetMark || mark == TileSheetMark) {
                    s.mark = mark;
                    s.frame = int(texel & 0xFF) - 1;
                }
            }
            seen.push_back(s);
        }
        return seen;
    }
    // Keeps only the quads whose sampled texel carries the given sheet mark, in drawing order.
    std::vector<Seen> QuadsOf(uint32_t mark) const {
        std::vector<Seen> all = Quads();
        std::vector<Seen> some;
        for (const Seen& s : all)
            if (s.mark == mark) some.push_back(s);
        return some;
    }

    platform::headless::HeadlessBackend* backend = nullptr;
    std::unique_ptr<GameState> g;
};

struct PlayerLook {
    int walk, facing, costumeLook, frame;
};

// The table fits frame = walk / 4 + 2 × facing + 4 × costume look. For example, walk 5 facing 0 in
// costume gives 1 + 0 + 4 = 5, and walk 4 facing 1 in costume gives 1 + 2 + 4 = 7.
TEST_F(GameDrawing, PlayerFrameFollowsWalkFacingAndCostume) {
    const PlayerLook looks[] = {
        {0, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 1}, {7, 0, 0, 1}, {0, 1, 0, 2},
        {7, 1, 0, 3}, {0, 0, 1, 4}, {5, 0, 1, 5}, {2, 1, 1, 6}, {4, 1, 1, 7},
    };
    for (const PlayerLook& look : looks) {
        backend->ResetCounts();
        g->player.px = 1000;
        g->player.py = 500;
        g->player.walk = look.walk;
        g->player.facing = look.facing;
        g->CostumeLook = look.costumeLook;
        // The camera's fractions make truncation differ from rounding: 1000 - 300.7 - 32 = 667.3
        // is drawn at 667, and 500 - 100.2 = 399.8 at 399, not 400.
        g->camera.x = 300.7f;
        g->camera.y = 100.2f;
        DrawPlayer(*g);
        const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].frame, look.frame) << look.walk << " " << look.facing;
        // (px - camera x - 32, py - camera y), each truncated.
        EXPECT_FLOAT_EQ(seen[0].x, 667);
        EXPECT_FLOAT_EQ(seen[0].y, 399);
        EXPECT_EQ(seen[0].r, 255);
        EXPECT_EQ(seen[0].a, 255);
    }
}

// After 300 draws the counter has gone from 400 to 100, one per draw. Across those draws the tint
// takes only the five values 50 to 250, in steps of 50.
TEST_F(GameDrawing, InvulnerablePlayerFlashesInFiftySteps) {
    g->invulnerable = 400;
    std::set<int> values;
    for (int i = 0; i < 300; ++i) {
        backend->ResetCounts();
        DrawPlayer(*g);
        const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        values.insert(seen[0].r);
        values.insert(seen[0].g);
        values.insert(seen[0].b);
        // The colour goes back to white for whatever is drawn next.
        int r = 0, gr = 0, b = 0;
        platform::CurrentColor(r, gr, b);
        ASSERT_EQ(r + gr + b, 3 * 255);
    }
    EXPECT_EQ(values, (std::set<int>{50, 100, 150, 200, 250}));
    EXPECT_EQ(g->invulnerable, 100);
}

// With lives at -1, the sprite is still drawn but fully transparent, and invulnerable is raised
// from 0 to 999.
TEST_F(GameDrawing, PlayerWhoLostIsDrawnInvisibleAndCannotBeHurt) {
    g->lives = -1;
    g->invulnerable = 0;
    DrawPlayer(*g);
    const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].a, 0);
    EXPECT_EQ(g->invulnerable, 999);
}

struct CreatureLook {
    CreatureState t;
    int d, anim, c, costumeLook;
    int frame;  // drawn after anim has advanced by one
};

// A waiting creature shows 8 facing right and 10 facing left, plus 4 in costume. Frames are picked
// from anim after its step, so a follower at anim 6 is drawn at 7 with frame 8, but at anim 7 it
// is drawn at 8 with frame 9.
TEST_F(GameDrawing, CreatureFramesByStateDirectionAndStep) {
    const CreatureLook looks[] = {
        {CreatureWaiting, 1, 0, 0, 0, 8},   {CreatureWaiting, -1, 0, 0, 0, 10},
        {CreatureWaiting, 1, 7, 0, 1, 12},  {CreatureFollowing, 1, 6, 0, 0, 8},
        {CreatureFollowing, 1, 7, 0, 0, 9}, {CreatureFollowing, -1, 14, 0, 1, 15},
        {CreatureLoose, 1, 3, 0, 0, 9},     {CreatureLoose, 1, 7, 0, 0, 8},
        {CreatureLoose, -1, 11, 0, 1, 15},  {CreatureGhost, 1, 0, 0, 0, 16},
        {CreatureGhost, 1, 3, 1, 0, 25},    {CreatureGhost, -1, 12, 2, 1, 39},
        {CreatureGhost, 1, 15, 3, 0, 40},   {CreatureGhost, 1, 14, 3, 1, 47},
    };
    FloorRow(*g, 11);
    g->player.px = 100;
    g->player.py = 100;
    for (const CreatureLook& look : looks) {
        backend->ResetCounts();
        g->creatures.clear();
        // The follower walks the player's path: the history says where and
        // which way.
        std::fill(g->history.x.begin(), g->history.x.end(), 2000);
        std::fill(g->history.y.begin(), g->history.y.end(), 640);
        std::fill(g->history.facing.begin(), g->history.facing.end(), look.d);
        Creature c;
        c.t = look.t;
        c.d = look.d;
        c.anim = look.anim;
        c.c = look.c;
        c.x = 2000;
        c.y = 640;
        // Only followers get a follow index; the other states keep 0.
        c.follow = look.t == CreatureFollowing ? 1 : 0;
        g->creatures.push_back(c);
        g->CostumeLook = look.costumeLook;
        g->CostumeTime = 0;
        StepCreatures(*g);
        const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].frame, look.frame)
            << "state " << look.t << " d " << look.d << " anim " << look.anim;
    }
}

TEST_F(GameDrawing, LooseZavadoruzBlinksWhileItIsSafe) {
    FloorRow(*g, 11);
    // safe is counted down before the draw: 46 draws at 0.3, 45 at 1.
    const int safes[][2] = {{47, 76}, {46, 255}, {16, 255}, {17, 76}, {0, 255}};
    // Alpha 76 is 0.3 of 255. A safe of 47 or 17 counts down to 46 or 16 and draws dim, while 46
    // or 16 counts down to 45 or 15 and draws solid. A safe of 0 is never dimmed.
    for (const auto& s : safes) {
        backend->ResetCounts();
        g->creatures.clear();
        Creature c;
        c.t = CreatureLoose;
        c.d = 1;
        c.x = 2000;
        c.y = 640;
        c.safe = s[0];
        g->creatures.push_back(c);
        StepCreatures(*g);
        const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NEAR(seen[0].a, s[1], 1) << "safe " << s[0];
    }
}

TEST_F(GameDrawing, FollowerSwaysAndHops) {
    std::fill(g->history.x.begin(), g->history.x.end(), 900);
    std::fill(g->history.y.begin(), g->history.y.end(), 500);
    std::fill(g->history.facing.begin(), g->history.facing.end(), 1);
    Creature c;
    c.t = CreatureFollowing;
    c.follow = 1;
    c.x = 800;  // where it stood before this frame: the draw starts there
    c.y = 400;
    c.sign = 30;  // 36 after this frame's step
    g->creatures.push_back(c);
    g->camera.x = 100;
    g->camera.y = 50;
    // The angles are in degrees. 16 sin 36° is about 9.4, giving 668 + 9.4 = 677.4, and 8 sin 72°
    // is about 7.6, giving 350 - 7.6 = 342.4; both are then truncated.
    StepCreatures(*g);
    const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
    ASSERT_EQ(seen.size(), 1u);
    // (800 - 100 - 32 + 16 sin 36, 400 - 50 - |8 sin 72|), truncated.
    EXPECT_FLOAT_EQ(seen[0].x, 677);
    EXPECT_FLOAT_EQ(seen[0].y, 342);
}

// The frame is 19 plus count / 3, capped at 22: counts 0 to 2 give 19, 9 gives 22, and 14 (4 steps
// up) is still 22. Cell (10, 5) is at 640, 320; less the camera that is 539.5 and 299.5, truncated
// to 539 and 299.
TEST_F(GameDrawing, HomeMarkerGrowsWithTheCount) {
    const int counts[][2] = {{0, 19}, {2, 19}, {3, 20}, {5, 20},
                             {6, 21}, {8, 21}, {9, 22}, {14, 22}};
    g->HomeCell = {10, 5};
    g->camera.x = 100.5f;
    g->camera.y = 20.5f;
    for (const auto& c : counts) {
        backend->ResetCounts();
        g->HomeCount = c[0];
        UpdateHome(*g);
        const std::vector<Seen> seen = QuadsOf(TileSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].frame, c[1]) << "count " << c[0];
        EXPECT_FLOAT_EQ(seen[0].x, 539);
        EXPECT_FLOAT_EQ(seen[0].y, 299);
    }
}

struct TileLook {
    int code, coinFlag, costumeLook, bump;
    int frame;
    float y;  // cell (2, 3) with the camera at (0, 0)
};

// Cell (2, 3) lies at 128, 192, and the bump offset is added to y (-12 gives 180). Plain codes
// show frame code - 1. With both the costume look and the coin flag the frame moves 32 further (5
// gives 36, 13 gives 44), while the costume alone leaves code 16 at 15.
TEST_F(GameDrawing, BlockFramesAndBumpOffsets) {
    const TileLook looks[] = {
        {1, 0, 0, 0, 0, 192},
        {5, 0, 0, 0, 4, 192},
        {5, 1, 0, 0, 4, 192},
        {5, 1, 1, 0, 36, 192},
        {13, 1, 1, 0, 44, 192},
        {16, 0, 1, 0, 15, 192},
        {CellSpecial, 0, 0, 0, 16, 192},
        {CellRed, 1, 1, 0, 49, 192},
        {CellGreen, 0, 0, 0, 18, 192},
        {5, 0, 0, -12, 4, 180},
        {5, 0, 0, -24, 4, 168},
    };
    for (const TileLook& look : looks) {
        backend->ResetCounts();
        // The map is cleared each round, so the single cell set next is the only tile drawn.
        std::fill(g->CellMap.begin(), g->CellMap.end(), 0);
        SetCell(*g, 2, 3, look.code);
        g->CoinFlag[CellIndex(2, 3)] = look.coinFlag;
        g->BumpOffset[CellIndex(2, 3)] = look.bump;
        g->CostumeLook = look.costumeLook;
        g->CostumeTime = 500;  // no bump event matters here
        CellPass(*g);
        const std::vector<Seen> seen = QuadsOf(TileSheetMark);
        ASSERT_EQ(seen.size(), 1u) << "code " << look.code;
        EXPECT_EQ(seen[0].frame, look.frame) << "code " << look.code;
        EXPECT_FLOAT_EQ(seen[0].x, 128);
        EXPECT_FLOAT_EQ(seen[0].y, look.y) << "code " << look.code;
    }
}

struct PickupLook {
    int t, anim, time;
    int frame, alpha;
};

// The costume pickup shows 56. Coins show 52, 53 or 54 by anim, with anim 7 back at 52. Below 120
// frames of time the alpha halves: 119 draws at 127, 120 at 255.
TEST_F(GameDrawing, PickupFramesAndFading) {
    const PickupLook looks[] = {
        {PickupCostume, 0, 1200, 56, 255}, {PickupCostume, 5, 119, 56, 127},
        {PickupCoin, 0, 120, 52, 255},     {PickupCoin, 1, 500, 53, 255},
        {PickupCoin, 4, 500, 54, 255},     {PickupCoin, 7, 119, 52, 127},
    };
    // Pickups rest on the floor row, and the player is kept far off at x 3000 so nothing is
    // collected while stepping.
    FloorRow(*g, 10);
    g->player.px = 3000;
    g->player.py = 100;
    for (const PickupLook& look : looks) {
        backend->ResetCounts();
        g->pickups.clear();
        Pickup p;
        p.t = look.t;
        p.x = 640;
        p.y = 9 * 64;
        p.anim = look.anim;
        p.time = look.time;
        g->pickups.push_back(p);
        StepPickups(*g);
        const std::vector<Seen> seen = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].frame, look.frame) << "anim " << look.anim;
        EXPECT_NEAR(seen[0].a, look.alpha, 1) << "time " << look.time;
    }
}

// Life icon k (from 1) uses frame 57 at x = 1280 - 64k, y 0; 3 lives put icons at 1216, 1152 and
// 1088. Zero or negative lives draw no icon.
TEST_F(GameDrawing, LivesAndScoreAtTheTop) {
    const int lifeCounts[] = {3, 2, 0, -1};
    for (int lives : lifeCounts) {
        backend->ResetCounts();
        g->lives = lives;
        DrawHud(*g);
        const std::vector<Seen> icons = QuadsOf(SpriteSheetMark);
        ASSERT_EQ(int(icons.size()), std::max(lives, 0));
        for (int k = 1; k <= lives; ++k) {
            EXPECT_EQ(icons[k - 1].frame, 57);
            EXPECT_FLOAT_EQ(icons[k - 1].x, 1280 - k * 64);
            EXPECT_FLOAT_EQ(icons[k - 1].y, 0);
        }
    }

    // The score: twelve digits with leading zeros, four black shadows at half
    // alpha, then green-white text, centred at the top.
    g->lives = 0;
    g->GameScore = 4560;
    backend->ResetCounts();
    DrawHud(*g);
    const std::vector<Seen> hud = Quads();
    backend->ResetCounts();
    ResetDrawState();
    // The reference draw of the padded score: the HUD must show exactly five copies of these
    // quads, laid out in the same order.
    DrawTextAt(640, 4, "000000004560", 1, 0);
    const std::vector<Seen> plain = Quads();
    ASSERT_FALSE(plain.empty());
    const size_t n = plain.size();
    ASSERT_EQ(hud.size(), 5 * n);
    // The four shadow offsets in the order they are drawn, each applied to the whole string.
    const int offsets[4][2] = {{-1, -1}, {-1, 2}, {2, -1}, {2, 2}};
    for (int layer = 0; layer < 5; ++layer) {
        for (size_t i = 0; i < n; ++i) {
            const Seen& s = hud[layer * n + i];
            const float dx = layer < 4 ? offsets[layer][0] : 0;
            const float dy = layer < 4 ? offsets[layer][1] : 0;
            EXPECT_FLOAT_EQ(s.x, plain[i].x + dx) << "layer " << layer;
            EXPECT_FLOAT_EQ(s.y, plain[i].y + dy) << "layer " << layer;
            if (layer < 4) {
                EXPECT_EQ(s.r + s.g + s.b, 0);
                EXPECT_NEAR(s.a, 127, 1);
            } else {
                EXPECT_EQ(s.r, 120);
                EXPECT_EQ(s.g, 255);
                EXPECT_EQ(s.b, 120);
                EXPECT_EQ(s.a, 255);
            }
        }
    }
}

// The text appears 75 times. First come 49 white copies at every offset from -3 to 3 (x outer, y
// inner), then 25 dark (8, 8, 8) copies from -2 to 2, then one yellow copy at no offset. The copy
// counter walks those blocks in the same order.
TEST_F(GameDrawing, GameOverInThreeLayers) {
    DrawGameOverText(*g);
    const std::vector<Seen> over = Quads();
    backend->ResetCounts();
    ResetDrawState();
    DrawTextAt(640, 480, "Game Over", 1, 1);
    const std::vector<Seen> plain = Quads();
    ASSERT_FALSE(plain.empty());
    const size_t n = plain.size();
    ASSERT_EQ(over.size(), (49 + 25 + 1) * n);
    size_t copy = 0;
    auto check = [&](int dx, int dy, int r, int gr, int b) {
        for (size_t i = 0; i < n; ++i) {
            const Seen& s = over[copy * n + i];
            EXPECT_FLOAT_EQ(s.x, plain[i].x + dx) << "copy " << copy;
            EXPECT_FLOAT_EQ(s.y, plain[i].y + dy) << "copy " << copy;
            EXPECT_EQ(s.r, r);
            EXPECT_EQ(s.g, gr);
            EXPECT_EQ(s.b, b);
            EXPECT_EQ(s.a, 255);
        }
        ++copy;
    };
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) check(dx, dy, 255, 255, 255);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) check(dx, dy, 8, 8, 8);
    check(0, 0, 255, 255, 0);
}

struct OverFrames {
    int timerBefore, livesBefore;
    int timerAfter, endFlag;
    bool drawn;
};

// Lives at 0 leave a zero timer and draw nothing. With lives at -1 a zero timer jumps to 2, and
// later frames add one each. The end flag turns to 1 when the timer goes from 180 to 181.
TEST_F(GameDrawing, GameOverLastsOneHundredEightyFrames) {
    const OverFrames cases[] = {
        {0, 0, 0, 0, false},     {0, -1, 2, 0, true},     {2, -1, 3, 0, true},
        {179, -1, 180, 0, true}, {180, -1, 181, 1, true},
    };
    for (const OverFrames& c : cases) {
        backend->ResetCounts();
        g->gameOverTimer = c.timerBefore;
        g->lives = c.livesBefore;
        // The end flag is reset before every case so that a change to it can be seen.
        g->endFlag = EndPlaying;
        UpdateGameOver(*g);
        EXPECT_EQ(g->gameOverTimer, c.timerAfter) << c.timerBefore;
        EXPECT_EQ(g->endFlag, c.endFlag) << c.timerBefore;
        EXPECT_EQ(!Quads().empty(), c.drawn) << c.timerBefore;
    }
}

}  // namespace
