// PCM of any rate and channel count turned into the audio device's format:
// 44.1 kHz, stereo, interleaved signed 16-bit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kDeviceRate = 44100;

// The left and right of one frame of `channels` samples (Vorbis channel
// order: mono is doubled, more than two take the front left and right).
void stereoOf(const int16_t* frame, int channels, float& left, float& right);

// Linear-interpolation resampling of stereo frames to the device rate; at
// the device rate the frames pass unchanged.
std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int sourceRate);

// Rounds and clamps a mixed value to a 16-bit sample.
inline int16_t clampSample(long v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(v);
}
