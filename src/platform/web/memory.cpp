// SPDX-License-Identifier: Zlib
// The memory figures in the browser: what the allocator (Emscripten's
// dlmalloc) has handed out. WebAssembly memory only grows, so nothing can be
// given back to the system.
#include <malloc.h>

#include "platform/system.h"

namespace platform {

int64_t MemoryInUse() {
    struct mallinfo info = mallinfo();
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
}

void KeepFreedBlocksForReuse() {}

int64_t ReleaseFreeMemory() {
    return 0;
}

}  // namespace platform
