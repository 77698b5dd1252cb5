// SPDX-License-Identifier: Zlib
// Sound: drivers by name, sounds decoded once with libsndfile (WAV, OGG
// Vorbis) to 16-bit samples, and channels over the back end's voices. With no
// device open every call still works, silently.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/backend.h"
#include "platform/load_limits.h"
#include "platform/shared_state.h"
#include "platform/system.h"

namespace platform {

// The settings live on the channel, so a voice created after the device is reopened gets them
// again. Generation -1 never matches, because the device count starts at 0 and only grows.
struct ChannelData {
    std::unique_ptr<Voice> voice;  // Null while no device is open
    int generation = -1;           // the device the voice belongs to
    Sound sound;
    double volume = 1, pan = 0, rate = 1;
};

namespace {

// The device list is filled only by OfferOpenALDevices. Until then no "OpenAL <device>" names are
// offered or accepted.
struct AudioState {
    bool devicesOffered = false;
    std::vector<std::string> devices;
    int generation = 0;  // counts device openings, so old voices are replaced
};
AudioState audio;

bool SameText(const std::string& a, const std::string& b) {
    return LowerText(a) == LowerText(b);
}

// A voice on the open device, with the channel's settings applied; Null when silent.
Voice* ChannelVoice(ChannelData& channel) {
    AudioPart& backend = CurrentAudio();
    if (!backend.AudioOpen()) return nullptr;
    if (!channel.voice || channel.generation != audio.generation) {
        channel.voice = backend.CreateVoice();
        channel.generation = audio.generation;
        if (!channel.voice) return nullptr;
        channel.voice->SetVolume(channel.volume);
        channel.voice->SetPan(channel.pan);
        channel.voice->SetRate(channel.rate);
    }
    return channel.voice.get();
}

// The generation goes up only when an open succeeds, so a failed open leaves current voices in
// use.
bool OpenDevice(const std::string& device) {
    if (!CurrentAudio().OpenAudio(device)) return false;
    ++audio.generation;
    return true;
}

bool OpenOutput(const std::string& output) {
    if (!CurrentAudio().OpenAudioOutput(output)) return false;
    ++audio.generation;
    return true;
}

}  // namespace

void ResetAudioState() {
    audio = AudioState{};
}

// The order is plain "OpenAL" first, then the back end's outputs, then "OpenAL " followed by each
// offered device.
std::vector<std::string> AudioBackEndNames() {
    std::vector<std::string> names = {"OpenAL"};
    for (const std::string& output : CurrentAudio().AudioOutputs()) names.push_back(output);
    if (audio.devicesOffered)
        for (const std::string& device : audio.devices) names.push_back("OpenAL " + device);
    return names;
}

bool AudioBackEndExists(const std::string& name) {
    std::vector<std::string> names = AudioBackEndNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameText(n, name); });
}

// Names are compared without regard to case. An unknown name returns false without opening
// anything.
bool SelectAudioBackEnd(const std::string& name) {
    if (SameText(name, "OpenAL")) return OpenDevice("");
    for (const std::string& output : CurrentAudio().AudioOutputs())
        if (SameText(name, output)) return OpenOutput(output);
    if (audio.devicesOffered && SameText(LeftText(name, 7), "OpenAL ")) {
        std::string wanted = SubText(name, 8);
        for (const std::string& device : audio.devices)
            if (SameText(device, wanted)) return OpenDevice(device);
    }
    return false;
}

bool OfferOpenALDevices() {
    audio.devices = CurrentAudio().AudioDevices();
    audio.devicesOffered = true;
    return true;
}

