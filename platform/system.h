// The kit's clock, program folder and path buffer, and the end of the
// process.
#pragma once
#include <cstdint>

class KSystem {
public:
    // Bytes of the path buffer, its end zero included.
    static constexpr int kPathCapacity = 4096;

    // Remembers the folder of the running executable and starts the clock.
    // The name is the program's title; the folder does not depend on it.
    static void InitProgramFolder(const char* programName);

    // Joins the program folder, '/' and the name into the kit's one path
    // buffer and returns it. The next call overwrites the buffer, so callers
    // pass the text on at once. Bounded: a too long path is cut, never
    // overflowed.
    static const char* PathInProgramFolder(const char* name);

    // Milliseconds since InitProgramFolder, leaving out the time that
    // KWindow::PresentFrame spent waiting while the window was in the
    // background. Wraps around at 2^32 like any 32-bit tick count.
    static uint32_t ActiveMilliseconds();

    // Ends the process with the status once the saves handed to the kit are
    // on the disk; nothing else is released first (the kit's own shutdown
    // runs at exit).
    [[noreturn]] static void ExitProcess(int status);
};
