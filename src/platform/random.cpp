// SPDX-License-Identifier: Zlib
// The seedable random generator: a 31-bit multiplicative generator whose exact
// sequence the game's repeatable runs depend on.
#include <cstdint>

#include "platform/shared_state.h"
#include "platform/system.h"

namespace platform {
namespace {

struct RandomGenerator {
    // 4660 is also the state SeedRandom falls back to, so a reset and a bad seed start the same
    // sequence.
    int32_t state = 4660;
};
RandomGenerator randomGenerator;

// Computes state * 48271 mod 2147483647. 44488 * 48271 + 3399 equals 2147483647, so both products
// stay below 2^31, and a negative difference is brought back into range.
int32_t Step() {
    // Schrage's method keeps every product inside 31 bits.
    int64_t s = randomGenerator.state;
    int64_t next = (s % 44488) * 48271 - (s / 44488) * 3399;
    if (next < 0) next += 0x7FFFFFFF;
    randomGenerator.state = static_cast<int32_t>(next);
    return randomGenerator.state;
}

}  // namespace

void ResetRandomState() {
    randomGenerator = RandomGenerator{};
}

void SeedRandom(int64_t seed) {
    int32_t state = static_cast<int32_t>(seed & 0x7FFFFFFF);
    // Both 0 and 2147483647 would leave the generator stuck at 0 forever.
    if (state == 0 || state == 0x7FFFFFFF) state = 4660;
    randomGenerator.state = state;
}

int32_t RandomState() {
    return randomGenerator.state;
}

// b keeps 29 bits, at most 536870908, and d / 2^27 adds less than 4, so the sum stays below
// 536870912 = 2^29 and the result stays below 1.
double RandomRaw() {
    int32_t b = Step();
    int32_t d = Step();
    return (static_cast<double>(b & 0x1FFFFFFC) +
            static_cast<double>(d & 0x1FFFFFF8) / 134217728.0) /
           536870912.0;
}

// Swapped bounds give the same range.
double RandomReal(double low, double high) {
    if (!(high > low)) {
        double t = low;
        low = high;
        high = t;
    }
    return low + RandomRaw() * (high - low);
}

int RandomInt(int low, int high) {
    int64_t base = low;
    // The range is computed in 64 bits so that the full int span cannot overflow. For RandomInt(1,
    // 6), RandomRaw() * 6 truncates to 0..5, which gives 1..6.
    int64_t range = int64_t(high) - low + 1;
    if (high <= low) {
        base = high;
        range = int64_t(low) - high + 1;
    }
    return static_cast<int>(base + static_cast<int64_t>(RandomRaw() * static_cast<double>(range)));
}

}  // namespace platform
