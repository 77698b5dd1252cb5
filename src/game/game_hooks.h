// SPDX-License-Identifier: Zlib
// The game's side of the framework's hooks: what the program installs before
// the entry routine runs.
#pragma once

// Fills the framework's GameHooks with this game's entry routine, asset
// loader, title picture, badges and credit lines.
void InstallGameHooks();
