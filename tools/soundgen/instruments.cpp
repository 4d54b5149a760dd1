/*
 * Turns one note into samples by simple synthesis. `renderNote` seeds a noise generator, picks a
 * voice function for the instrument and passes it the pitch, gate and velocity it needs. The
 * voices share one pattern: size a buffer, step through it in time order, run oscillators and
 * filters, shape the result with an envelope and scale it by `amp`. Oscillators and filters keep
 * state from one sample to the next, so they are created once per note, outside the loop, and each
 * must be run once per sample. The drums take no gate and have fixed lengths.
 */
#include "tools/soundgen/instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// A buffer for a note held `gate` seconds with `release` seconds after it.
Mono noteBuffer(double gate, double release) { return Mono(samplesFor(gate + release), 0.0f); }

double seconds(int i) { return static_cast<double>(i) / kRate; }

// Vibrato in semitones that fades in after `delay` seconds.
double vibrato(double t, double delay, double depth, double rate) {
    // The sine below is timed from the end of the delay, so it starts at zero and the pitch
    // doesn't jump when the vibrato sets in.
    if (t < delay) return 0.0;
    // Full depth comes 0.25 s after the delay: with the lead's delay of 0.18 s, at 0.43 s.
    double fade = std::min(1.0, (t - delay) / 0.25);
    return depth * fade * std::sin(kTwoPi * rate * (t - delay));
}

// Velocity to loudness: soft notes drop off faster than linearly.
double amp(double velocity) { return std::pow(std::clamp(velocity, 0.0, 1.0), 1.4); }

// Velocity acts twice in this voice: `amp` sets the loudness, where 0.5 gives about 0.38, and the
// filter cutoff opens further for harder notes.
Mono lead(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.12);
    Osc a, b(0.37);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double hz = noteHz(note) * bendRatio(vibrato(t, 0.18, 0.18, 5.6));
        // The pulse width drifts slowly between 0.22 and 0.38, which keeps a held note from
        // sounding static.
        double width = 0.3 + 0.08 * std::sin(kTwoPi * 0.7 * t);
        // The second pulse is 0.3 percent sharp, so the two beat slowly against each other, about
        // 1.3 times a second at 440 Hz.
        double x = 0.7 * a.pulse(hz, width) + 0.3 * b.pulse(hz * 1.003, 0.5);
        // At 440 Hz and full velocity the cutoff starts at 6880 Hz and settles at 3380 Hz. The
        // term in `hz` keeps high notes from being dulled.
        double cutoff = 2500.0 + 3500.0 * vel * std::exp(-t / 0.08) + 2.0 * hz;
        double env = adsr(t, gate, 0.004, 0.25, 0.72, 0.06);
        out[i] = static_cast<float>(0.32 * amp(vel) * env * filter.lowpass(x, cutoff, 0.8));
    }
    return out;
}

Mono flute(double note, double gate, double vel, Noise& noise) {
    Mono out = noteBuffer(gate, 0.15);
    Osc a, b;
    Svf breath;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double hz = noteHz(note) * bendRatio(vibrato(t, 0.22, 0.12, 5.0));
        double x = a.sine(hz) + 0.22 * b.triangle(hz * 2.0);
        // The breath is noise filtered around the octave above the note, so it follows the pitch.
        // It is strongest at the onset, with a factor of 0.75, and settles to 0.25.
        double air = breath.bandpass(noise.white(), hz * 2.0, 2.0) * (0.25 + 0.5 * std::exp(-t / 0.05));
        double env = adsr(t, gate, 0.035, 0.3, 0.85, 0.08);
        out[i] = static_cast<float>(0.33 * amp(vel) * env * (x + air));
    }
    return out;
}

// Two-operator FM: a sine carrier whose phase a sine modulator pushes.
Mono fmStrike(double note, double gate, double vel, double ratio, double index, double indexTau, double ampTau,
              double release, double level) {
    Mono out = noteBuffer(gate, release);
    double hz = noteHz(note);
    // High notes get a gentler modulation, as struck metal does, which
    // also keeps the upper sidebands under the Nyquist limit.
    double keyScale = std::clamp(700.0 / hz, 0.35, 1.0);
    Osc carrier, modulator, second;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // The modulation fades with its own time constant, so the note starts bright and turns
        // toward a plain sine. Even at velocity 0 the index keeps 30 percent of its strength.
        double idx = index * keyScale * (0.3 + 0.7 * vel) * std::exp(-t / indexTau);
        double m = modulator.sine(hz * ratio) * idx;
        // The index is in radians while the oscillator's phase is counted in cycles, hence the
        // division.
        double phaseShift = m / kTwoPi;
        double c = std::sin(kTwoPi * (carrier.phase() + phaseShift));
        // The returned sample is dropped; the call is there to advance the carrier's phase, which
        // the line above reads. Without it the carrier would stand still.
        carrier.sine(hz);
        double body = 0.25 * second.sine(hz * 2.0) * std::exp(-t / (ampTau * 0.5));
        double env = pluckEnv(t, 0.002, ampTau);
        // Past the gate the ring is damped on top of its natural decay. At the end of the buffer
        // this extra factor is down to about 0.06.
        if (t > gate) env *= std::exp(-(t - gate) / (release * 0.35));
        out[i] = static_cast<float>(level * amp(vel) * env * (c + body));
    }
    return out;
}

