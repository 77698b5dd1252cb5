// SPDX-License-Identifier: Zlib
// A game's badges, as the game defines them: names, texts, the counter and
// threshold each needs; the bit helpers for the badge set, and awarding them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "framework/services/services_context.h"

// How many badges the game has (ThisGame().BadgeCount), at most BadgeTableSize - 1.
int BadgeLimit();

// Badge n (1 to BadgeLimit(); others are ignored) with its name, text and
// rule; BadgeCount grows to n.
void DefineBadge(int n, const std::string& name, const std::string& text, int counter,
                 int threshold, bool orMore);
// Empties the table, then has the game define its badges (GameHooks.DefineBadges).
void FillBadgeTables();
// 1 when bit n - 1 of value is set, else 0 (0 for n outside 1-32).
int32_t GetBit(int32_t value, int n);
// Sets (on 1) or clears (on 0) bit n - 1; also clears bits 30 and 31.
int32_t SetBit(int32_t value, int n, int on);
// Whether the counters meet badge n's condition.
bool BadgeConditionMet(int n, std::span<const int32_t> counters);
// Badge n becomes earned in gameBadges: notice "name : text" and the jingle.
void AwardBadge(int n, int32_t& gameBadges);
// Once per frame of play: awards, in order 1 to BadgeLimit(), each badge whose condition
// holds and which gameBadges does not hold yet.
void CheckBadges(std::span<const int32_t> counters, int32_t& gameBadges);
