// SPDX-License-Identifier: Zlib
// Plays a song with the music sequencer through the desktop back end:
//   songplay <data folder> <song name> <seconds> [--seed N] [--beat MS] [--wav FILE]
// The data folder (Files/) holds the game folder 243/, whose music/ holds
// <song name>.ini and the samples. With --wav the
// mix goes to FILE instead of a sound device (OpenAL Soft's wave output), which
// also works on a machine without one.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/base/framework_helpers.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/services/music_sequencer.h"
#include "framework/services/sound_effects.h"
#include "game/game_hooks.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/system.h"

namespace {

struct Options {
    std::string folder;
    std::string song;
    int seconds = 0;
    int seed = 1;
    int beatTime = 250;
    std::string wavFile;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc < 4) {
        return false;
    }
    options.folder = argv[1];
    options.song = argv[2];
    options.seconds = std::atoi(argv[3]);
    for (int i = 4; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        std::string value = argv[i + 1];
        if (key == "--seed") {
            options.seed = std::atoi(value.c_str());
        } else if (key == "--beat") {
            options.beatTime = std::atoi(value.c_str());
        } else if (key == "--wav") {
            options.wavFile = value;
        } else {
            return false;
        }
    }
    // A day at most keeps the millisecond arithmetic inside 32 bits.
    return (argc - 4) % 2 == 0 && options.seconds > 0 && options.seconds <= 86400 &&
           options.beatTime > 0;
}

// OpenAL Soft reads its configuration when it first starts, so this must run
// before the back end opens a device.
bool UseWaveOutput(const std::string& wavFile) {
    std::string config = wavFile + ".alsoft.conf";
    platform::Stream out = platform::OpenForWriting(config);
    if (!out) {
        return false;
    }
    platform::WriteLine(out, "drivers=wave");
    platform::WriteLine(out, "[wave]");
    platform::WriteLine(out, "file=" + wavFile);
    bool good = platform::StreamGood(out);
    platform::CloseStream(out);
    return good && setenv("ALSOFT_CONF", config.c_str(), 1) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: songplay <data folder> <song name> <seconds> [--seed N] "
                     "[--beat MS] [--wav FILE]\n");
        return 2;
    }
    if (!options.wavFile.empty()) {
        if (options.wavFile[0] != '/') {
            options.wavFile = platform::WorkingFolder() + "/" + options.wavFile;
        }
        if (!UseWaveOutput(options.wavFile)) {
            std::fprintf(stderr, "songplay: cannot write the OpenAL configuration beside %s\n",
                         options.wavFile.c_str());
            return 1;
        }
    }
    platform::InstallBackend(platform::desktop::CreateBackend());
    if (!platform::SelectAudioBackEnd("OpenAL")) {
        std::fprintf(stderr, "songplay: no sound device (try --wav FILE)\n");
        platform::InstallBackend({});
        return 1;
    }
    InstallGameIdentity();
    SetPathRoots({options.folder + "/", options.folder + "/"});
    if (!DataGameFolderFound()) {
        std::fprintf(stderr, "songplay: no game folder %s in %s\n", GameFolderName().c_str(),
                     options.folder.c_str());
        platform::InstallBackend({});
        return 1;
    }
    LoadMusicSamples();
    LoadSong(options.song, options.seed, options.beatTime);
    if (!Services.Music.playing) {
        std::fprintf(stderr, "songplay: no song %s\n",
                     GameDataFile("music/" + options.song + ".ini").c_str());
        platform::InstallBackend({});
        return 1;
    }
    std::printf("seed %lld, %d ms a step, variants %d/%d/%d\n",
                static_cast<long long>(Services.Music.seed), Services.Music.stepTime,
                Services.Music.variantCount[0], Services.Music.variantCount[1],
                Services.Music.variantCount[2]);

    // The program's own frame: volumes first, a paced wait, then the music step.
    const int32_t start = platform::ClockMillis();
    int lastCalls = Services.Music.calls;
    while (ClockDifference(platform::ClockMillis(), start) < options.seconds * 1000) {
        RefreshChannelVolumes();
        platform::SleepMillis(15);
        MusicTick();
        if (Services.Music.calls != lastCalls) {
            lastCalls = Services.Music.calls;
            std::printf("bar %d of \"%s\": mutes %d%d%d%d%d\n", Services.Music.bar,
                        Services.Music.chords.c_str(), Services.Music.mute[0],
                        Services.Music.mute[1], Services.Music.mute[2], Services.Music.mute[3],
                        Services.Music.mute[4]);
        }
    }
    StopMusic();
    std::printf("notes: drums %lld/%lld, bass %lld, melody %lld, accompaniment %lld\n",
                static_cast<long long>(Services.Music.notesStarted[0]),
                static_cast<long long>(Services.Music.notesStarted[1]),
                static_cast<long long>(Services.Music.notesStarted[2]),
                static_cast<long long>(Services.Music.notesStarted[3]),
                static_cast<long long>(Services.Music.notesStarted[4]));

    // Channels and samples go before the device, which then finishes the WAV file.
    Services.Audio = SoundTable{};
    Services.Music = MusicState{};
    platform::InstallBackend({});
    if (!options.wavFile.empty()) {
        platform::DeleteFile(options.wavFile + ".alsoft.conf");
    }
    return 0;
}
