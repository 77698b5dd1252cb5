// SPDX-License-Identifier: Zlib
// The framework's shared resources: fonts, icons, logos, the badge jingle, the
// badge strip and the numbered effects, reloaded after every graphics change.
#pragma once

#include <vector>

#include "framework/services/services_context.h"
#include "platform/graphics.h"
#include "platform/system.h"

// The shared fonts by what they are drawn for; the number is the entry in
// Fonts, which the loading table and the pixel sizes go by.
enum class FontRole : int {
    Body = 1,       // current after loading: frame rate, thank-you box, record and badge names
    Panel = 2,      // the settings panel and the debug overlay's lines
    Small = 3,      // notices, score popups, credits, the score list, dates, badge texts
    Detail = 4,     // a record's best results
    Banner = 5,     // title word, "Game Over", the name being entered, "Saving Screenshot"
    Heading = 6,    // "Enter Your Name", "Thanks for Playing", the screenshot's wait line
    Menu = 7,       // pause menu rows, "Press Start", "Send Feedback!"
    Large = 8,      // difficulty rows, the score in play, the closing page's heading
    FinePrint = 9,  // the closing page's lines
    // The headline face, loaded for every game; this one draws nothing in it.
    HeadlineHuge = 10,
    HeadlineLarge = 11,
    HeadlineMedium = 12,
    HeadlineSmall = 13,
};
// Entries 1 to LastFontEntry of Fonts are loaded; the rest stay empty.
constexpr int LastFontEntry = static_cast<int>(FontRole::HeadlineSmall);

// Makes the shared font of that role the current font.
inline void SelectFontEntry(FontRole role) {
    platform::SelectFont(Services.Resources.Fonts[static_cast<size_t>(role)]);
}

// Pixel size of font entry 1-LastFontEntry on a screen of the given width.
int FontPixelSize(int entry, int screenWidth);
// How much of its pixel size the glyphs of font entry 1-LastFontEntry fill.
platform::FontFit FontFitOf(int entry);
// Loads font entries 1-LastFontEntry from the common folder at the sizes for the applied
// screen width and makes entry 1 the current font.
void LoadFonts();
// Loads everything; on the first run also shows the loading splash.
void LoadCommonResources();

// The screen shown while the resources load for the first time. The screens
// install it (InstallScreenHooks); without it the loading shows nothing.
struct ResourceLoadHookTable {
    void (*ShowLoadingSplash)() = nullptr;
};
extern ResourceLoadHookTable ResourceHooks;
