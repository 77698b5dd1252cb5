// SPDX-License-Identifier: Zlib
// A recorded game in memory: its header values, one control byte per frame
// and the random seeds it used. replay_file.h reads and writes it as a file;
// the replay session fills it and plays it back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/difficulty.h"

// The bits of a frame's control byte: what the game read that frame.
enum ReplayControl : uint8_t {
    ControlLeft = 1,          // the player walks left
    ControlRight = 2,         // walks right
    ControlJump = 4,          // jumps
    ControlPause = 8,         // the end of the frame opens the pause menu
    ControlMenuUp = 16,       // pause menu: up
    ControlMenuDown = 32,     // down
    ControlMenuConfirm = 64,  // confirm
    ControlMenuEscape = 128   // Escape held after a pause-menu frame
};

struct ReplaySeed {
    int32_t frame = 0;  // frames ended before the generator was seeded
    int64_t seed = 0;
};

struct Replay {
    std::string programVersion;
    uint32_t levelChecksum = 0;
    std::string date;        // "2026-12-12 23:05:09", local time of the game's end
    int64_t timestamp = 0;   // the score record's timestamp, linking the two
    Difficulty difficulty = EasyDifficulty;
    int32_t viewWidth = 1280, viewHeight = 960;
    int32_t startParity = 0;  // the frame parity when the game started
    int64_t finalScore = 0;
    bool quit = false;              // ended from the pause menu
    std::vector<uint8_t> controls;  // one per frame
    std::vector<ReplaySeed> seeds;  // in the order they were used
};
