// Every sound sample of the game, loaded once at start-up in a fixed slot
// order and played by the sample index recorded for its slot.
#pragma once
#include <cstdint>

#include "tools/common/program_files.h"

class KSoundClip;

// The named sounds, in load order: the sound lines of the program folder's
// list (tools/common/program_files.def); member v gets sample index v - 1.
namespace SoundSlot {
enum : int32_t {
#define PELMOX_SOUND(member, file) member = SoundFile::member + 1,
#include "tools/common/program_files.def"
};
}

constexpr int kSoundSlotCount = SoundFile::Count;
constexpr int kMaxSamples = 64;

// The file of each slot, in slot order.
inline constexpr const char* const (&soundSlotFiles)[kSoundSlotCount] = kSoundFiles;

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