Mono marimba(double note, double gate, double vel) {
    // A struck bar can't be held, so gates over 0.05 s change nothing and the buffer is at most
    // 0.55 s long.
    Mono out = noteBuffer(std::min(gate, 0.05), 0.5);
    double hz = noteHz(note);
    Osc fundamental, overtone, knock;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // Higher bars ring for less time: 0.35 s at 262 Hz and 0.175 s an octave up. The clamp
        // holds the value at 0.5 below about 183 Hz and at 0.12 above about 764 Hz.
        double tau = std::clamp(0.35 * 262.0 / hz, 0.12, 0.5);
        // The upper partials are not whole multiples of the pitch and die much sooner than the
        // fundamental, leaving a nearly pure tone after the knock.
        double x = fundamental.sine(hz) * pluckEnv(t, 0.001, tau) +
                   0.35 * overtone.sine(hz * 3.93) * pluckEnv(t, 0.001, tau * 0.22) +
                   0.25 * knock.sine(hz * 9.1) * pluckEnv(t, 0.0005, 0.006);
        out[i] = static_cast<float>(0.47 * amp(vel) * x);
    }
    return out;
}

Mono pluck(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.25);
    double hz = noteHz(note);
    Osc a, b(0.5);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double x = 0.6 * a.saw(hz) + 0.4 * b.pulse(hz * 0.998, 0.3);
        // The cutoff is a multiple of the pitch, so the timbre is alike across the keys. At full
        // velocity it falls from 11.5 times the pitch to 1.5 times.
        double cutoff = hz * (1.5 + 10.0 * vel * std::exp(-t / 0.07));
        double tau = std::clamp(0.5 * 220.0 / hz, 0.15, 0.7);
        double env = pluckEnv(t, 0.002, tau);
        // Letting go damps the string quickly: after the 0.25 s tail this factor is below 0.02, so
        // the buffer ends almost silent.
        if (t > gate) env *= std::exp(-(t - gate) / 0.06);
        out[i] = static_cast<float>(0.5 * amp(vel) * env * filter.lowpass(x, cutoff, 0.9));
    }
    return out;
}

// Several detuned saws: the shared body of the pad and the strings.
Mono ensemble(double note, double gate, double vel, double attack, double release, double cutoff, double vibratoDepth,
              double level) {
    Mono out = noteBuffer(gate, release);
    // The offsets are in semitones, added to the note before it is turned into a frequency. The
    // spacing is uneven, so the voices don't beat in step.
    const double detune[4] = {-0.11, -0.04, 0.05, 0.12};
    // Different starting phases keep the four saws from jumping together on the first cycle.
    Osc osc[4] = {Osc(0.0), Osc(0.31), Osc(0.62), Osc(0.87)};
    double hz[4];
    for (int k = 0; k < 4; ++k) hz[k] = noteHz(note + detune[k]);
    Svf filter, filter2;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double x = 0.0;
        // Each voice has its own vibrato rate, 4.6, 4.9, 5.2 and 5.5 Hz, so they drift apart as
        // separate players would.
        for (int k = 0; k < 4; ++k) x += osc[k].saw(hz[k] * bendRatio(vibrato(t, 0.3, vibratoDepth, 4.6 + 0.3 * k)));
        double env = adsr(t, gate, attack, 1.0, 0.9, release / 3.0);
        // Two low-passes in series cut more steeply than one. They need separate filter objects
        // because each holds its own state; the pad's stages sit at 1400 and 1960 Hz.
        double y = filter2.lowpass(filter.lowpass(x, cutoff, 0.6), cutoff * 1.4, 0.6);
        out[i] = static_cast<float>(level * amp(vel) * env * y);
    }
    return out;
}

Mono organ(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.06);
    double hz = noteHz(note);
    const double ratios[5] = {1.0, 2.0, 3.0, 4.0, 6.0};
    const double levels[5] = {1.0, 0.55, 0.3, 0.2, 0.1};
    Osc osc[5];
    Osc click;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // One wobble is shared by the five partials, so they stay in whole-number ratios.
        double wobble = 1.0 + 0.002 * std::sin(kTwoPi * 6.2 * t);
        double x = 0.0;
        for (int k = 0; k < 5; ++k) x += levels[k] * osc[k].sine(hz * ratios[k] * wobble);
        x += 0.3 * click.sine(hz * 3.0) * std::exp(-t / 0.05);  // a hint of key percussion
        double env = adsr(t, gate, 0.006, 0.2, 0.9, 0.02);
        out[i] = static_cast<float>(0.18 * amp(vel) * env * x);
    }
    return out;
}

