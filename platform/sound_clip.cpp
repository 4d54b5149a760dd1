// The kit's sound clips: decoded whole at load, one voice per clip by
// default, mixed with everything else that sounds.
#include <unistd.h>
#include "platform/sound.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/kit_log.h"
#include "platform/ogg_decode.h"

namespace {

int volumeRange(int volume) {
    return volume < 0 ? 0 : (volume > 100 ? 100 : volume);
}

}  // namespace

struct KSoundClip::Impl {
    std::vector<int16_t> samples;  // device format
    int volume = 100;
    bool loop = false;
    int voices = 1;
    char name[64] = {0};
};

KSoundClip::KSoundClip() : impl_(new Impl) {}

KSoundClip::~KSoundClip() {
    stopClip(impl_);
    delete impl_;
}

bool KSoundClip::LoadFile(const char* path, int volume, bool loop, int voices) {
    logKitCall("LoadFile", fileNamePart(path), {double(volume), double(loop), double(voices)});
    stopClip(impl_);
    std::snprintf(impl_->name, sizeof impl_->name, "%s", fileNamePart(path));
    impl_->volume = volumeRange(volume);
    impl_->loop = loop;
    impl_->voices = voices < 1 ? 1 : (voices > 16 ? 16 : voices);
    std::string error;
    if (!decodeOggFile(path, impl_->samples, error)) {
        // A missing sound leaves the game silent there, quietly; a file that
        // is there but does not decode is worth a line.
        if (path != nullptr && access(path, F_OK) == 0) {
            std::fprintf(stderr, "PELMOX: cannot load sound %s: %s\n", path, error.c_str());
        }
        return false;
    }
    ensureAudioDevice();
    return true;
}

void KSoundClip::ApplyVolume(int volume) {
    logKitCall("ApplyVolume", impl_->name, {double(volume)});
    impl_->volume = volumeRange(volume);
}

void KSoundClip::Play() {
    logKitCall("Play", impl_->name, {});
    if (impl_->samples.empty()) {
        return;
    }
    playClip(impl_, &impl_->samples, impl_->volume, impl_->loop, impl_->voices);
}
