/*
 * Writes one line of text per present to a file named by the environment. The three public
 * functions share one lazily made PresentLog, whose null file pointer means logging is off, so
 * logPresent and closePresentLog do nothing until openPresentLog has succeeded. The open is tried
 * once per process, and closing does not allow another.
 */
#include "platform/present_log.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct PresentLog {
    bool opened = false;
    FILE* file = nullptr;
    bool started = false;
};

PresentLog& presentLog() {
    static PresentLog* log = new PresentLog;
    return *log;
}

// Seconds times 1000000 plus nanoseconds over 1000: 2 s and 5000 ns give 2000005.
int64_t wallMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

void openPresentLog() {
    PresentLog& log = presentLog();
    if (log.opened) {
        return;
    }
    // Set before the variable is read, so an unset variable or a failed fopen is not tried again.
    log.opened = true;
    const char* path = std::getenv(kPresentLogVariable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    log.file = std::fopen(path, "w");
    if (log.file == nullptr) {
        std::fprintf(stderr, "PELMOX: cannot write the present log %s: %s\n", path,
                     std::strerror(errno));
        return;
    }
    std::fprintf(log.file, "# PELMOX presents: microseconds of the monotonic clock\n");
}

void logPresent(int64_t steadyUs) {
    PresentLog& log = presentLog();
    if (log.file == nullptr) {
        return;
    }
    if (!log.started) {
        log.started = true;
        std::fprintf(log.file, "start %" PRId64 "\n", wallMicroseconds());
    }
    std::fprintf(log.file, "%" PRId64 "\n", steadyUs);
    std::fflush(log.file);  // whole lines, however the game ends
}

void closePresentLog() {
    PresentLog& log = presentLog();
    if (log.file != nullptr) {
        std::fclose(log.file);
        log.file = nullptr;
    }
}
