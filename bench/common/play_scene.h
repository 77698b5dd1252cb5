// SPDX-License-Identifier: Zlib
// What the play benchmarks add to a game to keep its drawing busy: 12
// Zavadoruz, 20 ghosts, and particles scattered about the player, topped up
// each frame.
#pragma once

#include <utility>

#include "game/game_state.h"
#include "platform/system.h"

// 12 Zavadoruz (6 following the player, 6 waiting) and 20 ghosts, each at
// the (x, y) its function gives for its index.
template <typename ZavadoruzAt, typename GhostAt>
void AddCreatures(GameState& g, ZavadoruzAt zavadoruzAt, GhostAt ghostAt) {
    for (int i = 0; i < 12; ++i) {
        Creature c;
        c.t = i < 6 ? CreatureFollowing : CreatureWaiting;
        c.follow = i < 6 ? i + 1 : 0;
        std::pair<int, int> at = zavadoruzAt(i);
        c.x = at.first;
        c.y = at.second;
        g.creatures.push_back(c);
    }
    g.followerCount = 6;
    for (int i = 0; i < 20; ++i) {
        Creature c;
        c.t = CreatureGhost;
        c.c = i % 4;
        c.d = i % 2 ? 1 : -1;
        std::pair<int, int> at = ghostAt(i);
        c.x = at.first;
        c.y = at.second;
        g.creatures.push_back(c);
    }
}

inline void TopUpParticles(GameState& g, int count) {
    while (static_cast<int>(g.particles.size()) < count) {
        Particle p;
        p.x = static_cast<float>(g.player.px + platform::RandomInt(-600, 600));
        p.y = static_cast<float>(g.player.py + platform::RandomInt(-400, 400));
        p.xs = static_cast<float>(platform::RandomReal(-3, 3));
        p.ys = static_cast<float>(platform::RandomReal(-8, 0));
        p.n = platform::RandomInt(0, 63);
        p.alp = 1.0f;
        g.particles.push_front(p);
    }
}
