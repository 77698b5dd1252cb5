// SPDX-License-Identifier: Zlib
// The local calendar time on Windows (the C library's thread-safe call).
#include <ctime>

#include "platform/system_calls.h"

namespace platform {

bool LocalTimeOf(std::time_t t, std::tm& local) {
    return localtime_s(&local, &t) == 0;
}

}  // namespace platform
