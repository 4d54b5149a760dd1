// Shared pieces of the sound effects: buffers laid over one another, short
// jingles played on the music's instruments, and the sweeps and bursts most
// effects are made of.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/soundgen/dsp.h"
#include "tools/soundgen/instruments.h"

namespace soundgen {

// Fills `seconds` of sound from a function of the time and the sample index.
Mono synth(double seconds, const std::function<double(double t)>& sample);

// Adds `src` into `dst` from `atSeconds` on, lengthening `dst` as needed.
void mixAt(Mono& dst, const Mono& src, double atSeconds, double gain = 1.0);

// One note of a jingle: start and held time in seconds.
struct Tap {
    double at;
    double note;
    double held;
    double velocity;
};
Mono jingle(Instrument instrument, const std::vector<Tap>& taps, uint64_t seed);

// Short fades so that nothing starts or stops with a click; the fade-in may
// be 0 for sounds that must hit at once.
void fadeEnds(Mono& sound, double inSeconds, double outSeconds);

// Cuts silence (below -60 dB of the peak) off the end.
void trimTail(Mono& sound);

// Exponential glide from `from` to `to` over `seconds`, then held.
double glide(double t, double from, double to, double seconds);

// A burst of filtered noise: band-pass around a centre that glides from
// `fromHz` to `toHz`, with a pluck envelope.
Mono noiseBurst(uint64_t seed, double seconds, double fromHz, double toHz, double q, double attack, double tau);

// A rumbling explosion: low-passed noise closing from `brightHz`, a falling
// thump and scattered crackle, `seconds` long with decay time `tau`.
Mono explosion(uint64_t seed, double seconds, double brightHz, double tau, double thumpHz);

}  // namespace soundgen
