// world5.ogg: the cave. A minor, slow, a bell tune echoing between the walls,
// water dripping in the dark and a deep bass.
#include "tools/soundgen/patterns.h"
#include "tools/soundgen/songs.h"

namespace soundgen {

namespace {

// Chords, one symbol per bar; tunes in eighths.
const char* kChordsA = "Am Am F F Dm Dm Esus4 E";
// Eight bars of eight tokens make 64 eighths, or 32 beats, the length of one part; a token too
// many or too few would shift the rest of the tune against its chords.
const char* kTuneA =
    "e5 . . . . . . . | a5 . . . g5 . e5 . | f5 . . . . . . . | c5 . . . e5 . f5 . |"
    "d5 . . . . . f5 . | a5 . . . . . d6 . | c6 . . . b5 . . . | g#5 . . . . . . .";
const char* kChordsB = "Am Am C C Dm Dm E E";
const char* kTuneB =
    "a5 . . . c6 . . . | e6 . . . d6 . c6 . | g5 . . . . . e5 . | g5 . . . c6 . . . |"
    "d6 . . . f6 . . . | e6 . . . d6 . a5 . | b5 . . . . . g#5 . | e5 . . . . . . .";

}  // namespace

// Three parts of 32 beats in the order A B A fill the 24 bars (96 beats), so a change to bars
// needs a matching change to the parts.
Song caveSong() {
    Song song;
    song.bpm = 84;
    song.bars = 24;
    song.roomSize = 0.8;
    song.roomDamping = 0.5;
    song.roomLevel = 1.3;
    song.echoBeats = 1.5;
    song.echoFeedback = 0.45;

    Track bell = makeTrack(Instrument::Bell, 0.9, -0.1, 0.45, 0.35);
    Track flute = makeTrack(Instrument::Flute, 0.6, 0.15, 0.5, 0.3);
    Track drips = makeTrack(Instrument::Glock, 0.3, 0.5, 0.5, 0.6);
    Track pad = makeTrack(Instrument::Pad, 0.7, 0.0, 0.5);
    Track bass = makeTrack(Instrument::SynthBass, 0.9, 0.0, 0.1);
    Track kick = makeTrack(Instrument::Kick, 0.55, 0.0, 0.15);
    Track shaker = makeTrack(Instrument::Shaker, 0.25, 0.3, 0.3);
    Track tom = makeTrack(Instrument::Tom, 0.35, -0.3, 0.4);

    const char* chords[3] = {kChordsA, kChordsB, kChordsA};
    const char* tunes[3] = {kTuneA, kTuneB, kTuneA};
    for (int part = 0; part < 3; ++part) {
        double at = part * 32.0;
        addSteps(bell, at, 0.5, tunes[part], 0.8);
        // Only the last part has the flute, doubling the bell an octave lower.
        if (part == 2) addSteps(flute, at, 0.5, tunes[part], 0.6, -12);
        addChords(pad, at, 4.0, chords[part], 48, 0.55);
        // Roots fall in 28..39: Am gives 33 for three beats, then its fifth, 40, for one.
        addFigure(bass, at, 4.0, chords[part], 1.0, "1 . . 5", 28, 0.8);
        repeatHits(kick, at, 8, 0.25, "x.........x.....");
        repeatHits(shaker, at, 8, 0.25, "....x.......x..o");
        // A single bar at beat 28 puts this fill in the last bar of each part.
        repeatHits(tom, at + 28.0, 1, 0.25, "..........x..x.x", 43);
    }
    // Drops of water, scattered in time and pitch across the loop.
    Noise water(51);
    // Semitones above note 81 (A5), giving A, C, D, E and G, which keeps the drops in the key.
    const int pentatonic[5] = {0, 3, 5, 7, 10};
    // Each half beat may get a drop, up to a quarter beat late. Stopping a beat early keeps the
    // last one inside the loop. The fixed seed repeats the same pattern on each run, and one more
    // draw in here would change the drops that follow.
    for (double beat = 0.0; beat < song.beats() - 1.0; beat += 0.5) {
        if (water.uniform() < 0.16) {
            int note = 81 + pentatonic[static_cast<int>(water.uniform() * 5)] +
                       12 * static_cast<int>(water.uniform() * 2);
            drips.notes.push_back({beat + 0.25 * static_cast<int>(water.uniform() * 2), 0.25, static_cast<double>(note),
                                   water.range(0.4, 0.8)});
        }
    }
    song.tracks = {bell, flute, drips, pad, bass, kick, shaker, tom};
    return song;
}

}  // namespace soundgen
