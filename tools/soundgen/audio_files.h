// Writing the generated sounds: Ogg Vorbis for the game, WAV for listening.
#pragma once
#include <string>

#include "tools/soundgen/loudness.h"

namespace soundgen {

// Encodes at 44.1 kHz with libvorbisenc in quality mode. The stream serial
// number is fixed by the caller so that the same sound gives the same bytes.
// False (with a line on the standard error) when the file cannot be written.
bool writeOgg(const std::string& path, const Audio& audio, float quality, int serial);

// 16-bit PCM WAV.
bool writeWav(const std::string& path, const Audio& audio);

}  // namespace soundgen
