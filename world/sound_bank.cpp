/*
 * Loads the sound files once and plays them by index. The constructor fills samples in the order
 * of soundSlotFiles and notes each index in slot; indexOf turns a SoundSlot member into that
 * index, which play expects.
 */
#include "world/sound_bank.h"

#include "platform/sound.h"
#include "platform/system.h"

// The order must match the SoundSlot enum, whose member 1 is entry 0 here.
const char* const soundSlotFiles[kSoundSlotCount] = {
    "banana.ogg",           "bee.ogg",          "boing2.ogg",         "breakjarre.ogg",
    "breakjarre2.ogg",      "clef.ogg",         "click.ogg",          "explosion.ogg",
    "fruit.ogg",            "fruit2.ogg",       "fruit3.ogg",         "grenade.ogg",
    "grenadebounce.ogg",    "grizzly_abeille.ogg", "grizzly_chenille.ogg", "grizzly_cochon.ogg",
    "grizzly_fantome.ogg",  "jump1.ogg",        "lifeup.ogg",         "lost.ogg",
    "menusound.ogg",        "pickupgun.ogg",    "poc.ogg",            "rail.ogg",
    "rebon.ogg",            "rebon2.ogg",       "rocket.ogg",         "rocketexplode.ogg",
    "rocketfly.ogg",        "scorpion-killed.ogg", "splash.ogg",      "warn.ogg",
};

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
        // Advances even after a failed load, so later sounds keep their indexes.
        ++count;
    }
}

SoundBank::~SoundBank() {
    // Failed and unused entries are null, which delete ignores.
    for (KSoundClip* clip : samples) delete clip;
}

void SoundBank::play(int32_t sampleIndex) {
    if (sampleIndex < 0 || sampleIndex >= count) return;
    KSoundClip* clip = samples[sampleIndex];
    if (clip == nullptr) return;
    clip->ApplyVolume(100);
    clip->Play();
}
