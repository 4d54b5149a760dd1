/*
 * Turns microsecond readings into active milliseconds by subtracting the start reading and the sum
 * of the left-out spans from the moment asked for.
 */
#include "platform/active_clock.h"

#include <chrono>

void ActiveClock::start(int64_t nowUs) {
    started_ = true;
    startUs_ = nowUs;
    backgroundUs_ = 0;
}

void ActiveClock::leaveOut(int64_t fromUs, int64_t toUs) {
    if (toUs > fromUs) {
        backgroundUs_ += toUs - fromUs;
    }
}

uint32_t ActiveClock::milliseconds(int64_t nowUs) const {
    // Started at 1,000,000 with 500,000 left out, a reading of 3,000,000 gives 1,500 ms.
    int64_t active = nowUs - startUs_ - backgroundUs_;
    if (active < 0) {
        active = 0;
    }
    // Unsigned narrowing keeps the low 32 bits: the tick count wraps.
    return static_cast<uint32_t>(static_cast<uint64_t>(active / 1000));
}

int64_t steadyMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
