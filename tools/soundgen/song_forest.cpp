// world2.ogg: the forest. D dorian, a woody marimba ostinato under a flute,
// hand drums and a rounder bass.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per bar; tunes in eighths.
const char* kChordsA = "Dm7 C Dm7 G Dm7 C F G";
// The two closing rests of the fourth bar stop the b5 a beat early; dots there would hold it up to
// the next phrase.
const char* kTuneA =
    "a5 . . . c6 . d6 . | e6 . d6 . c6 . g5 . | a5 . . . f5 . a5 . | b5 . . . . . - - |"
    "d6 . c6 . a5 . f5 . | g5 . e5 . c5 . e5 . | f5 . a5 . c6 . a5 . | g5 . . . b5 . . .";
// The closing A is major, matching the c#6 in the tune, and leads back to the Dm7 that opens the
// next part.
const char* kChordsB = "F G Em Am F G A A";
const char* kTuneB =
    "c6 . a5 . f5 . a5 c6 | d6 . . . b5 . g5 . | e6 . . . g6 . e6 . | c6 . . . a5 . . . |"
    "f6 . e6 . d6 . c6 . | d6 . c6 . b5 . g5 . | c#6 . . . e6 . . . | a5 . . . c#6 . e6 .";

}  // namespace

// The form is A B A, 32 beats each. The lead takes over from the flute in the middle part, where
// the rim track also joins.
Song forestSong() {
    Song song;
    song.bpm = 100;
    song.bars = 24;
    song.roomSize = 0.65;
    song.roomDamping = 0.6;
    song.echoBeats = 1.5;

    Track flute = makeTrack(Instrument::Flute, 0.85, -0.1, 0.35, 0.25);
    Track lead = makeTrack(Instrument::Lead, 0.65, 0.1, 0.3, 0.2);
    Track marimba = makeTrack(Instrument::Marimba, 0.6, 0.35, 0.25);
    Track pluck = makeTrack(Instrument::Pluck, 0.7, -0.45, 0.3, 0.3);
    Track pad = makeTrack(Instrument::Strings, 0.7, 0.0, 0.5);
    Track bass = makeTrack(Instrument::SynthBass, 0.9, 0.0, 0.05);
    Track kick = makeTrack(Instrument::Kick, 0.7, 0.0, 0.05);
    Track tomLow = makeTrack(Instrument::Tom, 0.45, -0.3, 0.2);
    Track tomHigh = makeTrack(Instrument::Tom, 0.4, 0.3, 0.2);
    Track shaker = makeTrack(Instrument::Shaker, 0.35, 0.2, 0.1);
    Track rim = makeTrack(Instrument::Clap, 0.35, -0.1, 0.3);

    const char* chords[3] = {kChordsA, kChordsB, kChordsA};
    const char* tunes[3] = {kTuneA, kTuneB, kTuneA};
    for (int part = 0; part < 3; ++part) {
        double at = part * 32.0;
        if (part == 1)
            addSteps(lead, at, 0.5, tunes[part], 0.8);
        else
            addSteps(flute, at, 0.5, tunes[part], 0.85);
        // The last part doubles the flute an octave lower, on the same track as the ostinato
        // below, so both share one gain and pan.
        if (part == 2) addSteps(marimba, at, 0.5, tunes[part], 0.5, -12);
        addChords(pad, at, 4.0, chords[part], 50, 0.5);
        // Eight half-beat steps fill a bar exactly. On Dm7 the voiced tones are 57, 60, 62 and 65,
        // so i3 is 65; on the triad C (60, 64, 67) it wraps to 72.
        addFigure(marimba, at, 4.0, chords[part], 0.5, "i0 i1 i2 i1 i3 i2 i1 i2", 57, 0.5);
        // Sounds on the second and fourth beats only: for Dm7 these are 69 and 74.
        addFigure(pluck, at, 4.0, chords[part], 1.0, "- i2 - i4", 62, 0.5);
        // Root, root and fifth last 1.5, 1.5 and 1 beats; for Dm7 that is 38, 38, 45.
        addFigure(bass, at, 4.0, chords[part], 0.5, "1 . . 1 . . 5 .", 38, 0.8);
        repeatHits(kick, at, 8, 0.25, "x.....x...x.....");
        repeatHits(tomLow, at, 8, 0.25, "........x.....x.", 45);
        // The high tom's hits fall on other sixteenths than the low tom's, so the two answer each
        // other and do not strike together.
        repeatHits(tomHigh, at, 8, 0.25, "...x.......x.x..", 52);
        repeatHits(shaker, at, 8, 0.25, "xoxoxoxoxoxoxoxo");
        if (part == 1) repeatHits(rim, at, 8, 0.25, "....x.......x...");
    }
    song.tracks = {flute, lead, marimba, pluck, pad, bass, kick, tomLow, tomHigh, shaker, rim};
    return song;
}

}  // namespace soundgen
