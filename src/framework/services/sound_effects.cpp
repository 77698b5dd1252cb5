// SPDX-License-Identifier: Zlib
// The channel table and the numbered sound effects on a rotating pool of slots.
#include "framework/services/sound_effects.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/setup_file.h"

double EffectVolume() {
    return MasterProduct(Base.Setup.Settings[Setting::SoundVolume]) / 10000.0;
}

double MusicVolume() {
    return MasterProduct(Base.Setup.Settings[Setting::MusicVolume]) / 10000.0;
}

int StartOnPoolChannel(const platform::Sound& sound, double volume, double pan, double rate) {
    // A sound that failed to load is skipped like a missing effect: no slot is used.
    if (!sound) {
        return -1;
    }
    Services.Audio.EffectCursor++;
    if (Services.Audio.EffectCursor > LastPoolSlot || Services.Audio.EffectCursor < FirstPoolSlot) {
        Services.Audio.EffectCursor = FirstPoolSlot;
    }
    platform::Channel& slot = Services.Audio.Channels[Services.Audio.EffectCursor];
    if (slot && platform::ChannelIsPlaying(slot)) {
        platform::ChannelStop(slot);
    }
    if (!slot) {
        slot = platform::AllocChannel();
    }
    platform::Channel cued = platform::ChannelCue(sound, slot);
    if (cued) {
        slot = cued;
    }
    if (slot) {
        // Set while paused so the very first sample plays with these properties.
        platform::ChannelSetVolume(slot, volume);
        platform::ChannelSetPan(slot, pan);
        platform::ChannelSetRate(slot, rate);
        platform::ChannelStart(slot);
    }
    return Services.Audio.EffectCursor;
}

void PlayEffect(int id, double rate, double volume, double pan) {
    if (id < 1 || id >= EffectSlots || !Services.Audio.Effects[id]) {
        return;
    }
    volume = ClampF(volume, 0.0, 1.0);
    rate = ClampF(rate, 0.25, 4.0);
    pan = ClampF(pan, -1.0, 1.0);
    // Divided in two steps like the per-frame refresh, so an effect at full
    // volume keeps exactly the same volume when the refresh first reaches it.
    double groupVolume = MasterProduct(Base.Setup.Settings[Setting::SoundVolume]) / 100.0 / 100.0;
    StartOnPoolChannel(Services.Audio.Effects[id], groupVolume * volume, pan, rate);
}

void PlayOnChannel(const platform::Sound& sound, int slot) {
    if (slot < 0 || slot >= ChannelSlots) {
        return;
    }
    platform::Channel& channel = Services.Audio.Channels[slot];
    if (channel) {
        platform::ChannelStop(channel);
        channel = nullptr;
    }
    if (!sound) {
        return;
    }
    channel = platform::AllocChannel();
    platform::Channel cued = platform::ChannelCue(sound, channel);
    if (cued) {
        channel = cued;
    }
    if (channel) {
        platform::ChannelSetVolume(channel, MusicVolume());
        platform::ChannelStart(channel);
    }
}

void RefreshChannelVolumes() {
    double v = MasterProduct(Base.Setup.Settings[Setting::MusicVolume]) / 100.0;
    for (int i = 0; i <= JingleSlot; i++) {
        if (i == FirstPoolSlot) {
            v = MasterProduct(Base.Setup.Settings[Setting::SoundVolume]) / 100.0;
        }
        platform::Channel& channel = Services.Audio.Channels[i];
        if (channel && !platform::ChannelIsPlaying(channel)) {
            channel = nullptr;
        }
        if (channel) {
            platform::ChannelSetVolume(channel, v / 100.0);
        }
    }
}
