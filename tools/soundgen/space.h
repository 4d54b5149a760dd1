// Room and echo for the music: a stereo comb-and-allpass reverb and a
// ping-pong delay. Both are linear, so a loop rendered with its tail folded
// back onto its start rings on across the loop point.
#pragma once
#include <vector>

namespace soundgen {

// `size` 0..1 sets the decay (about 0.5 s to 4 s), `damping` 0..1 darkens it.
// Reads a mono send, adds the wet stereo result into `left` and `right`.
void addReverb(const std::vector<float>& send, double size, double damping, double level, std::vector<float>& left,
               std::vector<float>& right);

// Echoes `delaySeconds` apart, alternating sides, each `feedback` softer.
void addEcho(const std::vector<float>& send, double delaySeconds, double feedback, double level,
             std::vector<float>& left, std::vector<float>& right);

}  // namespace soundgen
