/*
 * Ties each output file to the function that synthesises it and turns such an entry into levelled
 * audio. The table is built once, on first use, and the lookup and the coverage check both walk
 * it. An entry has either an effect or a song function, the other being null, and rendering takes
 * its path from that. The file name matters beyond lookup: its hash is both the Ogg serial and the
 * seed of a song.
 */
#include "tools/soundgen/catalogue.h"

#include <cstdio>

#include "tools/common/program_files.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Effects sit above the music: the loudest fifth of a second of each effect
// is brought to this loudness, the music's whole loop to its own.
constexpr double kEffectLufs = -12.0;
// 4 dB under the effects; even an effect trimmed by -3 dB aims at -15, still above the music.
constexpr double kMusicLufs = -16.0;
// No moment of the music comes near the effects.
constexpr double kMusicMomentLufs = -14.0;
// Peaks stay a little under -1 dBFS so that the encoder's ripple keeps them
// there.
constexpr double kCeiling = 0.8;

// The recipes name their files by their ids in the program folder's list.
Asset fx(int sound, Mono (*make)(), double trimDb = 0.0) { return {kSoundFiles[sound], make, nullptr, trimDb}; }
// The trim stays 0 because renderAsset reads it for effects only.
Asset music(int song, Song (*make)()) { return {kMusicFiles[song], nullptr, make, 0.0}; }

}  // namespace

// The table lives until the program ends and is not changed after it is built, so references and
// pointers to its entries stay valid. Entries pick their names by index, so their order here is
// free.
const std::vector<Asset>& catalogue() {
    static const std::vector<Asset> assets = {
        fx(SoundFile::banana, bigCoinChime),
        fx(SoundFile::bee, beeBuzz),
        fx(SoundFile::boing2, boing),
        fx(SoundFile::breakjarre, jarKnock),
        fx(SoundFile::breakjarre2, jarShatter),
        fx(SoundFile::clef, keyJingle),
        fx(SoundFile::click, click, -3.0),
        fx(SoundFile::explosion, bigExplosion),
        fx(SoundFile::fruit, coinChime, -1.0),
        fx(SoundFile::fruit2, coinChimeLow, -1.0),
        fx(SoundFile::fruit3, coinChimeBright, -1.0),
        fx(SoundFile::grenade, grenadeThrow),
        fx(SoundFile::grenadebounce, grenadeBounce),
        fx(SoundFile::grizzlyAbeille, beeDies),
        fx(SoundFile::grizzlyChenille, caterpillarDies),
        fx(SoundFile::grizzlyCochon, pigDies),
        fx(SoundFile::grizzlyFantome, ghostDies),
        fx(SoundFile::jump1, jump, -2.0),
        fx(SoundFile::lifeup, extraLife),
        fx(SoundFile::lost, lifeLost),
        fx(SoundFile::menusound, menuTick, -3.0),
        fx(SoundFile::pickupgun, weaponPickup),
        fx(SoundFile::poc, pop),
        fx(SoundFile::rail, railZap),
        fx(SoundFile::rebon, spring, -2.0),
        fx(SoundFile::rebon2, springHigh, -2.0),
        fx(SoundFile::rocket, gunShot, -2.0),
        fx(SoundFile::rocketexplode, rocketHitsWall),
        fx(SoundFile::rocketfly, rocketFlight),
        fx(SoundFile::scorpionKilled, scorpionDies),
        fx(SoundFile::splash, splash),
        fx(SoundFile::warn, warning),
        music(MusicFile::Menu, menuSong),
        music(MusicFile::World1, meadowSong),
        music(MusicFile::World2, forestSong),
        music(MusicFile::World4, desertSong),
        music(MusicFile::World5, caveSong),
        music(MusicFile::World6, skySong),
        music(MusicFile::Warp, warpSong),
        music(MusicFile::LevelFinish, levelFinishSong),
        music(MusicFile::GameOver, gameOverSong),
    };
    return assets;
}

// Two tests work together: each listed name must match one recipe, and the totals must agree,
// which leaves no room for an extra recipe. All names are checked even after a failure, so one run
// reports every name with a wrong count.
bool catalogueCoversTheList() {
    bool whole = catalogue().size() == static_cast<size_t>(SoundFile::Count + MusicFile::Count);
    auto check = [&](const char* file) {
        int recipes = 0;
        // Converting to std::string compares the text; two bare char pointers would compare
        // addresses. Each match adds 1.
        for (const Asset& a : catalogue()) recipes += file == std::string(a.file);
        if (recipes != 1) {
            fprintf(stderr, "soundgen: %s has %d recipes; every file of the list needs one\n", file, recipes);
            whole = false;
        }
    };
    for (const char* file : kSoundFiles) check(file);
    for (const char* file : kMusicFiles) check(file);
    return whole;
}

// Exact, case-sensitive match by linear search. The pointer leads into the static table, so the
// caller must not free it.
const Asset* findAsset(const std::string& file) {
    for (const Asset& a : catalogue())
        if (file == a.file) return &a;
    return nullptr;
}

int serialFor(const std::string& file) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The cast makes the hash the same whether plain char is signed or not, and the unsigned
    // product wraps modulo 2^32. Changing this alters the serials and also the seeds of the music.
    for (char c : file) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Dropping the top bit keeps the result from being negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

Audio renderAsset(const Asset& asset) {
    Audio audio;
    if (asset.effect) {
        audio.channels = 1;
        audio.samples = asset.effect();
        // The trim shifts the target, not the samples: click, with -3, is levelled to -15 LUFS.
        levelEffect(audio, kEffectLufs + asset.trimDb, kCeiling);
    } else {
        // Seeding from the name gives each song its own noise, and the same noise on every build.
        audio = renderSong(asset.song(), static_cast<uint64_t>(serialFor(asset.file)));
        levelMusic(audio, kMusicLufs, kMusicMomentLufs, kCeiling);
    }
    return audio;
}

}  // namespace soundgen
