// SPDX-License-Identifier: Zlib
// A file size limit for one test on POSIX systems: writes beyond it fail the
// way a full disk does.
#pragma once

#include <sys/resource.h>

#include <csignal>

// While alive, writes beyond `bytes` fail (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    static constexpr bool Works = true;
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
