// The kit's millisecond clock: time since the start, leaving out the spans
// the window spent in the background. Works on microsecond readings handed
// in by the caller, so that it can be driven by hand.
#pragma once
#include <cstdint>

class ActiveClock {
public:
    // Starts counting from `nowUs`.
    void start(int64_t nowUs);
    bool started() const { return started_; }

    // A background span from `fromUs` to `toUs` that the clock leaves out.
    void leaveOut(int64_t fromUs, int64_t toUs);

    // Whole milliseconds of active time at `nowUs`, wrapping at 2^32.
    uint32_t milliseconds(int64_t nowUs) const;

    int64_t backgroundMicroseconds() const { return backgroundUs_; }

private:
    bool started_ = false;
    int64_t startUs_ = 0;
    int64_t backgroundUs_ = 0;
};

// Microseconds of a steady clock (never goes back).
int64_t steadyMicroseconds();
