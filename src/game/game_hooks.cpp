// SPDX-License-Identifier: Zlib
// The game's side of the framework's hooks: this game's entry routine, asset
// loader, title picture, badges, credit lines and identity.
#include "game/game_hooks.h"

#include "framework/base/game_hooks.h"
#include "framework/screens/closing_screen.h"
#include "game/credits_fonts.h"
#include "game/game_assets.h"
#include "game/game_badges.h"
#include "game/game_counters.h"
#include "game/play_game.h"
#include "platform/system.h"

namespace {

// The score panel's lines: the most coins and Zavadoruz saved in one go, and
// in brackets the game's totals.
std::vector<std::string> RecordDetailLines(std::span<const int32_t> counters) {
    auto counter = [&](size_t n) { return n < counters.size() ? counters[n] : 0; };
    return {
        "Most Coins : " + platform::IntToText(counter(CoinsCollected)) + " (" +
            platform::IntToText(counter(BestCoinValue)) + ")",
        "Zavadoruz Saved : " + platform::IntToText(counter(ZavadoruzRescued)) + " (" +
            platform::IntToText(counter(BestRescueValue)) + ")",
    };
}

}  // namespace

GameIdentity TumblerooIdentity() {
    GameIdentity identity;
    identity.WeekNumber = 243;
    identity.TitleWord = "Tumbleroo";
    identity.TitleSuffix = "in a Quimbo Costume";
    identity.ProgramName = "tumbleroo";
    identity.BadgeCount = GameBadgeCount;
    return identity;
}

void InstallGameIdentity() {
    SetGameIdentity(TumblerooIdentity());
}

void InstallGameHooks() {
    InstallGameIdentity();
    GameHooks.PlayGame = PlayGame;
    ClosingHooks.KeepEndedGameReplay = KeepEndedGameReplay;
    GameHooks.LoadAssets = LoadGameAssets;
    GameHooks.TitlePicture = [] { return Game.Assets.SubtitleImage; };
    GameHooks.DefineBadges = DefineGameBadges;
    GameHooks.RecordDetailLines = RecordDetailLines;
    GameHooks.Credits = GameCreditLines{
        credits::WebSites,    credits::DevelopmentTool, credits::BodyFont,
        credits::DisplayFont, credits::HeadlineFont,    credits::CostumeOwners,
    };
}
