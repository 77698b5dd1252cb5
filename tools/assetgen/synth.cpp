// SPDX-License-Identifier: Zlib
// The chip synthesiser: band-limited square, triangle, sample-and-hold noise.
#include "synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace assetgen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Smooths the jump of a square wave over one sample either side, which keeps
// high notes from turning into a fizz of aliased partials.
double PolyBlep(double t, double dt) {
    // Just after the rising jump (t below one step dt) the correction runs from -1 up to 0. For
    // example, dt = 0.01 and t = 0.005 give x = 0.5 and 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap the correction is (x + 1)², rising from 0 to 1. For example, t = 0.995
    // and dt = 0.01 give x = -0.5 and a result of 0.25.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Returns a gain of 0 before the start, a linear rise over `attack`, an exponential fall while
// held, then a linear fade over `release` after `length`.
double Envelope(const Voice& v, double t) {
    if (t < 0) return 0;
    double level = (v.attack > 0 && t < v.attack) ? t / v.attack : 1.0;
    // The decay stops at `length`, so the release fades from the level the note had reached. With
    // decay 0, release 0.03 and length 0.1, t = 0.115 gives r = 0.5 and half the level.
    const double held = std::min(t, v.length);
    if (v.decay > 0) level *= std::exp(-v.decay * held);
    if (t > v.length) {
        if (v.release <= 0) return 0;
        const double r = 1.0 - (t - v.length) / v.release;
        if (r <= 0) return 0;
        level *= r;
    }
    return level;
}

}  // namespace

double NoteHz(const std::string& name) {
    // An empty name, or one starting with '.' or '-', counts as a rest. Any letter outside A to G
    // also gives 0.
    if (name.empty() || name[0] == '.' || name[0] == '-') return 0;
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    // The table is indexed by letter - 'A', and a sharp or flat shifts the result by one semitone.
    // For example, "F#4" gives 5 + 1 = 6.
    int semitone = semis[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --semitone;
        ++i;
    }
    // A missing octave means octave 4. For "F#4", midi = 12 * 5 + 6 = 66, giving 440 * 2^(-3/12) ≈
    // 370 Hz. For "Bb3", midi = 58, giving about 233 Hz.
    const int octave = (i < name.size()) ? name[i] - '0' : 4;
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> Render(const std::vector<Voice>& voices, double seconds) {
    // The buffer has one sample more than seconds * SampleRate, so a voice ending exactly at
    // `seconds` still has room.
    std::vector<double> mix(size_t(seconds * SampleRate) + 1, 0.0);
    // One generator state runs through every noise voice in turn, so each voice continues the
    // sequence where the previous one stopped.
    uint32_t noiseState = 0x1234567u;
    for (const Voice& v : voices) {
        const size_t first = size_t(std::max(0.0, v.start) * SampleRate);
        // The range includes the release, and it is cut at the buffer's end. A voice starting past
        // the end gives first >= last and adds nothing.
        const size_t last =
            std::min(mix.size(), size_t((v.start + v.length + v.release) * SampleRate) + 1);
        double phase = 0, noiseLevel = 0;
        for (size_t n = first; n < last; ++n) {
            const double t = double(n) / SampleRate - v.start;
            // Exponential slide, so a slide sounds even across octaves.
            double f = v.freq;
            if (v.freqEnd > 0 && v.length > 0) {
                // k is held at 1 from `length` on, so the release stays at freqEnd. For 440
                // sliding to 880, the midpoint is 440 * √2 ≈ 622 Hz.
                const double k = std::min(1.0, t / v.length);
                f = v.freq * std::pow(v.freqEnd / v.freq, k);
            }
            if (v.vibratoHz > 0) f *= 1.0 + v.vibratoDepth * std::sin(2 * Pi * v.vibratoHz * t);
            const double dt = f / SampleRate;
            double s = 0;
            switch (v.wave) {
                case Wave::Square:
                    // The falling edge sits at phase == duty. Shifting by 1 - duty moves that edge
                    // to 0, so the second PolyBlep smooths it just as the first smooths the rise
                    // at phase 0.
                    s = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                        PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
                    break;
                case Wave::Triangle:
                    s = 4.0 * std::abs(phase - 0.5) - 1.0;
                    break;
                case Wave::Noise:
                    break;
            }
            phase += dt;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                // For noise, the phase only clocks changes: each wrap draws a new level from the
                // xorshift generator, and the level is held until the next wrap. The level is 0
                // until the first wrap.
                if (v.wave == Wave::Noise) {
                    noiseState ^= noiseState << 13;
                    noiseState ^= noiseState >> 17;
                    noiseState ^= noiseState << 5;
                    // The low 16 bits map from 0 (giving -1) up to 65535 (giving 1).
                    noiseLevel = double(noiseState & 0xFFFF) / 32767.5 - 1.0;
                }
            }
            if (v.wave == Wave::Noise) s = noiseLevel;
            mix[n] += s * v.volume * Envelope(v, t);
        }
    }
    std::vector<float> out(mix.size());
    // A gentle one-pole low-pass takes the edge off the squares.
    double lp = 0;
    for (size_t n = 0; n < mix.size(); ++n) {
        // Each output moves 55% of the way toward the input.
        lp += (mix[n] - lp) * 0.55;
        out[n] = float(lp);
    }
    return out;
}

