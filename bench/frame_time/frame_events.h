// SPDX-License-Identifier: Zlib
// What frame_time reads about each frame besides its time: the CPU time of the
// GL driver's rasteriser threads, the main thread's allocations and page
// faults, and a probe of fixed computation that shows how much the host
// itself stretches a piece of work.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frame_events {

// Allocations of at least this many bytes are work a steady frame should not do.
constexpr size_t LargeAllocation = 16 * 1024;

struct Counts {
    int64_t allocations = 0;          // malloc, calloc and realloc calls of the main thread
    int64_t largeAllocations = 0;     // of them, those of LargeAllocation bytes or more
    int64_t ourLargeAllocations = 0;  // of those, the ones the program's own code made
    int64_t minorFaults = 0;          // page faults of the main thread
    int64_t majorFaults = 0;
};

// Counts from now on are those of the calling thread.
void CountThisThread();
Counts Now();
// With FRAME_TIME_TRACE set in the environment, the next few large
// allocations print where they come from on stderr.
void TraceFromNow();

// The CPU time in milliseconds all the rasteriser threads of the process have
// used since they started (0 when the system does not say).
double RasteriserMillis();

// Sets the probe's length so that one run takes about `millis` of CPU time on
// an idle core (the median of a few tries).
void CalibrateProbe(double millis);
// Runs the probe once; its thread CPU time in milliseconds.
double RunProbe();

}  // namespace frame_events
