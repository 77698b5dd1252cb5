// SPDX-License-Identifier: Zlib
// Everything the game keeps for the whole run, in one context: its pictures
// and music, and the game being played as the closing screen needs it. Code
// reaches it as Game.Assets and Game.Running; `Game = GameContext{}` puts
// it back as the program starts (no asset loaded, no game running).
#pragma once

#include <optional>

#include "framework/base/replay_file.h"
#include "game/game_recording.h"
#include "game/game_state.h"
#include "platform/graphics.h"
#include "platform/system.h"

// The game's pictures and music (game_assets.h loads them).

// The eight asset handles; Null until loaded (and when a file is missing).
struct GameAssetSet {
    platform::Image SubtitleImage;  // "inaquimbocostume.png", the title picture
    platform::Image TileSheet;      // "bg.png", 64 cells of 64 x 64: blocks and home marker
    platform::Image SpriteSheet;    // "gfx.png", 64 cells of 64 x 64: player, creatures, pickups
    platform::Image Backdrop;       // "back.png", 2 cells of 256 x 256; loaded, never drawn
    platform::Sound CostumeMusic;   // "quimbo10.ogg", played on music slot 1
    platform::Image StarImage;      // "star.png"
    platform::Image ParticleSheet;  // "particles.png", 64 cells of 8 x 8
    platform::Image BlockPieces;    // "qblock.png", 64 cells of 8 x 8
};

// The game being played, for the closing screen: once it has ended, its
// replay is kept even when the program closes before the name entry is done.
struct RunningGame {
    const GameState* game = nullptr;
    GameRecordingStart recording;
    std::optional<Replay> replay;  // once the play loop has finished it
};

struct GameContext {
    GameAssetSet Assets;
    RunningGame Running;
};
extern GameContext Game;
