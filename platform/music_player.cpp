// The kit's music: one file at a time, decoded piece by piece as it plays
// (in the audio callback) and looped without a gap.
#include "platform/sound.h"

#include <cstdio>
#include <string>

#include "platform/audio_mixer.h"
#include "platform/kit_log.h"
#include "platform/ogg_decode.h"

struct KMusicPlayer::Impl {};

KMusicPlayer::KMusicPlayer() : impl_(new Impl) {
    ensureAudioDevice();
}

KMusicPlayer::~KMusicPlayer() {
    stopMusic(impl_);
    delete impl_;
}

void KMusicPlayer::Stop() {
    logKitCall("Stop", nullptr, {});
    stopMusic(impl_);
}

void KMusicPlayer::PlayLooped(const char* path) {
    const std::string copy = path ? path : "";  // the caller's buffer may change at once
    logKitCall("PlayLooped", fileNamePart(copy.c_str()), {});
    OggLoop* loop = new OggLoop;
    std::string error;
    if (!loop->open(copy.c_str(), error)) {
        std::fprintf(stderr, "PELMOX: cannot play music %s: %s\n", copy.c_str(), error.c_str());
        delete loop;
        loop = nullptr;
    }
    startMusic(impl_, loop, copy);
}
