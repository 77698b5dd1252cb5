// SPDX-License-Identifier: Zlib
// Credit lines that depend on the shipped data: the three fonts copied into
// Files/Common/ (BodyFace, DisplayFace, HeadlineFace, see cmake/runtime_tree.cmake)
// and our own lines for the web sites, the tool and the costume's owners.
// Start-up copies them into the credits table.
#pragma once

namespace credits {

// Our own lines are kept short: the title screen's credits panel is narrow.
// Line 2: the author's two web sites.
inline constexpr const char* WebSites = "delvik.example | zanthro.example";
// Line 5: the development tool.
inline constexpr const char* DevelopmentTool = "Written in C++20";
// Lines 9 to 11: one per font, in the order body, display, headline: its
// name, its author and its licence (the body face is under the Apache
// License 2.0, the other two under the SIL Open Font License 1.1), in as few
// words as the panel's width takes.
inline constexpr const char* BodyFont = "Open Sans Cond., S. Matteson, Apache 2.0";
inline constexpr const char* DisplayFont = "Cherry Bomb One, Satsuyako, OFL 1.1";
inline constexpr const char* HeadlineFont = "Cabin Sketch, Pablo Impallari, OFL 1.1";
// Line 18: the owners of the costume's character.
inline constexpr const char* CostumeOwners = "Quimbo belongs to its owners";

}  // namespace credits
