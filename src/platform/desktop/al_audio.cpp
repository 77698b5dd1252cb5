// SPDX-License-Identifier: Zlib
// OpenAL Soft sound output, and the desktop audio part over it.
#include "platform/desktop/al_audio.h"
#include "platform/desktop/desktop_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
// Emscripten's OpenAL (Web Audio) has no extension header and none of these
// extensions; the names are needed only where the extension is present.
#ifndef AL_SOURCE_SPATIALIZE_SOFT
#define AL_SOURCE_SPATIALIZE_SOFT 0x1214
#endif
#ifndef AL_AUTO_SOFT
#define AL_AUTO_SOFT 0x0002
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform::desktop {

namespace {

// Plain values only: voices and sounds released during exit may still look here.
struct AlState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int generation = 0;             // grows with every open and close
    bool spatializeStereo = false;  // AL_SOFT_source_spatialize: stereo buffers can pan
    // OpenAL Soft settles its back ends at its first call and keeps them.
    bool started = false;
    std::string backEnd;  // the one it was told to use, "" for its own choice
};
AlState al;

// The device's copy of one sound, kept in SoundData::deviceBuffer.
struct AlBuffer {
    ALuint id = 0;
    int generation = 0;
    bool stereo = false;
    ~AlBuffer() {
        if (id != 0 && generation == al.generation && al.context) alDeleteBuffers(1, &id);
    }
};

AlBuffer* CurrentBuffer(const SoundData& sound) {
    auto* buffer = static_cast<AlBuffer*>(sound.deviceBuffer.get());
    if (buffer && buffer->generation == al.generation && buffer->id != 0) return buffer;
    return nullptr;
}

class AlVoice : public Voice {
public:
    ~AlVoice() override { Release(); }

    void Cue(const std::shared_ptr<SoundData>& sound) override {
        sound_ = sound;
        if (!EnsureSource()) return;
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        if (!sound) return;
        AlBuffer* buffer = CurrentBuffer(*sound);
        if (!buffer) {
            AlPrepareSound(*sound);
            buffer = CurrentBuffer(*sound);
        }
        if (!buffer) return;
        stereo_ = buffer->stereo;
        alSourcei(source_, AL_BUFFER, ALint(buffer->id));
        alSourcei(source_, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
        ApplyPan();
        alSourceRewind(source_);
    }

    void Start() override {
        if (!Valid() || !sound_) return;
        alSourcePlay(source_);
    }

    void Stop() override {
        if (Valid()) alSourceStop(source_);
    }

    bool IsPlaying() override {
        if (!Valid()) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetVolume(double volume) override {
        volume_ = std::clamp(volume, 0.0, 1.0);
        if (Valid()) alSourcef(source_, AL_GAIN, float(volume_));
    }

    void SetPan(double pan) override {
        pan_ = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
        if (Valid()) ApplyPan();
    }

    void SetRate(double rate) override {
        // OpenAL refuses a pitch of zero or below; a tiny one is as good as still.
        rate_ = std::isfinite(rate) ? std::clamp(rate, 1.0 / 256, 64.0) : 1.0;
        if (Valid()) alSourcef(source_, AL_PITCH, float(rate_));
    }

private:
    bool Valid() const { return source_ != 0 && generation_ == al.generation && al.context; }

    // Makes a source on the open device, carrying the settings over.
    bool EnsureSource() {
        if (Valid()) return true;
        source_ = 0;
        if (!al.context) return false;
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            source_ = 0;
            return false;
        }
        generation_ = al.generation;
        // Distance plays no part: the source sits one unit from the listener.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source_, AL_GAIN, float(volume_));
        alSourcef(source_, AL_PITCH, float(rate_));
        return true;
    }

    void ApplyPan() {
        // On a half circle in front of the listener: -1 hard left, 1 hard right.
        float x = float(pan_);
        float z = -std::sqrt(std::max(0.0f, 1.0f - x * x));
        alSource3f(source_, AL_POSITION, x, 0.0f, z);
        if (al.spatializeStereo && stereo_) {
            // A centred stereo sound keeps its two channels; a panned one is mixed down.
            alSourcei(source_, AL_SOURCE_SPATIALIZE_SOFT, pan_ != 0.0 ? AL_TRUE : AL_AUTO_SOFT);
        }
    }

    void Release() {
        if (Valid()) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
        }
        source_ = 0;
    }

    ALuint source_ = 0;
    int generation_ = -1;
    std::shared_ptr<SoundData> sound_;
    bool stereo_ = false;
    double volume_ = 1.0, pan_ = 0.0, rate_ = 1.0;
};

void AppendNames(const ALCchar* list, std::vector<std::string>& names) {
    // A list of zero-terminated names ending with an empty one.
    for (int count = 0; list && *list && count < 256; ++count) {
        names.emplace_back(list);
        list += std::strlen(list) + 1;
    }
}

}  // namespace

