// SPDX-License-Identifier: Zlib
// The screens layer's one context.
#include "framework/screens/screens_context.h"

ScreensContext Screens;
