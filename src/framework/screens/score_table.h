// SPDX-License-Identifier: Zlib
// The high-score panel the title screen draws at its right-hand side: the
// sixteen best games of a difficulty, a graph of every game's score, and the
// detail box of the game under the mouse. Drawing it also trims old records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/screens/screens_context.h"
#include "framework/services/score_ranking.h"
#include "framework/services/score_store.h"

constexpr int KeptNewestGames = 50;  // each difficulty keeps its 50 newest games
constexpr int MaxScroll = 1000;
constexpr int PinnedRowBase = 1000;  // Pinned = 1000 + r for list row r

// Height of a score's point in the 150-pixel graph.
int64_t GraphHeight(int64_t score, int64_t bestScore);
// A score as the list shows it: 12 digits, zero-padded.
std::string ListedScoreText(int64_t score);

// Room kept clear between a name and the score on its line.
constexpr int NameScoreGap = 8;
// The text as it fits in `width` pixels of the current font: whole, or the
// longest beginning that fits followed by "...". Names are shortened only on
// the screen; the record keeps the whole name.
std::string FitText(const std::string& text, int width);
// A list row's name, in the current font: its first 24 characters, shortened
// further where they would reach the row's score.
std::string ListedNameText(const std::string& name, const std::string& scoreText);

// Draws the panel slid in by x (0-320) for one difficulty and applies the
// mouse: hovering selects, a held left button pins, the graph's edges scroll.
void DrawScoreTable(int x, int gameMode, int level, int gameFlags);
