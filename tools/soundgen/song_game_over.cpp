// gameover.ogg: a slow sinking phrase in C minor for the game-over pause,
// then a quiet music-box memory of it before it comes round again.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

const char* kPhrase = "g5 . eb5 . d5 . c5 . | b4 . . . c5 . . . . . . . - - - -";
const char* kPhraseChords = "Cm Fm G Cm Cm Cm";
const char* kMemoryChords = "Ab Ab Fm Fm Cm Cm G";
const char* kMemory =
    "c6 . . . . . eb6 . | c6 . . . ab5 . . . | ab5 . . . . . c6 . | f5 . . . . . . . |"
    "g5 . . . eb5 . . . | c5 . . . . . . . | d5 . . . b4 . . .";

}  // namespace

Song gameOverSong() {
    Song song;
    song.bpm = 72;
    song.bars = 10;
    song.roomSize = 0.7;
    song.roomLevel = 1.2;
    song.echoBeats = 1.0;
    song.echoFeedback = 0.4;

    Track lead = makeTrack(Instrument::Lead, 0.6, -0.1, 0.35);
    Track strings = makeTrack(Instrument::Strings, 0.7, 0.1, 0.45);
    Track bass = makeTrack(Instrument::Bass, 0.7, 0.0, 0.1);
    Track timpani = makeTrack(Instrument::Tom, 0.5, 0.0, 0.3);
    Track musicBox = makeTrack(Instrument::Glock, 1.0, 0.3, 0.45, 0.4);
    Track pad = makeTrack(Instrument::Pad, 1.1, -0.2, 0.5);

    // The phrase: two chords a bar for the first bar, then a long close.
    addSteps(lead, 0.0, 0.5, kPhrase, 0.85);
    addChords(strings, 0.0, 2.0, kPhraseChords, 48, 0.6);
    addSteps(bass, 0.0, 0.5, "c3 . . . f2 . . . | g2 . . . c2 . . . . . . . . . . .", 0.75);
    addHits(timpani, 0.0, 0.5, "x.......x.......x...............", 36);

    const double memory = 12.0;
    addSteps(musicBox, memory, 0.5, kMemory, 0.55);
    addChords(pad, memory, 4.0, kMemoryChords, 48, 0.4);
    addFigure(bass, memory, 4.0, kMemoryChords, 4.0, "1", 36, 0.4);
    song.tracks = {lead, strings, bass, timpani, musicBox, pad};
    return song;
}

}  // namespace soundgen
