// SPDX-License-Identifier: Zlib
// What the shared platform code needs of the operating system beyond the C
// and C++ libraries and file_safety.h; each system has its own files of
// bodies (posix/, windows/), which also hold the folder operations of system.h.
#pragma once

#include <ctime>

namespace platform {

// The local calendar time of t; false when the system cannot tell.
bool LocalTimeOf(std::time_t t, std::tm& local);

}  // namespace platform
