// SPDX-License-Identifier: Zlib
// What one CheckBadges call awards: the badge numbers newly set, in order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/base/notices.h"
#include "framework/services/badges.h"

namespace badgetest {

// Empties the notices first, so the caller sees only this call's.
inline std::vector<int> Awarded(std::span<const int32_t> counters, int32_t& badges) {
    Base.Notices = NoticeState{};
    const int32_t before = badges;
    CheckBadges(counters, badges);
    std::vector<int> earned;
    for (int n = 1; n <= 32; ++n) {
        if (GetBit(badges, n) && !GetBit(before, n)) earned.push_back(n);
    }
    return earned;
}

}  // namespace badgetest
