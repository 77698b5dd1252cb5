// SPDX-License-Identifier: Zlib
// The badge table the game fills and awarding badges within a game.
#include "framework/services/badges.h"

#include <algorithm>

#include "framework/base/game_hooks.h"
#include "framework/base/game_identity.h"
#include "framework/base/notices.h"
#include "framework/services/common_resources.h"
#include "framework/services/sound_effects.h"

int BadgeLimit() {
    // A negative game count gives 0, so no badge can be defined or checked.
    return std::clamp(ThisGame().BadgeCount, 0, BadgeTableSize - 1);
}

void DefineBadge(int n, const std::string& name, const std::string& text, int counter,
                 int threshold, bool orMore) {
    if (n < 1 || n > BadgeLimit()) return;
    Services.BadgeTable.BadgeNames[n] = name;
    Services.BadgeTable.BadgeTexts[n] = text;
    Services.BadgeTable.Rules[n] = BadgeDefinition{counter, threshold, orMore};
    // BadgeCount only grows. Redefining a lower badge overwrites its entry but leaves the count.
    Services.BadgeTable.BadgeCount = std::max(Services.BadgeTable.BadgeCount, n);
}

void FillBadgeTables() {
    // The reset comes first so that nothing from an earlier fill survives.
    Services.BadgeTable = BadgeTableState{};
    if (GameHooks.DefineBadges) GameHooks.DefineBadges();
}

int32_t GetBit(int32_t value, int n) {
    if (n < 1 || n > 32) return 0;
    // Shifting the unsigned value keeps bit 31 from sign-extending: value -1 with n 32 gives 1.
    return (static_cast<uint32_t>(value) >> (n - 1)) & 1u;
}

int32_t SetBit(int32_t value, int n, int on) {
    // (value AND (2^30 - 1 - 2^(n-1))) + on * 2^(n-1), worked in 64 bits so
    // that no bit number overflows; the result keeps the low 32 bits.
    const int64_t bit = (n >= 1 && n <= 32) ? (int64_t(1) << (n - 1)) : 0;
    // The mask excludes bits 30 and 31 and the target bit. For value 5, n 2, on 1: the bit is 2, 5
    // AND mask is 5, and adding 2 gives 7. For n 1 with on 0, 5 becomes 4.
    const int64_t mask = (int64_t(1) << 30) - 1 - bit;
    const int64_t result = (int64_t(value) & mask) + int64_t(on) * bit;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(result)));
}

bool BadgeConditionMet(int n, std::span<const int32_t> counters) {
    if (n < 1 || n > BadgeLimit()) return false;
    const BadgeDefinition& rule = Services.BadgeTable.Rules[n];
    // Counter 0 and counters past the span never qualify. For threshold 10, orMore accepts 10,
    // otherwise 11 is needed.
    if (rule.counter <= 0 || static_cast<size_t>(rule.counter) >= counters.size()) return false;
    const int32_t value = counters[rule.counter];
    return rule.orMore ? value >= rule.threshold : value > rule.threshold;
}

void AwardBadge(int n, int32_t& gameBadges) {
    if (n < 1 || n >= BadgeTableSize) return;
    gameBadges = SetBit(gameBadges, n, 1);
    AddNotice(Services.BadgeTable.BadgeNames[n] + " : " + Services.BadgeTable.BadgeTexts[n], 1);
    StartOnPoolChannel(Services.Resources.BadgeSound, EffectVolume(), 0, 1);
}

void CheckBadges(std::span<const int32_t> counters, int32_t& gameBadges) {
    for (int n = 1; n <= BadgeLimit(); ++n) {
        // The bit test stops a badge being awarded again every frame. An award updates gameBadges
        // within this same pass.
        if (BadgeConditionMet(n, counters) && GetBit(gameBadges, n) == 0) {
            AwardBadge(n, gameBadges);
        }
    }
}
