// Ogg Vorbis files for tests, encoded at test time with libvorbisenc (no
// sound file is kept in the tree).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Interleaved samples of a sine tone: `frames` frames of `channels`
// channels at `rate`, `frequency` Hz, amplitude 0..1 of full scale.
std::vector<int16_t> toneSamples(int frames, int channels, int rate, double frequency,
                                 double amplitude);

// Encodes interleaved samples as an Ogg Vorbis file; false (and a test
// failure) when it cannot.
bool writeFixtureOgg(const std::string& path, const std::vector<int16_t>& samples, int channels,
                     int rate);
