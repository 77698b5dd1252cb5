// SPDX-License-Identifier: Zlib
// The demo song for the music sequencer: two four-piece drum kits, two
// variants each of bass, lead and accompaniment (every one recorded at C, the
// pitch the note table calls 1.0), and the song text that strings them
// together. Usage: songdemo <folder>; the folder receives music/demo.ini and
// the samples under music/.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A small repeatable noise source, so the same program writes the same files.
struct Noise {
    // Every Noise starts from the same state, so each drum that uses one gets the same sequence on
    // every run.
    uint32_t state = 0x2545F491u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFF) / 32767.5f - 1.0f;
    }
};

// Renders `seconds` of a voice given as a function of time and the running phase.
Samples Render(double seconds, const std::function<float(double t)>& voice) {
    // Samples are produced in time order, one call per sample. The voices keep their oscillators
    // and filters in captured state, so they depend on that order.
    Samples out(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < out.size(); i++) {
        out[i] = voice(static_cast<double>(i) / Rate);
    }
    return out;
}

double Envelope(double t, double attack, double decayPerSecond) {
    // There is no release. The exponential fall starts at t = 0, under the attack. For example,
    // decay 9 gives e^-0.9 ≈ 0.41 at 0.1 s.
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-decayPerSecond * t);
}

// A short fade at the end keeps the cut-off from clicking.
void FadeTail(Samples& s, double seconds) {
    // The last n samples are scaled linearly from almost 1 down to 0 at the final sample. At 0.01
    // s and 22050 Hz, n is 220, clamped to the length.
    size_t n = std::min(s.size(), static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < n; i++) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void Normalise(Samples& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // Silent input is left unchanged.
    if (loudest > 0) {
        for (float& v : s) v *= peak / loudest;
    }
}

// The samples are taken by value, so normalising and fading work on a copy. Normalising comes
// first so the fade ends exactly at zero.
bool WriteWav(const std::string& path, Samples s, float peak) {
    Normalise(s, peak);
    FadeTail(s, 0.01);
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "songdemo: cannot write %s\n", path.c_str());
        return false;
    }
    sf_count_t written = sf_writef_float(file, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(file);
    // Success means every frame was written; the result of sf_close is not checked.
    return written == static_cast<sf_count_t>(s.size());
}

// Phase-accumulating oscillators for pitches that glide.
struct Oscillator {
    double phase = 0;
    double Advance(double hz) {
        phase += hz / Rate;
        // The phase wraps into 0..1. The value returned is already advanced, so the first sample
        // starts at hz / Rate.
        phase -= std::floor(phase);
        return phase;
    }
};

double Square(double phase, double duty) {
    return phase < duty ? 1.0 : -1.0;
}
double Triangle(double phase) {
    // The triangle is 1 at phase 0, -1 at 0.5, and 1 again at 1.
    return 4.0 * std::fabs(phase - 0.5) - 1.0;
}
double Sine(double phase) {
    return std::sin(2 * Pi * phase);
}

// ---- Drum kit 1: kick, snare, closed hat, low tom ----

Samples Kick(double startHz, double endHz, double length) {
    Oscillator osc;
    return Render(length, [&](double t) {
        // The pitch falls exponentially from startHz toward endHz. For Kick(160, 48, ...) at 0.1
        // s, e^-3 ≈ 0.05 gives about 53.6 Hz.
        double hz = endHz + (startHz - endHz) * std::exp(-t * 30);
        return static_cast<float>(Sine(osc.Advance(hz)) * Envelope(t, 0.001, 9));
    });
}

Samples Snare(double toneHz, double noiseShare, double decay) {
    Oscillator osc;
    Noise noise;
    return Render(0.22, [&](double t) {
        // The tone dies at 30 per second, much faster than the overall decay, leaving mostly
        // noise. noiseShare sets the mix between the two.
        double tone = Triangle(osc.Advance(toneHz)) * std::exp(-t * 30);
        double hiss = noise.Next() * noiseShare;
        return static_cast<float>((tone * (1 - noiseShare) + hiss) * Envelope(t, 0.001, decay));
    });
}

