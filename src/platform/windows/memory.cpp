// SPDX-License-Identifier: Zlib
// The process's memory figures on Windows: what the process has committed
// for itself, and giving the heap's free pages back to the system.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include "platform/system.h"

namespace platform {

namespace {

PROCESS_MEMORY_COUNTERS_EX Counters() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
        counters = PROCESS_MEMORY_COUNTERS_EX{};
    return counters;
}

}  // namespace

// The private bytes the process has committed: the heap's blocks and what the
// libraries keep, rather than the blocks handed out alone (the Windows heap
// does not count those without walking every block).
int64_t MemoryInUse() {
    return static_cast<int64_t>(Counters().PrivateUsage);
}

// The Windows heap keeps freed blocks for reuse on its own (its low-
// fragmentation front end), so there is nothing to set.
void KeepFreedBlocksForReuse() {}

int64_t ReleaseFreeMemory() {
    const int64_t before = static_cast<int64_t>(Counters().PrivateUsage);
    HeapCompact(GetProcessHeap(), 0);
    const int64_t after = static_cast<int64_t>(Counters().PrivateUsage);
    return before > after ? before - after : 0;
}

}  // namespace platform