void Normalise(std::vector<float>& samples, float peak, float maxRms) {
    float loudest = 0;
    double power = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
        power += double(s) * s;
    }
    // Silent or empty input is left as it is; this also keeps the size division below from running
    // on zero samples.
    if (loudest <= 0) return;
    double gain = peak / loudest;
    // The RMS is measured after the peak gain. For a 50% square at full scale with peak 0.8, the
    // RMS is 0.8; with maxRms 0.5, the gain drops to 0.5.
    const double rms = std::sqrt(power / samples.size()) * gain;
    if (rms > maxRms) gain *= maxRms / rms;
    for (float& s : samples) s = float(s * gain);
}

static bool WriteWith(const std::string& path, const std::vector<float>& samples, int format,
                      double quality) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // A negative quality skips the setting; WriteWav passes -1.
    if (quality >= 0) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Clamping is done on a copy, so the caller's samples keep their range.
    std::vector<float> clipped(samples);
    for (float& s : clipped) s = std::clamp(s, -1.0f, 1.0f);
    const sf_count_t written = sf_write_float(file, clipped.data(), sf_count_t(clipped.size()));
    const bool ok = written == sf_count_t(clipped.size());
    // The write succeeds only if every sample was written and the close succeeds.
    return sf_close(file) == 0 && ok;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    return WriteWith(path, samples, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1);
}

// The encoder gives each Ogg stream a random serial number. Writing a fixed one
// into every page (and redoing the page checksums) makes the file the same on
// every run, so a regenerated tree shows no change where nothing changed.
static bool FixOggSerial(const std::string& path, uint32_t serial) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    // This is the checksum Ogg pages carry: bitwise, most significant bit first, starting from
    // zero, with no final inversion.
    auto crc = [](const unsigned char* data, size_t size) {
        uint32_t r = 0;
        for (size_t i = 0; i < size; ++i) {
            r ^= uint32_t(data[i]) << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        }
        return r;
    };
    size_t pos = 0;
    while (pos + 27 <= bytes.size()) {
        // Each page must start with "OggS". Byte 26 counts the lacing values that follow the
        // 27-byte header, and their sum is the body length.
        if (bytes[pos] != 'O' || bytes[pos + 1] != 'g' || bytes[pos + 2] != 'g' ||
            bytes[pos + 3] != 'S')
            return false;
        const size_t segments = bytes[pos + 26];
        if (pos + 27 + segments > bytes.size()) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[pos + 27 + i];
        const size_t size = 27 + segments + body;
        if (pos + size > bytes.size()) return false;
        // The serial goes into bytes 14 to 17, least significant byte first. The checksum field is
        // zeroed before the page sum is taken, then filled with the result.
        for (int i = 0; i < 4; ++i) {
            bytes[pos + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            bytes[pos + 22 + i] = 0;
        }
        const uint32_t sum = crc(&bytes[pos], size);
        for (int i = 0; i < 4; ++i)
            bytes[pos + 22 + i] = static_cast<unsigned char>(sum >> (8 * i));
        pos += size;
    }
    // Bytes left over that are too short for a header, or any broken page, stop the function
    // before the file is rewritten.
    if (pos != bytes.size()) return false;
    f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteOgg(const std::string& path, const std::vector<float>& samples, double quality) {
    // The serial is only rewritten after a successful encode.
    return WriteWith(path, samples, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality) &&
           FixOggSerial(path, 0x5A4E5448u);
}

}  // namespace assetgen
