// The kit's sound clips: checked at load and decoded whole on a worker
// thread meanwhile, one voice per clip by default, mixed with everything
// else that sounds.
#include <unistd.h>
#include "platform/sound.h"

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/decode_queue.h"
#include "platform/kit_log.h"
#include "platform/ogg_decode.h"

namespace {

int volumeRange(int volume) {
    return volume < 0 ? 0 : (volume > 100 ? 100 : volume);
}

// One clip's decode on a worker thread.
struct ClipDecode {
    std::string path;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
    std::vector<int16_t> samples;
    std::string error;
};

}  // namespace

struct KSoundClip::Impl {
    std::shared_ptr<ClipDecode> decode;  // until its samples are taken over
    std::vector<int16_t> samples;  // device format
    int volume = 100;
    bool loop = false;
    int voices = 1;
    char name[64] = {0};
};

KSoundClip::KSoundClip() : impl_(new Impl) {}

KSoundClip::~KSoundClip() {
    stopClip(impl_);
    delete impl_;  // a decode still running finishes alone
}

bool KSoundClip::LoadFile(const char* path, int volume, bool loop, int voices) {
    logKitCall("LoadFile", fileNamePart(path), {double(volume), double(loop), double(voices)});
    stopClip(impl_);
    impl_->decode.reset();
    impl_->samples.clear();
    std::snprintf(impl_->name, sizeof impl_->name, "%s", fileNamePart(path));
    impl_->volume = volumeRange(volume);
    impl_->loop = loop;
    impl_->voices = voices < 1 ? 1 : (voices > 16 ? 16 : voices);
    std::string error;
    if (!checkOggFile(path, error)) {
        // A missing sound leaves the game silent there, quietly; a file that
        // is there but does not decode is worth a line.
        if (path != nullptr && access(path, F_OK) == 0) {
            std::fprintf(stderr, "PELMOX: cannot load sound %s: %s\n", path, error.c_str());
        }
        return false;
    }
    // The decode runs beside the rest of the start-up; the first play
    // waits for it if it has not finished by then.
    auto decode = std::make_shared<ClipDecode>();
    decode->path = path;
    impl_->decode = decode;
    runInBackground([decode] {
        std::vector<int16_t> samples;
        std::string why;
        const bool ok = decodeOggFile(decode->path.c_str(), samples, why);
        std::lock_guard<std::mutex> guard(decode->lock);
        decode->ok = ok;
        decode->samples = std::move(samples);
        decode->error = std::move(why);
        decode->done = true;
        decode->finished.notify_all();
    });
    ensureAudioDevice();
    return true;
}

void KSoundClip::ApplyVolume(int volume) {
    logKitCall("ApplyVolume", impl_->name, {double(volume)});
    impl_->volume = volumeRange(volume);
}

void KSoundClip::Play() {
    logKitCall("Play", impl_->name, {});
    if (impl_->decode) {
        // The samples of the decode, once it has finished.
        ClipDecode& d = *impl_->decode;
        std::unique_lock<std::mutex> guard(d.lock);
        d.finished.wait(guard, [&] { return d.done; });
        if (d.ok) {
            impl_->samples = std::move(d.samples);
        } else {
            std::fprintf(stderr, "PELMOX: cannot load sound %s: %s\n", d.path.c_str(),
                         d.error.c_str());
        }
        guard.unlock();
        impl_->decode.reset();
    }
    if (impl_->samples.empty()) {
        return;
    }
    playClip(impl_, &impl_->samples, impl_->volume, impl_->loop, impl_->voices);
}
