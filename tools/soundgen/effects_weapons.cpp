// Weapons: shots, rockets, grenades, the rail and their explosions.
#include <cmath>

#include "tools/soundgen/effect_kit.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

Mono gunShot() {
    // About 100 ms that hit at once and stop clean: the gun fires it up to
    // nine times a second.
    Noise noise(201);
    Svf body, crack;
    Osc thump;
    const double length = 0.1;
    Mono out = synth(length, [&](double t) {
        // One draw feeds both filters, so the bang and the snap are the low and high parts of the
        // same noise.
        double n = noise.white();
        double bang = body.lowpass(n, glide(t, 6000.0, 700.0, 0.07), 0.8) * std::exp(-t / 0.04);
        double snap = crack.highpass(n, 3000.0) * std::exp(-t / 0.006);
        double low = thump.sine(glide(t, 220.0, 70.0, 0.05)) * std::exp(-t / 0.05);
        double end = t > length - 0.02 ? (length - t) / 0.02 : 1.0;
        return end * (1.2 * bang + 0.6 * snap + 0.9 * low);
    });
    // The fade inside the function does not quite reach zero at the final sample; this one does,
    // and it also softens the first 13 samples.
    fadeEnds(out, 0.0003, 0.002);
    return out;
}

Mono rocketHitsWall() {
    Mono out = explosion(211, 0.6, 5000.0, 0.13, 70.0);
    fadeEnds(out, 0.0005, 0.03);
    return out;
}

Mono bigExplosion() {
    Mono out = explosion(221, 1.7, 3500.0, 0.42, 50.0);
    // A duller blast at half gain, 70 ms late. It ends at 1.27 s, inside the first one's 1.7 s, so
    // the length does not change.
    mixAt(out, explosion(222, 1.2, 1500.0, 0.3, 40.0), 0.07, 0.5);
    fadeEnds(out, 0.001, 0.1);
    return out;
}

Mono rocketFlight() {
    Noise noise(231);
    Svf hiss;
    Osc rumble;
    Mono out = synth(0.8, [&](double t) {
        double hz = 1800.0 + 600.0 * std::sin(kTwoPi * 7.0 * t);
        double x = hiss.bandpass(noise.white(), hz, 1.2) + 0.3 * rumble.saw(70.0 + 10.0 * std::sin(kTwoPi * 3 * t));
        return 0.7 * x * adsr(t, 0.65, 0.05, 0.3, 0.8, 0.05);
    });
    // The envelope's release gets 0.15 s, three time constants, which leaves about 5% of its level
    // for this fade to remove.
    fadeEnds(out, 0.005, 0.03);
    return out;
}

Mono grenadeThrow() {
    // A whoosh through the air after a short grab.
    Noise noise(241);
    Svf air;
    Mono out = synth(0.38, [&](double t) {
        double hz = glide(t, 500.0, 2600.0, 0.3);
        // Half a sine over the whole length, squared below: full at 0.19 s and half at 0.095 s, so
        // the sound swells instead of hitting.
        double env = std::sin(kPi * std::min(1.0, t / 0.38));
        return 1.3 * air.bandpass(noise.white(), hz, 2.5) * env * env;
    });
    mixAt(out, noiseBurst(242, 0.05, 1200.0, 900.0, 3.0, 0.0005, 0.01), 0.0, 0.7);
    fadeEnds(out, 0.001, 0.02);
    return out;
}

Mono grenadeBounce() {
    Osc osc;
    Mono out = synth(0.15, [&](double t) {
        return 0.6 * osc.sine(glide(t, 520.0, 330.0, 0.03)) * pluckEnv(t, 0.0008, 0.03);
    });
    mixAt(out, noiseBurst(251, 0.04, 1800.0, 1500.0, 2.0, 0.0005, 0.006), 0.0, 0.6);
    fadeEnds(out, 0.0005, 0.01);
    return out;
}

Mono railZap() {
    // A charged beam: a falling sweep with a ring-modulated sizzle.
    Osc beam, ring, hum;
    Noise noise(261);
    Svf sizzle;
    Mono out = synth(0.55, [&](double t) {
        double hz = glide(t, 3200.0, 180.0, 0.3);
        // Multiplying gives the sums and differences of the two pitches: at the start 3200 and
        // 1224 Hz make 1976 and 4424 Hz. The added 40 Hz keeps their ratio from staying fixed as
        // the sweep falls.
        double x = beam.saw(hz) * ring.sine(hz * 0.37 + 40.0);
        double fizz = sizzle.highpass(noise.white(), 5000.0) * std::exp(-t / 0.08);
        double drone = hum.pulse(glide(t, 240.0, 110.0, 0.4), 0.5) * 0.25;
        return (0.45 * x + 0.3 * fizz + drone) * adsr(t, 0.3, 0.001, 0.2, 0.6, 0.1);
    });
    fadeEnds(out, 0.0005, 0.03);
    return out;
}

}  // namespace soundgen
