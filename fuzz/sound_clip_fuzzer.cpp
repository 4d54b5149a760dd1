// A sound file as the sound bank loads every sample: through the kit's
// KSoundClip::LoadFile, checked by its headers and decoded whole beside the
// caller. Any bytes load or are refused; a loaded clip is played, sounds
// exactly when its file decodes, and is mixed as the audio device would, to
// its end or for six seconds at most.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "fuzz/vorbisfile_leak.h"
#include "platform/headless.h"
#include "platform/ogg_decode.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    const std::string path = fuzz::writeInputFile("sound.ogg", data, size);

    KSoundClip clip;
    if (clip.LoadFile(path.c_str(), 100, false, 1)) {
        std::vector<int16_t> samples;
        std::string error;
        const bool decodes = decodeOggFile(path.c_str(), samples, error);
        clip.Play();
        FUZZ_CHECK(headless::activeVoices() == (decodes ? 1 : 0));
        fuzz::pullMixer(6 * 44100, [] { return headless::activeVoices() > 0; });
    }
    return 0;
}
