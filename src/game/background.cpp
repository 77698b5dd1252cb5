// SPDX-License-Identifier: Zlib
// The banded sky, the star field with its parallax and recycling, and the
// particles with every burst the game throws.
#include "game/background.h"

#include <cmath>

#include "framework/base/draw_helpers.h"
#include "game/game_assets.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// The particle fields every burst shares unless it says otherwise; the
// random values are drawn in this order: rot, rotgo, n.
Particle NewSpark(double x, double y, double xs, double ys) {
    Particle p;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.xs = static_cast<float>(xs);
    p.ys = static_cast<float>(ys);
    p.t = ParticleSpark;
    p.rot = platform::RandomInt(1, 360);
    p.rotgo = static_cast<int32_t>(platform::RandomReal(-10.0, 10.0));
    p.n = platform::RandomInt(0, 63);
    p.alp = 1.0f;
    return p;
}

// A ring of 16 sparks, k = 1..16 at 22.5 degree steps, all at one speed.
void AddRing(GameState& g, int x, int y, double speed) {
    for (int k = 1; k <= 16; ++k) {
        double angle = 22.5 * k;
        g.particles.push_front(
            NewSpark(x, y, speed * platform::SinDeg(angle), -speed * platform::CosDeg(angle)));
    }
}

float RandomStarSpeed() {
    return static_cast<float>(platform::RandomReal(0.5, 2.0));
}
float RandomStarSize() {
    return static_cast<float>(platform::RandomReal(0.15, 0.5));
}
int32_t RandomStarDark() {
    return platform::RandomInt(0, 5) * 50;
}

}  // namespace

void DrawSky(const GameState& g) {
    double shade = 100.0;
    for (int y = 0; y <= g.viewHeight; y += 10) {
        shade = std::fmin(shade + 1.0, 255.0);
        SetDrawColour(0.0, 0.75 * shade, shade, 0.4);
        if (y > g.viewHeight / 2 + 100) {
            SetDrawColour(shade / 4.0, shade, shade / 4.0, 0.4);
            shade -= 3.0;
        }
        if (g.CostumeLook == 0) {
            SetDrawColour(0.0, 0.25 * shade, 0.75 * shade, 0.5);
        }
        platform::DrawRect(0, y, g.viewWidth, 10);
    }
}

void CreateStars(GameState& g) {
    for (int i = 0; i < StarCount; ++i) {
        Star s;
        s.x = static_cast<float>(platform::RandomInt(-64, g.viewWidth + 64));
        s.y = static_cast<float>(platform::RandomInt(-64, g.viewHeight + 64));
        s.dark = RandomStarDark();
        s.rot = static_cast<float>(platform::RandomInt(1, 360));
        s.xs = RandomStarSpeed();
        s.ys = RandomStarSpeed();
        s.rotgo = static_cast<float>(platform::RandomReal(-0.75, 0.75));
        s.size = RandomStarSize();
        g.stars.push_back(s);
    }
}

void StepStars(GameState& g) {
    const int vw = g.viewWidth;
    const int vh = g.viewHeight;
    // A third of the camera's last step, against it: the stars are far away.
    const float driftX = (g.camera.prevX - g.camera.x) / 3.0f;
    const float driftY = (g.camera.prevY - g.camera.y) / 3.0f;
    for (Star& s : g.stars) {
        s.x = s.x + s.xs + driftX;
        s.y = s.y + s.ys + driftY;
        if (platform::RandomInt(0, 1000) == 1) s.xs = RandomStarSpeed();
        if (platform::RandomInt(0, 1000) == 1) s.ys = RandomStarSpeed();
        s.rot = std::fmod(s.rot + s.rotgo, 360.0f);

        SetDrawColour(s.dark, s.dark, s.dark, 0.2);
        SetDrawRotation(s.rot);
        SetDrawScale(s.size, s.size);
        DrawSprite(Game.Assets.StarImage, static_cast<int>(s.x), static_cast<int>(s.y), 0,
                   ParticleSpriteClass);

        if (s.x > vw + 128) s.x -= static_cast<float>(vw + 256);
        if (s.x < -128) s.x += static_cast<float>(vw + 256);
        if (s.y < -128) s.y += static_cast<float>(vh + 200);
        if (s.y > vh + 128) {
            // Off the bottom: a fresh star at the top that keeps its drift.
            s.y = -128;
            s.x = static_cast<float>(platform::RandomInt(-64, vw + 64));
            s.size = RandomStarSize();
            s.dark = RandomStarDark();
        }
    }
    ResetDrawState();
}

