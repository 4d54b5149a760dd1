// Deterministic noise for texture: hashed values, smooth value noise, fractal
// sums and ordered dithering. The same arguments always give the same value.
#pragma once

#include <cstdint>

uint32_t hash3(int x, int y, int seed);
// A value in [0, 1) per integer point.
float hashUnit(int x, int y, int seed);
// Smooth noise in [0, 1), features about `cell` px apart. wrapX > 0 makes it
// repeat every wrapX px horizontally (pictures that tile left to right) and
// wrapY px vertically (tiles).
float valueNoise(float x, float y, float cell, int seed, int wrapX = 0, int wrapY = 0);
// Sum of octaves, in [0, 1).
float fractalNoise(float x, float y, float cell, int octaves, int seed, int wrapX = 0, int wrapY = 0);
// 4 x 4 ordered dither threshold in (0, 1).
float bayer(int x, int y);
