// menu.ogg: the title theme. F major, a bright lead over a bouncy bass,
// inviting the player in.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per half bar.
const char* kVerseChords = "F F Am Am Bb Bb C C F F Am Am Bb C F F";
// Sixteen symbols, as many as the verse has. At two beats a symbol both give 32 beats, so either
// can fill a part.
const char* kBridgeChords = "Dm Dm Bb Bb Gm Gm C C Dm Dm Bb Bb Gm Gm C7 C7";

const char* kVerse =
    "c5 . f5 . a5 . g5 f5 | e5 . . . c5 . - - | d5 . f5 . bb5 . a5 g5 | g5 . . . . . - - |"
    "c5 . f5 . a5 . c6 . | a5 . g5 . e5 . c5 . | d5 . f5 . e5 . g5 . | f5 . . . . . - -";
const char* kBridge =
    "a5 . . f5 d5 . f5 . | f5 . . d5 bb4 . d5 . | g5 . a5 . bb5 . a5 g5 | e5 . . . c5 . - - |"
    "d5 e5 f5 . a5 . d6 . | c6 . bb5 . a5 . f5 . | g5 . bb5 . a5 . g5 . | e5 . g5 . c6 . bb5 .";

}  // namespace

Song menuSong() {
    Song song;
    song.bpm = 108;
    // Three parts of eight bars, at four beats a bar, make 96 beats; another part would need eight
    // more bars.
    song.bars = 24;
    song.roomSize = 0.55;
    song.echoBeats = 0.75;

    Track lead = makeTrack(Instrument::Lead, 0.8, -0.1, 0.25, 0.15);
    Track bell = makeTrack(Instrument::Glock, 0.35, 0.35, 0.3);
    Track pad = makeTrack(Instrument::Pad, 0.9, 0.0, 0.4);
    Track arp = makeTrack(Instrument::Pluck, 0.6, -0.45, 0.25, 0.2);
    Track bass = makeTrack(Instrument::Bass, 0.9, 0.0, 0.05);
    Track kick = makeTrack(Instrument::Kick, 0.8, 0.0, 0.05);
    Track snare = makeTrack(Instrument::Snare, 0.55, 0.1, 0.2);
    Track hat = makeTrack(Instrument::ClosedHat, 0.35, 0.3, 0.1);
    Track shaker = makeTrack(Instrument::Shaker, 0.3, -0.3, 0.1);

    // Chords and tunes are read with the same index, so the two rows must stay in step: verse,
    // bridge, verse.
    const char* chords[3] = {kVerseChords, kBridgeChords, kVerseChords};
    const char* tunes[3] = {kVerse, kBridge, kVerse};
    for (int part = 0; part < 3; ++part) {
        double at = part * 32.0;
        addSteps(lead, at, 0.5, tunes[part], 0.85);
        // Only the returning verse, from beat 64, gets the bell on top of the lead, which sets it
        // apart from the first.
        if (part == 2) addSteps(bell, at, 0.5, tunes[part], 0.7, 12);
        addChords(pad, at, 2.0, chords[part], 57, 0.55);
        addFigure(arp, at, 2.0, chords[part], 0.5, "i0 i2 i1 i3", 65, 0.5);
        addFigure(bass, at, 2.0, chords[part], 0.5, "1 . 8 5", 36, 0.8);
        repeatHits(kick, at, 8, 0.25, "x.......x.x.....");
        // Sixteen signs of a quarter beat are one bar. Seven repeats cover 28 beats and leave the
        // eighth bar to the fill below; an eighth repeat would lie on top of it.
        repeatHits(snare, at, 7, 0.25, "....x.......x..o");
        addHits(snare, at + 28.0, 0.25, "....x.......xoxx");
        repeatHits(hat, at, 8, 0.25, "x.o.x.o.x.o.x.oo");
        if (part == 1) repeatHits(shaker, at, 8, 0.25, "..x...x...x...x.");
    }
    song.tracks = {lead, bell, pad, arp, bass, kick, snare, hat, shaker};
    return song;
}

}  // namespace soundgen