// Returns null for an empty path, a file libsndfile cannot open, 0 or more than 8 channels, or a
// rate outside 1 to 384000.
Sound LoadSound(const std::string& path, int flags) {
    if (path.empty()) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    auto sound = std::make_shared<SoundData>();
    bool ok = info.channels >= 1 && info.channels <= 8 && info.samplerate > 0 &&
              info.samplerate <= 384000;
    if (ok) {
        sound->sampleRate = info.samplerate;
        sound->channels = std::min(info.channels, 2);  // beyond stereo only the front pair
        // Read in pieces: the frame count in the header is not trusted for
        // allocation. The budget counts the bytes kept, whatever the rate.
        const int64_t limit = MaxSoundBytes / int64_t(sizeof(int16_t) * size_t(sound->channels));
        // The piece holds every channel of the file, because sf_readf_short writes all of them
        // interleaved. Only the first one or two channels of each frame are copied.
        std::vector<int16_t> piece(size_t(4096) * size_t(info.channels));
        int64_t total = 0;
        // A header that already claims too much is refused before any decoding.
        if (info.frames > limit) total = limit + 1;
        try {
            if (info.frames > 0 && info.frames <= limit)
                sound->samples.reserve(size_t(info.frames) * size_t(sound->channels));
            // At most limit + 1 frames are read, just enough to tell that the sound is over the
            // limit.
            while (total <= limit) {
                sf_count_t want = sf_count_t(std::min<int64_t>(4096, limit + 1 - total));
                sf_count_t got = sf_readf_short(file, piece.data(), want);
                if (got <= 0) break;
                for (sf_count_t f = 0; f < got; ++f)
                    for (int c = 0; c < sound->channels; ++c)
                        sound->samples.push_back(piece[size_t(f) * info.channels + size_t(c)]);
                total += got;
            }
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        if (total > limit)
            ReportLoadProblem(path, "more than " + std::to_string(MaxSoundBytes >> 20) +
                                        " MiB of decoded samples");
        // A file that decodes to no frames, overflows the limit, runs out of memory or ends with a
        // read error gives null.
        ok = ok && total > 0 && total <= limit && sf_error(file) == SF_ERR_NO_ERROR;
    }
    sf_close(file);
    if (!ok) return nullptr;
    sound->loop = (flags & LoopingSound) != 0;
    AudioPart& backend = CurrentAudio();
    // The sound is handed to the device now only if one is open. Otherwise ChannelCue prepares it
    // later.
    if (backend.AudioOpen()) backend.PrepareSound(*sound);
    return sound;
}

int SoundLengthMillis(const Sound& sound) {
    return sound ? sound->LengthMillis() : 0;
}

Channel AllocChannel() {
    return std::make_shared<ChannelData>();
}

// Without a channel a new one is made and returned. A null sound leaves the channel as it was.
Channel ChannelCue(const Sound& sound, const Channel& channel) {
    Channel target = channel ? channel : AllocChannel();
    if (!sound) return target;
    target->sound = sound;
    if (Voice* voice = ChannelVoice(*target)) {
        AudioPart& backend = CurrentAudio();
        if (!sound->deviceBuffer) backend.PrepareSound(*sound);
        voice->Cue(sound);
    }
    return target;
}

void ChannelStart(const Channel& channel) {
    if (!channel || !channel->sound) return;
    if (Voice* voice = ChannelVoice(*channel)) voice->Start();
}

// Only a voice of the current opening is stopped; voices from an earlier device are left alone.
void ChannelStop(const Channel& channel) {
    if (channel && channel->voice && channel->generation == audio.generation)
        channel->voice->Stop();
}

// False when there is no voice, an outdated one, or no open device.
bool ChannelIsPlaying(const Channel& channel) {
    if (!channel || !channel->voice || channel->generation != audio.generation) return false;
    if (!CurrentAudio().AudioOpen()) return false;
    return channel->voice->IsPlaying();
}

void ChannelSetVolume(const Channel& channel, double volume) {
    if (!channel) return;
    // NaN becomes silence, and 1.5 becomes 1.
    channel->volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    if (channel->voice && channel->generation == audio.generation)
        channel->voice->SetVolume(channel->volume);
}

void ChannelSetPan(const Channel& channel, double pan) {
    if (!channel) return;
    channel->pan = std::isnan(pan) ? 0 : std::clamp(pan, -1.0, 1.0);
    if (channel->voice && channel->generation == audio.generation)
        channel->voice->SetPan(channel->pan);
}

void ChannelSetRate(const Channel& channel, double rate) {
    if (!channel) return;
    // A voice cannot play at rate 0 or backwards; keep it just above standing still.
    channel->rate = std::isnan(rate) ? 1 : std::clamp(rate, 0.001, 1000.0);
    if (channel->voice && channel->generation == audio.generation)
        channel->voice->SetRate(channel->rate);
}

}  // namespace platform
