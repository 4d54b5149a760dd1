// Colour and alpha values of the kit: 0 to 1, out-of-range values clamped.
#pragma once
#include <cmath>
#include <cstdint>

// Clamped to 0..1; NaN gives 0.
inline float unitRange(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

// The value as a colour byte 0..255.
inline uint8_t unitByte(float v) {
    return static_cast<uint8_t>(std::lround(unitRange(v) * 255.0f));
}
