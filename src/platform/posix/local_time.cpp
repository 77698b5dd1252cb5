// SPDX-License-Identifier: Zlib
// The local calendar time on POSIX systems (the thread-safe call).
#include <ctime>

#include "platform/system_calls.h"

namespace platform {

bool LocalTimeOf(std::time_t t, std::tm& local) {
    return localtime_r(&t, &local) != nullptr;
}

}  // namespace platform
