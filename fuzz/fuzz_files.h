// What the fuzz targets share: the headless kit and its mixer, a folder of
// their own to put each input in as the file the kit or the game reads, and
// a way to stop on a broken promise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Turns the kit's headless mode on (no display, no audio device) the first
// time; nothing after that.
void useHeadlessKit();

// Pulls the kit's mixer as the audio device would, 4096 frames at a time,
// while `sounding` says that something still plays, for at most `frames`
// frames.
void pullMixer(int frames, bool (*sounding)());

// A fresh folder under the system's temporary folder, made at the first call
// and removed with everything in it when the program ends normally.
const std::string& workFolder();

// Writes the bytes as the whole content of the file `name` in workFolder()
// and returns its path.
std::string writeInputFile(const char* name, const uint8_t* data, size_t size);

// Stops the run with the reason on the standard error, so that libFuzzer keeps
// the input that broke what the code promises.
[[noreturn]] void broken(const char* what);

}  // namespace fuzz

// Checks a promise of the code under fuzzing.
#define FUZZ_CHECK(condition)                                          \
    do {                                                               \
        if (!(condition)) ::fuzz::broken(__FILE__ ": " #condition);    \
    } while (0)
