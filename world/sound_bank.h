// Every sound sample of the game, loaded once at start-up in a fixed slot
// order and played by the sample index recorded for its slot.
#pragma once
#include <cstdint>

class KSoundClip;

// The named sounds, in load order; member v gets sample index v - 1.
namespace SoundSlot {
enum : int32_t {
    banana = 1,
    bee,
    boing2,
    breakjarre,
    breakjarre2,
    clef,
    click,
    explosion,
    fruit,
    fruit2,
    fruit3,
    grenade,
    grenadebounce,
    grizzlyAbeille,
    grizzlyChenille,
    grizzlyCochon,
    grizzlyFantome,
    jump1,
    lifeup,
    lost,
    menusound,
    pickupgun,
    poc,
    rail,
    rebon,
    rebon2,
    rocket,
    rocketexplode,
    rocketfly,
    scorpionKilled,
    splash,
    warn,
};
}

constexpr int kSoundSlotCount = 32;
constexpr int kMaxSamples = 64;

// The file of each slot, in slot order.
extern const char* const soundSlotFiles[kSoundSlotCount];

class SoundBank {
public:
    // Loads the 32 files from the program folder in slot order; a missing
    // file leaves its sample null without moving the others.
    SoundBank();
    // Releases the clips (the game keeps its one bank for the run).
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    KSoundClip* samples[kMaxSamples] = {};
    int32_t count = 0;
    int32_t slot[kSoundSlotCount] = {};

    // Plays a sample from its start at full volume; nothing for an index out
    // of range or a sample that did not load.
    void play(int32_t sampleIndex);

    // The sample index of a slot member (SoundSlot::jump1, ...).
    int32_t indexOf(int32_t member) const { return slot[member - 1]; }
};

// Makes a clip and loads the file at the full path into it; null when the
// file cannot be loaded.
KSoundClip* loadSample(const char* path);
