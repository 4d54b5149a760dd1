// A sound file as the sound bank loads every sample: through the kit's
// KSoundClip::LoadFile, decoded whole. Any bytes load or are refused; a
// loaded clip is played and mixed as the audio device would, to its end or
// for six seconds at most.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "fuzz/vorbisfile_leak.h"
#include "platform/headless.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    const std::string path = fuzz::writeInputFile("sound.ogg", data, size);

    KSoundClip clip;
    if (clip.LoadFile(path.c_str(), 100, false, 1)) {
        clip.Play();
        FUZZ_CHECK(headless::activeVoices() == 1);
        fuzz::pullMixer(6 * 44100, [] { return headless::activeVoices() > 0; });
    }
    return 0;
}
