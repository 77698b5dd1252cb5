// SPDX-License-Identifier: Zlib
// Per-frame readings for frame_time (see the header). The allocation counts
// come from the program's own malloc, calloc and realloc, placed in front of
// the C library's, so the driver's allocations on the main thread count too.
#include "frame_events.h"

#include <dirent.h>
#include <execinfo.h>
#include <link.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

thread_local bool counted = false;
int64_t allocations = 0;
int64_t largeAllocations = 0;
int64_t ourLargeAllocations = 0;

// Where the program's own code and the C++ library's lie: an allocation called
// from there is the program's (the driver allocates through malloc directly).
struct CodeRange {
    uintptr_t start = 0, end = 0;
};
CodeRange ownRanges[8];
int ownRangeCount = 0;

int NoteRange(dl_phdr_info* info, size_t, void*) {
    const bool program = info->dlpi_name == nullptr || info->dlpi_name[0] == 0;
    const bool cxxLibrary = !program && std::strstr(info->dlpi_name, "libstdc++") != nullptr;
    if (!program && !cxxLibrary) return 0;
    for (int i = 0; i < info->dlpi_phnum && ownRangeCount < 8; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        ownRanges[ownRangeCount++] = {start, start + segment.p_memsz};
    }
    return 0;
}

bool OurCode(const void* address) {
    const auto a = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < ownRangeCount; ++i)
        if (a >= ownRanges[i].start && a < ownRanges[i].end) return true;
    return false;
}

// With FRAME_TIME_TRACE set, where the first large allocations come from
// goes to stderr.
int tracesLeft = 0;
bool tracing = false;

void Trace(size_t bytes) {
    if (tracesLeft == 0 || tracing) return;
    tracing = true;  // backtrace may allocate
    --tracesLeft;
    void* frames[24];
    int depth = backtrace(frames, 24);
    std::fprintf(stderr, "large allocation: %zu bytes\n", bytes);
    backtrace_symbols_fd(frames, depth, 2);
    tracing = false;
}

inline void Note(size_t bytes, const void* caller) {
    if (!counted) return;
    ++allocations;
    if (bytes >= frame_events::LargeAllocation) {
        ++largeAllocations;
        if (OurCode(caller)) {
            ++ourLargeAllocations;
            Trace(bytes);
        }
    }
}

double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The rasteriser threads' ids, found once they exist.
std::vector<std::string> rasteriserStats;

void FindRasteriserThreads() {
    rasteriserStats.clear();
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::string folder = std::string("/proc/self/task/") + entry->d_name;
        char name[64] = {};
        if (FILE* comm = std::fopen((folder + "/comm").c_str(), "r")) {
            if (!std::fgets(name, sizeof name, comm)) name[0] = 0;
            std::fclose(comm);
        }
        if (std::strncmp(name, "llvmpipe", 8) == 0)
            rasteriserStats.push_back(folder + "/schedstat");
    }
    closedir(tasks);
}

uint64_t probeLength = 200000;
volatile uint64_t probeSink = 0;

}  // namespace

extern "C" {

void* malloc(size_t size) {
    Note(size, __builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Note(count * size, __builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    Note(size, __builtin_return_address(0));
    return __libc_realloc(block, size);
}

}  // extern "C"

namespace frame_events {

void CountThisThread() {
    dl_iterate_phdr(NoteRange, nullptr);
    counted = true;
}

void TraceFromNow() {
    if (std::getenv("FRAME_TIME_TRACE")) tracesLeft = 12;
}

Counts Now() {
    Counts c;
    c.allocations = allocations;
    c.largeAllocations = largeAllocations;
    c.ourLargeAllocations = ourLargeAllocations;
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0) {
        c.minorFaults = usage.ru_minflt;
        c.majorFaults = usage.ru_majflt;
    }
    return c;
}

double RasteriserMillis() {
    if (rasteriserStats.empty()) FindRasteriserThreads();
    double total = 0;
    for (const std::string& path : rasteriserStats) {
        FILE* stat = std::fopen(path.c_str(), "r");
        if (!stat) {
            // A thread ended (the context was made again): look again next time.
            rasteriserStats.clear();
            continue;
        }
        unsigned long long nanoseconds = 0;
        if (std::fscanf(stat, "%llu", &nanoseconds) == 1) total += double(nanoseconds) / 1e6;
        std::fclose(stat);
    }
    return total;
}

double RunProbe() {
    double start = ThreadCpuMillis();
    // A xorshift generator: pure computation on registers.
    uint64_t x = 88172645463325252ull;
    for (uint64_t i = 0; i < probeLength; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    probeSink = x;
    return ThreadCpuMillis() - start;
}

void CalibrateProbe(double millis) {
    probeLength = 200000;
    std::vector<double> tries;
    for (int i = 0; i < 15; ++i) tries.push_back(RunProbe());
    std::sort(tries.begin(), tries.end());
    double median = std::max(1e-3, tries[tries.size() / 2]);
    probeLength = std::max<uint64_t>(1000, uint64_t(double(probeLength) * millis / median));
}

}  // namespace frame_events
