// The instruments of the music (and of the jingles among the effects): each
// renders one note from its pitch, how long it is held and how hard it is
// struck, and returns the samples including its release.
#pragma once
#include <cstdint>

#include "tools/soundgen/dsp.h"

namespace soundgen {

enum class Instrument {
    Lead,       // pulse lead with delayed vibrato
    Flute,      // soft, breathy sine lead
    Bell,       // FM bell, long ring
    Glock,      // bright short FM chime
    Marimba,    // wooden mallet
    Pluck,      // plucked string
    Pad,        // detuned saws, slow swell
    Strings,    // bowed ensemble
    Organ,      // drawbar organ
    Brass,      // filtered saw with a bright attack
    Bass,       // FM bass
    SynthBass,  // resonant filtered square
    Kick,
    Snare,
    ClosedHat,
    OpenHat,
    Crash,
    Tom,  // pitched by the note
    Clap,
    Shaker,
};

// `note` is a MIDI note number (drums other than the tom ignore it),
// `gate` the seconds the note is held, `velocity` 0..1. The seed makes the
// noise of the note.
Mono renderNote(Instrument instrument, double note, double gate, double velocity, uint64_t seed);

}  // namespace soundgen