// Noise with its low part taken out by subtracting a running average.
Samples Hat(double length, double decay) {
    Noise noise;
    double average = 0;
    return Render(length, [&](double t) {
        double n = noise.Next();
        // Subtracting the running average removes slow changes, which works as a high-pass on the
        // noise.
        average += (n - average) * 0.35;
        return static_cast<float>((n - average) * Envelope(t, 0.0005, decay));
    });
}

Samples Tom(double hz) {
    Oscillator osc;
    return Render(0.3, [&](double t) {
        // The pitch starts 40% high and glides down to hz.
        double glide = hz * (1.0 + 0.4 * std::exp(-t * 20));
        return static_cast<float>(Triangle(osc.Advance(glide)) * Envelope(t, 0.002, 10));
    });
}

Samples Shaker() {
    Noise noise;
    double average = 0;
    return Render(0.12, [&](double t) {
        double n = noise.Next();
        average += (n - average) * 0.6;
        // Half a sine over the whole 0.12 s makes the sound swell and then die to zero at the end.
        double swell = std::sin(Pi * std::min(1.0, t / 0.12));
        return static_cast<float>((n - average) * swell);
    });
}

Samples Rim() {
    Oscillator a, b;
    return Render(0.06, [&](double t) {
        // Two equal squares at frequencies that are not a whole-number ratio apart give an
        // unpitched click. The decay of 70 per second ends it within the 0.06 s.
        double v = Square(a.Advance(1700), 0.5) * 0.5 + Square(b.Advance(2460), 0.5) * 0.5;
        return static_cast<float>(v * Envelope(t, 0.0005, 70));
    });
}

// ---- Instruments, all at C ----

constexpr double C2 = 65.406;
// These are the C pitches that the note table calls 1.0, so every instrument is recorded at C.
constexpr double C4 = 261.63;
constexpr double C5 = 523.25;

Samples RoundBass() {
    Oscillator osc;
    return Render(0.45, [&](double t) {
        double p = osc.Advance(C2);
        return static_cast<float>((Triangle(p) * 0.8 + Sine(2 * p) * 0.2) * Envelope(t, 0.004, 4));
    });
}

// A plucked square whose upper harmonics die away faster than the note.
Samples PluckBass() {
    Oscillator osc;
    double smooth = 0;
    return Render(0.4, [&](double t) {
        double raw = Square(osc.Advance(C2), 0.3);
        // The filter coefficient falls from 0.55 toward 0.05, so the square starts bright and is
        // smoothed more and more as it sounds.
        double follow = 0.05 + 0.5 * std::exp(-t * 18);
        smooth += (raw - smooth) * follow;
        return static_cast<float>(smooth * Envelope(t, 0.002, 5));
    });
}

Samples PulseLead() {
    Oscillator osc;
    return Render(0.5, [&](double t) {
        // The vibrato is 1% deep at 5.5 Hz and fades in linearly over the first 0.15 s.
        double vibrato = 1.0 + 0.01 * std::sin(2 * Pi * 5.5 * t) * std::min(1.0, t / 0.15);
        return static_cast<float>(Square(osc.Advance(C5 * vibrato), 0.25) * Envelope(t, 0.01, 3));
    });
}

Samples BellLead() {
    Oscillator a, b;
    return Render(0.6, [&](double t) {
        // The partial just above three times the pitch fades at 8 per second, leaving the plain
        // sine.
        double v = Sine(a.Advance(C5)) * 0.7 + Sine(b.Advance(C5 * 3.01)) * 0.3 * std::exp(-t * 8);
        return static_cast<float>(v * Envelope(t, 0.003, 4.5));
    });
}

// Two detuned square voices an octave and a fifth apart: a soft organ stab.
Samples OrganStab() {
    Oscillator a, b, c;
    return Render(0.35, [&](double t) {
        // Three squares play here: two at C4, detuned by 0.3% so they beat, and a third at 1.5
        // times, a fifth above.
        double v = Square(a.Advance(C4), 0.5) * 0.4 + Square(b.Advance(C4 * 1.003), 0.5) * 0.3 +
                   Square(c.Advance(C4 * 1.5), 0.5) * 0.2;
        return static_cast<float>(v * Envelope(t, 0.008, 6));
    });
}

