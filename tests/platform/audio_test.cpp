// SPDX-License-Identifier: Zlib
// Sound loading through libsndfile, driver names and selection, and channels
// playing on the headless back end's virtual clock.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// Writes a sine tone; false when libsndfile cannot write that format here.
bool WriteTone(const std::string& path, int format, int rate, int channels, int frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // The buffer is interleaved frame by frame, so frames × channels shorts, and channel c of
    // frame f sits at f × channels + c.
    std::vector<short> samples(size_t(frames) * channels);
    // Channel 0 gets 8000 · sin(0.05 f) and every other channel the same value negated. Frame 10
    // of channel 0 is therefore lround(8000 · sin(0.5)), and in stereo its right sample is the
    // negation of its left, which the loading test checks.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[size_t(f) * channels + c] =
                static_cast<short>(std::lround(8000 * std::sin(f * 0.05) * (c == 0 ? 1 : -1)));
    // Reports success only when libsndfile took every frame, so a partial write counts as failure.
    sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return written == frames;
}

// Mono at 8000 Hz with 4000 frames lasts 500 ms, and stereo with 22050 frames at 22050 Hz lasts
// 1000 ms. The samples vector counts single samples, not frames: mono holds exactly 4000.
TEST(SoundTest, LoadsWavKeepingChannels) {
    headless::Install();
    TempFolder folder;
    ASSERT_TRUE(
        WriteTone(folder.File("mono.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 4000));
    ASSERT_TRUE(
        WriteTone(folder.File("stereo.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 22050));
    Sound mono = LoadSound(folder.File("mono.wav"));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 8000);
    EXPECT_EQ(mono->samples.size(), 4000u);
    EXPECT_EQ(mono->samples[10], static_cast<short>(std::lround(8000 * std::sin(0.5))));
    EXPECT_EQ(SoundLengthMillis(mono), 500);
    EXPECT_FALSE(mono->loop);

    Sound stereo = LoadSound(folder.File("stereo.wav"), LoopingSound);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels, 2);
    // Indices 20 and 21 are the left and right samples of frame 10, and WriteTone negated the
    // right one.
    EXPECT_EQ(stereo->samples[21], -stereo->samples[20]);
    EXPECT_EQ(SoundLengthMillis(stereo), 1000);
    EXPECT_TRUE(stereo->loop);
    // A null sound has a length of zero rather than an error.
    EXPECT_EQ(SoundLengthMillis(nullptr), 0);
}

// 44100 stereo frames at 44100 Hz make one second. The length is checked with a 5 ms tolerance
// rather than exactly. The assertion message explains a failed write as libsndfile lacking Vorbis.
TEST(SoundTest, LoadsOggVorbis) {
    headless::Install();
    TempFolder folder;
    ASSERT_TRUE(
        WriteTone(folder.File("tone.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100))
        << "libsndfile without Vorbis";
    Sound sound = LoadSound(folder.File("tone.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_NEAR(SoundLengthMillis(sound), 1000, 5);
}

TEST(SoundTest, BadFilesGiveNull) {
    headless::Install();
    TempFolder folder;
    ASSERT_TRUE(WriteTone(folder.File("good.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 800));
    std::string good = folder.Read("good.wav");
    // Each broken file starts from the bytes of the same 800-frame mono WAV. The byte offsets
    // follow the canonical 44-byte RIFF header: bytes 24–27 hold the sample rate and 40–43 the
    // data chunk size.
    std::string wrongRate = good;
    wrongRate[24] = wrongRate[25] = wrongRate[26] = wrongRate[27] = 0;  // sample rate 0
    std::string hugeClaim = good.substr(0, 44);
    hugeClaim[40] = hugeClaim[41] = hugeClaim[42] = '\xFF';  // data size far past the end
    // Every case overwrites the same bad.wav and must load as null. The case name is streamed into
    // the failure message so the failing case can be told apart.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "RIFF but not really a wave file at all"},
        {"header cut short", good.substr(0, 20)},
        {"no samples", good.substr(0, 44)},
        {"zero sample rate", wrongRate},
        {"size claims more than there is", hugeClaim},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(LoadSound(folder.Write("bad.wav", bytes)), nullptr) << name;
    // A file that does not exist and an empty path also give null.
    EXPECT_EQ(LoadSound(folder.File("missing.wav")), nullptr);
    EXPECT_EQ(LoadSound(""), nullptr);
}

// Collects every line passed to the load-problem handler. Each test that uses it clears it first
// and sets the handler back to null afterwards, so no later test appends to it.
std::vector<std::string> refusals;
void RememberRefusal(const std::string& line) {
    refusals.push_back(line);
}

// The budget counts decoded bytes, whatever the rate the file claims: 88 s of
// silence at 384 kHz (a few kilobytes of FLAC) would decode to 68 MB.
TEST(SoundTest, SoundsOverTheDecodedBudgetAreRefused) {
    TempFolder folder;
    SF_INFO info{};
    info.samplerate = 384000;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    const std::string path = folder.File("long.flac");
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << "libsndfile cannot write FLAC here";
    // 33 pieces of 2^20 samples make 34,603,008 mono samples. At 2 bytes each that is 69,206,016
    // decoded bytes (66 MiB), above the 64 MiB limit for one sound, while the FLAC file of silence
    // stays small.
    std::vector<short> silence(size_t(1) << 20);
    for (int piece = 0; piece < 33; ++piece)
        ASSERT_EQ(sf_writef_short(file, silence.data(), sf_count_t(silence.size())),
                  sf_count_t(silence.size()));
    sf_close(file);

    refusals.clear();
    SetLoadProblemHandler(RememberRefusal);
    EXPECT_EQ(LoadSound(path), nullptr);
    // A sound just inside the budget loads.
    ASSERT_TRUE(WriteTone(folder.File("short.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 384000, 1,
                          384000));
    EXPECT_NE(LoadSound(folder.File("short.wav")), nullptr);
    SetLoadProblemHandler(nullptr);
    // Exactly one line means only the long FLAC was refused, and the message carries the path and
    // the per-sound limit.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "Refused " + path + ": more than 64 MiB of decoded samples");
}

// Silence as FLAC: a few kilobytes of file for `samples` mono samples.
void WriteSilence(const std::string& path, size_t samples) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << "libsndfile cannot write FLAC here";
    // Writes in pieces of up to 2^20 samples. The last piece is cut to what remains, so the file
    // holds exactly the requested count.
    std::vector<short> silence(size_t(1) << 20);
    for (size_t done = 0; done < samples; done += silence.size())
        sf_writef_short(file, silence.data(), sf_count_t(std::min(silence.size(), samples - done)));
    sf_close(file);
}

// Each within its own budget, together over the total: eight such files once
// took more than a gigabyte.
TEST(SoundTest, TheSoundsInMemoryKeepToATotalBudget) {
    headless::Install();
    TempFolder folder;
    const std::string path = folder.File("silence.flac");
    // 24 × 2^20 samples at 2 bytes each is 48 MiB decoded, under the 64 MiB per-sound limit.
    WriteSilence(path, size_t(24) << 20);  // 48 MiB decoded
    refusals.clear();
    SetLoadProblemHandler(RememberRefusal);
    // The handles stay in kept so their decoded samples keep counting against the total. Two loads
    // make 96 MiB, and a third would make 144 MiB, over the 128 MiB total, so it is refused.
    std::vector<Sound> kept;
    for (int i = 0; i < 2; ++i) kept.push_back(LoadSound(path));
    EXPECT_NE(kept[0], nullptr);
    EXPECT_NE(kept[1], nullptr);
    EXPECT_EQ(LoadSound(path), nullptr);  // 144 MiB in all
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "Refused " + path +
                               ": the sounds in memory would take more than 128 MiB of decoded "
                               "samples in total");
    // Once one is let go, there is room again.
    kept.pop_back();
    // With one handle released only 48 MiB stays counted, and another 48 MiB brings the total to
    // 96 MiB, within 128 MiB.
    EXPECT_NE(LoadSound(path), nullptr);
    SetLoadProblemHandler(nullptr);
}

TEST(SoundTest, RefusalsSayWhy) {
    headless::Install();
    TempFolder folder;
    // 441000 frames at 44100 Hz is a ten-second stereo tone. Cutting the file in half leaves a
    // truncated stream.
    ASSERT_TRUE(
        WriteTone(folder.File("tone.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 441000));
    const std::string whole = folder.Read("tone.ogg");
    const std::string cut = folder.Write("cut.ogg", whole.substr(0, whole.size() / 2));
    const std::string fifo = folder.File("fifo.wav");
    // A FIFO with no writer would block an open that waits for one. LoadSound must return null at
    // once with its own reason.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    refusals.clear();
    SetLoadProblemHandler(RememberRefusal);
    // A cut-short OGG was refused as "more than 64 MiB of decoded samples".
    LoadSound(cut);
    EXPECT_EQ(LoadSound(fifo), nullptr);  // and does not wait for a writer
    EXPECT_EQ(LoadSound(folder.File("missing.wav")), nullptr);
    SetLoadProblemHandler(nullptr);
    for (const std::string& line : refusals)
        EXPECT_EQ(line.find("64 MiB"), std::string::npos) << line;
    ASSERT_FALSE(refusals.empty());
    // The missing file adds no line after the FIFO's, so the last line is the FIFO refusal.
    EXPECT_EQ(refusals.back(), "Refused " + fifo + ": not a regular file: a FIFO");
}

// Before OfferOpenALDevices only "OpenAL" is listed. Afterwards the headless device appears as
// "OpenAL Headless Output", and names match regardless of letter case. Selecting an unknown name
// fails and leaves audio closed, while selecting the device opens it.
TEST(AudioDriverTest, NamesAndSelection) {
    auto& backend = headless::Install();
    EXPECT_EQ(AudioBackEndNames(), std::vector<std::string>{"OpenAL"});
    EXPECT_TRUE(AudioBackEndExists("openal"));
    EXPECT_FALSE(AudioBackEndExists("FreeAudio"));
    EXPECT_FALSE(AudioBackEndExists("OpenAL Headless Output"));
    EXPECT_TRUE(OfferOpenALDevices());
    EXPECT_EQ(AudioBackEndNames(), (std::vector<std::string>{"OpenAL", "OpenAL Headless Output"}));
    EXPECT_TRUE(AudioBackEndExists("OPENAL headless output"));
    EXPECT_FALSE(SelectAudioBackEnd("DirectSound"));
    EXPECT_FALSE(SelectAudioBackEnd("FreeAudio Multimedia"));
    EXPECT_FALSE(SelectAudioBackEnd("OpenAL Elsewhere"));
    EXPECT_FALSE(backend.AudioOpen());
    EXPECT_TRUE(SelectAudioBackEnd("openal headless output"));
    EXPECT_TRUE(backend.AudioOpen());
    EXPECT_TRUE(SelectAudioBackEnd("OpenAL"));
}

// An audio part that offers the system's outputs by name, as the desktop one
// does on Windows (DirectSound, WASAPI, ...).
class OutputsAudio final : public AudioPart {
public:
    // Records each open in call order, as "device NAME" or "output NAME", so the test can check
    // which call each selection made.
    std::vector<std::string> opened;
    std::vector<std::string> AudioDevices() override { return {"Speakers"}; }
    bool OpenAudio(const std::string& device) override { return Open("device " + device); }
    std::vector<std::string> AudioOutputs() override { return {"WASAPI", "DirectSound"}; }
    bool OpenAudioOutput(const std::string& output) override { return Open("output " + output); }
    // Reports open as soon as any device or output has been opened.
    bool AudioOpen() override { return !opened.empty(); }
    void PrepareSound(SoundData&) override {}
    std::unique_ptr<Voice> CreateVoice() override { return nullptr; }

private:
    bool Open(const std::string& what) {
        opened.push_back(what);
        return true;
    }
};

TEST(AudioDriverTest, SystemOutputsAreDriversOfTheirOwn) {
    auto audio = std::make_shared<OutputsAudio>();
    Backend outputs;
    outputs.name = "outputs";
    outputs.audio = audio;
    InstallBackend(outputs);
    // The system outputs are listed after "OpenAL" as drivers of their own.
    EXPECT_EQ(AudioBackEndNames(), (std::vector<std::string>{"OpenAL", "WASAPI", "DirectSound"}));
    EXPECT_TRUE(AudioBackEndExists("directsound"));
    EXPECT_FALSE(AudioBackEndExists("Multimedia Wave"));
    EXPECT_FALSE(SelectAudioBackEnd("Multimedia Wave"));
    // The failed selection of an unknown name opened nothing.
    EXPECT_TRUE(audio->opened.empty());
    EXPECT_TRUE(SelectAudioBackEnd("directsound"));
    EXPECT_TRUE(OfferOpenALDevices());
    EXPECT_EQ(AudioBackEndNames(),
              (std::vector<std::string>{"OpenAL", "WASAPI", "DirectSound", "OpenAL Speakers"}));
    // After OfferOpenALDevices the device "Speakers" is listed as "OpenAL Speakers". Plain
    // "OpenAL" then opens the device with an empty name, which is recorded as "device ".
    EXPECT_TRUE(SelectAudioBackEnd("OpenAL Speakers"));
    EXPECT_TRUE(SelectAudioBackEnd("OpenAL"));
    EXPECT_EQ(audio->opened,
              (std::vector<std::string>{"output DirectSound", "device Speakers", "device "}));
    // Reinstalls the headless back end so the later tests do not run against OutputsAudio.
    headless::Install();
}

// With no audio device, selecting OpenAL fails. Cueing still returns a channel and the channel
// calls are accepted, but nothing ever plays.
TEST(AudioDriverTest, NoDeviceMeansSilence) {
    headless::Options options;
    options.audioDevice = false;
    headless::Install(options);
    EXPECT_FALSE(SelectAudioBackEnd("OpenAL"));
    auto sound = std::make_shared<SoundData>();
    sound->samples.assign(44100, 0);
    Channel channel = ChannelCue(sound, AllocChannel());
    ASSERT_NE(channel, nullptr);
    ChannelSetVolume(channel, 0.5);
    ChannelStart(channel);
    EXPECT_FALSE(ChannelIsPlaying(channel));
    ChannelStop(channel);
}

// A 500-sample sound at 1000 Hz lasts 500 ms on the virtual clock, so each test can time playback
// exactly with SleepMillis.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(SelectAudioBackEnd("OpenAL"));
        sound = std::make_shared<SoundData>();
        sound->sampleRate = 1000;
        sound->samples.assign(500, 0);  // half a second
    }
    Sound sound;
};

TEST_F(ChannelTest, PlaysForTheSoundsLength) {
    Channel channel = ChannelCue(sound, AllocChannel());
    EXPECT_FALSE(ChannelIsPlaying(channel));  // cued is paused
    ChannelStart(channel);
    EXPECT_TRUE(ChannelIsPlaying(channel));
    // At 499 ms the sound is still playing, and at 500 ms it has ended.
    SleepMillis(499);
    EXPECT_TRUE(ChannelIsPlaying(channel));
    SleepMillis(1);
    EXPECT_FALSE(ChannelIsPlaying(channel));
}

TEST_F(ChannelTest, RateScalesThePlayingTime) {
    Channel channel = ChannelCue(sound, nullptr);  // a Null channel gets a new one
    ASSERT_NE(channel, nullptr);
    // Rate 2.0 halves the 500 ms to 250 ms, so the channel still plays at 249 ms and has stopped
    // at 250 ms.
    ChannelSetRate(channel, 2.0);
    ChannelStart(channel);
    SleepMillis(249);
    EXPECT_TRUE(ChannelIsPlaying(channel));
    SleepMillis(1);
    EXPECT_FALSE(ChannelIsPlaying(channel));
}

TEST_F(ChannelTest, LoopingPlaysOnUntilStopped) {
    sound->loop = true;
    Channel channel = ChannelCue(sound, AllocChannel());
    ChannelStart(channel);
    // A looping sound still plays after 60 s, 120 times its length.
    SleepMillis(60000);
    EXPECT_TRUE(ChannelIsPlaying(channel));
    ChannelStop(channel);
    EXPECT_FALSE(ChannelIsPlaying(channel));
}

TEST_F(ChannelTest, RecueReplacesAndStopsWhatPlayed) {
    Channel channel = ChannelCue(sound, AllocChannel());
    ChannelStart(channel);
    SleepMillis(400);
    // Recueing a playing channel stops it. After the restart it plays from the beginning, so at
    // 800 ms in all it is still playing, although a single run ends at 500 ms.
    ChannelCue(sound, channel);
    EXPECT_FALSE(ChannelIsPlaying(channel));
    ChannelStart(channel);
    SleepMillis(400);
    EXPECT_TRUE(ChannelIsPlaying(channel));  // started afresh
}

TEST_F(ChannelTest, ChannelMadeBeforeTheDeviceOpenedPlaysLater) {
    // Reinstalling the back end gives a fresh one without an open device. The channel is allocated
    // before the device is selected and still plays once cued and started.
    headless::Install();
    Channel early = AllocChannel();
    ASSERT_TRUE(SelectAudioBackEnd("OpenAL"));
    ChannelCue(sound, early);
    ChannelStart(early);
    EXPECT_TRUE(ChannelIsPlaying(early));
}

TEST_F(ChannelTest, NullArgumentsDoNothing) {
    ChannelStart(nullptr);
    ChannelStop(nullptr);
    ChannelSetVolume(nullptr, 1);
    ChannelSetPan(nullptr, 1);
    ChannelSetRate(nullptr, 1);
    EXPECT_FALSE(ChannelIsPlaying(nullptr));
    Channel channel = AllocChannel();
    // Cueing a null sound returns the channel unchanged, and starting it plays nothing.
    EXPECT_EQ(ChannelCue(nullptr, channel), channel);
    ChannelStart(channel);
    EXPECT_FALSE(ChannelIsPlaying(channel));
}

}  // namespace
