// Writing music as text: note steps, drum grids and chord symbols, turned
// into the notes of a track. Each helper returns the beat after what it wrote,
// so sections can be laid one after another.
#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/song.h"

namespace soundgen {

// MIDI number of a note name: "c4" is 60, "f#3" 54, "bb5" 82. -1 when the
// text is not a note.
int noteNumber(const std::string& name);

// Notes, one whitespace-separated token per step of `step` beats: a note name
// starts a note, "." holds the one before, "-" is silence; "|" marks bars and
// takes no time.
double addSteps(Track& track, double beat, double step, const std::string& text, double velocity = 0.8,
                int transpose = 0);

// Drum hits, one character per step: 'X' accented, 'x' normal, 'o' soft,
// '.' or '-' nothing; spaces and '|' take no time.
double addHits(Track& track, double beat, double step, const std::string& text, double note = 60.0);

// The pitch classes of a chord symbol, root first: "C", "Am", "F#m7", "Bb",
// "Gsus4", "Cmaj7", "D7", "Bdim", "Eaug", "Gadd9", "Dm9".
std::vector<int> chordClasses(const std::string& symbol);

// Chord tones voiced upward from `low`: each class at its first note at or
// above `low`, sorted.
std::vector<int> voiceChord(const std::string& symbol, int low);

// A chord symbol per `beatsEach` beats, each held as a whole chord; a symbol
// repeated holds the chord on, "-" is silence.
double addChords(Track& track, double beat, double beatsEach, const std::string& symbols, int low,
                 double velocity = 0.6, double holdFraction = 1.0);

// A figure repeated over each chord. Tokens, one step of `step` beats each:
// "1" root, "3" third, "5" fifth, "7" the chord's fourth tone (or the octave),
// "8" the root an octave up, "0"-"9" prefixed by 'i' index the voiced chord
// ("i0", "i4"), "." holds, "-" rests. Roots sit at or above `low`.
double addFigure(Track& track, double beat, double beatsEach, const std::string& symbols, double step,
                 const std::string& figure, int low, double velocity = 0.75);

// Repeats one bar of drum grid `bars` times.
double repeatHits(Track& track, double beat, int bars, double step, const std::string& bar, double note = 60.0,
                  int beatsPerBar = 4);

}  // namespace soundgen
