// SPDX-License-Identifier: Zlib
// The process's memory figures: what the allocator has handed out, and
// giving its free pages back to the system (glibc's allocator on Linux).
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "platform/system.h"

namespace platform {
namespace {

// The resident size of the process as the system reports it (0 when unknown).
int64_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) {
        return 0;
    }
    long long totalPages = 0;
    long long residentPages = 0;
    int read = std::fscanf(statm, "%lld %lld", &totalPages, &residentPages);
    std::fclose(statm);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (read != 2 || residentPages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<int64_t>(residentPages) * pageSize;
}

}  // namespace

int64_t MemoryInUse() {
    // Walks the allocator's arenas: affordable for the debug overlay only.
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
}

void KeepFreedBlocksForReuse() {
    // Fixed thresholds also end glibc's own adjusting of them, which only
    // kept blocks in the heap after the first large block happened to be freed.
    constexpr int LargestHeapBlock = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 4 * LargestHeapBlock);
}

int64_t ReleaseFreeMemory() {
    // Trimming walks every free chunk, and the pages it gives back are the
    // ones the next frames take again, each with a page fault: a hitch of our
    // own making for a few megabytes. Only a heap holding much free memory
    // (after a level or a mode change let go of its pictures) is trimmed.
    constexpr size_t WorthReleasing = size_t(8) << 20;
    if (mallinfo2().fordblks < WorthReleasing) return 0;
    int64_t before = ResidentBytes();
    malloc_trim(0);
    int64_t after = ResidentBytes();
    return before > after ? before - after : 0;
}

}  // namespace platform
