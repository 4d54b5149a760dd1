/*
 * Does the arithmetic behind the sounds, one sample at a time. The noise sources, oscillators and
 * filters carry state from call to call, so each voice needs its own object, called once per
 * sample in time order. The conversions, envelopes and ramp keep nothing and depend on their
 * arguments alone.
 */
#include "tools/soundgen/dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double gainToDb(double gain) { return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0; }

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Noise::Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Zero is a fixed point of the xorshift steps: from it every draw would be 0.
    if (state_ == 0) state_ = 1;
    for (int i = 0; i < 4; ++i) next();
}

uint64_t Noise::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Noise::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double Noise::white() { return uniform() * 2.0 - 1.0; }

double Noise::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

namespace {

// The correction that rounds off a step of height 2 at phase t.
double polyBlep(double t, double dt) {
    // Just after the edge the correction runs from -1 to 0; just before it, from 0 towards 1. A
    // saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Osc::advance(double hz) {
    double before = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return before;
}

double Osc::sine(double hz) { return std::sin(kTwoPi * advance(hz)); }

double Osc::triangle(double hz) {
    double p = advance(hz);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Osc::saw(double hz) {
    double dt = std::min(0.5, std::fabs(hz) / kRate);
    double p = advance(hz);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}

double Osc::pulse(double hz, double width) {
    double dt = std::min(0.5, std::fabs(hz) / kRate);
    double p = advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    // Phase measured from the falling edge: with width 0.25, p = 0.25 gives q = 1, which wraps to
    // 0.
    double q = p + 1.0 - width;
    v -= polyBlep(q - std::floor(q), dt);
    return v;
}

double SteppedNoise::next(double hz) {
    phase_ += hz / kRate;
    // phase_ starts at 1, so the first call draws a value at once. At 2500 Hz each value is then
    // held for 17 or 18 samples.
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        value_ = noise_.white();
    }
    return value_;
}

Svf::Out Svf::process(double x, double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    // hz_ starts at -1, which makes the first call compute the coefficients. Later, around 1000
    // Hz, drifts within 2 Hz reuse them and save the tan.
    if (std::fabs(hz - hz_) > hz_ * 0.002 || q != q_) {
        hz_ = hz;
        q_ = q;
        double g = std::tan(kPi * hz / kRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

double OnePole::lowpass(double x, double hz) {
    double a = 1.0 - std::exp(-kTwoPi * std::min(hz, kRate * 0.45) / kRate);
    y_ += a * (x - y_);
    return y_;
}

double Biquad::process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

double adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
    };
    if (t < gate) return held(t);
    // Release starts from the level reached, not from sustain: a gate of 0.01 s with a 0.02 s
    // attack falls from 0.5, without a jump.
    double atRelease = held(gate);
    return atRelease * std::exp(-(t - gate) / std::max(release, 1e-4));
}

double pluckEnv(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double ramp(double t, const std::vector<std::pair<double, double>>& points) {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        // Points must be in time order. Two at the same time make a jump, and the division below
        // never sees that zero gap.
        if (t < points[i].first) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            double f = (t - a.first) / (b.first - a.first);
            return a.second + f * (b.second - a.second);
        }
    }
    return points.back().second;
}

double softClip(double x) {
    const double knee = 0.6;
    double ax = std::fabs(x);
    if (ax <= knee) return x;
    // The curve leaves the straight part with slope 1 and stays within 1: an input of 1.0 comes
    // out near 0.905.
    double over = (ax - knee) / (1.0 - knee);
    double shaped = knee + (1.0 - knee) * std::tanh(over);
    return x < 0 ? -shaped : shaped;
}

}  // namespace soundgen
