// The player and the world: jumps, springs, jars, water, the menu, losing.
#include <cmath>

#include "tools/soundgen/effect_kit.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

// The saw-toothed choice of order matters little here, but `sub` runs at half of `hz`, an octave
// below, so both voices climb together as the glide rises.
Mono jump() {
    // A springy upward chirp.
    Osc osc, sub;
    Svf soft;
    Mono out = synth(0.2, [&](double t) {
        double hz = glide(t, 260.0, 820.0, 0.14);
        double x = 0.6 * osc.pulse(hz, 0.35) + 0.4 * sub.triangle(hz * 0.5);
        return 0.5 * soft.lowpass(x, 4500.0) * adsr(t, 0.1, 0.003, 0.08, 0.5, 0.04);
    });
    fadeEnds(out, 0.001, 0.01);
    return out;
}

namespace {

// A spring: the pitch wobbles and climbs while the coil rings out. The
// sound starts at full strength, since it restarts on every frame of contact.
Mono coil(double baseHz, double seconds, uint64_t seed) {
    Osc osc, over;
    Noise noise(seed);
    Svf twang;
    return synth(seconds, [&](double t) {
        // The sine starts at zero, so the pitch begins exactly on `baseHz`. It then swings 16
        // times a second and settles as the exponential shrinks: the first peak, near 16 ms, is
        // about 1.19 times the glide, and later ones are smaller.
        double wobble = 1.0 + 0.22 * std::exp(-t / 0.12) * std::sin(kTwoPi * 16.0 * t);
        // For `spring()` this climbs from 190 to 399 Hz over 0.256 s, before the wobble is
        // applied.
        double hz = glide(t, baseHz, baseHz * 2.1, seconds * 0.8) * wobble;
        double x = osc.triangle(hz) + 0.35 * over.sine(hz * 2.76);
        double hit = twang.bandpass(noise.white(), 2400.0, 2.0) * std::exp(-t / 0.006);
        double env = std::exp(-t / (seconds * 0.35));
        // The last 20 ms fall to zero in a straight line, so a 0.32 s coil is at half strength at
        // 0.31 s. This stands in for `fadeEnds`, which would also soften the start that has to
        // stay at full strength.
        double end = t > seconds - 0.02 ? (seconds - t) / 0.02 : 1.0;
        return end * (0.5 * env * x + 0.6 * hit);
    });
}

}  // namespace

Mono spring() { return coil(190.0, 0.32, 61); }

Mono springHigh() { return coil(300.0, 0.3, 62); }

Mono boing() {
    Osc osc;
    Mono out = synth(0.45, [&](double t) {
        // The glide in the next line is a multiplier, not a pitch: it takes the 110 Hz centre up
        // to 198 Hz while the wobble of at most 30 percent dies away.
        double hz = 110.0 * (1.0 + 0.3 * std::exp(-t / 0.2) * std::sin(kTwoPi * 11.0 * t));
        return 0.6 * osc.sine(glide(t, 1.0, 1.8, 0.4) * hz) * pluckEnv(t, 0.002, 0.16);
    });
    fadeEnds(out, 0.001, 0.02);
    return out;
}

namespace {

// A hollow clay pot struck once: a falling knock and the pot's two modes.
Mono clayKnock(uint64_t seed, double pitch) {
    Noise noise(seed);
    Osc knock;
    Svf mode1, mode2;
    return synth(0.25, [&](double t) {
        // One noise draw per sample feeds both resonant filters, so the two modes ring from the
        // same strike. The burst fades within a few milliseconds and what is heard afterwards is
        // the filters ringing.
        double n = noise.white() * std::exp(-t / 0.006);
        double body = mode1.bandpass(n, 520.0 * pitch, 14.0) + 0.7 * mode2.bandpass(n, 1230.0 * pitch, 10.0);
        double tone = knock.sine(glide(t, 380.0 * pitch, 240.0 * pitch, 0.04)) * pluckEnv(t, 0.0008, 0.06);
        return 2.0 * body + 0.7 * tone;
    });
}

}  // namespace

Mono jarKnock() {
    Mono out = clayKnock(71, 1.0);
    fadeEnds(out, 0.0005, 0.02);
    return out;
}

Mono jarShatter() {
    Mono out = clayKnock(72, 0.9);
    mixAt(out, noiseBurst(73, 0.45, 5000.0, 2000.0, 0.7, 0.002, 0.09), 0.01, 0.9);
    // Shards: little bright clinks scattered as the pieces land.
    Noise scatter(74);
    for (int k = 0; k < 14; ++k) {
        // Multiplying two draws crowds the shards toward the start: two draws of 0.5 give 0.115 s,
        // where a single one would give 0.21 s.
        double at = 0.02 + 0.38 * scatter.uniform() * scatter.uniform();
        // The draws come from one seeded generator, so their order fixes the whole pattern. An
        // extra draw in this loop would move and retune the shards after it.
        double hz = scatter.range(1800.0, 5200.0);
        double level = scatter.range(0.15, 0.4) * std::exp(-at / 0.25);
        Osc a, b;
        mixAt(out,
              synth(0.08,
                    [&](double t) {
                        return level * (a.sine(hz) + 0.5 * b.sine(hz * 1.63)) * pluckEnv(t, 0.0005, 0.015);
                    }),
              at);
    }
    // Trimming comes before fading so that the fade falls on the end that is kept.
    trimTail(out);
    fadeEnds(out, 0.0005, 0.03);
    return out;
}

