// Monsters: one death cry for each family, and the bees' buzz.
#include <cmath>

#include "tools/soundgen/effect_kit.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

// Wings: a saw buzzing at `hz` with fast flutter.
double buzz(Osc& osc, Osc& flutter, double hz) { return osc.saw(hz) * (0.6 + 0.4 * flutter.sine(31.0)); }

}  // namespace

Mono beeBuzz() {
    Osc osc, flutter;
    Svf soft;
    Mono out = synth(0.5, [&](double t) {
        double hz = 210.0 + 12.0 * std::sin(kTwoPi * 4.0 * t);
        return 0.4 * soft.lowpass(buzz(osc, flutter, hz), 2200.0) * adsr(t, 0.42, 0.02, 0.2, 0.9, 0.04);
    });
    fadeEnds(out, 0.005, 0.02);
    return out;
}

Mono beeDies() {
    // The buzz spirals down, then a little pop.
    Osc osc, flutter, pop;
    Svf soft;
    Mono out = synth(0.55, [&](double t) {
        double hz = glide(t, 320.0, 70.0, 0.45) * (1.0 + 0.06 * std::sin(kTwoPi * 13.0 * t));
        return 0.45 * soft.lowpass(buzz(osc, flutter, hz), 2600.0) * adsr(t, 0.4, 0.003, 0.3, 0.8, 0.05);
    });
    mixAt(out,
          synth(0.08,
                [&](double t) { return 0.5 * pop.sine(glide(t, 1200.0, 400.0, 0.03)) * pluckEnv(t, 0.001, 0.02); }),
          0.42);
    fadeEnds(out, 0.001, 0.02);
    return out;
}

Mono caterpillarDies() {
    // A soft squelch that wobbles downward.
    Osc osc;
    Svf goo;
    Mono out = synth(0.5, [&](double t) {
        double wobble = std::sin(kTwoPi * 9.0 * t) * 0.15;
        double hz = glide(t, 420.0, 120.0, 0.4) * (1.0 + wobble);
        return 0.55 * goo.lowpass(osc.pulse(hz, 0.4), 900.0 + 1400.0 * std::exp(-t / 0.1), 3.0) *
               adsr(t, 0.38, 0.004, 0.2, 0.7, 0.06);
    });
    mixAt(out, noiseBurst(301, 0.2, 1500.0, 400.0, 1.5, 0.003, 0.05), 0.0, 0.8);
    fadeEnds(out, 0.001, 0.03);
    return out;
}

Mono pigDies() {
    // A nasal squeal: a saw through two vowel bands, up then down.
    Osc osc, snort;
    Svf f1, f2;
    Mono out = synth(0.55, [&](double t) {
        double hz = ramp(t, {{0.0, 380.0}, {0.12, 720.0}, {0.5, 240.0}});
        double x = osc.saw(hz) * (0.75 + 0.25 * snort.sine(23.0));
        double vowel = f1.bandpass(x, 800.0, 5.0) + 0.8 * f2.bandpass(x, 1250.0, 6.0);
        return 0.9 * vowel * adsr(t, 0.45, 0.01, 0.3, 0.8, 0.05);
    });
    fadeEnds(out, 0.002, 0.03);
    return out;
}

Mono ghostDies() {
    // A wail that fades as it falls, with a second voice drifting beside it.
    Osc a, b;
    Svf air;
    Noise noise(311);
    Mono out = synth(1.0, [&](double t) {
        double vib = 1.0 + 0.02 * std::sin(kTwoPi * 6.0 * t);
        double hz = glide(t, 950.0, 180.0, 0.9) * vib;
        double x = a.sine(hz) + 0.6 * b.sine(hz * 1.012) + 0.3 * air.bandpass(noise.white(), hz * 2.0, 3.0);
        return 0.4 * x * adsr(t, 0.8, 0.05, 0.4, 0.7, 0.12);
    });
    fadeEnds(out, 0.01, 0.05);
    return out;
}

Mono scorpionDies() {
    // A crunch of shell and a falling, rattling growl.
    Mono out = noiseBurst(321, 0.12, 2200.0, 800.0, 1.0, 0.0005, 0.03);
    Osc growl, rattle;
    Svf dark;
    mixAt(out,
          synth(0.6,
                [&](double t) {
                    double hz = glide(t, 260.0, 55.0, 0.5);
                    double x = growl.saw(hz) * (0.5 + 0.5 * (rattle.pulse(38.0, 0.5) > 0 ? 1.0 : 0.3));
                    return 0.5 * dark.lowpass(x, 1600.0, 1.2) * adsr(t, 0.48, 0.003, 0.3, 0.8, 0.08);
                }),
          0.0);
    fadeEnds(out, 0.0005, 0.03);
    return out;
}

}  // namespace soundgen
