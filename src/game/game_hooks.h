// SPDX-License-Identifier: Zlib
// The game's side of the framework's hooks: what the program installs before
// the entry routine runs: its identity and its hooks.
#pragma once

#include "framework/base/game_identity.h"

// This game's number, title, program name and badge count.
GameIdentity TumblerooIdentity();
// Hands the framework this game's identity; the first thing the program and
// every test program do, since paths and titles are made from it.
void InstallGameIdentity();
// Installs the identity, then fills the framework's GameHooks with this
// game's entry routine, asset loader, title picture, badges and credit lines.
void InstallGameHooks();
