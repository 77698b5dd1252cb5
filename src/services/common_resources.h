// The framework's shared resources: fonts, icons, logos, the badge jingle, the
// badge strip and the numbered effects, reloaded after every graphics change.
#pragma once

#include <vector>

#include "platform/graphics.h"
#include "platform/system.h"

struct CommonResourceSet {
    std::vector<platform::Font> Fonts = std::vector<platform::Font>(20);  // 1-13 used
    platform::Image Icons;
    platform::Image IconsSharp;
    platform::Image Logo;
    platform::Image CommunityLogo;
    platform::Sound BadgeSound;
    platform::Image BadgesImage;
};
extern CommonResourceSet Resources;

// Pixel size of font entry 1-13 on a screen of the given width.
int FontPixelSize(int entry, int screenWidth);
// Loads font entries 1-13 from the common folder at the sizes for the applied
// screen width and makes entry 1 the current font.
void LoadFonts();
// Loads everything; on the first run also shows the loading splash.
void LoadCommonResources();
// The diagonal blue stripes of the loading splash and the engine test.
void DrawSplashStripes();
