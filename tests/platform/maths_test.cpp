// SPDX-License-Identifier: Zlib
// The angle helpers give the same bits on every system (the game's rules
// place creatures with them, and a replay must verify everywhere), and the
// correctly rounded value where the C libraries disagree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/system.h"

namespace {

using platform::CosDeg;
using platform::SinDeg;

uint64_t Bits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(AngleHelpers, ExactValuesWhereTheLibrariesDiffer) {
    // Right angles, where MinGW's library is off in the fourth digit of the
    // tiny remainder, and 351 degrees, where Linux's is off by one ulp.
    struct Case {
        double degrees, sine, cosine;
    } cases[] = {
        {0, 0x0p+0, 0x1p+0},
        {30, 0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1},
        {90, 0x1p+0, 0x1.1a62633145c07p-54},
        {150, 0x1.fffffffffffffp-2, -0x1.bb67ae8584cabp-1},
        {180, 0x1.1a62633145c07p-53, -0x1p+0},
        {270, -0x1p+0, -0x1.a79394c9e8a0ap-53},
        {351, -0x1.4060b67a8537dp-3, 0x1.f9b24942fe45bp-1},
        {360, -0x1.1a62633145c07p-52, 0x1p+0},
        {-30, -0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1},
        {22.5, 0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
        {720, -0x1.1a62633145c07p-51, 0x1p+0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(SinDeg(c.degrees)), Bits(c.sine)) << "sin " << c.degrees;
        EXPECT_EQ(Bits(CosDeg(c.degrees)), Bits(c.cosine)) << "cos " << c.degrees;
    }
    EXPECT_TRUE(std::isnan(SinDeg(INFINITY)));
    EXPECT_TRUE(std::isnan(CosDeg(NAN)));
}

TEST(AngleHelpers, SameBitsOnEverySystemForTheAnglesTheRulesUse) {
    // Every whole degree the creatures and sparks use, and the rings' steps of
    // 22.5; the figure is what the Linux build gives.
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](double value) { hash = (hash ^ Bits(value)) * 1099511628211ull; };
    for (int d = -20; d <= 740; ++d) {
        mix(SinDeg(d));
        mix(CosDeg(d));
    }
    for (int k = 0; k <= 32; ++k) {
        mix(SinDeg(22.5 * k));
        mix(CosDeg(22.5 * k));
    }
    EXPECT_EQ(hash, 0x7172aaf2e782197full);
}

TEST(AngleHelpers, CloseToTheTrueValueEverywhere) {
    // Against the library on this system, which is never off by more than
    // a few parts in 10^16 away from the multiples of a right angle.
    for (int i = -4000; i <= 4000; ++i) {
        const double degrees = i * 0.37;
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        if (std::fabs(std::remainder(degrees, 90.0)) < 1) continue;
        EXPECT_NEAR(SinDeg(degrees), std::sin(radians), 1e-15) << degrees;
        EXPECT_NEAR(CosDeg(degrees), std::cos(radians), 1e-15) << degrees;
    }
}

}  // namespace
