// SPDX-License-Identifier: Zlib
// Resetting the framework's process-wide state (the Base, Services and Screens
// contexts) to its start-up values, the one reset start-up and the tests share.
#pragma once

// Assigns a fresh BaseContext, ServicesContext and ScreensContext (shell,
// frame, settings, input, notices, sprite tables, replay session; graphics,
// resources, badges, scores, sound, music; popups, score panel, settings
// panel), then refills what start-up derives from them: the window title,
// the credits, the badge table, the default sprite budgets and the joystick
// tables with their rest positions. The hooks the program sets before start-up
// (GameHooks, ClosingHooks) are left as they are: the credits come from them.
// Reads the joysticks and the clock; draws and logs nothing.
void ResetFrameworkState();

// Hands the layers below the screens they open: the loading splash the first
// resource loading shows. Part of ResetFrameworkState; the replay commands,
// which start without it, call it themselves.
void InstallScreenHooks();
