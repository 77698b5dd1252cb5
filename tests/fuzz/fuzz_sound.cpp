// SPDX-License-Identifier: Zlib
// Sounds (WAV, Ogg Vorbis and whatever else libsndfile recognises): decoded
// within the budget, then cued and started on a channel.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    platform::Sound sound = platform::LoadSound(fuzz::AsFile("sound", data, size));
    if (!sound) return 0;
    FUZZ_CHECK(platform::SoundLengthMillis(sound) >= 0);
    platform::Channel channel = platform::ChannelCue(sound, platform::AllocChannel());
    platform::ChannelStart(channel);
    platform::ChannelIsPlaying(channel);
    platform::ChannelStop(channel);
    return 0;
}
