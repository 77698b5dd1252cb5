// SPDX-License-Identifier: Zlib
// A recorded game as a file: the header (format and program version, level
// checksum, date, difficulty, view size, final score) and the body (one byte
// of control states per frame, and every value the random generator was
// seeded with, at its frame). The reader takes a byte buffer, so it never
// trusts a length it has not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/difficulty.h"

constexpr int ReplayFormatVersion = 1;
// Larger files are refused before they are read: an hour of play, paused or
// not, stays far below it.
constexpr size_t MaxReplayBytes = 4 * 1024 * 1024;
// Six hours at 60 frames a second: the most frames a recording may announce.
constexpr int32_t MaxReplayFrames = 6 * 60 * 60 * 60;

// The bits of a frame's control byte: what the game read that frame.
enum ReplayControl : uint8_t {
    ControlLeft = 1,         // the player walks left
    ControlRight = 2,        // walks right
    ControlJump = 4,         // jumps
    ControlPause = 8,        // the end of the frame opens the pause menu
    ControlMenuUp = 16,      // pause menu: up
    ControlMenuDown = 32,    // down
    ControlMenuConfirm = 64, // confirm
    ControlMenuEscape = 128  // Escape held after a pause-menu frame
};

struct ReplaySeed {
    int32_t frame = 0;  // frames ended before the generator was seeded
    int64_t seed = 0;
};

struct Replay {
    std::string programVersion;
    uint32_t levelChecksum = 0;
    std::string date;       // "2026-12-12 23:05:09", local time of the game's end
    int64_t timestamp = 0;  // the score record's timestamp, linking the two
    Difficulty difficulty = EasyDifficulty;
    int32_t viewWidth = 1280, viewHeight = 960;
    int32_t startParity = 0;  // the frame parity when the game started
    int64_t finalScore = 0;
    bool quit = false;  // ended from the pause menu
    std::vector<uint8_t> controls;  // one per frame
    std::vector<ReplaySeed> seeds;  // in the order they were used
};

// The file's bytes.
std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Reads a replay from size bytes at data. Empty on success; otherwise what is
// wrong with it, in words for the player, and replay is left unspecified.
std::string ParseReplay(const uint8_t* data, size_t size, Replay& replay);

// The whole file at path, or what kept it from being read.
std::string ReadReplayFile(const std::string& path, Replay& replay);
// Written through a temporary file, so a crash never leaves half a replay.
bool WriteReplayFile(const std::string& path, const Replay& replay);

// The CRC-32 (as in zip and PNG) of size bytes at data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
// The CRC-32 of the file at path; 0 when it cannot be read.
uint32_t FileChecksum(const std::string& path);
