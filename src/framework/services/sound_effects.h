// SPDX-License-Identifier: Zlib
// The channel table and the numbered sound effects: music slots 0-19, the
// effect pool 20-255, the start-up jingle slot 256.
#pragma once

#include <vector>

#include "framework/services/services_context.h"
#include "platform/system.h"

// Starts the sound on the next pool slot with the given properties. Returns the slot.
int StartOnPoolChannel(const platform::Sound& sound, double volume, double pan, double rate);
// Plays effect id (1-200) once; an empty effect does nothing.
void PlayEffect(int id, double rate, double volume, double pan);
// Plays the sound on a fixed slot at the music volume, replacing what it held.
void PlayOnChannel(const platform::Sound& sound, int slot);
// Forgets finished channels and re-applies the group volumes; once per frame.
void RefreshChannelVolumes();
// Group volumes 0..1 from the settings.
double EffectVolume();
double MusicVolume();