Samples Marimba() {
    Oscillator a, b;
    return Render(0.35, [&](double t) {
        // A partial two octaves up, at four times the pitch, gives the strike and dies at 25 per
        // second.
        double v = Sine(a.Advance(C4)) + Sine(b.Advance(C4 * 4)) * 0.25 * std::exp(-t * 25);
        return static_cast<float>(v * Envelope(t, 0.001, 9));
    });
}

// The song: C, A, F and G progressions as transpositions of the C-based lines.
const char* const SongLines[] = {
    "Demo song for the music sequencer, written by songdemo.",
    "Lines that are no header, stretch setting or quoted fragment are comments.",
    "",
    "[drums]",
    "\"1030203010302030\"",
    "\"1030203011302033\"",
    "\"1000200310002030\"",
    "\"4 4 4 4 4 4 4414\"",
    "",
    "[CHORDS]",
    "\"qqnnrrtt\"",
    "\"qqrrnntt\"",
    "\"nnrrqqtt\"",
    "\"qqqqrrrrnnnntttt\"",
    "",
    "[BASS]",
    "stretch = random",
    "\"q q t q   q t q \"",
    "\"q   q   t   i   \"",
    "\"qqt q t qq t qtq\"",
    "",
    "[MELODY]",
    "STRETCH: random+",
    "\"e t e i t e q w\"",
    "\"i   t e t   w e \"",
    "\"q e t i t e q   \"",
    "\"e   e r t   r e w   w e q       \"",
    "",
    "[ACCOMPANY]",
    "\"q e t e q e t e \"",
    "\"t   e   t   e   \"",
    "\"qetqetqe\"",
};

bool WriteSong(const std::string& path) {
    platform::Stream out = platform::OpenForWriting(path);
    if (!out) {
        std::fprintf(stderr, "songdemo: cannot write %s\n", path.c_str());
        return false;
    }
    for (const char* line : SongLines) {
        platform::WriteLine(out, line);
    }
    // The stream state is read before closing so that a failed write is reported.
    bool good = platform::StreamGood(out);
    platform::CloseStream(out);
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: songdemo <folder>\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/music";
    // The folder is only created when it is not already a folder; any other failure ends the
    // program.
    if (platform::PathKind(folder) != platform::PathIsFolder && !platform::CreateFolder(folder)) {
        std::fprintf(stderr, "songdemo: cannot create %s\n", folder.c_str());
        return 1;
    }
    struct Item {
        const char* name;
        Samples samples;
        float peak;
    };
    // Every sound is rendered while this array is built, before any file is written.
    const Item items[] = {
        {"d1-1", Kick(160, 48, 0.3), 0.9f},  {"d1-2", Snare(190, 0.7, 14), 0.6f},
        {"d1-3", Hat(0.06, 60), 0.35f},      {"d1-4", Tom(110), 0.7f},
        {"d2-1", Kick(120, 40, 0.25), 0.8f}, {"d2-2", Rim(), 0.4f},
        {"d2-3", Hat(0.25, 12), 0.3f},       {"d2-4", Shaker(), 0.3f},
        {"bass1", RoundBass(), 0.8f},        {"bass2", PluckBass(), 0.7f},
        {"lead1", PulseLead(), 0.45f},       {"lead2", BellLead(), 0.6f},
        {"accompany1", OrganStab(), 0.45f},  {"accompany2", Marimba(), 0.6f},
    };
    bool ok = true;
    for (const Item& item : items) {
        // The write call comes before && ok, so each file is still attempted after an earlier one
        // has failed.
        ok = WriteWav(folder + "/" + item.name + ".wav", item.samples, item.peak) && ok;
    }
    ok = WriteSong(folder + "/demo.ini") && ok;
    return ok ? 0 : 1;
}
