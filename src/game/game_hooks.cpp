// SPDX-License-Identifier: Zlib
// The game's side of the framework's hooks: this game's entry routine, asset
// loader, title picture, badges and credit lines.
#include "game/game_hooks.h"

#include "framework/base/game_hooks.h"
#include "framework/screens/closing_screen.h"
#include "game/credits_fonts.h"
#include "game/game_assets.h"
#include "game/game_badges.h"
#include "game/play_game.h"
#include "platform/system.h"

namespace {

// The score panel's lines: the most coins and Zavadoruz saved in one go, and
// in brackets the game's totals.
std::vector<std::string> RecordDetailLines(std::span<const int32_t> counters) {
    auto counter = [&](size_t n) { return n < counters.size() ? counters[n] : 0; };
    return {
        "Most Coins : " + platform::IntToText(counter(9)) + " (" +
            platform::IntToText(counter(7)) + ")",
        "Zavadoruz Saved : " + platform::IntToText(counter(4)) + " (" +
            platform::IntToText(counter(5)) + ")",
    };
}

}  // namespace

void InstallGameHooks() {
    GameHooks.PlayGame = PlayGame;
    ClosingHooks.KeepEndedGameReplay = KeepEndedGameReplay;
    GameHooks.LoadAssets = LoadGameAssets;
    GameHooks.TitlePicture = [] { return GameAssets.SubtitleImage; };
    GameHooks.DefineBadges = DefineGameBadges;
    GameHooks.RecordDetailLines = RecordDetailLines;
    GameHooks.Credits = GameCreditLines{
        credits::WebSites,    credits::DevelopmentTool, credits::BodyFont,
        credits::DisplayFont, credits::HeadlineFont,    credits::CostumeOwners,
    };
}
