// SPDX-License-Identifier: Zlib
// The budgets every file reader keeps to: how much memory one picture, font or
// sound may make the program take, checked before the memory is taken, and the
// report of a file refused for going over. Only code inside src/platform/
// includes this header.
#pragma once

#include <cstdint>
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

// Tells the installed handler (the program's log) that `path` was refused and why.
void ReportLoadProblem(const std::string& path, const std::string& why);

}  // namespace platform
