// SPDX-License-Identifier: Zlib
// The costume music quimbo10.ogg: an upbeat chip tune of twelve bars at 170
// beats a minute (about 17 seconds, the length of a fresh costume), written as
// note data: one token per eighth note, "-" holds the note before, "." rests.
#include <sstream>

#include "assets.h"
#include "synth.h"

namespace assetgen {
namespace {

constexpr double Bpm = 170;
constexpr double Eighth = 60.0 / Bpm / 2;
constexpr int Bars = 12;

// Lead melody, one bar a line (C, Am, F, G twice, then C, Am, F-G, C).
// clang-format off
const char* const Melody[Bars] = {
    "E5 - G5 E5 C5 - D5 E5",
    "A4 - C5 E5 A5 - G5 E5",
    "F5 - E5 F5 A5 - G5 F5",
    "D5 - B4 D5 G5 - . G5",
    "C6 - B5 C6 G5 - E5 G5",
    "A5 - G5 A5 E5 - C5 E5",
    "F5 - A5 C6 D6 - C6 A5",
    "B5 - G5 B5 D6 - . D6",
    "E5 - G5 E5 C6 - B5 G5",
    "A5 - E5 A5 C6 - B5 A5",
    "F5 A5 C6 A5 G5 B5 D6 B5",
    "C6 - - - - . . .",
};
// clang-format on

// Chord of each half bar: root for the bass, then the tones for the arpeggio.
struct Chord {
    const char* root;
    const char* tones[3];
};
const Chord C = {"C3", {"C4", "E4", "G4"}};
const Chord Am = {"A2", {"A3", "C4", "E4"}};
const Chord F = {"F2", {"F3", "A3", "C4"}};
const Chord G = {"G2", {"G3", "B3", "D4"}};
const Chord Harmony[Bars][2] = {
    {C, C}, {Am, Am}, {F, F}, {G, G},   {C, C}, {Am, Am},
    {F, F}, {G, G},   {C, C}, {Am, Am}, {F, G}, {C, C},
};

std::vector<std::string> Tokens(const char* line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

void AddMelody(std::vector<Voice>& voices) {
    std::vector<std::string> all;
    for (const char* bar : Melody)
        for (auto& t : Tokens(bar)) all.push_back(t);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "-" || all[i] == ".") continue;
        size_t held = 1;
        while (i + held < all.size() && all[i + held] == "-") ++held;
        Voice lead;
        lead.wave = Wave::Square;
        lead.duty = 0.25;
        lead.start = i * Eighth;
        lead.length = held * Eighth * 0.85;
        lead.freq = NoteHz(all[i]);
        lead.volume = 0.26;
        lead.decay = 1.5;
        lead.release = 0.05;
        if (held > 1) {  // long notes sing a little
            lead.vibratoHz = 6;
            lead.vibratoDepth = 0.012;
        }
        voices.push_back(lead);
        // A quiet echo an eighth later gives the lead some room.
        Voice echo = lead;
        echo.start += Eighth * 1.5;
        echo.volume = 0.07;
        echo.duty = 0.5;
        voices.push_back(echo);
    }
}

void AddBassAndArpeggio(std::vector<Voice>& voices) {
    for (int bar = 0; bar < Bars; ++bar) {
        const bool last = bar == Bars - 1;
        for (int step = 0; step < 8; ++step) {
            if (last && step >= 4) break;
            const Chord& chord = Harmony[bar][step / 4];
            const double t = (bar * 8 + step) * Eighth;
            // Bass: root and octave in turn, on the triangle.
            Voice bass;
            bass.wave = Wave::Triangle;
            bass.start = t;
            bass.length = Eighth * (last ? 3.5 : 0.7);
            bass.freq = NoteHz(chord.root) * ((step % 2) ? 2 : 1);
            bass.volume = 0.42;
            bass.release = 0.03;
            voices.push_back(bass);
            // Arpeggio: sixteenths up the chord on a thin pulse.
            for (int half = 0; half < 2; ++half) {
                Voice arp;
                arp.wave = Wave::Square;
                arp.duty = 0.125;
                arp.start = t + half * Eighth / 2;
                arp.length = Eighth * 0.35;
                arp.freq = NoteHz(chord.tones[(step * 2 + half) % 3]) * 2;
                arp.volume = 0.07;
                arp.release = 0.02;
                voices.push_back(arp);
            }
            if (last) break;  // the final chord rings once
        }
    }
    // The closing chord.
    const double end = (Bars - 1) * 8 * Eighth;
    for (const char* n : {"C4", "E4", "G4", "C5"}) {
        Voice v;
        v.wave = Wave::Square;
        v.duty = 0.25;
        v.start = end;
        v.length = Eighth * 4;
        v.freq = NoteHz(n);
        v.volume = 0.08;
        v.decay = 1.2;
        v.release = 0.4;
        voices.push_back(v);
    }
}

void AddDrums(std::vector<Voice>& voices) {
    for (int bar = 0; bar < Bars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            if (bar == Bars - 1 && step > 0) break;
            const double t = (bar * 8 + step) * Eighth;
            const bool kick = step == 0 || step == 4 || (step == 5 && bar % 2 == 1);
            const bool snare = step == 2 || step == 6;
            if (kick) {
                Voice k;
                k.wave = Wave::Triangle;
                k.start = t;
                k.length = 0.09;
                k.freq = 170;
                k.freqEnd = 45;
                k.volume = 0.7;
                k.release = 0.03;
                voices.push_back(k);
            }
            if (snare) {
                Voice s;
                s.wave = Wave::Noise;
                s.start = t;
                s.length = 0.07;
                s.freq = 6000;
                s.freqEnd = 2500;
                s.volume = 0.28;
                s.decay = 10;
                s.release = 0.06;
                voices.push_back(s);
            }
            Voice hat;
            hat.wave = Wave::Noise;
            hat.start = t + (snare ? Eighth / 2 : 0);
            hat.length = 0.015;
            hat.freq = 16000;
            hat.volume = snare ? 0.06 : 0.09;
            hat.release = 0.02;
            voices.push_back(hat);
        }
    }
    // A fill into the second half.
    for (int i = 0; i < 4; ++i) {
        Voice s;
        s.wave = Wave::Noise;
        s.start = (7 * 8 + 4 + i) * Eighth;
        s.length = 0.05;
        s.freq = 5000 - i * 600;
        s.volume = 0.2 + i * 0.04;
        s.release = 0.05;
        voices.push_back(s);
    }
}

}  // namespace

bool MakeCostumeMusic(const std::string& gameDir) {
    std::vector<Voice> voices;
    AddMelody(voices);
    AddBassAndArpeggio(voices);
    AddDrums(voices);
    const double seconds = Bars * 8 * Eighth + 0.1;
    std::vector<float> samples = Render(voices, seconds);
    Normalise(samples, 0.8f);
    return WriteOgg(gameDir + "/quimbo10.ogg", samples, 0.5);
}

}  // namespace assetgen
