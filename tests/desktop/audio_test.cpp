// SPDX-License-Identifier: Zlib
// Sound output through OpenAL Soft, checked by what it writes: the library's
// "wave" driver mixes into a WAV file instead of a sound card, so a test can
// play a tone, close the device and look at the samples.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"

namespace {

// The library reads its configuration once per process, at its first use, so
// the file and the variable pointing at it are in place before main starts.
struct WaveOutput {
    std::string folder = "/tmp/zanthro-wave-" + std::to_string(getpid());
    std::string wavePath = folder + "/mix.wav";
    WaveOutput() {
        std::string command = "mkdir -p " + folder;
        if (std::system(command.c_str()) != 0) return;
        std::string confPath = folder + "/alsoft.conf";
        std::ofstream conf(confPath);
        conf << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\n"
             << "[wave]\nfile=" << wavePath << "\n";
        conf.close();
        setenv("ALSOFT_CONF", confPath.c_str(), 1);
    }
    ~WaveOutput() {
        std::string command = "rm -rf " + folder;
        if (std::system(command.c_str()) != 0) return;
    }
};
WaveOutput waveOutput;

struct Mix {
    int rate = 0;
    std::vector<float> left, right;
};

uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

// Reads the wave driver's file: 16-bit integer or 32-bit float samples.
bool ReadWave(const std::string& path, Mix& mix) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return false;
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        size_t size = Le(bytes, at + 4, 4);
        size_t body = at + 8;
        if (body + size > bytes.size()) size = bytes.size() - body;
        if (id == "fmt " && size >= 16) {
            format = int(Le(bytes, body, 2));
            channels = int(Le(bytes, body + 2, 2));
            mix.rate = int(Le(bytes, body + 4, 4));
            bits = int(Le(bytes, body + 14, 2));
            if (format == 0xFFFE && size >= 26) format = int(Le(bytes, body + 24, 2));
        } else if (id == "data" && channels == 2) {
            size_t frameBytes = size_t(bits / 8) * 2;
            for (size_t f = body; f + frameBytes <= body + size; f += frameBytes) {
                for (int c = 0; c < 2; ++c) {
                    size_t s = f + size_t(c) * (bits / 8);
                    float v = 0;
                    if (format == 3 && bits == 32) {
                        uint32_t raw = Le(bytes, s, 4);
                        std::memcpy(&v, &raw, 4);
                    } else if (format == 1 && bits == 16) {
                        v = float(int16_t(Le(bytes, s, 2))) / 32768.0f;
                    } else {
                        return false;
                    }
                    (c == 0 ? mix.left : mix.right).push_back(v);
                }
            }
            return mix.rate > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

std::shared_ptr<platform::SoundData> Tone(double hertz, double seconds, int channels = 1,
                                          bool rightSilent = false) {
    auto sound = std::make_shared<platform::SoundData>();
    sound->sampleRate = 22050;
    sound->channels = channels;
    int frames = static_cast<int>(seconds * sound->sampleRate);
    for (int i = 0; i < frames; ++i) {
        auto v = int16_t(16000 * std::sin(2 * M_PI * hertz * i / sound->sampleRate));
        sound->samples.push_back(v);
        if (channels == 2) sound->samples.push_back(rightSilent ? int16_t(0) : v);
    }
    return sound;
}

struct Settings {
    double volume = 1, pan = 0, rate = 1;
};

// Plays the sound to its end on a fresh device, closes it and reads the mix.
Mix Play(const std::shared_ptr<platform::SoundData>& sound, Settings settings) {
    Mix mix;
    {
        auto backend = platform::desktop::CreateAudio();
        EXPECT_TRUE(backend->OpenAudio(""));
        EXPECT_TRUE(backend->AudioOpen());
        backend->PrepareSound(*sound);
        EXPECT_TRUE(sound->deviceBuffer);
        auto voice = backend->CreateVoice();
        voice->Cue(sound);
        voice->SetVolume(settings.volume);
        voice->SetPan(settings.pan);
        voice->SetRate(settings.rate);
        EXPECT_FALSE(voice->IsPlaying());  // cued, not started
        voice->Start();
        EXPECT_TRUE(voice->IsPlaying());
        uint32_t start = SDL_GetTicks();
        while (voice->IsPlaying() && SDL_GetTicks() - start < 5000) SDL_Delay(10);
        EXPECT_FALSE(voice->IsPlaying());
        SDL_Delay(100);  // let the mixer write past the end
    }
    EXPECT_TRUE(ReadWave(waveOutput.wavePath, mix));
    return mix;
}

struct Measure {
    double seconds = 0;  // from the first to the last clearly audible sample
    double hertz = 0;    // rising zero crossings per second in that stretch
    double peak = 0;
    double rms = 0;
};

Measure Analyse(const std::vector<float>& samples, int rate, double threshold = 0.02) {
    Measure m;
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold) {
            first = std::min(first, i);
            last = i;
        }
        m.peak = std::max(m.peak, double(std::fabs(samples[i])));
    }
    if (first >= last) return m;
    int crossings = 0;
    double sum = 0;
    for (size_t i = first + 1; i <= last; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
        sum += double(samples[i]) * samples[i];
    }
    m.seconds = double(last - first) / rate;
    m.hertz = crossings / m.seconds;
    m.rms = std::sqrt(sum / double(last - first));
    return m;
}

