/*
 * Builds sounds by evaluating a function of time sample by sample, then layers, trims and fades
 * the resulting buffers. The bursts and explosions run through the same sample loop, with their
 * noise, filters and oscillators held in locals that the function captures. Randomness comes from
 * the seeds passed in, so equal arguments give equal sounds.
 */
#include "tools/soundgen/effect_kit.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Calls `sample` once per sample in rising time order; captured oscillators and filters rely on
// this, as they advance one step per call.
Mono synth(double seconds, const std::function<double(double t)>& sample) {
    Mono out(samplesFor(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate));
    return out;
}

// A negative start counts as 0. Mixing 0.45 s at 0.055 into a 0.06 s buffer lengthens it to about
// 0.505 s. Sums are not clipped.
void mixAt(Mono& dst, const Mono& src, double atSeconds, double gain) {
    size_t start = static_cast<size_t>(std::max(0, samplesFor(atSeconds)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

Mono jingle(Instrument instrument, const std::vector<Tap>& taps, uint64_t seed) {
    Mono out;
    // Each note takes the next seed, the first one `seed` + 1, so reordering the taps changes
    // their noise even though their times place them.
    for (const Tap& tap : taps) mixAt(out, renderNote(instrument, tap.note, tap.held, tap.velocity, ++seed), tap.at);
    return out;
}

void fadeEnds(Mono& sound, double inSeconds, double outSeconds) {
    int n = static_cast<int>(sound.size());
    int in = std::min(n, samplesFor(inSeconds));
    int out = std::min(n, samplesFor(outSeconds));
    // A zero-length fade skips the loop, and with it the division by zero. On a very short sound
    // both fades overlap and multiply.
    for (int i = 0; i < in; ++i) sound[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) sound[n - 1 - i] *= static_cast<float>(i) / out;
}

void trimTail(Mono& sound) {
    float peak = 0.0f;
    for (float s : sound) peak = std::max(peak, std::fabs(s));
    float floor = peak * 0.001f;
    size_t end = sound.size();
    while (end > 0 && std::fabs(sound[end - 1]) < floor) --end;
    // Keeps 10 ms after the last audible sample, but never grows the sound. Call this before
    // fadeEnds, or the cut removes part of the fade-out.
    sound.resize(std::min(sound.size(), end + samplesFor(0.01)));
}

double glide(double t, double from, double to, double seconds) {
    if (t >= seconds) return to;
    // Equal times give equal ratios: 300 to 1200 Hz passes 600 halfway. Both ends must be nonzero
    // and of the same sign.
    return from * std::pow(to / from, t / seconds);
}

Mono noiseBurst(uint64_t seed, double seconds, double fromHz, double toHz, double q, double attack, double tau) {
    Noise noise(seed);
    Svf filter;
    return synth(seconds, [&](double t) {
        double hz = glide(t, fromHz, toHz, seconds);
        return filter.bandpass(noise.white(), hz, q) * pluckEnv(t, attack, tau);
    });
}

Mono explosion(uint64_t seed, double seconds, double brightHz, double tau, double thumpHz) {
    Noise noise(seed), crackle(seed + 1);
    SteppedNoise grain(seed + 2);
    Svf body, body2, debris;
    Osc thump;
    double crack = 0.0;
    return synth(seconds, [&](double t) {
        double cutoff = 150.0 + brightHz * std::exp(-t / (tau * 0.7));
        double rumble = body2.lowpass(body.lowpass(0.6 * noise.white() + 0.6 * grain.next(2500.0), cutoff, 0.9),
                                      cutoff * 1.5, 0.7);
        double env = pluckEnv(t, 0.002, tau);
        // Debris: short grains of noise popping here and there as it dies down.
        if (crackle.uniform() < 0.0015 * std::exp(-t / tau)) crack = crackle.range(0.4, 1.0);
        // A grain fades to about a third in 15 ms; a new one replaces the level instead of adding
        // to it.
        crack *= 0.9985;
        double bits = debris.bandpass(noise.white() * crack, 1800.0, 1.2);
        double boom = thump.sine(glide(t, thumpHz * 2.2, thumpHz * 0.6, 0.25)) * pluckEnv(t, 0.002, 0.2);
        // The decay may not have reached zero by the end, so the last 0.1 s is ramped down.
        double fade = t > seconds - 0.1 ? (seconds - t) / 0.1 : 1.0;
        return fade * (2.2 * rumble * env + 0.8 * boom + 0.5 * bits);
    });
}

}  // namespace soundgen
