/*
 * Turns integer points into repeatable pseudo-random values and builds texture from them. hash3
 * scrambles a point and a seed, hashUnit scales that to a fraction, valueNoise blends the four
 * lattice corners round a position, and fractalNoise layers the result at halving cell sizes.
 */
#include "noise.h"

#include <cmath>

uint32_t hash3(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
float hashUnit(int x, int y, int seed) { return (hash3(x, y, seed) & 0xffffff) / 16777216.0f; }

float valueNoise(float x, float y, float cell, int seed, int wrapX, int wrapY) {
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The wrap is counted in whole cells, so it is seamless only where the cell divides it: 64 px
    // at cell 32 gives period 2, and corner -1 becomes 1.
    int period = wrapX > 0 ? static_cast<int>(std::lround(wrapX / cell)) : 0;
    int periodY = wrapY > 0 ? static_cast<int>(std::lround(wrapY / cell)) : 0;
    auto at = [&](int cx, int cy) {
        if (period > 0) cx = ((cx % period) + period) % period;
        if (periodY > 0) cy = ((cy % periodY) + periodY) % periodY;
        return hashUnit(cx, cy, seed);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractalNoise(float x, float y, float cell, int octaves, int seed, int wrapX, int wrapY) {
    float sum = 0, weight = 0, amp = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, cell, seed + i * 101, wrapX, wrapY) * amp;
        // Dividing by the weights actually summed keeps the range when the loop stops early; at
        // least one octave is needed.
        weight += amp;
        amp *= 0.5f;
        cell *= 0.5f;
        if (cell < 1) break;
    }
    return sum / weight;
}

float bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}
