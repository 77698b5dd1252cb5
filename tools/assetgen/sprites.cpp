// SPDX-License-Identifier: Zlib
// The sprite sheet gfx.png: Tumbleroo, the Zavadoruz, four ghost kinds, the
// coin, the costume cap and the life icon, sketched at 16 x 16 and scaled by 4.
#include <cmath>

#include "assets.h"

namespace assetgen {
namespace {

constexpr int Zoom = 4;  // 16-pixel sketches become 64-pixel cells

// Tumbleroo facing right, two strides. Ears up, tail out behind.
// clang-format off
const std::vector<std::string> HeroStrideA = {
    "......kk.kk.....",
    ".....kpkkpk.....",
    ".....kpkkpk.....",
    ".....kokkok.....",
    "....koooooook...",
    "...koooooowwk...",
    "...koooooowkok..",
    "...koopoooooootk",
    "....koooottttkk.",
    ".....kotttokk...",
    "..k..kottttok...",
    ".kok.kottttok...",
    ".kookoottttook..",
    "..koooottttok...",
    "....kok..kook...",
    "...kOOOk.kOOOk..",
};
const std::vector<std::string> HeroStrideB = {
    "......kk.kk.....",
    ".....kpkkpk.....",
    ".....kpkkpk.....",
    ".....kokkok.....",
    "....koooooook...",
    "...koooooowwk...",
    "...koooooowkok..",
    "...koopoooooootk",
    "....koooottttkk.",
    ".k...kotttokk...",
    ".kk..kottttok...",
    ".kokkottttok....",
    "..koootttttok...",
    "...kkoottttok...",
    "...kok....kok...",
    "..kOOOk..kOOOk..",
};

// The Quimbo cap as it sits on the hero's head (facing right), over the ears.
const std::vector<std::string> HeroCap = {
    "................",
    ".....kkkkk......",
    "....krrwwrk.....",
    "...krrrrwrrk....",
    "...kRRRRRRRkkkk.",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// A Zavadoruz: a little cube with a sprout, facing right, two steps.
// clang-format off
const std::vector<std::string> ZavadoruzStepA = {
    "................",
    ".......kkk......",
    "......kelk......",
    "...kkkkkEkkkk...",
    "...kcccccccck...",
    "...kcccwwcwwk...",
    "...kcccwkcwkk...",
    "...kcccccccck...",
    "...kccpccccpk...",
    "...kcccckkcck...",
    "...kCccccccCk...",
    "...kCCCCCCCCk...",
    "....kkkkkkkk....",
    "....kCk..kCk....",
    "....kkk..kkk....",
    "................",
};
// clang-format on
// clang-format off
const std::vector<std::string> ZavadoruzStepB = {
    "................",
    "................",
    ".......kkk......",
    "......kelk......",
    "...kkkkkEkkkk...",
    "...kcccccccck...",
    "...kcccwwcwwk...",
    "...kcccwkcwkk...",
    "...kcccccccck...",
    "...kccpccccpk...",
    "...kcccckkcck...",
    "...kCccccccCk...",
    "...kCCCCCCCCk...",
    "...kkkkkkkkkk...",
    "...kCk....kCk...",
    "...kkk....kkk...",
};
// clang-format on
// The cap on a Zavadoruz, in place of its sprout.
// clang-format off
const std::vector<std::string> ZavadoruzCap = {
    "................",
    "................",
    "......kkkkk.....",
    ".....krrwwrk....",
    "....krrrrrrrkk..",
    "...kkRRRRRRRkkk.",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// A ghost's body above its hem; 'm' is the body colour and 'v' its shade.
// clang-format off
const std::vector<std::string> GhostBody = {
    "................",
    "......kkkk......",
    "....kkmmmmkk....",
    "...kmmmmmmmvk...",
    "..kmwmmmmmmmvk..",
    "..kwmmmmmmmmvk..",
    ".kmmmmmmmmmmmvk.",
    ".kmmkkmmkkmmmvk.",
    ".kmmkkmmkkmmmvk.",
    ".kmmmmmmmmmmmvk.",
    ".kmmmmmmmmmmmvk.",
    ".kmmmmkkmmmmmvk.",
};
// clang-format on
// clang-format off
const std::vector<std::string> GhostCap = {
    "................",
    "......kkkkk.....",
    ".....krrwwrk....",
    "....krrrrrrrk...",
    "...kRRRRRRRRRkk.",
    "....kkkkkkkkk...",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// The costume pickup: the Quimbo cap on its own, brim to the right.
// clang-format off
const std::vector<std::string> CapAlone = {
    "................",
    "................",
    "................",
    "......kkkkk.....",
    "....kkrrrrrkk...",
    "...krrrrrrrrrk..",
    "..krrrrwwwrrrrk.",
    "..krrrwrrrwrrrk.",
    "..krrrwrrrwrrrk.",
    "..krrrwrrwwrrrk.",
    "..kRrrrwwwwrrrRk",
    "..kRRRRRRRRkkkkk",
    "..kkkkkkkkkRRRRk",
    "...........kkkk.",
    "................",
    "................",
};
// clang-format on

Canvas Ghost(int step, char body, char shade) {
    Canvas c(16, 16);
    Paste(c, FromGrid(GhostBody, "ghost body"), 0, 0);
    // The hem ripples one pixel per step: a wave four columns long.
    const Argb k = GamePalette().at('k'), m = GamePalette().at('m'), v = GamePalette().at('v');
    // Three tails along the hem that sway with the step.
    static const int wave[4] = {3, 2, 0, 2};
    for (int x = 1; x <= 14; ++x) {
        const int depth = wave[(x + step) % 4];
        const Argb fill = (x >= 13) ? v : m;
        for (int y = 12; y < 12 + depth; ++y) c.Set(x, y, (x == 1 || x == 14) ? k : fill);
        c.Set(x, 12 + depth, k);
    }
    // Hollow eyes whose glint glances left for two steps, then right for two.
    const int glint = (step < 2) ? 0 : 1;
    for (int ex : {4, 8}) c.Set(ex + glint, 7, GamePalette().at('w'));
    // The body bobs a pixel on the crest of the wave.
    if (step == 1 || step == 2) c = Shift(c, 0, -1);
    return Recolour(c, {{'m', body}, {'v', shade}});
}

Canvas Coin(int frame) {
    // A coin turning on its upright axis: full face, three-quarter, edge, three-quarter.
    static const double halfWidths[4] = {5.5, 3.6, 1.2, 3.6};
    const double a = halfWidths[frame], b = 5.5, cx = 8, cy = 8;
    const auto& pal = GamePalette();
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
            if (dx * dx + dy * dy > 1.0) continue;
            char ch = 'y';
            if (dx > 0.35) ch = 'Y';
            if (dx < -0.45 && dy < 0.3 && frame != 2) ch = 'w';
            if (frame == 0 && std::abs(x + 0.5 - cx) < 1.0 && std::abs(dy) < 0.55) ch = 'Y';
            c.Set(x, y, pal.at(ch));
        }
    return Outline(c, pal.at('k'));
}

Canvas Costumed(const Canvas& base, const std::vector<std::string>& cap,
                const std::map<char, char>& bodySwaps, int bodyFrom, bool facingLeft) {
    Canvas c = RecolourRows(base, bodySwaps, bodyFrom, 15);
    Stamp(c, FromGrid(cap, "cap"), 0, 0);
    return facingLeft ? Mirror(c) : c;
}

}  // namespace

Canvas CapSprite() {
    return FromGrid(CapAlone, "costume cap");
}

Canvas HeroHead() {
    Canvas hero = FromGrid(HeroStrideA, "hero stride A");
    Canvas head(16, 16);
    for (int y = 0; y <= 9; ++y)
        for (int x = 0; x < 16; ++x) head.Set(x - 1, y + 3, hero.Get(x, y));
    // Close the neck with the outline colour.
    for (int x = 0; x < 16; ++x)
        if (head.Opaque(x, 12) && !head.Opaque(x, 13)) head.Set(x, 13, GamePalette().at('k'));
    return head;
}

bool MakeSpriteSheet(const std::string& gameDir) {
    Sheet sheet(64, 64, 8, 8);
    auto put = [&](int cell, const Canvas& c) { sheet.Put(cell, Scale(c, Zoom)); };

    // Player: frame = walk/4 + 2 * facing + 4 * costume.
    const Canvas strides[2] = {FromGrid(HeroStrideA, "hero stride A"),
                               FromGrid(HeroStrideB, "hero stride B")};
    // The costume: blue overalls with gold buttons, brown boots and the cap.
    for (int s = 0; s < 2; ++s) {
        Canvas dressed = RecolourRows(strides[s], {{'O', 'B'}, {'o', 'b'}}, 14, 15);
        const auto& pal = GamePalette();
        for (int y = 10; y <= 13; ++y)
            for (int x = 5; x < 16; ++x) {
                const Argb p = dressed.Get(x, y);
                if (p == pal.at('o') || p == pal.at('t')) dressed.Set(x, y, pal.at('u'));
                if (p == pal.at('O')) dressed.Set(x, y, pal.at('U'));
            }
        // Two gold buttons on the bib; the cap hides the ear tips.
        dressed.Set(7, 10, pal.at('y'));
        dressed.Set(10, 10, pal.at('y'));
        for (int x = 0; x < 16; ++x) dressed.Set(x, 0, Clear);
        put(0 + s, strides[s]);
        put(2 + s, Mirror(strides[s]));
        put(4 + s, Costumed(dressed, HeroCap, {}, 0, false));
        put(6 + s, Costumed(dressed, HeroCap, {}, 0, true));
    }

    // Zavadoruz: 8 + 4 * costume + 2 * facing-left + step.
    const Canvas steps[2] = {FromGrid(ZavadoruzStepA, "zavadoruz A"),
                             FromGrid(ZavadoruzStepB, "zavadoruz B")};
    const std::map<char, char> golden = {
        {'c', 'y'}, {'C', 'Y'}, {'e', 'r'}, {'l', 'r'}, {'E', 'R'}};
    for (int s = 0; s < 2; ++s) {
        Canvas capped = Recolour(steps[s], golden);
        // The cap replaces the sprout: clear the rows above the body first.
        const int top = (s == 0) ? 3 : 4;
        for (int y = 0; y < top; ++y)
            for (int x = 0; x < 16; ++x) capped.Set(x, y, Clear);
        Stamp(capped, Shift(FromGrid(ZavadoruzCap, "zavadoruz cap"), 0, top - 3), 0, 0);
        put(8 + s, steps[s]);
        put(10 + s, Mirror(steps[s]));
        put(12 + s, capped);
        put(14 + s, Mirror(capped));
    }

    // Ghosts: 16 + 8 * kind + 4 * costume + step, four kinds in four colours.
    const char bodies[4][2] = {{'m', 'v'}, {'l', 'e'}, {'o', 'O'}, {'r', 'R'}};
    for (int kind = 0; kind < 4; ++kind)
        for (int step = 0; step < 4; ++step) {
            Canvas g = Ghost(step, bodies[kind][0], bodies[kind][1]);
            put(16 + 8 * kind + step, g);
            Canvas capped = g;
            Stamp(capped,
                  Shift(FromGrid(GhostCap, "ghost cap"), 0, (step == 1 || step == 2) ? -1 : 0), 0,
                  0);
            put(16 + 8 * kind + 4 + step, capped);
        }

    // Pickup collision mask: a disc the size of the coin.
    Canvas mask(16, 16);
    FillCircle(mask, 8, 8, 6.5, GamePalette().at('w'));
    put(48, mask);

    for (int f = 0; f < 4; ++f) put(52 + f, Coin(f));
    put(56, CapSprite());
    put(57, HeroHead());

    return SavePng(sheet.canvas, gameDir + "/gfx.png");
}

}  // namespace assetgen
