// world4.ogg: the desert ruins. A minor falling to its E major chord, a
// wavering lead, plucked strings and hand drums.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per bar; tunes in eighths.
const char* kChordsA = "Am G F E Am G F E";
// Two rests close the fourth bar, so its note stops after three beats and leaves one beat to
// breathe.
const char* kTuneA =
    "e5 . a5 . b5 . c6 b5 | b5 . a5 . g5 . d5 . | a5 . . . f5 . e5 f5 | g#5 . . . . . - - |"
    "a5 . c6 . e6 . d6 c6 | d6 . c6 . b5 . g5 . | c6 b5 a5 . f5 . a5 . | g#5 . f5 . e5 . . .";
const char* kChordsB = "Dm Dm Am Am F G E E";
const char* kTuneB =
    "f5 . a5 . d6 . . . | e6 . f6 e6 d6 . . . | c6 . e6 . a5 . . . | b5 . c6 b5 a5 . . . |"
    "a5 . c6 . f6 . e6 . | d6 . b5 . g5 . d6 . | e6 . f6 . e6 . d6 . | g#5 . b5 . e6 . . .";

}  // namespace

// An A-B-A form of 32 beats a part, 96 beats in all, lasting about 49.7 seconds at 116 bpm.
Song desertSong() {
    Song song;
    song.bpm = 116;
    song.bars = 24;
    song.roomSize = 0.5;
    song.roomDamping = 0.3;
    song.echoBeats = 0.75;

    Track lead = makeTrack(Instrument::Lead, 0.75, -0.1, 0.25, 0.2);
    Track brass = makeTrack(Instrument::Brass, 0.55, 0.2, 0.3);
    Track pluck = makeTrack(Instrument::Pluck, 0.55, 0.4, 0.25, 0.15);
    Track drone = makeTrack(Instrument::Strings, 0.9, -0.3, 0.4);
    Track bass = makeTrack(Instrument::Bass, 0.85, 0.0, 0.05);
    Track kick = makeTrack(Instrument::Kick, 0.6, 0.0, 0.05);
    // Pan and gain belong to the track, so the two drum pitches need a track each to answer from
    // opposite sides.
    Track tomLow = makeTrack(Instrument::Tom, 0.6, -0.25, 0.2);
    Track tomHigh = makeTrack(Instrument::Tom, 0.45, 0.25, 0.2);
    Track clap = makeTrack(Instrument::Clap, 0.4, 0.1, 0.35);
    Track shaker = makeTrack(Instrument::Shaker, 0.3, -0.2, 0.1);

    // Chords and tunes share the part index, so the two arrays must keep the same order.
    const char* chords[3] = {kChordsA, kChordsB, kChordsA};
    const char* tunes[3] = {kTuneA, kTuneB, kTuneA};
    for (int part = 0; part < 3; ++part) {
        double at = part * 32.0;
        addSteps(lead, at, 0.5, tunes[part], 0.85);
        // Brass doubles the lead an octave lower in the middle part alone.
        if (part == 1) addSteps(brass, at, 0.5, tunes[part], 0.6, -12);
        addChords(drone, at, 4.0, chords[part], 52, 0.45);
        // Sixteen sixteenths fill one chord. Voicing from 57 gives "Am" 57, 60, 64 and "G" 59, 62,
        // 67, so the pattern moves by small steps instead of jumping with the root.
        addFigure(pluck, at, 4.0, chords[part], 0.25, "i0 - i1 i2 - i1 i0 - i2 - i1 - i0 i1 i2 -", 57, 0.55);
        // Eight eighths to a bar, with the root struck again on the off-beat at 1.5: "Am" from 33
        // plays 33, with 40 on the third beat.
        addFigure(bass, at, 4.0, chords[part], 0.5, "1 . . 1 5 . 1 .", 33, 0.8);
        repeatHits(kick, at, 8, 0.25, "x.........x.....");
        repeatHits(tomLow, at, 8, 0.25, "x..x..x.....x...", 48);
        repeatHits(tomHigh, at, 8, 0.25, "....x..x.xx...xo", 55);
        // The middle part claps on the second and fourth beats, the outer parts on the fourth
        // only.
        repeatHits(clap, at, 8, 0.25, part == 1 ? "....x.......x..." : "............x...");
        repeatHits(shaker, at, 8, 0.25, "x.oox.oox.oox.oo");
    }
    // Tracks are copied here, so notes added later would not reach the song.
    song.tracks = {lead, brass, pluck, drone, bass, kick, tomLow, tomHigh, clap, shaker};
    return song;
}

}  // namespace soundgen
