// SPDX-License-Identifier: Zlib
// The badge table and awarding badges within a game.
#include "scores/badges.h"

#include "audio/sound_effects.h"
#include "scores/notices.h"
#include "services/common_resources.h"

BadgeTableState BadgeTable;

namespace {

// Counters of the game that badges watch.
constexpr int CoinsReleased = 1;
constexpr int SpecialBlocksFound = 2;
constexpr int BlocksHit = 3;
constexpr int ZavadoruzRescued = 4;
constexpr int GhostsBumped = 6;

void Define(int n, const std::string& name, const std::string& text, int counter, int threshold,
            bool orMore) {
    BadgeTable.BadgeNames[n] = name;
    BadgeTable.BadgeTexts[n] = text;
    BadgeTable.Rules[n] = BadgeDefinition{counter, threshold, orMore};
}

}  // namespace

void FillBadgeTables() {
    BadgeTable = BadgeTableState{};
    // The rescue and bump badges need one more than the number in their name.
    Define(1, "25 Zavadoruz", "Rescued 25 Zavadoruz", ZavadoruzRescued, 25, false);
    Define(2, "50 Zavadoruz", "Rescued 50 Zavadoruz", ZavadoruzRescued, 50, false);
    Define(3, "100 Zavadoruz", "Rescued 100 Zavadoruz", ZavadoruzRescued, 100, false);
    Define(4, "250 Zavadoruz", "Rescued 250 Zavadoruz", ZavadoruzRescued, 250, false);
    Define(5, "50 Coins", "Released 50 Coins", CoinsReleased, 50, true);
    Define(6, "150 Coins", "Released 150 Coins", CoinsReleased, 150, true);
    Define(7, "Worthless", "Hit 50 blocks", BlocksHit, 50, true);
    Define(8, "Totally Worthless", "Hit 150 blocks", BlocksHit, 150, true);
    Define(9, "5 Costumes", "Found 5 Special Blocks", SpecialBlocksFound, 5, true);
    // Named for ten, earned at fifteen.
    Define(10, "10 Costumes", "Found 10 Special Blocks", SpecialBlocksFound, 15, true);
    Define(11, "25 Costumes", "Found 25 Special Blocks", SpecialBlocksFound, 25, true);
    Define(12, "50 Costumes", "Found 50 Special Blocks", SpecialBlocksFound, 50, true);
    Define(13, "25 Bumps", "Bumped 25 Ghosts", GhostsBumped, 25, false);
    Define(14, "50 Bumps", "Bumped 50 Ghosts", GhostsBumped, 50, false);
    BadgeTable.BadgeCount = BadgeTotal;
}

int32_t GetBit(int32_t value, int n) {
    if (n < 1 || n > 32) return 0;
    return (static_cast<uint32_t>(value) >> (n - 1)) & 1u;
}

int32_t SetBit(int32_t value, int n, int on) {
    // (value AND (2^30 - 1 - 2^(n-1))) + on * 2^(n-1), worked in 64 bits so
    // that no bit number overflows; the result keeps the low 32 bits.
    const int64_t bit = (n >= 1 && n <= 32) ? (int64_t(1) << (n - 1)) : 0;
    const int64_t mask = (int64_t(1) << 30) - 1 - bit;
    const int64_t result = (int64_t(value) & mask) + int64_t(on) * bit;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(result)));
}

bool BadgeConditionMet(int n, std::span<const int32_t> counters) {
    if (n < 1 || n > BadgeTotal) return false;
    const BadgeDefinition& rule = BadgeTable.Rules[n];
    if (rule.counter <= 0 || static_cast<size_t>(rule.counter) >= counters.size()) return false;
    const int32_t value = counters[rule.counter];
    return rule.orMore ? value >= rule.threshold : value > rule.threshold;
}

void AwardBadge(int n, int32_t& gameBadges) {
    if (n < 1 || n >= BadgeTableSize) return;
    gameBadges = SetBit(gameBadges, n, 1);
    AddNotice(BadgeTable.BadgeNames[n] + " : " + BadgeTable.BadgeTexts[n], 1);
    StartOnPoolChannel(Resources.BadgeSound, EffectVolume(), 0, 1);
}

void CheckBadges(std::span<const int32_t> counters, int32_t& gameBadges) {
    for (int n = 1; n <= BadgeTotal; ++n) {
        if (BadgeConditionMet(n, counters) && GetBit(gameBadges, n) == 0) {
            AwardBadge(n, gameBadges);
        }
    }
}
