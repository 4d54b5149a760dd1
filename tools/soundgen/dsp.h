// The synthesiser's building blocks: a seeded noise source, band-limited
// oscillators, envelopes and filters. Everything runs at one sample rate and
// keeps its state in plain members, so a sound is the same on every run.
#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A 440 Hz); fractions are allowed.
double noteHz(double note);

// Frequency ratio of a small pitch offset in semitones (vibrato, bends):
// a short series, good to a few thousandths of a cent within a semitone.
inline double bendRatio(double semitones) {
    double a = semitones * 0.05776226504666211;  // ln 2 / 12
    return 1.0 + a * (1.0 + a * (0.5 + a * (1.0 / 6.0)));
}

// Decibels to a linear gain and back.
double dbToGain(double db);
double gainToDb(double gain);

// Number of samples in a duration.
int samplesFor(double seconds);

// A mono buffer of samples in -1..1.
using Mono = std::vector<float>;

// xorshift64* noise: the only source of randomness of the generator.
class Noise {
public:
    explicit Noise(uint64_t seed);
    uint64_t next();
    double white();    // -1..1
    double uniform();  // 0..1
    double range(double lo, double hi);

private:
    uint64_t state_;
};

// A phase accumulator with band-limited shapes (polyBLEP edges). Each call
// advances the phase by one sample at the given frequency.
class Osc {
public:
    explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
    double sine(double hz);
    double triangle(double hz);
    double saw(double hz);
    double pulse(double hz, double width);  // width 0..1, 0.5 is a square
    double phase() const { return phase_; }

private:
    double advance(double hz);  // returns the phase before the step
    double phase_;
};

// Sample-and-hold noise stepped at a rate, the grainy noise of old chips.
class SteppedNoise {
public:
    explicit SteppedNoise(uint64_t seed) : noise_(seed) {}
    double next(double hz);

private:
    Noise noise_;
    double phase_ = 1.0;
    double value_ = 0.0;
};

// Topology-preserving state-variable filter; cutoff may change every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double hz, double q);
    double lowpass(double x, double hz, double q = 0.707) { return process(x, hz, q).low; }
    double bandpass(double x, double hz, double q = 0.707) { return process(x, hz, q).band; }
    double highpass(double x, double hz, double q = 0.707) { return process(x, hz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
    // Coefficients of the last cutoff; recomputed when it moves by more
    // than a fraction of a percent.
    double hz_ = -1.0, q_ = -1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 0.0;
};

// One-pole smoothing low-pass and its complementary high-pass.
class OnePole {
public:
    double lowpass(double x, double hz);
    double highpass(double x, double hz) { return x - lowpass(x, hz); }

private:
    double y_ = 0.0;
};

// A second-order section in direct form I (used by the loudness meter).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x);
};

// Envelopes as plain functions of the time since the note began.
// Attack, decay to sustain while the gate is open, then release.
double adsr(double t, double gate, double attack, double decay, double sustain, double release);
// A fast linear rise then an exponential fall with time constant tau.
double pluckEnv(double t, double attack, double tau);
// Straight-line interpolation through (time, value) points; flat outside.
double ramp(double t, const std::vector<std::pair<double, double>>& points);

// Soft saturation that stays linear for small signals.
double softClip(double x);

}  // namespace soundgen
