// SPDX-License-Identifier: Zlib
// The loading splash shown while the shared resources first load.
#pragma once

// The diagonal blue stripes of the loading splash and the engine test.
void DrawSplashStripes();
// One frame: the stripes, the two logos, and the badge jingle when it loaded.
void ShowLoadingSplash();
