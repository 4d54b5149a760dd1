/*
 * Adds room and echo to finished left and right buffers from one mono send. For the reverb, each
 * side filters the send, sums eight parallel combs and runs the sum through four allpasses in
 * series. The echo instead crosses two delay lines. Filter and delay state lasts for one call, and
 * output stops at the shortest buffer, so a tail needs room in the buffers passed in.
 */
#include "tools/soundgen/space.h"

#include <algorithm>

#include "tools/soundgen/dsp.h"

namespace soundgen {

namespace {

class Comb {
public:
    explicit Comb(int length) : line_(length, 0.0) {}
    double process(double x, double feedback, double damping) {
        double out = line_[pos_];
        // A one-pole lowpass inside the loop: each trip round loses more treble, while the lowest
        // tones keep the full feedback gain.
        store_ = out * (1.0 - damping) + store_ * damping;
        line_[pos_] = x + store_ * feedback;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
    double store_ = 0.0;
};

// An impulse of 1 comes out as -1 at once, then as 1, 0.5, 0.25 at multiples of the line's length.
class Allpass {
public:
    explicit Allpass(int length) : line_(length, 0.0) {}
    double process(double x) {
        double delayed = line_[pos_];
        double out = delayed - x;
        line_[pos_] = x + delayed * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
};

void reverbChannel(const std::vector<float>& send, int spread, double feedback, double damping, double level,
                   std::vector<float>& out) {
    const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpassLengths[4] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    for (int l : combLengths) combs.emplace_back(l + spread);
    for (int l : allpassLengths) allpasses.emplace_back(l + spread);
    Svf lowCut;
    size_t n = std::min(send.size(), out.size());
    for (size_t i = 0; i < n; ++i) {
        double x = lowCut.highpass(send[i], 180.0) * 0.03;
        double y = 0.0;
        for (Comb& c : combs) y += c.process(x, feedback, damping);
        for (Allpass& a : allpasses) y = a.process(y);
        out[i] += static_cast<float>(level * y);
    }
}

}  // namespace

void addReverb(const std::vector<float>& send, double size, double damping, double level, std::vector<float>& left,
               std::vector<float>& right) {
    // Size 0.8 gives 0.924 and the ceiling is 0.98; staying below 1 is what makes the combs die
    // away.
    double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    double damp = 0.1 + 0.6 * std::clamp(damping, 0.0, 1.0);
    reverbChannel(send, 0, feedback, damp, level, left);
    reverbChannel(send, 23, feedback, damp, level, right);
}

void addEcho(const std::vector<float>& send, double delaySeconds, double feedback, double level,
             std::vector<float>& left, std::vector<float>& right) {
    int d = std::max(1, samplesFor(delaySeconds));
    size_t n = std::min({send.size(), left.size(), right.size()});
    std::vector<double> a(d, 0.0), b(d, 0.0);  // the two sides' lines
    Svf tone;
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % d;
        // Both sides are read before either is written, because each line is fed from the other.
        double outA = a[k], outB = b[k];
        double in = tone.lowpass(send[i], 3500.0);
        // Only the left line takes input, so the repeats run left at 1, right at feedback, left at
        // feedback squared.
        a[k] = in + outB * feedback;
        b[k] = outA * feedback;
        left[i] += static_cast<float>(level * outA);
        right[i] += static_cast<float>(level * outB);
    }
}

}  // namespace soundgen
