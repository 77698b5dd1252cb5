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

#include "framework/base/replay.h"

constexpr int ReplayFormatVersion = 1;
// Larger files are refused before they are read: an hour of play, paused or
// not, stays far below it.
constexpr size_t MaxReplayBytes = 4 * 1024 * 1024;
// Six hours at 60 frames a second: the most frames a recording may announce.
constexpr int32_t MaxReplayFrames = 6 * 60 * 60 * 60;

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
