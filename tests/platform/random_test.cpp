// SPDX-License-Identifier: Zlib
// The random generator's exact sequences, which repeatable runs depend on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/system.h"

using namespace platform;

namespace {

// The values are drawn one after another, so the result depends on the generator's state when
// Draws is called.
std::vector<int> Draws(int count, int low, int high) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(RandomInt(low, high));
    return values;
}

// Installing the headless platform before each test puts the generator back in its initial state,
// as InstallResetsTheGenerator checks.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Install(); }
};

TEST_F(RandomTest, InitialStateStepsAndRawValues) {
    // A fresh generator holds 4660. Each RandomRaw takes two steps, so three calls take six.
    EXPECT_EQ(RandomState(), 4660);
    EXPECT_NEAR(RandomRaw(), 0.4189887270692887, 1e-15);
    EXPECT_EQ(RandomState(), 539475828);  // two steps: 224942860, then this
    EXPECT_NEAR(RandomRaw(), 0.21256311710331344, 1e-15);
    EXPECT_NEAR(RandomRaw(), 0.694284713397524, 1e-15);
    EXPECT_EQ(RandomState(), 2049422479);  // six steps taken
}

TEST_F(RandomTest, SeededSequence) {
    SeedRandom(12345);
    // This fixed sequence pins both the stepping and the mapping of a draw onto 1 to 10. Changing
    // either breaks repeatable runs.
    EXPECT_EQ(Draws(8, 1, 10), (std::vector<int>{2, 8, 7, 6, 4, 9, 6, 10}));
}

TEST_F(RandomTest, SeedsThatFallBackToTheInitialState) {
    std::vector<int> initial = Draws(12, 1, 3);
    EXPECT_EQ(initial, (std::vector<int>{2, 1, 3, 1, 2, 1, 3, 2, 2, 2, 3, 2}));
    // All four of these seeds leave the state at 4660, so each one gives the same draws as the
    // unseeded generator.
    for (int64_t seed : {int64_t(0), int64_t(-1), int64_t(0x7FFFFFFF), int64_t(0x80000000)}) {
        SeedRandom(seed);
        EXPECT_EQ(RandomState(), 4660) << seed;
        EXPECT_EQ(Draws(12, 1, 3), initial) << seed;
    }
    SeedRandom(0x100000005LL);  // only the low 31 bits count
    EXPECT_EQ(RandomState(), 5);
}

TEST_F(RandomTest, InstallResetsTheGenerator) {
    SeedRandom(99);
    RandomRaw();
    headless::Install();
    EXPECT_EQ(RandomState(), 4660);
}

TEST_F(RandomTest, IntegerBounds) {
    // When both bounds are equal, that value is the only result.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomInt(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // Bounds given high first still keep every value within 1 to 3, and 300 draws reach all
        // three values.
        int v = RandomInt(3, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Swapped bounds use the same draw as the ordered ones.
    SeedRandom(777);
    std::vector<int> ordered = Draws(20, -4, 9);
    SeedRandom(777);
    EXPECT_EQ(Draws(20, 9, -4), ordered);
    // The widest range must not overflow.
    for (int i = 0; i < 20; ++i) RandomInt(INT32_MIN, INT32_MAX);
}

TEST_F(RandomTest, RealBoundsAndSwap) {
    for (int i = 0; i < 200; ++i) {
        // The lower bound can come out, but the upper one never does, even when the bounds are
        // given in reverse.
        double v = RandomReal(2.0, -3.0);
        ASSERT_GE(v, -3.0);
        ASSERT_LT(v, 2.0);
    }
    SeedRandom(31);
    double raw = RandomRaw();
    SeedRandom(31);
    // The result is low + raw * (high - low) with the bounds put in order: 4 + raw * 6. It uses
    // the same single draw as RandomRaw.
    EXPECT_DOUBLE_EQ(RandomReal(10.0, 4.0), 4.0 + raw * 6.0);
    // Equal bounds give that bound.
    EXPECT_DOUBLE_EQ(RandomReal(1.5, 1.5), 1.5);
}

}  // namespace
