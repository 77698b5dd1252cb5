// SPDX-License-Identifier: Zlib
// What the file streams need of the operating system beyond the C library;
// each system has its own file of bodies (posix/, windows/). The folder
// operations of system.h are in the same files.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// A file opened by its UTF-8 path for reading ("rb"; a folder is refused) or
// writing ("wb": created or truncated); Null when it cannot be.
std::FILE* OpenFile(const std::string& path, bool writing);

// Waits until what was written to file (after fflush) is on the disk.
bool SyncFileToDisk(std::FILE* file);

}  // namespace platform
