// A music file as the game plays every tune: through the kit's
// KMusicPlayer::PlayLooped, then decoded piece by piece as the mixer pulls
// it, past its end and round to its start again, until the stream can no
// longer be read or three seconds of it have played (several rounds of a
// seed's short tune).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "fuzz/vorbisfile_leak.h"
#include "platform/headless.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    static KMusicPlayer* player = new KMusicPlayer;
    const std::string path = fuzz::writeInputFile("music.ogg", data, size);

    player->PlayLooped(path.c_str());
    fuzz::pullMixer(3 * 44100, [] { return !headless::currentMusic().empty(); });
    player->Stop();
    return 0;
}
