#include "platform/frame_pacer.h"

#include <SDL.h>

#include "platform/active_clock.h"

void FramePacer::setRate(int framesPerSecond) {
    // 80 frames a second give exactly 12500 us; other rates round.
    periodUs_ = framesPerSecond > 0 ? (1000000 + framesPerSecond / 2) / framesPerSecond : 0;
    running_ = false;
}

int64_t FramePacer::frameEnd(int64_t nowUs) {
    if (periodUs_ <= 0) {
        return nowUs;
    }
    if (!running_) {
        running_ = true;
        deadlineUs_ = nowUs;
        return nowUs;
    }
    deadlineUs_ += periodUs_;
    if (nowUs >= deadlineUs_) {
        if (nowUs - deadlineUs_ >= periodUs_) {
            deadlineUs_ = nowUs;  // a stall: start the schedule afresh
        }
        return nowUs;
    }
    return deadlineUs_;
}

void waitUntilMicroseconds(int64_t untilUs) {
    int64_t left = untilUs - steadyMicroseconds();
    if (left > 2000) {
        SDL_Delay(static_cast<Uint32>((left - 1000) / 1000));
    }
    while (steadyMicroseconds() < untilUs) {
        // a short spin over the last millisecond
    }
}
