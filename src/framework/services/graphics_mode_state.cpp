// SPDX-License-Identifier: Zlib
// The display's state as the graphics mode set it up.
#include "framework/services/graphics_mode_state.h"

GraphicsModeState Graphics;
