// Finds out, in a child process, which accelerated renderer SDL would make
// on this display and, for OpenGL, the OpenGL renderer string. Loading
// OpenGL costs tens of milliseconds and, where it rasterises on the
// processor, some sixty megabytes that would stay with the game for good;
// in a child that cost goes with the child, and start-up goes on meanwhile.
#pragma once
#include <string>

struct RendererProbeAnswer {
    bool answered = false;  // false: the probe could not run or did not answer
    std::string renderer;   // SDL's accelerated renderer; empty when none could be made
    std::string glRenderer; // the OpenGL renderer string; empty when not OpenGL
    std::string failure;    // why there is no answer
};

// Starts the probe before SDL's video is brought up in this process. False
// (and the reason in `failure`) when no child could be started.
bool startRendererProbe(std::string& failure);

// Waits up to `timeoutMs` for the probe's answer, then reaps the child (a
// child that has not answered by then is stopped).
RendererProbeAnswer finishRendererProbe(int timeoutMs);
