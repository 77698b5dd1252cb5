// SPDX-License-Identifier: Zlib
// The numbered sound effects of the game folder (001.wav ...) and the badge
// jingle of the common folder, each a handful of chip voices.
#include <cstdio>
#include <functional>

#include "assets.h"
#include "synth.h"

namespace assetgen {
namespace {

using W = Wave;

Voice Sq(double start, double length, double freq, double freqEnd, double volume,
         double duty = 0.5) {
    Voice v;
    v.wave = W::Square;
    v.start = start;
    v.length = length;
    v.freq = freq;
    v.freqEnd = freqEnd;
    v.volume = volume;
    v.duty = duty;
    return v;
}
Voice Tri(double start, double length, double freq, double freqEnd, double volume) {
    Voice v = Sq(start, length, freq, freqEnd, volume);
    v.wave = W::Triangle;
    return v;
}
// For noise, the rate and end rate are stored in the freq and freqEnd fields.
Voice Noise(double start, double length, double rate, double rateEnd, double volume) {
    Voice v = Sq(start, length, rate, rateEnd, volume);
    v.wave = W::Noise;
    return v;
}
// A quick run of notes on one voice kind, each `step` seconds long.
void Arpeggio(std::vector<Voice>& out, double start, double step,
              const std::vector<const char*>& notes, double volume, double duty,
              bool triangle = false) {
    // Note i starts at start + i * step and sounds for 90% of a step, with a release of 60% of a
    // step. For step 0.045 and four notes, the starts are 0, 0.045, 0.09 and 0.135 s, each 0.0405
    // s long. When triangle is true, duty is not passed on.
    for (size_t i = 0; i < notes.size(); ++i) {
        Voice v = triangle ? Tri(start + i * step, step * 0.9, NoteHz(notes[i]), 0, volume)
                           : Sq(start + i * step, step * 0.9, NoteHz(notes[i]), 0, volume, duty);
        v.release = step * 0.6;
        out.push_back(v);
    }
}

// number becomes the file name and seconds is the rendered length. use is a label that MakeEffects
// never reads. voices is called once per render to build the voice list.
struct Effect {
    int number;
    const char* use;
    double seconds;
    std::function<std::vector<Voice>()> voices;
};

// Effects 3 and 5 are played faster with each Zavadoruz of a chain or a visit
// home, so they are short, pure and in a middle register that stays sweet
// up to half an octave higher.
const std::vector<Effect>& EffectTable() {
    // The table is built once. Its numbers skip some values, and only the files listed here are
    // written, in table order.
    static const std::vector<Effect> table = {
        {1, "pickup collected", 0.30,
         [] {
             std::vector<Voice> v;
             // The triangle arpeggio starts 10 ms after the square one and sits lower, under the
             // same 45 ms step.
             Arpeggio(v, 0, 0.045, {"E6", "G6", "C7", "E7"}, 0.35, 0.25);
             Arpeggio(v, 0.01, 0.045, {"C5", "E5", "G5", "C6"}, 0.25, 0, true);
             return v;
         }},
        {3, "Zavadoruz joins the chain", 0.20,
         [] {
             // The square voice runs at twice the triangle's start and end frequencies, so it
             // sweeps an octave above it.
             Voice a = Tri(0, 0.09, 420, 840, 0.6);
             a.release = 0.06;
             Voice b = Sq(0.0, 0.08, 840, 1680, 0.18, 0.125);
             b.release = 0.05;
             return std::vector<Voice>{a, b};
         }},
        {4, "Zavadoruz knocked loose", 0.42,
         [] {
             Voice a = Sq(0, 0.34, 900, 180, 0.35, 0.5);
             a.vibratoHz = 22;
             a.vibratoDepth = 0.08;
             a.release = 0.06;
             return std::vector<Voice>{a};
         }},
        {5, "Zavadoruz rescued", 0.36,
         [] {
             std::vector<Voice> v;
             Arpeggio(v, 0, 0.07, {"G5", "C6", "E6"}, 0.3, 0.25);
             Arpeggio(v, 0, 0.07, {"G4", "C5", "E5"}, 0.35, 0, true);
             // The ring starts at 0.21 s, three 0.07 s steps in, just as the third arpeggio note
             // begins.
             Voice ring = Tri(0.21, 0.05, NoteHz("C6"), 0, 0.3);
             ring.release = 0.1;
             v.push_back(ring);
             return v;
         }},
        {6, "hurt by a ghost", 0.55,
         [] {
             Voice crash = Noise(0, 0.12, 9000, 2000, 0.5);
             crash.release = 0.15;
             Voice fall = Sq(0, 0.45, 620, 70, 0.4, 0.5);
             fall.release = 0.05;
             Voice buzz = Sq(0, 0.45, 310, 35, 0.2, 0.25);
             return std::vector<Voice>{crash, fall, buzz};
         }},
        {7, "jump", 0.18,
         [] {
             Voice a = Sq(0, 0.13, 260, 640, 0.35, 0.25);
             a.release = 0.04;
             return std::vector<Voice>{a};
         }},
        {8, "game over", 1.9,
         [] {
             std::vector<Voice> v;
             // The notes start 0.28 s apart. The last one is held 0.75 s with vibrato and ends at
             // 1.59 s, plus a 0.2 s release, inside the 1.9 s render.
             const char* notes[] = {"G4", "E4", "C4", "G3"};
             const double times[] = {0, 0.28, 0.56, 0.84};
             for (int i = 0; i < 4; ++i) {
                 const double len = (i == 3) ? 0.75 : 0.22;
                 Voice lead = Sq(times[i], len, NoteHz(notes[i]), 0, 0.3, 0.5);
                 lead.release = 0.2;
                 lead.decay = 0.6;
                 if (i == 3) {
                     lead.vibratoHz = 5;
                     lead.vibratoDepth = 0.02;
                 }
                 // Halving the frequency puts the triangle an octave below the lead.
                 Voice low = Tri(times[i], len, NoteHz(notes[i]) / 2, 0, 0.45);
                 low.release = 0.2;
                 v.push_back(lead);
                 v.push_back(low);
             }
             return v;
         }},
        {13, "coin out of a block", 0.42,
         [] {
             Voice tick = Noise(0, 0.02, 12000, 0, 0.3);
             // d1 lasts 0.06 s, and d2 and the shimmer start exactly when it ends.
             Voice d1 = Sq(0.0, 0.06, NoteHz("B5"), 0, 0.3, 0.25);
             Voice d2 = Sq(0.06, 0.22, NoteHz("E6"), 0, 0.32, 0.25);
             d2.decay = 6;
             d2.release = 0.1;
             Voice shimmer = Tri(0.06, 0.22, NoteHz("E7"), 0, 0.12);
             shimmer.vibratoHz = 30;
             shimmer.vibratoDepth = 0.01;
             return std::vector<Voice>{tick, d1, d2, shimmer};
         }},
        {14, "block bumped", 0.16,
         [] {
             Voice thud = Tri(0, 0.1, 190, 55, 0.8);
             thud.release = 0.04;
             Voice knock = Noise(0, 0.03, 3000, 800, 0.35);
             knock.release = 0.02;
             return std::vector<Voice>{thud, knock};
         }},
        {15, "a ghost appears", 0.75,
         [] {
             Voice woo = Tri(0, 0.6, 260, 420, 0.45);
             woo.attack = 0.12;
             woo.release = 0.12;
             woo.vibratoHz = 7;
             woo.vibratoDepth = 0.05;
             Voice under = Sq(0, 0.6, 130, 210, 0.12, 0.125);
             under.attack = 0.15;
             under.release = 0.1;
             under.vibratoHz = 7;
             under.vibratoDepth = 0.05;
             return std::vector<Voice>{woo, under};
         }},
        {16, "a Zavadoruz appears", 0.26,
         [] {
             std::vector<Voice> v;
             // The pop lasts 0.04 s and the arpeggio begins 0.01 s after it.
             Voice pop = Sq(0, 0.04, 500, 1200, 0.3, 0.5);
             v.push_back(pop);
             Arpeggio(v, 0.05, 0.04, {"C6", "G6", "C7"}, 0.2, 0.125);
             return v;
         }},
        {17, "special block breaks", 0.8,
         [] {
             std::vector<Voice> v;
             // Seven notes at 0.06 s steps from 0.08 s put the last note at 0.44 s, leaving room
             // for its release in the 0.8 s render.
             Voice crash = Noise(0, 0.2, 7000, 1200, 0.55);
             crash.release = 0.2;
             v.push_back(crash);
             Arpeggio(v, 0.08, 0.06, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, 0.28, 0.25);
             Arpeggio(v, 0.08, 0.06, {"C4", "G4", "C5", "E5", "G5", "C6", "E6"}, 0.3, 0, true);
             return v;
         }},
    };
    return table;
}

}  // namespace

// Each effect is rendered for its own length, normalised and named from its number: 3 becomes
// "/003.wav", which fits the 16-byte buffer. The first failed write returns false at once, so
// later effects are skipped and files already written are kept.
bool MakeEffects(const std::string& gameDir) {
    for (const Effect& e : EffectTable()) {
        std::vector<float> samples = Render(e.voices(), e.seconds);
        Normalise(samples, 0.85f, 0.3f);
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.wav", e.number);
        if (!WriteWav(gameDir + name, samples)) return false;
    }
    return true;
}

bool MakeBadgeJingle(const std::string& commonDir) {
    std::vector<Voice> v;
    // Both four-note arpeggios use 0.07 s steps, so the last note starts at 0.21 s and ends near
    // 0.28 s, just before the chord and bass enter at 0.3 s.
    Arpeggio(v, 0, 0.07, {"C5", "E5", "G5", "C6"}, 0.3, 0.25);
    Arpeggio(v, 0, 0.07, {"C4", "G4", "C5", "E5"}, 0.35, 0, true);
    for (const char* n : {"E6", "G6", "C7"}) {
        Voice chord = Sq(0.3, 0.3, NoteHz(n), 0, 0.16, 0.25);
        chord.decay = 3;
        chord.release = 0.2;
        chord.vibratoHz = 6;
        chord.vibratoDepth = 0.01;
        v.push_back(chord);
    }
    Voice bass = Tri(0.3, 0.3, NoteHz("C4"), 0, 0.4);
    bass.release = 0.2;
    v.push_back(bass);
    std::vector<Voice> all = v;
    std::vector<float> samples = Render(all, 0.85);
    Normalise(samples, 0.85f, 0.3f);
    return WriteWav(commonDir + "/badgeget.wav", samples);
}

}  // namespace assetgen