void StepParticles(GameState& g) {
    ResetDrawState();
    for (auto it = g.particles.begin(); it != g.particles.end();) {
        Particle& p = *it;
        SetDrawRotation(p.rot);
        p.y += p.ys;
        p.ys += static_cast<float>(platform::RandomReal(0.2, 0.6));
        p.x += p.xs;
        // The hurt burst starts above 1; it is passed on as is (SetAlpha keeps 0 to 1).
        platform::SetAlpha(p.alp);
        p.alp -= static_cast<float>(platform::RandomReal(0.0, 0.025));
        p.rot += p.rotgo;

        int sx = static_cast<int>(p.x - g.camera.x);
        int sy = static_cast<int>(p.y - g.camera.y);
        WrapToScreen(g, sx, sy);
        const platform::Image& sheet =
            p.t == ParticlePiece ? Game.Assets.BlockPieces : Game.Assets.ParticleSheet;
        DrawSprite(sheet, sx, sy, p.n, ParticleSpriteClass);

        if (p.alp < 0) {
            it = g.particles.erase(it);
        } else {
            ++it;
        }
    }
}

void AddCoinSparks(GameState& g, int cellX, int cellY) {
    for (int k = 0; k <= 15; ++k) {
        int y = cellY * CellPixels + platform::RandomInt(0, 8);
        double ys = platform::RandomReal(-12.0, -8.0);
        g.particles.push_front(NewSpark(cellX * CellPixels + 4 * k, y, 0.0, ys));
    }
}

void AddBlockPieces(GameState& g, int cellX, int cellY) {
    for (int i = 0; i <= 7; ++i) {
        for (int j = 0; j <= 7; ++j) {
            Particle p;
            p.x = static_cast<float>(cellX * CellPixels + 8 * i);
            p.y = static_cast<float>(cellY * CellPixels + 8 * j);
            p.t = ParticlePiece;
            p.n = 8 * j + i;  // the piece of the block picture that sat here
            p.ys = static_cast<float>(platform::RandomReal(0.0, 2.0));
            p.xs = static_cast<float>(platform::RandomReal(-0.2, 0.2));
            p.rot = 0;
            p.rotgo = static_cast<int32_t>(platform::RandomReal(-1.0, 1.0));
            p.alp = 1.0f;
            g.particles.push_front(p);
        }
    }
}

void AddHurtBurst(GameState& g, int px, int py) {
    for (int k = 1; k <= 36; ++k) {
        // Six draws a spark, each in its own statement so their order is fixed:
        // the angle and speed of ys, those of xs, then rot and rotgo.
        int ysJitter = platform::RandomInt(-8, 8);
        int ysSpeed = platform::RandomInt(6, 12);
        int xsJitter = platform::RandomInt(-8, 8);
        int xsSpeed = platform::RandomInt(6, 12);
        Particle p;
        p.x = static_cast<float>(px);
        p.y = static_cast<float>(py + 32);
        p.ys = static_cast<float>(-platform::CosDeg(10.0 * k + ysJitter) * ysSpeed);
        p.xs = static_cast<float>(platform::SinDeg(10.0 * k + xsJitter) * xsSpeed);
        p.t = ParticleSpark;
        p.rot = platform::RandomInt(1, 360);
        p.rotgo = static_cast<int32_t>(5.0 * platform::RandomReal(-5.0, 5.0));
        p.n = 59;
        p.alp = 1.5f;
        g.particles.push_front(p);
    }
}

void AddRescueBurst(GameState& g, int x, int y) {
    for (int k = 1; k <= 16; ++k) {
        double angle = 22.5 * k;
        g.particles.push_front(NewSpark(x, y, 8.0 * platform::SinDeg(angle),
                                        -std::fabs(8.0 * platform::CosDeg(angle))));
    }
}

void AddZavadoruzSpawnBurst(GameState& g, int x, int y) {
    AddRing(g, x, y, 6.0);
}

void AddGhostSpawnBurst(GameState& g, int x, int y) {
    AddRing(g, x, y, 6.0);
    AddRing(g, x, y, 12.0);
}
