/*
 * Picks a left and a right value from one frame of several channels and, as a separate step with
 * no shared state, changes the rate of a stereo buffer by blending neighbouring frames.
 */
#include "platform/pcm_convert.h"

#include <cmath>

void stereoOf(const int16_t* frame, int channels, float& left, float& right) {
    if (channels <= 1) {
        left = right = frame[0];
        return;
    }
    left = frame[0];
    // Vorbis orders 3, 5 and more channels as left, centre, right, ...
    right = frame[(channels == 2 || channels == 4) ? 1 : 2];
}

std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int sourceRate) {
    const size_t frames = stereo.size() / 2;
    // Blending needs a pair of frames; with fewer than two, frames - 2 below would wrap around.
    if (sourceRate == kDeviceRate || sourceRate <= 0 || frames < 2) {
        return stereo;
    }
    const double step = static_cast<double>(sourceRate) / kDeviceRate;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / step) + 1;
    std::vector<int16_t> out(outFrames * 2);
    for (size_t k = 0; k < outFrames; ++k) {
        const double at = static_cast<double>(k) * step;
        size_t i = static_cast<size_t>(at);
        // Keeps i + 1 inside the input. Three frames at 22050 Hz give step 0.5 and 5 output
        // frames; at k = 4, i drops from 2 to 1 and t becomes 1, which yields the last frame
        // exactly.
        if (i >= frames - 1) i = frames - 2;
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < 2; ++c) {
            const double a = stereo[i * 2 + c], b = stereo[(i + 1) * 2 + c];
            out[k * 2 + c] = clampSample(std::lround(a + (b - a) * t));
        }
    }
    return out;
}
