// Holds the frame rate: each frame ends at a deadline one period after the
// previous one. A frame that ends late is not followed by a burst of short
// frames: after a stall of a whole period or more the schedule starts
// afresh from the late moment.
#pragma once
#include <cstdint>

class FramePacer {
public:
    // Frames per second; 0 or less turns the cap off.
    void setRate(int framesPerSecond);
    int64_t periodMicroseconds() const { return periodUs_; }

    // The moment (in the caller's microseconds) until which the frame that
    // ends at `nowUs` waits; `nowUs` itself when it waits not at all.
    // Advances the schedule by one frame.
    int64_t frameEnd(int64_t nowUs);

    // Forgets the schedule (after a wait in the background): the next frame
    // ends without waiting and the schedule restarts there.
    void restart() { running_ = false; }

private:
    int64_t periodUs_ = 0;
    int64_t deadlineUs_ = 0;
    bool running_ = false;
};

// How much of a wait is spun on the clock at most: the sleep before it ends
// this long before the deadline, which covers the usual wake-up lateness.
constexpr int64_t kLongestSpinMicroseconds = 200;

// Waits until `untilUs` of steadyMicroseconds(): sleeps to an absolute
// deadline kLongestSpinMicroseconds early (so a late wake-up does not add
// up), then spins the rest. Returns at once when `untilUs` has passed.
void waitUntilMicroseconds(int64_t untilUs);
