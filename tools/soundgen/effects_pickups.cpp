// Pick-ups and rewards: coins, the big coin, the key, weapons, extra lives.
#include <cmath>

#include "tools/soundgen/effect_kit.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

// A plucked square-ish chip tone.
Mono chipTone(double note, double seconds, double width, double tau) {
    Osc osc;
    Svf soft;
    double hz = noteHz(note);
    return synth(seconds,
                 [&](double t) { return 0.5 * soft.lowpass(osc.pulse(hz, width), 6000.0) * pluckEnv(t, 0.001, tau); });
}

// Two quick notes that ring: the coin's shape, at any pitch.
Mono twoNoteChime(double first, double second, uint64_t seed) {
    Mono out = chipTone(first, 0.06, 0.25, 0.05);
    mixAt(out, chipTone(second, 0.45, 0.25, 0.12), 0.055);
    mixAt(out, jingle(Instrument::Glock, {{0.0, first, 0.05, 0.9}, {0.055, second, 0.2, 1.0}}, seed), 0.0, 1.2);
    fadeEnds(out, 0.001, 0.02);
    return out;
}

}  // namespace

Mono coinChime() { return twoNoteChime(91, 98, 11); }  // G6 then D7

Mono coinChimeLow() { return twoNoteChime(84, 91, 12); }

Mono coinChimeBright() { return twoNoteChime(96, 103, 13); }

Mono bigCoinChime() {
    // A rising sparkle over a warm bell: richer and longer than a coin.
    Mono out = jingle(Instrument::Bell, {{0.0, 79, 0.3, 0.8}, {0.0, 86, 0.3, 0.6}}, 21);
    const double run[] = {91, 95, 98, 103, 107};
    for (int i = 0; i < 5; ++i) {
        mixAt(out, chipTone(run[i], 0.3, 0.3, 0.07 + 0.03 * i), 0.045 * i, 0.8);
        mixAt(out, renderNote(Instrument::Glock, run[i], 0.1, 0.8, 22 + i), 0.045 * i, 0.9);
    }
    Osc shimmer;
    mixAt(out,
          synth(0.6,
                [&](double t) {
                    return 0.12 * shimmer.sine(noteHz(110) * (1.0 + 0.004 * std::sin(kTwoPi * 9 * t))) *
                           pluckEnv(t - 0.2, 0.05, 0.15);
                }),
          0.0);
    trimTail(out);
    fadeEnds(out, 0.001, 0.05);
    return out;
}

Mono keyJingle() {
    // Keys on a ring: bright inharmonic clinks, then a little rising arpeggio.
    Noise noise(31);
    Mono out;
    const double clinks[] = {0.0, 0.045, 0.11, 0.14};
    for (int k = 0; k < 4; ++k) {
        double base = noise.range(2600.0, 4200.0);
        Osc a, b, c;
        mixAt(out,
              synth(0.2,
                    [&](double t) {
                        double env = pluckEnv(t, 0.0005, 0.035);
                        return env * (a.sine(base) + 0.7 * b.sine(base * 1.47) + 0.5 * c.sine(base * 2.09)) * 0.25;
                    }),
              clinks[k]);
    }
    mixAt(out,
          jingle(Instrument::Glock,
                 {{0.16, 84, 0.1, 0.8}, {0.22, 88, 0.1, 0.85}, {0.28, 91, 0.1, 0.9}, {0.34, 96, 0.3, 1.0}}, 32),
          0.0);
    trimTail(out);
    fadeEnds(out, 0.001, 0.05);
    return out;
}

Mono weaponPickup() {
    // A cocking "ch-chk" and a rising power tone.
    Mono out = noiseBurst(41, 0.06, 2500.0, 1800.0, 1.5, 0.0005, 0.012);
    mixAt(out, noiseBurst(42, 0.08, 3500.0, 3000.0, 2.0, 0.0005, 0.015), 0.09, 1.2);
    Osc tone, metal;
    mixAt(out,
          synth(0.32,
                [&](double t) {
                    double hz = glide(t, 300.0, 1200.0, 0.22);
                    return 0.3 * tone.pulse(hz, 0.3) * adsr(t, 0.22, 0.01, 0.3, 0.8, 0.04);
                }),
          0.13);
    mixAt(out, synth(0.3, [&](double t) { return 0.25 * metal.sine(1870.0) * pluckEnv(t, 0.0005, 0.06); }), 0.09);
    trimTail(out);
    fadeEnds(out, 0.0005, 0.02);
    return out;
}

Mono extraLife() {
    // A cheerful rising fanfare on lead and glockenspiel.
    std::vector<Tap> lead = {{0.0, 72, 0.09, 0.8}, {0.1, 76, 0.09, 0.8},  {0.2, 79, 0.09, 0.85}, {0.3, 84, 0.09, 0.85},
                             {0.4, 79, 0.09, 0.8}, {0.5, 84, 0.09, 0.85}, {0.6, 88, 0.45, 1.0}};
    Mono out = jingle(Instrument::Lead, lead, 51);
    for (Tap& t : lead) t.note += 12;
    mixAt(out, jingle(Instrument::Glock, lead, 52), 0.0, 0.8);
    mixAt(out, jingle(Instrument::Bass, {{0.0, 48, 0.55, 0.7}, {0.6, 55, 0.45, 0.8}}, 53), 0.0, 0.6);
    trimTail(out);
    fadeEnds(out, 0.002, 0.08);
    return out;
}

}  // namespace soundgen
