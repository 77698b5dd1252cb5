// SPDX-License-Identifier: Zlib
// Releasing free memory with glibc's allocator: a little free memory is kept
// for the next frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/system.h"

namespace {

bool AllocatorReportsFigures() {
    return platform::MemoryInUse() > 0;
}

// A few megabytes of freed blocks stay with the allocator: giving their pages
// back would only make the next frames fault them in again.
TEST(Memory, ReleaseKeepsASmallAmountOfFreeMemory) {
    if (!AllocatorReportsFigures()) GTEST_SKIP() << "this allocator reports no figures";
    platform::ReleaseFreeMemory();  // whatever earlier tests left
    constexpr int Blocks = 16000;   // about 4 MB
    constexpr int Kept = 64;
    std::vector<std::unique_ptr<char[]>> kept;
    std::vector<std::unique_ptr<char[]>> freed;
    for (int i = 0; i < Blocks; ++i) {
        std::unique_ptr<char[]> block(new char[256]);
        for (int j = 0; j < 256; j += 64) block[j] = static_cast<char>(i);
        (i % Kept == 0 ? kept : freed).push_back(std::move(block));
    }
    freed.clear();
    EXPECT_EQ(platform::ReleaseFreeMemory(), 0);
}

}  // namespace