TEST(AudioTest, APlayedToneIsInTheMixAtItsPitchAndLength) {
    Mix mix = Play(Tone(440, 0.5), {});
    ASSERT_FALSE(mix.left.empty());
    Measure left = Analyse(mix.left, mix.rate);
    Measure right = Analyse(mix.right, mix.rate);
    EXPECT_GT(left.peak, 0.1);
    EXPECT_NEAR(left.hertz, 440, 15);
    EXPECT_NEAR(left.seconds, 0.5, 0.05);
    // Centred: the same on both sides.
    EXPECT_NEAR(right.rms / left.rms, 1.0, 0.1);
}

TEST(AudioTest, RateChangesPitchAndLengthTogether) {
    Mix mix = Play(Tone(440, 0.5), {1, 0, 2});
    Measure left = Analyse(mix.left, mix.rate);
    EXPECT_NEAR(left.hertz, 880, 30);
    EXPECT_NEAR(left.seconds, 0.25, 0.04);
}

TEST(AudioTest, VolumeScalesTheAmplitude) {
    Measure loud = Analyse(Play(Tone(440, 0.3), {1, 0, 1}).left, 44100);
    Measure quiet = Analyse(Play(Tone(440, 0.3), {0.25, 0, 1}).left, 44100, 0.005);
    ASSERT_GT(loud.rms, 0.01);
    EXPECT_NEAR(quiet.rms / loud.rms, 0.25, 0.05);
}

// Hard left and hard right put the sound on one side, for mono and stereo sounds.
TEST(AudioTest, PanPutsTheSoundOnOneSide) {
    for (int channels : {1, 2}) {
        for (double pan : {-1.0, 1.0}) {
            Mix mix = Play(Tone(440, 0.3, channels), {1, pan, 1});
            double left = Analyse(mix.left, mix.rate, 0.001).rms;
            double right = Analyse(mix.right, mix.rate, 0.001).rms;
            double near = pan < 0 ? left : right, far = pan < 0 ? right : left;
            EXPECT_GT(near, 0.05) << channels << " channels, pan " << pan;
            EXPECT_GT(near, far * 3) << channels << " channels, pan " << pan;
        }
    }
}

// A centred stereo sound keeps its two channels apart.
TEST(AudioTest, CentredStereoKeepsItsChannels) {
    Mix mix = Play(Tone(440, 0.3, 2, true), {});
    double left = Analyse(mix.left, mix.rate, 0.001).rms;
    double right = Analyse(mix.right, mix.rate, 0.001).rms;
    EXPECT_GT(left, 0.05);
    EXPECT_LT(right, left * 0.1);
}

TEST(AudioTest, ALoopingSoundPlaysUntilStopped) {
    auto sound = Tone(440, 0.1);
    sound->loop = true;
    auto backend = platform::desktop::CreateAudio();
    ASSERT_TRUE(backend->OpenAudio(""));
    auto voice = backend->CreateVoice();
    voice->Cue(sound);
    voice->Start();
    SDL_Delay(400);
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    // Cueing again rewinds: paused at the start until started.
    voice->Cue(sound);
    EXPECT_FALSE(voice->IsPlaying());
    voice->Start();
    EXPECT_TRUE(voice->IsPlaying());
}

// Without a device everything is accepted and nothing plays; a device opened
// later serves the voices and sounds made before it.
TEST(AudioTest, WithoutADeviceEveryCallIsSilentAndLaterOpeningWorks) {
    auto backend = platform::desktop::CreateAudio();
    EXPECT_FALSE(backend->OpenAudio("no such device"));
    EXPECT_FALSE(backend->AudioOpen());
    auto sound = Tone(440, 0.2);
    backend->PrepareSound(*sound);
    EXPECT_FALSE(sound->deviceBuffer);
    auto voice = backend->CreateVoice();
    voice->SetVolume(0.5);
    voice->SetPan(-0.5);
    voice->SetRate(1.5);
    voice->Cue(sound);
    voice->Start();
    EXPECT_FALSE(voice->IsPlaying());
    voice->Stop();

    ASSERT_TRUE(backend->OpenAudio(""));
    voice->Cue(sound);
    voice->Start();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(sound->deviceBuffer);
}

TEST(AudioTest, TheWaveDeviceIsListed) {
    auto backend = platform::desktop::CreateAudio();
    auto devices = backend->AudioDevices();
    ASSERT_FALSE(devices.empty());
    for (const auto& name : devices) EXPECT_FALSE(name.empty());
}

}  // namespace
