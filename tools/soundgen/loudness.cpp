/*
 * Measures how loud audio sounds and changes it in place to meet a target loudness under a peak
 * ceiling. Both measures start from K-weighted power per frame, averaged over windows: music is
 * judged by a gated mean of the whole, effects by their loudest moment. Levelling repeats a cycle
 * of measure, scale and limit, because turning peaks down also lowers the loudness. Music is
 * treated as a loop, so its gain curves run on from the end into the start, while effects are
 * treated as single sounds.
 */
#include "tools/soundgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/soundgen/dsp.h"

namespace soundgen {

namespace {

// The two K-weighting stages (a high shelf near 1.7 kHz and a high-pass
// near 38 Hz), designed for the generator's sample rate.
void kWeighting(Biquad& shelf, Biquad& highPass) {
    double k = std::tan(kPi * 1681.974450955533 / kRate);
    double q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;

    // `k`, `q` and `a0` are reused from here on, so the shelf's coefficients must be finished
    // first.
    k = std::tan(kPi * 38.13547087602444 / kRate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
}

// Squared K-weighted signal summed over the channels, one value per frame.
std::vector<double> weightedPower(const Audio& audio) {
    int frames = audio.frames();
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < audio.channels; ++c) {
        // Each channel needs fresh filters, or the end of one channel would ring into the start of
        // the next.
        Biquad shelf, highPass;
        kWeighting(shelf, highPass);
        for (int i = 0; i < frames; ++i) {
            double y = highPass.process(shelf.process(audio.samples[i * audio.channels + c]));
            power[i] += y * y;
        }
    }
    return power;
}

// The floor avoids the logarithm of zero. Callers treat anything below -140 as silence, so -150
// must stay under that.
double powerToLufs(double meanPower) { return meanPower > 1e-15 ? -0.691 + 10.0 * std::log10(meanPower) : -150.0; }

// Mean power of each window of `length` frames, started every `hop` frames.
std::vector<double> windowPowers(const std::vector<double>& power, int length, int hop) {
    // With running sums, each window costs one subtraction whatever its length. `hop` must be
    // positive or the loop below would not end.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> result;
    int n = static_cast<int>(power.size());
    for (int start = 0; start + length <= n; start += hop)
        result.push_back((prefix[start + length] - prefix[start]) / length);
    // Audio shorter than one window is averaged as a whole; empty audio gives an empty result.
    if (result.empty() && n > 0) result.push_back(prefix[n] / n);
    return result;
}

}  // namespace

double integratedLufs(const Audio& audio) {
    std::vector<double> blocks = windowPowers(weightedPower(audio), samplesFor(0.4), samplesFor(0.1));
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks) {
            if (powerToLufs(b) > gateLufs) {
                sum += b;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    // The first pass drops near-silent blocks, and the second drops those more than 10 below the
    // mean of the rest. With equal numbers of blocks at -20 and -40, the first mean is about -23,
    // the gate falls at -33 and the result is -20.
    double absolute = gatedMean(-70.0);
    return powerToLufs(gatedMean(powerToLufs(absolute) - 10.0));
}

double loudestWindowLufs(const Audio& audio, double windowSeconds) {
    std::vector<double> power = weightedPower(audio);
    // Capping the window at the audio's length also guarantees at least one window, which the
    // dereference of `max_element` below depends on.
    int length = std::min(samplesFor(windowSeconds), static_cast<int>(power.size()));
    if (length <= 0) return -150.0;
    std::vector<double> windows = windowPowers(power, length, samplesFor(0.005));
    return powerToLufs(*std::max_element(windows.begin(), windows.end()));
}

double peakLevel(const Audio& audio) {
    double peak = 0.0;
    for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void limitPeaks(Audio& audio, double ceiling, bool circular) {
    const int n = audio.frames();
    const int ch = audio.channels;
    if (n == 0) return;
    const int look = samplesFor(0.002);
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    // C++ keeps the sign of a remainder, hence the second modulo: with 100 frames, -3 becomes 97.
    // Outside a loop, indices stick to the first or last frame.
    auto wrap = [&](int i) { return circular ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };

    // The gain each frame needs on its own.
    std::vector<double> need(n, 1.0);
    for (int i = 0; i < n; ++i) {
        double p = 0.0;
        for (int c = 0; c < ch; ++c) p = std::max(p, static_cast<double>(std::fabs(audio.samples[i * ch + c])));
        // All channels of a frame share one gain, which preserves the stereo balance. A peak of
        // 2.0 under a ceiling of 0.9 needs 0.45.
        if (p > ceiling) need[i] = ceiling / p;
    }
    // Looking ahead: the least gain needed in the next `look` frames.
    std::vector<double> ahead(n, 1.0);
    std::deque<int> window;  // indices of increasing need
    // Around a loop the scan runs `look` frames past the end, so the last frames also see peaks at
    // the start.
    for (int j = 0; j < n + look; ++j) {
        if (!circular && j >= n) break;
        int idx = j;  // position in the unrolled sequence
        double v = need[wrap(idx)];
        while (!window.empty() && need[wrap(window.back())] >= v) window.pop_back();
        // Earlier entries that need no less reduction than this one were just dropped, as they
        // can't be the minimum while it is in the window. The front is therefore the least gain:
        // needs of 0.8, 0.9 and 0.5 leave just 0.5.
        window.push_back(idx);
        int start = j - look;
        while (window.front() < start) window.pop_front();
        if (start >= 0) ahead[start] = need[wrap(window.front())];
    }
    if (!circular) {
        // Without a loop the scan stops at the last frame, so the final `look` starts are worked
        // out here over the shorter stretch that remains.
        for (int start = std::max(0, n - look); start < n; ++start) {
            double m = 1.0;
            for (int k = start; k < n; ++k) m = std::min(m, need[k]);
            ahead[start] = m;
        }
    }
    // Slow release back toward unity; around a loop, two passes settle it.
    std::vector<double> held(n, 1.0);
    double g = 1.0;
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass) {
        for (int i = 0; i < n; ++i) {
            // The gain drops at once to what is needed but recovers by a small share of the
            // remaining distance to 1 per frame.
            g = std::min(ahead[i], g + (1.0 - g) * release);
            held[i] = g;
        }
    }
    // A moving average over the look-ahead turns the steps into ramps that
    // still reach every peak's gain in time.
    double sum = 0.0;
    for (int k = -look; k <= 0; ++k) sum += held[wrap(k)];
    std::vector<double> gain(n, 1.0);
    for (int i = 0; i < n; ++i) {
        // The average covers this frame and the `look` frames before it. Each of those already
        // looked ahead to this frame, so none exceeds its needed gain, and neither does their
        // mean.
        gain[i] = sum / (look + 1);
        sum += held[wrap(i + 1)] - held[wrap(i - look)];
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < ch; ++c)
            audio.samples[i * ch + c] = static_cast<float>(audio.samples[i * ch + c] * gain[i]);
}

namespace {

void scale(Audio& audio, double gain) {
    for (float& s : audio.samples) s = static_cast<float>(s * gain);
}

template <typename Measure>
void level(Audio& audio, double targetLufs, double ceiling, bool circular, Measure measure) {
    // Limiting lowers the loudness a little, so aim twice.
    for (int round = 0; round < 3; ++round) {
        double now = measure(audio);
        // Stops on silence, which would otherwise call for an enormous gain.
        if (now < -140.0) return;
        scale(audio, dbToGain(targetLufs - now));
        // Limiting comes last in the round, so the ceiling applies to what is left when the loop
        // ends.
        limitPeaks(audio, ceiling, circular);
    }
}

}  // namespace

void levelEffect(Audio& audio, double targetLufs, double ceiling) {
    level(audio, targetLufs, ceiling, false, [](const Audio& a) { return loudestWindowLufs(a, 0.2); });
}

void tameLoudMoments(Audio& audio, double capLufs) {
    const int n = audio.frames();
    const int hop = samplesFor(0.05);
    const int half = samplesFor(0.2);
    // Leaves loops shorter than the 400 ms window alone. This also means `around` crosses the
    // loop's end at most once on either side.
    if (n < 2 * half || hop <= 0) return;
    std::vector<double> power = weightedPower(audio);
    std::vector<double> prefix(n + 1, 0.0);
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + power[i];
    // Mean power of the 400 ms around a frame, reading around the loop.
    auto around = [&](int centre) {
        int a = centre - half, b = centre + half;
        double sum = 0.0;
        // A negative start borrows the missing frames from the end of the loop: -100 adds the last
        // 100 frames, then `a` moves to 0.
        if (a < 0) sum += prefix[n] - prefix[n + a], a = 0;
        if (b > n) sum += prefix[b - n], b = n;
        sum += prefix[b] - prefix[a];
        return sum / (2 * half);
    };
    // Rounded up so that the last partial hop has a point too: 100 frames with a hop of 30 give
    // points at 0, 30, 60 and 90.
    const int points = (n + hop - 1) / hop;
    std::vector<double> need(points, 1.0);
    for (int p = 0; p < points; ++p) {
        double over = powerToLufs(around(p * hop)) - capLufs;
        // A moment 3 dB over the cap gets a gain of about 0.71; quieter ones stay at 1 and are
        // never raised.
        if (over > 0.0) need[p] = dbToGain(-over);
    }
    // Each point takes the least gain of its neighbours, so the turn-down
    // begins before a loud moment and ends after it.
    std::vector<double> gain(points, 1.0);
    for (int p = 0; p < points; ++p)
        for (int k = -3; k <= 3; ++k) gain[p] = std::min(gain[p], need[((p + k) % points + points) % points]);
    for (int i = 0; i < n; ++i) {
        int p = i / hop;
        double f = static_cast<double>(i - p * hop) / hop;
        // Gain moves in a straight line between points, and the last point leads back to the
        // first, so there is no step at the loop's seam.
        double g = gain[p] + f * (gain[(p + 1) % points] - gain[p]);
        for (int c = 0; c < audio.channels; ++c) audio.samples[i * audio.channels + c] *= static_cast<float>(g);
    }
}

void levelMusic(Audio& audio, double targetLufs, double capLufs, double ceiling) {
    // Both turn-downs lower the overall loudness, so each round measures again and makes up the
    // difference.
    for (int round = 0; round < 4; ++round) {
        double now = integratedLufs(audio);
        if (now < -140.0) return;
        scale(audio, dbToGain(targetLufs - now));
        tameLoudMoments(audio, capLufs);
        limitPeaks(audio, ceiling, true);
    }
}

}  // namespace soundgen
