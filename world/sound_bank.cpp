/*
 * Fills a table with one owned clip per listed file, null where loading failed, so playback checks
 * both the index and the pointer.
 */
#include "world/sound_bank.h"

#include "platform/sound.h"
#include "platform/system.h"

KSoundClip* loadSample(const char* path) {
    KSoundClip* clip = new KSoundClip();
    if (!clip->LoadFile(path, 100, false, 1)) {
        delete clip;
        return nullptr;
    }
    return clip;
}

SoundBank::SoundBank() {
    count = 0;
    for (int member = 0; member < kSoundSlotCount; ++member) {
        samples[count] = loadSample(KSystem::PathInProgramFolder(soundSlotFiles[member]));
        slot[member] = count;
        ++count;
    }
}

SoundBank::~SoundBank() {
    // Walks all 64 entries, not just the first count; deleting a null one does nothing.
    for (KSoundClip* clip : samples) delete clip;
}

void SoundBank::play(int32_t sampleIndex) {
    // With 32 sounds loaded, 31 is the last index accepted.
    if (sampleIndex < 0 || sampleIndex >= count) return;
    KSoundClip* clip = samples[sampleIndex];
    if (clip == nullptr) return;
    clip->ApplyVolume(100);
    clip->Play();
}
