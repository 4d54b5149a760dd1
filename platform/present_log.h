// The present log, for measuring how the frames are paced: when the
// environment variable PELMOX_FRAME_LOG names a file, the window's present
// writes to it the moment of every present (not in headless mode).
//
// The file: a first line "# PELMOX presents: microseconds of the monotonic
// clock", then "start <us>" (the wall clock, in microseconds since 1970, at
// the first present, to measure the start-up from outside), then one line
// per present with its monotonic microseconds. Written line by line as the
// game runs, closed when the kit shuts down.
#pragma once
#include <cstdint>

constexpr const char* kPresentLogVariable = "PELMOX_FRAME_LOG";

// Opens the log file named by the environment variable, once; a file that
// cannot be written is reported on the standard error and not logged.
void openPresentLog();

// Logs a present at `steadyUs` of steadyMicroseconds().
void logPresent(int64_t steadyUs);

void closePresentLog();
