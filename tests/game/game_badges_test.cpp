// SPDX-License-Identifier: Zlib
// This game's badges: their names and texts, and the counter value each is
// earned at.
#include "game/game_badges.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/notices.h"
#include "framework/services/awarded_badges.h"
#include "framework/services/badges.h"
#include "game/game_counters.h"
#include "platform/headless/headless.h"

namespace {

using badgetest::Awarded;

using Counters = std::array<int32_t, 31>;

class GameBadgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Awarding plays the jingle, whatever the shared resources hold.
        platform::headless::Install();
        GameHooks.DefineBadges = DefineGameBadges;
        FillBadgeTables();
    }
};

TEST_F(GameBadgesTest, NamesAndTexts) {
    // Badges are numbered from 1: the fourteen entries fill slots 1 to 14, and the checks on slots
    // 0 and 15 show that both slots next to that range stay empty.
    EXPECT_EQ(Services.BadgeTable.BadgeCount, 14);
    EXPECT_EQ(Services.BadgeTable.BadgeNames[1], "25 Zavadoruz");
    EXPECT_EQ(Services.BadgeTable.BadgeTexts[4], "Rescued 250 Zavadoruz");
    EXPECT_EQ(Services.BadgeTable.BadgeNames[8], "Totally Worthless");
    EXPECT_EQ(Services.BadgeTable.BadgeTexts[10], "Found 10 Special Blocks");
    EXPECT_EQ(Services.BadgeTable.BadgeNames[14], "50 Bumps");
    EXPECT_EQ(Services.BadgeTable.BadgeNames[0], "");
    EXPECT_EQ(Services.BadgeTable.BadgeNames[15], "");
}

// Each case sets one counter in an otherwise zero array and lists the badges earned. Limits differ
// by badge: rescues need more than the round number (25 earns nothing, 26 earns badge 1, 251 earns
// badge 4), while coins earn badge 5 at exactly 50 and special blocks earn badge 9 at exactly 5.
// Badge 10 reads "Found 10 Special Blocks" but only arrives at 15.
TEST_F(GameBadgesTest, Thresholds) {
    const struct {
        int counter;
        int32_t value;
        std::vector<int> earned;
    } cases[] = {
        {ZavadoruzRescued, 25, {}},
        {ZavadoruzRescued, 26, {1}},
        {ZavadoruzRescued, 51, {1, 2}},
        {ZavadoruzRescued, 101, {1, 2, 3}},
        {ZavadoruzRescued, 250, {1, 2, 3}},
        {ZavadoruzRescued, 251, {1, 2, 3, 4}},
        {CoinsReleased, 49, {}},
        {CoinsReleased, 50, {5}},
        {CoinsReleased, 150, {5, 6}},
        {BlocksHit, 50, {7}},
        {BlocksHit, 150, {7, 8}},
        {SpecialBlocksFound, 4, {}},
        {SpecialBlocksFound, 5, {9}},
        {SpecialBlocksFound, 10, {9}},
        {SpecialBlocksFound, 14, {9}},
        {SpecialBlocksFound, 15, {9, 10}},
        {SpecialBlocksFound, 25, {9, 10, 11}},
        {SpecialBlocksFound, 50, {9, 10, 11, 12}},
        {GhostsBumped, 25, {}},
        {GhostsBumped, 26, {13}},
        {GhostsBumped, 51, {13, 14}},
        {BestRescueValue, 1000, {}},  // counters no badge watches
        {BestCoinValue, 1000, {}},
    };
    for (const auto& c : cases) {
        // A fresh zeroed array for each case, so only the one counter under test can earn
        // anything.
        Counters counters{};
        counters[static_cast<size_t>(c.counter)] = c.value;
        // Starts at zero for every case, so no badge counts as already held and none carries over
        // from the case before.
        int32_t badges = 0;
        EXPECT_EQ(Awarded(counters, badges), c.earned)
            << "counter " << c.counter << " at " << c.value;
    }
}

}  // namespace
