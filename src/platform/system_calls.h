// SPDX-License-Identifier: Zlib
// What the shared platform code needs of the operating system beyond the C
// and C++ libraries; each system has its own files of bodies (posix/,
// windows/), which also hold the folder operations of system.h.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace platform {

// A file opened by its UTF-8 path for reading ("rb"; a folder is refused) or
// writing ("wb": created or truncated); Null when it cannot be.
std::FILE* OpenFile(const std::string& path, bool writing);

// Waits until what was written to file (after fflush) is on the disk.
bool SyncFileToDisk(std::FILE* file);

// The local calendar time of t; false when the system cannot tell.
bool LocalTimeOf(std::time_t t, std::tm& local);

}  // namespace platform