Mono splash() {
    Mono out = noiseBurst(81, 0.55, 2800.0, 500.0, 0.8, 0.006, 0.12);
    Noise bubbles(82);
    for (int k = 0; k < 8; ++k) {
        double at = 0.05 + 0.35 * bubbles.uniform();
        // Each bubble glides up to 1.8 times its own starting pitch, for example from 1000 to 1800
        // Hz.
        double hz = bubbles.range(500.0, 1300.0);
        Osc osc;
        mixAt(out,
              synth(0.05,
                    [&](double t) {
                        return 0.25 * osc.sine(glide(t, hz, hz * 1.8, 0.04)) * pluckEnv(t, 0.002, 0.012);
                    }),
              at);
    }
    trimTail(out);
    fadeEnds(out, 0.002, 0.04);
    return out;
}

Mono lifeLost() {
    // A sad phrase that sinks: four falling steps, the last one drooping.
    Mono out = jingle(Instrument::Lead, {{0.0, 71, 0.22, 0.85}, {0.28, 70, 0.22, 0.8}, {0.56, 69, 0.22, 0.8}}, 91);
    Osc osc, sub;
    Svf soft;
    mixAt(out,
          synth(1.2,
                [&](double t) {
                    // The vibrato grows to a quarter of a semitone over the first 0.3 s, so the
                    // note starts steady.
                    double vib = 0.25 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
                    // After 0.45 s the note sinks by 2.5 semitones a second: at 1.0 s it is 1.375
                    // semitones below 68, apart from the vibrato.
                    double note = 68.0 + vib - (t > 0.45 ? 2.5 * (t - 0.45) : 0.0);
                    double hz = noteHz(note);
                    double x = 0.7 * osc.pulse(hz, 0.3) + 0.3 * sub.sine(hz * 0.5);
                    return 0.3 * soft.lowpass(x, 3000.0) * adsr(t, 0.9, 0.01, 0.5, 0.7, 0.12);
                }),
          0.84);
    // The bass notes start with the first, third and last steps of the tune; 0.84 must match the
    // offset of the drooping note above.
    mixAt(out, jingle(Instrument::Bass, {{0.0, 52, 0.5, 0.6}, {0.56, 49, 0.3, 0.6}, {0.84, 44, 0.9, 0.7}}, 92), 0.0,
          0.7);
    trimTail(out);
    fadeEnds(out, 0.003, 0.1);
    return out;
}

Mono menuTick() {
    Osc a, b;
    Mono out = synth(0.06, [&](double t) {
        return 0.5 * (a.sine(1760.0) + 0.4 * b.pulse(880.0, 0.25)) * pluckEnv(t, 0.0008, 0.012);
    });
    fadeEnds(out, 0.0005, 0.01);
    return out;
}

Mono click() {
    // A wooden tick: a snap of noise and a short hollow tone under it.
    Mono out = noiseBurst(101, 0.05, 3000.0, 2500.0, 1.2, 0.0003, 0.006);
    Osc tone, body;
    mixAt(out,
          synth(0.07,
                [&](double t) {
                    return (0.4 * tone.sine(1700.0) + 0.5 * body.sine(glide(t, 900.0, 700.0, 0.02))) *
                           pluckEnv(t, 0.0003, 0.018);
                }),
          0.0);
    fadeEnds(out, 0.0003, 0.01);
    return out;
}

Mono pop() {
    Osc osc;
    Mono out = synth(0.12,
                     [&](double t) { return 0.6 * osc.sine(glide(t, 900.0, 300.0, 0.05)) * pluckEnv(t, 0.001, 0.03); });
    fadeEnds(out, 0.0005, 0.01);
    return out;
}

Mono warning() {
    // Two alternating tones, twice.
    Mono out;
    for (int k = 0; k < 4; ++k) {
        Osc osc;
        // Even rounds sound 880 Hz and odd ones 660 Hz. Starts are 0.15 s apart and tones last
        // 0.14 s, which leaves 10 ms of silence between them.
        double hz = k % 2 ? 660.0 : 880.0;
        mixAt(out,
              synth(0.14, [&](double t) { return 0.35 * osc.pulse(hz, 0.5) * adsr(t, 0.12, 0.003, 0.1, 0.9, 0.01); }),
              0.15 * k);
    }
    fadeEnds(out, 0.002, 0.01);
    return out;
}

}  // namespace soundgen
