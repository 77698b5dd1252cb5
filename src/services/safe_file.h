// SPDX-License-Identifier: Zlib
// Writing a whole file without ever leaving a half-written one: the lines go
// to a temporary file in the same folder, which replaces the old file only
// when every write succeeded and the bytes are on the disk; the folder is
// synced after the rename so that the new name survives a power cut too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"

// The temporary name used beside path.
std::string TemporaryPathFor(const std::string& path);
// Calls write with a stream on the temporary file, checks the stream, and
// renames it over path. False (and path untouched) on any failure.
bool WriteFileSafely(const std::string& path,
                     const std::function<void(const platform::Stream&)>& write);
// The same for a list of lines, each ended by CR LF.
bool WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines);
