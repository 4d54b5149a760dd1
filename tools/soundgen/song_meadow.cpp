// world1.ogg: the meadow. G major, a sunny skipping tune with marimba and a
// light swing.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per half bar; tunes in eighths.
const char* kChordsA = "G G G G C C D D Em Em C C Am D G G";
// A part is 32 beats: 64 eighths of tune against 16 chord symbols of two beats, so tune and chord
// strings must keep these counts to stay together.
const char* kTuneA =
    "d5 . g5 . b5 . a5 g5 | a5 . b5 . d6 . . . | e6 . d6 c6 b5 . a5 . | a5 . . . f#5 . - - |"
    "g5 . b5 . e6 . d6 b5 | c6 . b5 . g5 . e5 . | e5 . a5 . f#5 . a5 . | g5 . . . . . - -";
const char* kChordsB = "C C D D Bm Bm Em Em Am Am D D G G D D";
const char* kTuneB =
    "e5 g5 c6 . . b5 c6 . | d6 . a5 . f#5 . a5 . | b5 . d6 . b5 . f#5 . | g5 . . . e5 . - - |"
    "c6 . b5 . a5 . e5 . | f#5 . g5 . a5 . d5 . | b5 . a5 . g5 . d5 . | f#5 . a5 . d6 . c6 .";
const char* kChordsC = "Em Em C C G G D D Em Em C C Am Am D D";
const char* kTuneC =
    "b5 . . . . . g5 . | e5 . . . g5 . . . | d6 . . . b5 . . . | a5 . . . . . - - |"
    "b5 . . . e6 . . . | d6 . c6 . b5 . g5 . | a5 . . . c6 . . . | a5 . . . f#5 . d5 .";

}  // namespace

// Four parts in the order A B A C fill the 32 bars. The last is thinner: flute for lead, no snare
// and a sparser kick and hat, with the marimba louder.
Song meadowSong() {
    Song song;
    song.bpm = 132;
    song.bars = 32;
    // Moves the off-beat eighths from 0.5 to 0.56 of a beat, about 27 ms at this tempo; it applies
    // to each track, drums included.
    song.swing = 0.12;
    song.roomSize = 0.45;

    Track lead = makeTrack(Instrument::Lead, 0.75, -0.15, 0.2, 0.12);
    Track flute = makeTrack(Instrument::Flute, 0.8, -0.1, 0.35, 0.2);
    Track marimba = makeTrack(Instrument::Marimba, 0.5, 0.4, 0.2);
    Track pad = makeTrack(Instrument::Organ, 0.45, -0.3, 0.3);
    Track bass = makeTrack(Instrument::Bass, 0.85, 0.0, 0.05);
    Track kick = makeTrack(Instrument::Kick, 0.75, 0.0, 0.05);
    Track snare = makeTrack(Instrument::Snare, 0.5, 0.1, 0.2);
    Track hat = makeTrack(Instrument::ClosedHat, 0.35, 0.3, 0.1);
    Track crash = makeTrack(Instrument::Crash, 0.3, -0.4, 0.3);

    const char* chords[4] = {kChordsA, kChordsB, kChordsA, kChordsC};
    const char* tunes[4] = {kTuneA, kTuneB, kTuneA, kTuneC};
    for (int part = 0; part < 4; ++part) {
        double at = part * 32.0;
        if (part == 3)
            addSteps(flute, at, 0.5, tunes[part], 0.85);
        else
            addSteps(lead, at, 0.5, tunes[part], 0.85);
        // The four G symbols that open part A sound as one chord of 7.8 beats, leaving a gap of
        // 0.2 before C.
        addChords(pad, at, 2.0, chords[part], 55, 0.5, 0.9);
        // Four half-beat steps fill one chord: G gives 67, 74, 71, 74.
        addFigure(marimba, at, 2.0, chords[part], 0.5, "i0 i2 i1 i2", 67, part == 3 ? 0.75 : 0.55);
        // Root, fifth, octave, fifth: G gives 43, 50, 55, 50.
        addFigure(bass, at, 2.0, chords[part], 0.5, "1 5 8 5", 38, 0.8);
        addHits(crash, at, 1.0, "x", 0);
        if (part == 3) {
            repeatHits(kick, at, 8, 0.25, "x.......x.......");
            repeatHits(hat, at, 8, 0.25, "x...x...x...x...");
        } else {
            repeatHits(kick, at, 8, 0.25, "x.....x.x.......");
            // Seven bars only, since the eighth is the fill written at beat 28 (7 * 4); an eighth
            // here would sound on top of it.
            repeatHits(snare, at, 7, 0.25, "....x.......x...");
            addHits(snare, at + 28.0, 0.25, "....x...x.x.xxxx");
            repeatHits(hat, at, 8, 0.25, "x.x.x.x.x.x.x.x.");
        }
    }
    song.tracks = {lead, flute, marimba, pad, bass, kick, snare, hat, crash};
    return song;
}

}  // namespace soundgen