Mono brass(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.12);
    Osc a, b(0.5);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // The note starts 0.35 semitones flat and slides up; after 75 ms less than 0.02 semitones
        // remain.
        double bend = -0.35 * std::exp(-t / 0.025);
        double hz = noteHz(note) * bendRatio(bend + vibrato(t, 0.25, 0.1, 5.2));
        double x = a.saw(hz) + 0.5 * b.saw(hz * 1.004);
        double open = std::min(1.0, t / 0.03);
        // The filter opens over the first 30 ms. At full velocity it goes from 1.2 times the pitch
        // to about 8.5 times, then settles at 4.2 times.
        double cutoff = hz * (1.2 + open * (3.0 + 5.0 * vel * std::exp(-t / 0.2)));
        double env = adsr(t, gate, 0.018, 0.3, 0.8, 0.05);
        out[i] = static_cast<float>(0.35 * amp(vel) * env * filter.lowpass(x, cutoff, 0.7));
    }
    return out;
}

Mono fmBass(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.05);
    double hz = noteHz(note);
    Osc carrier, modulator, sub;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // At full velocity the index falls from 3.1 to 0.9, which gives a bright attack and a
        // rounder hold. The modulator runs at the carrier's pitch, so the sidebands land on
        // harmonics.
        double idx = (0.9 + 2.2 * vel * std::exp(-t / 0.09));
        double m = modulator.sine(hz) * idx / kTwoPi;
        double c = std::sin(kTwoPi * (carrier.phase() + m));
        // As in `fmStrike`, this call just moves the carrier's phase on for the next sample.
        carrier.sine(hz);
        double x = 0.7 * c + 0.5 * sub.sine(hz);
        double env = adsr(t, gate, 0.003, 0.35, 0.65, 0.015);
        out[i] = static_cast<float>(0.3 * amp(vel) * env * x);
    }
    return out;
}

Mono synthBass(double note, double gate, double vel) {
    Mono out = noteBuffer(gate, 0.04);
    double hz = noteHz(note);
    Osc a, sub;
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double cutoff = hz * 1.5 + 1800.0 * vel * std::exp(-t / 0.08);
        // The sine joins after the filter, so the fundamental stays firm however far the cutoff
        // closes. At 55 Hz and full velocity the cutoff falls from 1882.5 to 82.5 Hz.
        double x = filter.lowpass(a.pulse(hz, 0.5), cutoff, 2.2) + 0.45 * sub.sine(hz);
        double env = adsr(t, gate, 0.002, 0.3, 0.75, 0.012);
        out[i] = static_cast<float>(0.14 * amp(vel) * env * x);
    }
    return out;
}

Mono kick(double vel, Noise& noise) {
    Mono out(samplesFor(0.42));
    Osc body;
    Svf click;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // The thump comes from the pitch drop, from 166 Hz at the strike toward 46 Hz.
        double hz = 46.0 + 120.0 * std::exp(-t / 0.035);
        double x = body.sine(hz) * pluckEnv(t, 0.0008, 0.2);
        x += 0.3 * click.bandpass(noise.white(), 3000.0, 0.7) * std::exp(-t / 0.004);
        // The clipping comes before the velocity scaling, so soft and hard hits have the same
        // distortion and differ in loudness.
        out[i] = static_cast<float>(0.6 * amp(vel) * softClip(1.3 * x));
    }
    return out;
}

Mono snare(double vel, Noise& noise) {
    Mono out(samplesFor(0.3));
    Osc tone, tone2;
    Svf hiss, hiss2;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double drum = (tone.sine(185.0 + 30.0 * std::exp(-t / 0.02)) + 0.5 * tone2.sine(330.0)) *
                      pluckEnv(t, 0.0008, 0.045);
        // Drawn once and given to both filters, so the two bands of the wires come from the same
        // noise.
        double n = noise.white();
        double wires = (hiss.bandpass(n, 4200.0, 0.6) + 0.5 * hiss2.highpass(n, 7000.0)) * pluckEnv(t, 0.0008, 0.1);
        out[i] = static_cast<float>(1.1 * amp(vel) * (0.6 * drum + 1.1 * wires));
    }
    return out;
}

