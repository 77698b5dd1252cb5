// SPDX-License-Identifier: Zlib
// The process's memory figures: bytes in use follow what the program holds,
// and releasing free memory gives back the pages of what it let go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/system.h"

namespace {

constexpr int64_t MiB = 1024 * 1024;

// Sanitizer builds replace the allocator, which then reports no figures.
bool AllocatorReportsFigures() {
    return platform::MemoryInUse() > 0;
}

TEST(Memory, InUseFollowsALargeBlockHeldAndLetGo) {
    if (!AllocatorReportsFigures()) GTEST_SKIP() << "this allocator reports no figures";
    const int64_t before = platform::MemoryInUse();
    {
        std::vector<char> block(64 * MiB, 1);
        EXPECT_GE(platform::MemoryInUse(), before + 64 * MiB);
    }
    EXPECT_LT(platform::MemoryInUse(), before + 8 * MiB);
}

TEST(Memory, ReleaseGivesBackThePagesOfFreedBlocks) {
    if (!AllocatorReportsFigures()) GTEST_SKIP() << "this allocator reports no figures";
    // Many small blocks, touched, then all but every 64th freed: the kept ones
    // keep the allocator from handing the freed runs back by itself, so their
    // pages stay resident until released.
    constexpr int Blocks = 100000;
    constexpr int Kept = 64;
    std::vector<std::unique_ptr<char[]>> kept;
    kept.reserve(Blocks / Kept + 1);
    std::vector<std::unique_ptr<char[]>> freed;
    freed.reserve(Blocks);
    for (int i = 0; i < Blocks; ++i) {
        std::unique_ptr<char[]> block(new char[256]);
        for (int j = 0; j < 256; j += 64) block[j] = static_cast<char>(i);
        (i % Kept == 0 ? kept : freed).push_back(std::move(block));
    }
    freed.clear();
    EXPECT_GT(platform::ReleaseFreeMemory(), 8 * MiB);
    EXPECT_LT(platform::ReleaseFreeMemory(), 1 * MiB);  // next to nothing left to give back
    EXPECT_EQ(kept.size(), static_cast<size_t>(Blocks / Kept + 1));
}

}  // namespace
