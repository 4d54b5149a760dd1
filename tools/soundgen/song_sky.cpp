// world6.ogg: the sky. D major with the raised fourth of the lydian mode,
// quick glittering arpeggios and a soaring lead; it also carries the
// credits.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per bar; tunes in eighths.
const char* kChordsA = "Dmaj7 E Dmaj7 E Bm G Em A";
// The g#5 over the E chord is the raised fourth of D. Like the other two tunes, this one ends in
// two rests, leaving the last beat of its part free before the next tune or the loop point.
const char* kTuneA =
    "f#5 . a5 . c#6 . a5 . | g#5 . b5 . e6 . . . | f#6 . e6 . c#6 . a5 . | b5 . . . g#5 . e5 . |"
    "f#5 . b5 . d6 . c#6 b5 | d6 . . . b5 . g5 . | e5 . g5 . b5 . e6 . | c#6 . . . . . - -";
const char* kChordsB = "G A F#m Bm G A D D";
const char* kTuneB =
    "d6 . b5 . g5 . b5 . | c#6 . e6 . a6 . . . | f#6 . e6 . c#6 . a5 . | b5 . . . d6 . . . |"
    "b5 . d6 . g6 . f#6 . | e6 . c#6 . a5 . e6 . | f#6 . . . e6 . d6 . | d6 . . . . . - -";
const char* kChordsC = "Bm Bm G G D D A A";
const char* kTuneC =
    "d6 . . . . . c#6 . | b5 . . . f#5 . . . | g5 . . . b5 . d6 . | g6 . . . . . . . |"
    "f#6 . . . e6 . d6 . | a5 . . . . . . . | e6 . . . c#6 . a5 . | e6 . . . . . - -";

}  // namespace

// Four parts of 32 beats in the order A B C A fill the 32 bars. Part C is the calm one: the flute
// has the tune, the kick plays only on the first beat and the snare mostly on the third, before
// the opening returns in full.
Song skySong() {
    Song song;
    song.bpm = 140;
    song.bars = 32;
    song.roomSize = 0.6;
    song.echoBeats = 0.75;
    song.echoFeedback = 0.4;

    Track lead = makeTrack(Instrument::Lead, 0.75, -0.1, 0.25, 0.2);
    Track strings = makeTrack(Instrument::Strings, 0.75, 0.0, 0.45);
    Track flute = makeTrack(Instrument::Flute, 0.75, 0.15, 0.4, 0.2);
    Track glock = makeTrack(Instrument::Glock, 0.35, 0.45, 0.3, 0.35);
    Track bass = makeTrack(Instrument::Bass, 0.85, 0.0, 0.05);
    Track kick = makeTrack(Instrument::Kick, 0.7, 0.0, 0.05);
    Track snare = makeTrack(Instrument::Snare, 0.5, 0.1, 0.25);
    Track hat = makeTrack(Instrument::ClosedHat, 0.3, 0.3, 0.1);
    Track openHat = makeTrack(Instrument::OpenHat, 0.25, 0.35, 0.15);
    Track crash = makeTrack(Instrument::Crash, 0.3, -0.4, 0.3);

    const char* chords[4] = {kChordsA, kChordsB, kChordsC, kChordsA};
    const char* tunes[4] = {kTuneA, kTuneB, kTuneC, kTuneA};
    for (int part = 0; part < 4; ++part) {
        double at = part * 32.0;
        if (part == 2)
            addSteps(flute, at, 0.5, tunes[part], 0.85);
        else
            addSteps(lead, at, 0.5, tunes[part], 0.85);
        // Adds the tune an octave higher to the glock's own track, so here it sounds together with
        // the arpeggio below.
        if (part == 3) addSteps(glock, at, 0.5, tunes[part], 0.5, 12);
        addChords(strings, at, 4.0, chords[part], 55, 0.45);
        // Eight sixteenths last two beats, so the figure runs twice per bar. Dmaj7 is voiced 74,
        // 78, 81, 85 and i4 is 86; a triad such as E (76, 80, 83) already wraps at i3, to 88.
        addFigure(glock, at, 4.0, chords[part], 0.25, "i0 i1 i2 i3 i4 i3 i2 i1", 74, 0.45);
        // Each token pair lasts one beat: D gives 38, 50, 45, 50.
        addFigure(bass, at, 4.0, chords[part], 0.5, "1 . 8 . 5 . 8 .", 38, 0.8);
        addHits(crash, at, 1.0, "x", 0);
        repeatHits(kick, at, 8, 0.25, part == 2 ? "x..............." : "x.......x.x.....");
        repeatHits(snare, at, 7, 0.25, part == 2 ? "........x......." : "....x.......x...");
        // Takes the eighth bar, which the seven-bar loop above leaves empty.
        addHits(snare, at + 28.0, 0.25, part == 2 ? "........x...oxxx" : "....x.......xxxx");
        repeatHits(hat, at, 8, 0.25, part == 2 ? "x.x.x.x.x.x.x.x." : "x.o.x.o.x.o.x.oo");
        if (part != 2) repeatHits(openHat, at, 8, 0.25, "..x.......x.....");
    }
    // The tracks are copied here, so notes must be written before this line; their order also
    // decides which random variation each note gets in renderSong.
    song.tracks = {lead, strings, flute, glock, bass, kick, snare, hat, openHat, crash};
    return song;
}

}  // namespace soundgen
