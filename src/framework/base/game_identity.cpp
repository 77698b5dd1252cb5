// SPDX-License-Identifier: Zlib
// The game's identity as the game handed it over.
#include "framework/base/game_identity.h"

namespace {
GameIdentity Identity;
}  // namespace

const GameIdentity& ThisGame() {
    return Identity;
}

void SetGameIdentity(const GameIdentity& identity) {
    Identity = identity;
}

std::string WindowTitleText() {
    return "#" + std::to_string(Identity.WeekNumber) + " : " + Identity.TitleWord + " " +
           Identity.TitleSuffix;
}
