// level_finish.ogg: a brass fanfare with drum roll and cymbal for the end of
// a level, then an easy stroll that carries on while the next screen is up
// and leads back into the fanfare.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Two bars of fanfare (the level-finished pause), fourteen of stroll.
const char* kFanfare = "g4 c5 e5 g5 . e5 g5 . | c6 . . . . . - -";
const char* kFanfareChords = "C C C C";
// Fourteen bars, which must match the tune below and the drum bars. The final G leads back to the
// C of the fanfare when the loop restarts.
const char* kStrollChords = "F G Em Am Dm G C C F G Am Am Dm G";
const char* kStroll =
    "a5 . . . c6 . a5 . | g5 . . . d5 . g5 . | e5 . g5 . b5 . . . | a5 . . . e5 . . . |"
    "f5 . a5 . d6 . c6 . | b5 . . . g5 . . . | c6 . . . e6 . d6 . | c6 . . . . . - - |"
    "f5 . a5 . c6 . a5 . | b5 . . . d6 . b5 . | c6 . . . a5 . e5 . | a5 . . . . . c6 . |"
    "d6 . . . f6 . e6 . | d6 . . . b5 . g5 .";

}  // namespace

// Two bars of fanfare and fourteen of stroll make 64 beats, 32 seconds at 120 bpm.
Song levelFinishSong() {
    Song song;
    song.bpm = 120;
    song.bars = 16;
    song.roomSize = 0.55;
    // Moves the off-beat eighths from 0.5 to 0.55 of a beat.
    song.swing = 0.1;

    Track brass = makeTrack(Instrument::Brass, 0.7, -0.1, 0.3);
    // Apart from the melody's track so that the chords can sit at half its gain and on the other
    // side.
    Track brassChords = makeTrack(Instrument::Brass, 0.35, 0.3, 0.3);
    Track flute = makeTrack(Instrument::Flute, 0.8, -0.1, 0.3, 0.15);
    Track marimba = makeTrack(Instrument::Marimba, 0.45, 0.4, 0.2);
    Track pad = makeTrack(Instrument::Organ, 0.4, -0.3, 0.3);
    Track bass = makeTrack(Instrument::Bass, 0.85, 0.0, 0.05);
    Track timpani = makeTrack(Instrument::Tom, 0.6, 0.0, 0.3);
    Track kick = makeTrack(Instrument::Kick, 0.6, 0.0, 0.05);
    Track snare = makeTrack(Instrument::Snare, 0.5, 0.1, 0.25);
    Track roll = makeTrack(Instrument::Snare, 0.3, -0.1, 0.25);
    Track hat = makeTrack(Instrument::ClosedHat, 0.3, 0.3, 0.1);
    Track crash = makeTrack(Instrument::Crash, 0.45, -0.3, 0.35);

    addSteps(brass, 0.0, 0.5, kFanfare, 0.95);
    addChords(brassChords, 0.0, 2.0, kFanfareChords, 55, 0.7, 0.9);
    addSteps(bass, 0.0, 0.5, "c3 . . . . . . . | c2 . . . . . - -", 0.85);
    // Sixteen soft strokes of an eighth of a beat run from beat 2 to beat 4, where the crash and
    // kick land.
    addHits(roll, 2.0, 0.125, "oooooooooooooooo");
    // The space takes no time, so the accented stroke is the ninth step, also at beat 4.
    addHits(timpani, 0.0, 0.5, "x.x.x.xx X.......", 36);
    addHits(crash, 4.0, 1.0, "X", 0);
    addHits(kick, 4.0, 1.0, "X", 0);

    // Where the two fanfare bars end, at 4 seconds.
    const double stroll = 8.0;
    addSteps(flute, stroll, 0.5, kStroll, 0.8);
    addChords(pad, stroll, 4.0, kStrollChords, 55, 0.45, 0.9);
    addFigure(marimba, stroll, 4.0, kStrollChords, 0.5, "i0 i2 i1 i2 i0 i2 i1 i2", 67, 0.5);
    // Root, fifth, octave, fifth, each held for a beat: "F" from 36 gives 41, 48, 53, 48.
    addFigure(bass, stroll, 4.0, kStrollChords, 0.5, "1 . 5 . 8 . 5 .", 36, 0.75);
    repeatHits(kick, stroll, 14, 0.25, "x.......x.......");
    repeatHits(snare, stroll, 14, 0.25, "....o.......o...");
    repeatHits(hat, stroll, 14, 0.25, "x.x.x.x.x.x.x.x.");
    song.tracks = {brass, brassChords, flute, marimba, pad, bass, timpani, kick, snare, roll, hat, crash};
    return song;
}

}  // namespace soundgen