std::vector<std::string> AlDeviceNames() {
    al.started = true;
    std::vector<std::string> names;
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")) {
        AppendNames(alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER), names);
    } else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT")) {
        AppendNames(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), names);
    }
    return names;
}

bool AlOpen(const std::string& device) {
    AlClose();
    al.started = true;
    ALCdevice* opened = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!opened) {
        std::fprintf(stderr, "audio: cannot open device \"%s\"\n", device.c_str());
        return false;
    }
    ALCcontext* context = alcCreateContext(opened, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "audio: cannot start a context on \"%s\"\n", device.c_str());
        if (context) alcDestroyContext(context);
        alcCloseDevice(opened);
        return false;
    }
    al.device = opened;
    al.context = context;
    ++al.generation;
    al.spatializeStereo = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    return true;
}

bool AlOpenOutput(const std::string& output) {
    for (const AlOutput& known : AlOutputs()) {
        if (known.name != output) continue;
        if (al.started ? al.backEnd != known.backEnd : !AlChooseBackEnd(known.backEnd)) {
            std::fprintf(stderr, "audio: OpenAL has chosen its output already; %s is not used\n",
                         output.c_str());
            return false;
        }
        al.backEnd = known.backEnd;
        return AlOpen("");
    }
    return false;
}

void AlClose() {
    if (!al.context) return;
    // Sources and buffers still held elsewhere go with the context; their owners
    // see the generation change and never touch the old names again.
    ++al.generation;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al.context);
    alcCloseDevice(al.device);
    al.context = nullptr;
    al.device = nullptr;
}

bool AlIsOpen() {
    return al.context != nullptr;
}

void AlPrepareSound(SoundData& sound) {
    if (!al.context || sound.samples.empty() || sound.sampleRate <= 0) return;
    if (CurrentBuffer(sound)) return;
    auto buffer = std::make_shared<AlBuffer>();
    buffer->generation = al.generation;
    alGetError();
    alGenBuffers(1, &buffer->id);
    if (alGetError() != AL_NO_ERROR) {
        buffer->id = 0;
        return;
    }
    bool stereo = sound.channels == 2;
    ALsizei frames = ALsizei(sound.samples.size() / std::max(1, sound.channels));
    if (stereo && !al.spatializeStereo) {
        // Only mono sources can be panned here: mix the two channels down.
        std::vector<int16_t> mono(static_cast<size_t>(frames));
        for (ALsizei i = 0; i < frames; ++i) {
            mono[i] = int16_t((int(sound.samples[2 * i]) + int(sound.samples[2 * i + 1])) / 2);
        }
        alBufferData(buffer->id, AL_FORMAT_MONO16, mono.data(), ALsizei(mono.size() * 2),
                     sound.sampleRate);
        stereo = false;
    } else if (stereo) {
        alBufferData(buffer->id, AL_FORMAT_STEREO16, sound.samples.data(),
                     frames * 2 * ALsizei(sizeof(int16_t)), sound.sampleRate);
    } else if (sound.channels == 1) {
        alBufferData(buffer->id, AL_FORMAT_MONO16, sound.samples.data(),
                     ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    } else {
        // More than two channels: keep the first.
        std::vector<int16_t> mono(static_cast<size_t>(frames));
        for (ALsizei i = 0; i < frames; ++i) mono[i] = sound.samples[size_t(i) * sound.channels];
        alBufferData(buffer->id, AL_FORMAT_MONO16, mono.data(), ALsizei(mono.size() * 2),
                     sound.sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        std::fprintf(stderr, "audio: the device refused a sound of %d samples\n",
                     int(sound.samples.size()));
        return;  // the buffer's destructor frees the name
    }
    buffer->stereo = stereo;
    sound.deviceBuffer = buffer;
}

std::unique_ptr<Voice> AlCreateVoice() {
    return std::make_unique<AlVoice>();
}

namespace {

// The audio part over the process's one OpenAL device.
class AlAudio final : public AudioPart {
public:
    ~AlAudio() override { AlClose(); }
    std::vector<std::string> AudioDevices() override { return AlDeviceNames(); }
    bool OpenAudio(const std::string& device) override { return AlOpen(device); }
    std::vector<std::string> AudioOutputs() override {
        std::vector<std::string> names;
        for (const AlOutput& output : AlOutputs()) names.push_back(output.name);
        return names;
    }
    bool OpenAudioOutput(const std::string& output) override { return AlOpenOutput(output); }
    bool AudioOpen() override { return AlIsOpen(); }
    void PrepareSound(SoundData& sound) override { AlPrepareSound(sound); }
    std::unique_ptr<Voice> CreateVoice() override { return AlCreateVoice(); }
};

}  // namespace

std::shared_ptr<AudioPart> CreateAudio() {
    return std::make_shared<AlAudio>();
}

}  // namespace platform::desktop
