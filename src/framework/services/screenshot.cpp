// SPDX-License-Identifier: Zlib
// Screenshots: the current frame saved as a PNG in the player's folder, named after the
// game and the moment it was taken.
#include "framework/services/screenshot.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/game_identity.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/shell_state.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"
#include "platform/system.h"

// Makes one pass per listed character, rebuilding the string without it, so "a.b:c" becomes "abc";
// every other character, spaces included, is kept.
std::string SanitiseFileName(const std::string& text) {
    static const char removed[] = {'#', '\'', ',', '`', '.', '\\', '/', ':', '|', '*', '?', '"'};
    std::string result = text;
    for (char c : removed) {
        std::string kept;
        kept.reserve(result.size());
        for (char r : result) {
            if (r != c) {
                kept += r;
            }
        }
        result = kept;
    }
    return result;
}

// The ".png" is appended after sanitising because the dot would otherwise be stripped; separators
// in date and time go too, so a time "12:30:05" becomes "123005".
std::string ScreenshotFileName(const std::string& date, const std::string& time) {
    return SanitiseFileName(ThisGame().TitleWord + " " + ThisGame().TitleSuffix + " (Screenshot_" +
                            date + "_" + time + ")") +
           ".png";
}

int TakeScreenshot() {
    WriteLog("");
    WriteLog("\tScreenshot");

    WriteLog("\tGrabbing Screenshot");
    platform::Pixmap pixmap =
        platform::GrabPixmap(0, 0, Services.Graphics.ScreenWidth, Services.Graphics.ScreenHeight);

    // The picture is taken before the message is drawn, so it does not show it.
    ResetDrawState();
    SelectFontEntry(FontRole::Banner);
    DrawTextAt(Services.Graphics.VirtualWidth / 2, Services.Graphics.VirtualHeight / 2 - 30,
               "Saving Screenshot", 1, 1);
    SelectFontEntry(FontRole::Heading);
    DrawTextAt(Services.Graphics.VirtualWidth / 2, Services.Graphics.VirtualHeight / 2 + 30,
               "Sometimes, this takes a while!", 1, 1);
    // Shows the message now, before the slow PNG save blocks the program.
    platform::Flip(-1);

    std::string fileName = ScreenshotFileName(platform::TodayText(), platform::NowText());
    WriteLog("\tSaving Screenshot : " + fileName);
    bool saved = platform::SavePixmapAsPng(pixmap, PlayerFile(fileName), 9);
    // The log line is the only place the outcome shows: 1 when saved, else 0.
    WriteLog("\tSaved Screenshot " + std::to_string(saved ? 1 : 0));
    WriteLog("");

    // The notice and the return value of 0 are the same whether or not the save succeeded.
    AddNotice("Saved Screenshot", 1);
    return 0;
}
