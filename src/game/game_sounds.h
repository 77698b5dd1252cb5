// SPDX-License-Identifier: Zlib
// This game's sound effects: the numbers of the effect files (001.wav ...)
// in its data folder, named after what the player hears them for.
#pragma once

#include "framework/services/sound_effects.h"

enum class GameSound : int {
    Collect = 1,         // a coin or a costume picked up
    StartFollowing = 3,  // a Zavadoruz joins the chain
    KnockedLoose = 4,    // a ghost knocks a follower off the chain
    Rescue = 5,          // a follower brought home
    Hurt = 6,            // the player loses a life
    Jump = 7,
    GameOver = 8,
    CostumeBump = 13,  // a block bumped in costume
    Bump = 14,         // a block bumped without costume
    GhostAppears = 15,
    ZavadoruzAppears = 16,
    SpecialBlock = 17,  // a special block broken open: a costume comes out
};

// Plays the effect once at full volume, centred, at the given rate.
inline void PlaySound(GameSound sound, double rate = 1.0) {
    PlayEffect(static_cast<int>(sound), rate, 1.0, 0.0);
}
