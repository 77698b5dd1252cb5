// SPDX-License-Identifier: Zlib
// The pictures, sounds, music and level the generator makes; each function
// writes its files into the given folder and returns false when one failed.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Game folder (Files/243/).
bool MakeSpriteSheet(const std::string& gameDir);   // gfx.png
bool MakeTileSheet(const std::string& gameDir);     // bg.png, qblock.png
bool MakeScenery(const std::string& gameDir);       // back.png, star.png, particles.png
bool MakeSubtitle(const std::string& gameDir);      // inaquimbocostume.png
bool MakeBadges(const std::string& gameDir);        // badges.png
bool MakeEffects(const std::string& gameDir);       // 001.wav ...
bool MakeCostumeMusic(const std::string& gameDir);  // quimbo10.ogg
bool MakeLevel(const std::string& gameDir);         // levels/001.png
bool MakeWindowIcon(const std::string& gameDir);    // appicon.png: the desktop icon at 64 x 64

// Common folder (Files/Common/).
bool MakeIcons(const std::string& commonDir);        // icons.png
bool MakeLogos(const std::string& commonDir);        // logo.png, Vexalo.png
bool MakeBadgeJingle(const std::string& commonDir);  // badgeget.wav

// The installed game's desktop icons 32.png, 64.png, 128.png and 256.png.
bool MakeAppIcons(const std::string& iconDir);

// Pieces shared between pictures.
Canvas SpecialBlockPicture();  // the 64 x 64 special block, also cut into qblock.png
Canvas CapSprite();            // the costume cap, 16 x 16, for the pickup and the badges
Canvas HeroHead();             // Tumbleroo's head, 16 x 16, for the life icon and the logos
// Pixel lettering: text in the generator's own 5 x 7 glyphs, `scale` pixels per dot,
// filled with `fill` (top) shading to `shade` (bottom) and outlined in `outline`;
// bold doubles every stroke sideways.
Canvas Lettering(const std::string& text, int scale, Argb fill, Argb shade, Argb outline,
                 bool bold = false);

}  // namespace assetgen
