// The game's random numbers: one shared sequence, the same on every run.
// The state starts at 1; each draw sets state = state * 214013 + 2531011
// (mod 2^32) and returns (state >> 16) & 0x7fff, so results are 0 to 32767.
#pragma once
#include <cstdint>

constexpr int kGameRandMax = 0x7fff;

int gameRand();

// Puts the sequence back to its start. Only tests call this; the game never
// reseeds.
void resetGameRand();
