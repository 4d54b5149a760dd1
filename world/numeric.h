// Number conversions shared by the world and the game.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// A float truncated toward zero to an int, as the game's rules convert
// positions and times: saturates at the int32 limits and gives 0 for NaN,
// where a plain cast would be undefined behaviour.
inline int32_t truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
