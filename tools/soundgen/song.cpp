/*
 * Mixes a Song into one stereo loop. Each note is rendered on its own and added to the dry left
 * and right buffers and, scaled by its track's sends, to mono room and echo buffers. Echo and
 * reverb then run once for the whole mix, before the part beyond the loop is added back onto its
 * start.
 */
#include "tools/soundgen/song.h"

#include <cmath>

#include "tools/soundgen/space.h"

namespace soundgen {

Track makeTrack(Instrument instrument, double gain, double pan, double reverb, double echo) {
    Track t;
    t.instrument = instrument;
    t.gain = gain;
    t.pan = pan;
    t.reverb = reverb;
    t.echo = echo;
    return t;
}

namespace {

// Swing pushes the off-beat eighths later.
double swungBeat(double beat, double swing) {
    if (swing <= 0.0) return beat;
    double whole = std::floor(beat);
    double frac = beat - whole;
    // The first half of a beat is stretched and the second squeezed, so whole beats stay put: with
    // swing 0.12, 1.5 moves to 1.56 and 1.75 to 1.78.
    if (frac < 0.5) return whole + frac * (1.0 + swing);
    return whole + 0.5 * (1.0 + swing) + (frac - 0.5) * (1.0 - swing);
}

}  // namespace

Audio renderSong(const Song& song, uint64_t seed) {
    const double secondsPerBeat = 60.0 / song.bpm;
    const int loop = samplesFor(song.seconds());
    const int tail = samplesFor(8.0);
    const int total = loop + tail;
    std::vector<float> left(total, 0.0f), right(total, 0.0f);
    std::vector<float> roomSend(total, 0.0f), echoSend(total, 0.0f);

    // One draw and one seed per note, in track order, so an added note or a moved track changes
    // the variation of those after it.
    Noise humanise(seed);
    uint64_t noteSeed = seed * 7919u;
    for (const Track& track : song.tracks) {
        // Constant-power pan; the factor sqrt(2) makes both sides equal to the track gain at the
        // centre.
        double angle = (track.pan + 1.0) * kPi / 4.0;
        double gl = std::cos(angle) * std::sqrt(2.0) * track.gain;
        double gr = std::sin(angle) * std::sqrt(2.0) * track.gain;
        for (const NoteEvent& e : track.notes) {
            double startBeat = swungBeat(e.beat, song.swing);
            // The end is swung as well, so a held note still reaches up to the next one.
            double endBeat = swungBeat(e.beat + e.length, song.swing);
            double velocity = e.velocity * (1.0 + 0.06 * humanise.white());
            Mono note = renderNote(track.instrument, e.note, (endBeat - startBeat) * secondsPerBeat * 0.97, velocity,
                                   ++noteSeed);
            int start = samplesFor(startBeat * secondsPerBeat);
            for (size_t i = 0; i < note.size(); ++i) {
                int at = start + static_cast<int>(i);
                if (at < 0 || at >= total) continue;
                double s = note[i];
                left[at] += static_cast<float>(s * gl);
                right[at] += static_cast<float>(s * gr);
                roomSend[at] += static_cast<float>(s * track.reverb * track.gain);
                echoSend[at] += static_cast<float>(s * track.echo * track.gain);
            }
        }
    }
    addEcho(echoSend, song.echoBeats * secondsPerBeat, song.echoFeedback, 0.6, left, right);
    addReverb(roomSend, song.roomSize, song.roomDamping, song.roomLevel, left, right);

    Audio out;
    out.channels = 2;
    out.samples.assign(static_cast<size_t>(loop) * 2, 0.0f);
    for (int i = 0; i < total; ++i) {
        // The modulo also wraps a tail longer than the loop, more than once if need be.
        int at = i % loop;
        out.samples[at * 2] += left[i];
        out.samples[at * 2 + 1] += right[i];
    }
    return out;
}

}  // namespace soundgen
