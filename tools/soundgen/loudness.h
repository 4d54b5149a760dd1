// Loudness of the generated sounds: the K-weighted loudness of broadcast
// meters (LUFS), a peak limiter, and the levelling that puts every effect at
// one loudness and every music track at another.
#pragma once
#include <vector>

namespace soundgen {

// Interleaved samples with their channel count.
struct Audio {
    int channels = 1;
    std::vector<float> samples;
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

// Integrated loudness (400 ms blocks, absolute and relative gates).
double integratedLufs(const Audio& audio);

// The loudest stretch: K-weighted loudness of the loudest window of the
// given length (the whole sound when it is shorter). Short effects are
// compared by this, since a gated mean over silence says little about them.
double loudestWindowLufs(const Audio& audio, double windowSeconds);

double peakLevel(const Audio& audio);

// Look-ahead peak limiter: no sample ends above `ceiling`. With `circular`
// the sound is treated as a loop, so the gain at its end runs on into its
// start and the loop point stays seamless.
void limitPeaks(Audio& audio, double ceiling, bool circular);

// Scales an effect so that its loudest window is at `targetLufs`, limiting
// peaks to `ceiling`.
void levelEffect(Audio& audio, double targetLufs, double ceiling);

// Turns down, smoothly and around the loop, the moments whose momentary
// loudness (400 ms) is above `capLufs`, so that the music never rises to the
// level of the effects.
void tameLoudMoments(Audio& audio, double capLufs);

// Scales a looping track to an integrated `targetLufs` with no moment above
// `capLufs`, limiting peaks to `ceiling` around the loop.
void levelMusic(Audio& audio, double targetLufs, double capLufs, double ceiling);

}  // namespace soundgen
