// Which of SDL's renderers shows the game's frames. A real graphics card
// draws through SDL's accelerated renderer; where that renderer would only
// be OpenGL rasterised by the processor, SDL's software renderer drawing
// into the window's own surface costs a fraction of it. The environment
// variable PELMOX_RENDERER ("software" or "accelerated") overrides the
// choice.
#pragma once
#include <string>

enum class RenderPath { Accelerated, Software };

// The name of the overriding environment variable.
constexpr const char* kRenderPathVariable = "PELMOX_RENDERER";

struct RenderPathChoice {
    RenderPath path;
    std::string reason;  // why, for the start-up log line
};

// The override's value as a path; false for no value or one the kit does
// not know (then `unknown` is true for a value that was given).
bool renderPathOverride(const char* value, RenderPath& path, bool& unknown);

// True when an OpenGL renderer string names a rasteriser that runs on the
// processor (llvmpipe, softpipe, swrast or a "software rasterizer").
bool isSoftwareRasteriser(const char* glRenderer);

// The choice for a machine on which SDL's accelerated renderer is
// `acceleratedName` (null or empty: none could be made), an OpenGL one
// reporting `glRenderer` (null when it is not OpenGL), with the override's
// value `overrideValue` (null when unset).
RenderPathChoice chooseRenderPath(const char* overrideValue, const char* acceleratedName,
                                  const char* glRenderer);

// The start-up log line of a choice, without its line end.
std::string renderPathLogLine(const RenderPathChoice& choice);
