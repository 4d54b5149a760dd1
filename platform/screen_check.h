// What the window shows, for tests that run the kit on SDL's dummy video
// driver (a window surface in memory) rather than headless.
#pragma once
#include <cstdint>
#include <vector>

namespace screencheck {

// The window's surface as the last present left it, RGBA (bytes R, G, B, A)
// row by row; false when there is none (no window, or not the software
// path).
bool windowImage(std::vector<uint32_t>& rgba, int& width, int& height);

// Gives the window a new size, as a window manager would.
void resizeWindow(int width, int height);

// True when the kit draws on the software path.
bool softwarePath();

}  // namespace screencheck
