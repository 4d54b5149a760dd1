// The window on the display and how the canvas reaches it. Two render
// paths (see render_path.h): on the software path SDL's software renderer
// draws the canvas as a surface in the window's own pixel format, and the
// present copies it into the window's surface; on the accelerated path the
// canvas is a render-target texture that the present scales to the window.
// Either way the canvas is fitted to the window's real size, nearest
// scaling at whole multiples and linear scaling otherwise, and the
// letterbox bars are cleared when that size changes.
#pragma once

// Opens the window and starts finding out which render path suits it.
// Windowed false gives a desktop full-screen window that covers the display
// even where no window manager makes it full screen. False (with the reason
// on the standard error) when no window could be opened.
bool openScreen(int width, int height, bool windowed, const char* title);

// Chooses the render path (logging the choice once) and makes the renderer
// and the canvas; called by the first drawing after openScreen, so that the
// start-up's loading runs while the choice is found out. False (with the
// reason on the standard error) when nothing can draw into the window.
bool finishScreen();

// The present in two halves around the frame-rate cap's wait: the first
// puts the finished canvas into the window's back buffer, the second shows
// it, so that what is shown lands on the deadline whatever the frame cost.
void composeScreen();
void showScreen();

// Destroys the canvas, the renderer and the window.
void closeScreen();