// Six square waves at clashing pitches: the metal of cymbals and hats.
double metal(Osc* osc, double scale) {
    const double hz[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double x = 0.0;
    for (int k = 0; k < 6; ++k) x += osc[k].pulse(hz[k] * scale, 0.5);
    return x / 6.0;
}

Mono cymbal(double vel, Noise& noise, double length, double tau, double highPass, double level) {
    Mono out(samplesFor(length));
    Osc osc[6];
    Svf band, high;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double x = 0.6 * metal(osc, 1.9) + 0.5 * noise.white();
        x = high.highpass(band.bandpass(x, 9000.0, 0.5), highPass, 0.7);
        double env = pluckEnv(t, 0.0005, tau);
        // The last 30 ms are faded in a straight line because the decay alone doesn't reach
        // silence: a crash is still at about 0.036 of its level after 2 s.
        if (t > length - 0.03) env *= (length - t) / 0.03;
        out[i] = static_cast<float>(level * amp(vel) * env * x);
    }
    return out;
}

Mono tom(double note, double vel) {
    Mono out(samplesFor(0.5));
    double hz = noteHz(note);
    Osc body;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double f = hz * (1.0 + 0.6 * std::exp(-t / 0.03));
        out[i] = static_cast<float>(0.7 * amp(vel) * body.sine(f) * pluckEnv(t, 0.001, 0.16));
    }
    return out;
}

Mono clap(double vel, Noise& noise) {
    Mono out(samplesFor(0.35));
    Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        double env = 0.0;
        // Three short bursts, 11 ms apart, sound like several hands, and the longer tail starts at
        // 33 ms. Taking the maximum instead of the sum keeps overlapping bursts from piling up.
        // `pluckEnv` gets negative times here before each burst begins.
        for (int k = 0; k < 3; ++k) env = std::max(env, pluckEnv(t - 0.011 * k, 0.0005, 0.006));
        env = std::max(env, 0.8 * pluckEnv(t - 0.033, 0.001, 0.09));
        out[i] = static_cast<float>(2.0 * amp(vel) * env * band.bandpass(noise.white(), 1300.0, 1.1));
    }
    return out;
}

Mono shaker(double vel, Noise& noise) {
    Mono out(samplesFor(0.12));
    Svf high;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = seconds(static_cast<int>(i));
        // Both branches give 1 at 0.025 s, so the swell passes into the decay without a step.
        double env = t < 0.025 ? t / 0.025 : std::exp(-(t - 0.025) / 0.025);
        out[i] = static_cast<float>(0.8 * amp(vel) * env * high.highpass(noise.white(), 6000.0, 0.8));
    }
    return out;
}

}  // namespace

Mono renderNote(Instrument instrument, double note, double gate, double velocity, uint64_t seed) {
    Noise noise(seed);
    // A zero or negative gate becomes 10 ms, so the voices that size their buffer by it still get
    // a positive length.
    gate = std::max(gate, 0.01);
    switch (instrument) {
    case Instrument::Lead:
        return lead(note, gate, velocity);
    case Instrument::Flute:
        return flute(note, gate, velocity, noise);
    case Instrument::Bell:
        // The added 1.2 s lets the bell ring on after a short note: a gate of 0.3 s is damped from
        // 1.5 s and fills 2.1 s.
        return fmStrike(note, gate + 1.2, velocity, 3.5, 2.6, 0.5, 0.9, 0.6, 0.26);
    case Instrument::Glock:
        return fmStrike(note, gate + 0.3, velocity, 4.0, 1.6, 0.08, 0.35, 0.25, 0.38);
    case Instrument::Marimba:
        return marimba(note, gate, velocity);
    case Instrument::Pluck:
        return pluck(note, gate, velocity);
    case Instrument::Pad:
        return ensemble(note, gate, velocity, 0.35, 0.9, 1400.0, 0.04, 0.09);
    case Instrument::Strings:
        return ensemble(note, gate, velocity, 0.12, 0.4, 3200.0, 0.1, 0.08);
    case Instrument::Organ:
        return organ(note, gate, velocity);
    case Instrument::Brass:
        return brass(note, gate, velocity);
    case Instrument::Bass:
        return fmBass(note, gate, velocity);
    case Instrument::SynthBass:
        return synthBass(note, gate, velocity);
    case Instrument::Kick:
        return kick(velocity, noise);
    case Instrument::Snare:
        return snare(velocity, noise);
    case Instrument::ClosedHat:
        return cymbal(velocity, noise, 0.09, 0.022, 7000.0, 4.5);
    case Instrument::OpenHat:
        return cymbal(velocity, noise, 0.45, 0.16, 6500.0, 2.5);
    case Instrument::Crash:
        return cymbal(velocity, noise, 2.0, 0.6, 4000.0, 1.5);
    case Instrument::Tom:
        return tom(note, velocity);
    case Instrument::Clap:
        return clap(velocity, noise);
    case Instrument::Shaker:
        return shaker(velocity, noise);
    }
    // Reached just for a value that matches no enumerator; the caller then gets an empty buffer.
    return Mono();
}

}  // namespace soundgen
