// A song as notes on beats, one track per instrument, and its rendering into
// a seamless stereo loop.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/instruments.h"
#include "tools/soundgen/loudness.h"

namespace soundgen {

struct NoteEvent {
    double beat;      // start, in beats from the top of the loop
    double length;    // held, in beats
    double note;      // MIDI note number
    double velocity;  // 0..1
};

struct Track {
    Instrument instrument = Instrument::Lead;
    double gain = 1.0;
    double pan = 0.0;     // -1 left .. 1 right
    double reverb = 0.2;  // send to the room
    double echo = 0.0;    // send to the echo
    std::vector<NoteEvent> notes;
};

struct Song {
    double bpm = 120.0;
    int bars = 16;
    int beatsPerBar = 4;
    double swing = 0.0;  // delay of every second eighth, as a fraction of an eighth
    double roomSize = 0.5;
    double roomDamping = 0.4;
    double roomLevel = 1.0;
    double echoBeats = 0.75;
    double echoFeedback = 0.35;
    std::vector<Track> tracks;

    double beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double seconds() const { return beats() * 60.0 / bpm; }
};

// A track with its mix settings and no notes yet.
Track makeTrack(Instrument instrument, double gain, double pan, double reverb, double echo = 0.0);

// Renders the loop at 44.1 kHz stereo. Whatever rings past the end of the
// loop is folded back onto its start, so the file repeats without a seam.
Audio renderSong(const Song& song, uint64_t seed);

}  // namespace soundgen
