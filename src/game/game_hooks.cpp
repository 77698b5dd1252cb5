// SPDX-License-Identifier: Zlib
// The game's side of the framework's hooks: this game's entry routine, asset
// loader, title picture and credit lines.
#include "game/game_hooks.h"

#include "game/credits_fonts.h"
#include "game/game_assets.h"
#include "game/play_game.h"
#include "shell/closing_screen.h"
#include "shell/game_hooks.h"

void InstallGameHooks() {
    GameHooks.PlayGame = PlayGame;
    ClosingHooks.KeepEndedGameReplay = KeepEndedGameReplay;
    GameHooks.LoadAssets = LoadGameAssets;
    GameHooks.TitlePicture = [] { return GameAssets.SubtitleImage; };
    GameHooks.Credits = GameCreditLines{
        credits::WebSites,    credits::DevelopmentTool, credits::BodyFont,
        credits::DisplayFont, credits::HeadlineFont,    credits::CostumeOwners,
    };
}
