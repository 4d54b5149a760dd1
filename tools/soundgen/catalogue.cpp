/*
 * Maps each output file name to the function that synthesises it and turns one entry into levelled
 * samples. An entry carries either an effect function or a song function, and renderAsset chooses
 * its path by whether the effect is set. An effect is a single mono buffer, while a song is
 * rendered with a seed taken from its own file name. The result stays in memory: writing it to
 * disk is left to the caller.
 */
#include "tools/soundgen/catalogue.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Effects sit above the music: the loudest fifth of a second of each effect
// is brought to this loudness, the music's whole loop to its own.
constexpr double kEffectLufs = -12.0;
// Even the deepest trim in the table, -3 dB, aims an effect at -15 LUFS, still 1 dB over this.
constexpr double kMusicLufs = -16.0;
// No moment of the music comes near the effects.
constexpr double kMusicMomentLufs = -14.0;
// Peaks stay a little under -1 dBFS so that the encoder's ripple keeps them
// there.
constexpr double kCeiling = 0.8;

Asset fx(const char* file, Mono (*make)(), double trimDb = 0.0) { return {file, make, nullptr, trimDb}; }
Asset music(const char* file, Song (*make)()) { return {file, nullptr, make, 0.0}; }

}  // namespace

const std::vector<Asset>& catalogue() {
    // Built on the first call and kept until the program ends, so the pointers findAsset returns
    // stay valid.
    static const std::vector<Asset> assets = {
        fx("banana.ogg", bigCoinChime),
        fx("bee.ogg", beeBuzz),
        fx("boing2.ogg", boing),
        fx("breakjarre.ogg", jarKnock),
        fx("breakjarre2.ogg", jarShatter),
        fx("clef.ogg", keyJingle),
        fx("click.ogg", click, -3.0),
        fx("explosion.ogg", bigExplosion),
        fx("fruit.ogg", coinChime, -1.0),
        fx("fruit2.ogg", coinChimeLow, -1.0),
        fx("fruit3.ogg", coinChimeBright, -1.0),
        fx("grenade.ogg", grenadeThrow),
        fx("grenadebounce.ogg", grenadeBounce),
        fx("grizzly_abeille.ogg", beeDies),
        fx("grizzly_chenille.ogg", caterpillarDies),
        fx("grizzly_cochon.ogg", pigDies),
        fx("grizzly_fantome.ogg", ghostDies),
        fx("jump1.ogg", jump, -2.0),
        fx("lifeup.ogg", extraLife),
        fx("lost.ogg", lifeLost),
        fx("menusound.ogg", menuTick, -3.0),
        fx("pickupgun.ogg", weaponPickup),
        fx("poc.ogg", pop),
        fx("rail.ogg", railZap),
        fx("rebon.ogg", spring, -2.0),
        fx("rebon2.ogg", springHigh, -2.0),
        fx("rocket.ogg", gunShot, -2.0),
        fx("rocketexplode.ogg", rocketHitsWall),
        fx("rocketfly.ogg", rocketFlight),
        fx("scorpion-killed.ogg", scorpionDies),
        fx("splash.ogg", splash),
        fx("warn.ogg", warning),
        music("menu.ogg", menuSong),
        music("world1.ogg", meadowSong),
        music("world2.ogg", forestSong),
        music("world4.ogg", desertSong),
        music("world5.ogg", caveSong),
        music("world6.ogg", skySong),
        music("warp.ogg", warpSong),
        music("level_finish.ogg", levelFinishSong),
        music("gameover.ogg", gameOverSong),
    };
    return assets;
}

const Asset* findAsset(const std::string& file) {
    for (const Asset& a : catalogue())
        if (file == a.file) return &a;
    return nullptr;
}

// The same number also seeds renderSong, so renaming a music file changes the seed of its music as
// well as its serial.
int serialFor(const std::string& file) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the hash differ between platforms.
    for (char c : file) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Clearing the top bit keeps the value from turning negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

Audio renderAsset(const Asset& asset) {
    Audio audio;
    if (asset.effect) {
        audio.channels = 1;
        audio.samples = asset.effect();
        levelEffect(audio, kEffectLufs + asset.trimDb, kCeiling);
    } else {
        audio = renderSong(asset.song(), static_cast<uint64_t>(serialFor(asset.file)));
        levelMusic(audio, kMusicLufs, kMusicMomentLufs, kCeiling);
    }
    return audio;
}

}  // namespace soundgen
