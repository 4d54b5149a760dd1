#include "platform/frame_pacer.h"

#include <cerrno>
#include <ctime>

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
    const int64_t sleepFor = untilUs - steadyMicroseconds() - kLongestSpinMicroseconds;
    if (sleepFor > 0) {
        // An absolute deadline on the monotonic clock: a sleep cut short by
        // a signal goes on to the same moment.
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        const int64_t ns = deadline.tv_nsec + sleepFor * 1000;
        deadline.tv_sec += static_cast<time_t>(ns / 1000000000);
        deadline.tv_nsec = static_cast<long>(ns % 1000000000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
    }
    while (steadyMicroseconds() < untilUs) {
        // the last moments, spun
    }
}
