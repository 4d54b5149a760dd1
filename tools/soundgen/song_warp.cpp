// warp.ogg: the warp rooms. Major-seventh chords a third apart, a bell
// arpeggio ringing in a long echo and a slow breathy tune: strange but calm.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per bar; the tune in eighths.
const char* kChords = "Cmaj7 Cmaj7 Abmaj7 Abmaj7 Emaj7 Emaj7 Abmaj7 Abmaj7 Fm Fm Dbmaj7 Dbmaj7 Bdim Bdim Gsus4 G";
const char* kTune =
    "b5 . . . . . . . | g5 . . . e5 . . . | c6 . . . . . . . | g5 . . . eb5 . . . |"
    "d#6 . . . . . . . | b5 . . . g#5 . . . | g5 . . . . . . . | c6 . . . . . - - |"
    "ab5 . . . . . . . | c6 . . . f5 . . . | f5 . . . . . . . | ab5 . . . c6 . . . |"
    "d6 . . . . . . . | b5 . . . f5 . . . | c6 . . . . . . . | b5 . . . . . - -";

}  // namespace

Song warpSong() {
    Song song;
    song.bpm = 80;
    song.bars = 16;
    song.roomSize = 0.8;
    song.roomLevel = 1.4;
    song.echoBeats = 0.75;
    song.echoFeedback = 0.5;

    Track flute = makeTrack(Instrument::Flute, 0.8, -0.15, 0.5, 0.35);
    Track bell = makeTrack(Instrument::Bell, 0.5, 0.35, 0.45, 0.5);
    Track pad = makeTrack(Instrument::Pad, 1.0, 0.0, 0.5);
    Track bass = makeTrack(Instrument::SynthBass, 0.7, 0.0, 0.15);
    Track kick = makeTrack(Instrument::Kick, 0.5, 0.0, 0.2);
    Track shaker = makeTrack(Instrument::Shaker, 0.25, 0.4, 0.35);
    Track chime = makeTrack(Instrument::Glock, 0.25, -0.5, 0.5, 0.5);

    addSteps(flute, 0.0, 0.5, kTune, 0.8);
    addSteps(chime, 32.0, 0.5, kTune, 0.5, 12);
    addChords(pad, 0.0, 4.0, kChords, 48, 0.55);
    addFigure(bell, 0.0, 4.0, kChords, 0.5, "i0 i1 i2 i3 i4 i3 i2 i1", 60, 0.5);
    addFigure(bass, 0.0, 4.0, kChords, 2.0, "1 5", 28, 0.75);
    repeatHits(kick, 0.0, 16, 0.25, "x..x............");
    repeatHits(shaker, 0.0, 16, 0.25, "......x.......x.");
    song.tracks = {flute, bell, pad, bass, kick, shaker, chime};
    return song;
}

}  // namespace soundgen
