/*
 * Adds up clip voices and one music stream in 32-bit sums and clamps them to 16-bit stereo output.
 * Game calls edit the shared Mixer state under its lock, and the SDL callback enters through
 * mixInto, which takes the same lock and works in small chunks. Voices leave the list when their
 * samples run out, and music leaves when its stream comes up short. Sample data is only borrowed,
 * while the music stream is owned and deleted here.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/kit_state.h"
#include "platform/ogg_decode.h"
#include "platform/pcm_convert.h"

namespace {

struct Voice {
    const void* owner;
    // Borrowed, so the vector must stay alive and unchanged until the voice ends or stopClip
    // removes it.
    const std::vector<int16_t>* samples;
    size_t frame;
    int volume;
    bool loop;
    uint64_t serial;  // order of starting
};

struct Mixer {
    std::mutex lock;
    std::vector<Voice> voices;
    uint64_t nextSerial = 0;
    OggLoop* music = nullptr;
    const void* musicOwner = nullptr;
    std::string musicPath;
    bool deviceTried = false;
    SDL_AudioDeviceID device = 0;
};

// Allocated once and never freed, so no static destructor can take the lock or the voices away
// while they may still be used at exit.
Mixer& mixer() {
    static Mixer* m = new Mixer;
    return *m;
}

constexpr int kChunkFrames = 512;

// Adds the next `frames` frames of a voice; false once it has ended.
bool addVoice(Voice& v, int32_t* acc, int frames) {
    // Samples are interleaved stereo, so two of them make one frame.
    const size_t total = v.samples->size() / 2;
    int done = 0;
    while (done < frames) {
        if (v.frame >= total) {
            // The check for zero frames keeps an empty looping clip from spinning here for ever.
            if (!v.loop || total == 0) {
                return false;
            }
            v.frame = 0;
        }
        // Copies up to the clip's end or the chunk's, whichever is nearer. A looping clip of 300
        // frames fills 512 as 300, then 212 from its start.
        size_t n = total - v.frame;
        if (n > static_cast<size_t>(frames - done)) {
            n = static_cast<size_t>(frames - done);
        }
        const int16_t* src = v.samples->data() + v.frame * 2;
        int32_t* dst = acc + done * 2;
        for (size_t i = 0; i < n * 2; ++i) {
            dst[i] += src[i] * v.volume / 100;
        }
        v.frame += n;
        done += static_cast<int>(n);
    }
    // A one-shot that ends exactly with the chunk is dropped now instead of on the next pass.
    return v.loop || v.frame < total;
}

// The caller holds the lock and passes at most kChunkFrames frames, the size of both stack
// buffers.
void mixChunk(Mixer& m, int16_t* out, int frames) {
    int32_t acc[kChunkFrames * 2];
    std::memset(acc, 0, sizeof(int32_t) * frames * 2);
    for (size_t i = 0; i < m.voices.size();) {
        if (addVoice(m.voices[i], acc, frames)) {
            ++i;
        } else {
            m.voices.erase(m.voices.begin() + static_cast<long>(i));
        }
    }
    if (m.music) {
        int16_t music[kChunkFrames * 2];
        const int got = m.music->read(music, frames);
        for (int i = 0; i < got * 2; ++i) {
            acc[i] += music[i];
        }
        if (got < frames) {
            // The file cannot be read any more: the music ends.
            delete m.music;
            m.music = nullptr;
            m.musicOwner = nullptr;
            m.musicPath.clear();
        }
    }
    // Clamping waits until everything is summed, so a loud voice and an opposite one can still
    // cancel out.
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = clampSample(acc[i]);
    }
}

void SDLCALL audioCallback(void* /*userdata*/, Uint8* stream, int bytes) {
    // One frame is 4 bytes: two channels of 16 bits.
    mixInto(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

}  // namespace

void ensureAudioDevice() {
    Mixer& m = mixer();
    if (m.deviceTried || kit().headless) {
        return;
    }
    // Set before the attempt, so a failure is not retried on every call; shutdownAudio clears it.
    m.deviceTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "PELMOX: no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    SDL_AudioSpec have;
    // With no changes allowed, SDL converts for the hardware itself and the callback keeps the
    // requested format.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m.device == 0) {
        std::fprintf(stderr, "PELMOX: no sound: %s\n", SDL_GetError());
        // The audio subsystem stays up until the kit shuts down: closing it
        // here would wait for SDL's device watcher, up to a tenth of a
        // second of the start-up.
        return;
    }
    registerShutdown();
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(m.device, 0);
}

void playClip(const void* owner, const std::vector<int16_t>* samples, int volume, bool loop,
              int voices) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    Voice* oldest = nullptr;
    int sounding = 0;
    for (Voice& v : m.voices) {
        if (v.owner == owner) {
            ++sounding;
            // Age comes from the serial because a restarted voice reuses its slot, so list order
            // says nothing. With a limit of 2 and serials 5 and 7 sounding, 5 is replaced.
            if (!oldest || v.serial < oldest->serial) {
                oldest = &v;
            }
        }
    }
    const Voice fresh{owner, samples, 0, volume, loop, m.nextSerial++};
    if (oldest && sounding >= voices) {
        *oldest = fresh;
    } else {
        m.voices.push_back(fresh);
    }
}

void stopClip(const void* owner) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    for (size_t i = 0; i < m.voices.size();) {
        if (m.voices[i].owner == owner) {
            m.voices.erase(m.voices.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void silenceAllVoices() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    m.voices.clear();
}

int activeVoiceCount() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return static_cast<int>(m.voices.size());
}

void startMusic(const void* owner, OggLoop* loop, const std::string& path) {
    Mixer& m = mixer();
    OggLoop* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(m.lock);
        old = m.music;
        m.music = loop;
        m.musicOwner = loop ? owner : nullptr;
        m.musicPath = loop ? path : std::string();
    }
    delete old;  // closed outside the lock
}

void stopMusic(const void* owner) {
    Mixer& m = mixer();
    OggLoop* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(m.lock);
        // A player whose music was already replaced must not stop its successor's.
        if (owner && m.musicOwner != owner) {
            return;
        }
        old = m.music;
        m.music = nullptr;
        m.musicOwner = nullptr;
        m.musicPath.clear();
    }
    delete old;
}

std::string musicPath() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.musicPath;
}

void mixInto(int16_t* out, int frames) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    while (frames > 0) {
        const int n = frames < kChunkFrames ? frames : kChunkFrames;
        mixChunk(m, out, n);
        out += n * 2;
        frames -= n;
    }
}

void shutdownAudio() {
    Mixer& m = mixer();
    if (m.device != 0) {
        // The lock is not held here: the callback needs it to finish, so waiting with it held
        // would deadlock.
        SDL_CloseAudioDevice(m.device);  // waits for the callback to finish
        m.device = 0;
    }
    m.deviceTried = false;
    stopMusic(nullptr);
    silenceAllVoices();
}
