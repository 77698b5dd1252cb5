// SPDX-License-Identifier: Zlib
// The budgets every file reader keeps to: how much memory one picture, font or
// sound may make the program take, checked before the memory is taken, and the
// report of a file refused for going over. Only code inside src/platform/
// includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Pixels of one decoded picture: 64 MiB as 32-bit pixels. The game's largest
// picture has a quarter of a million.
constexpr int64_t MaxPicturePixels = int64_t(4096) * 4096;

// The glyph atlas of one font, in pixels (64 MiB as 32-bit texels). Larger
// sizes are rendered smaller and drawn scaled up to the size asked for.
constexpr int64_t MaxFontAtlasPixels = int64_t(4096) * 4096;
// One glyph's side, in pixels, judged from its outline before it is rendered.
constexpr int MaxGlyphSide = 2048;

// Decoded samples of one sound, in bytes (about six minutes of 44.1 kHz stereo).
constexpr int64_t MaxSoundBytes = int64_t(64) << 20;

// In total, across every picture and every sound loaded from files and still
// in memory: a folder of files each within its own budget cannot add up to
// more. The game's own pictures have about a million pixels and its sounds
// decode to a few megabytes.
constexpr int64_t MaxTotalPicturePixels = int64_t(32) << 20;  // 128 MiB as 32-bit pixels
constexpr int64_t MaxTotalSoundBytes = int64_t(128) << 20;

// A font file is read whole before FreeType sees it.
constexpr int64_t MaxFontFileBytes = int64_t(32) << 20;

// What one loaded picture or sound counts against its total while it is kept:
// given back when the last holder lets go.
using LoadCharge = std::shared_ptr<void>;
enum class LoadTotal { Pictures, Sounds };
// Counts `amount` against the total, or gives Null (nothing counted) when the
// total would go over its budget.
LoadCharge ChargeLoad(LoadTotal total, int64_t amount);
// What is counted against the total now.
int64_t LoadTotalInUse(LoadTotal total);

// Tells the installed handler (the program's log) that `path` was refused and why.
void ReportLoadProblem(const std::string& path, const std::string& why);

}  // namespace platform
