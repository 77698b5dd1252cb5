// SPDX-License-Identifier: Zlib
// Windows has no file size limit for a process: the tests that fill the disk
// this way are skipped there (FileSizeLimit::Works is false).
#pragma once

#include <cstdint>

class FileSizeLimit {
public:
    static constexpr bool Works = false;
    explicit FileSizeLimit(int64_t) {}
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};
