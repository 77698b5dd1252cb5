// SPDX-License-Identifier: Zlib
// A small chip synthesiser: square, triangle and noise voices with envelopes,
// pitch slides and vibrato, mixed into mono samples and written as 16-bit WAV
// or Ogg Vorbis through libsndfile.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int SampleRate = 44100;

enum class Wave { Square, Triangle, Noise };

struct Voice {
    Wave wave = Wave::Square;
    double start = 0;       // seconds
    double length = 0.1;    // seconds until the release begins
    double freq = 440;      // Hz at the start (for noise: how often the level changes)
    double freqEnd = 0;     // Hz at the end of `length`; 0 keeps `freq`
    double volume = 0.5;    // 0..1 peak
    double duty = 0.5;      // square only
    double attack = 0.004;  // seconds
    double decay = 0;       // exponential fall per second while held (0 = none)
    double release = 0.03;  // seconds after `length`
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz); 0 for a rest.
double NoteHz(const std::string& name);

// Mixes the voices into `seconds` of mono samples in -1..1.
std::vector<float> Render(const std::vector<Voice>& voices, double seconds);
// Scales the samples so that the loudest one reaches `peak`, then lowers them
// further if their RMS level is above `maxRms` (a bare square wave is much
// louder than its peak suggests).
void Normalise(std::vector<float>& samples, float peak, float maxRms = 1.0f);

bool WriteWav(const std::string& path, const std::vector<float>& samples);
bool WriteOgg(const std::string& path, const std::vector<float>& samples, double quality);

}  // namespace assetgen
