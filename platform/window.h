// The kit's window: a 1024 x 768 canvas shown full screen, with the end of
// frame present that holds the frame-rate cap.
#pragma once

class KWindow {
public:
    // Opens the window: windowed false gives a desktop full-screen window
    // (no mode change) in which the canvas is scaled to fit, keeping its
    // aspect ratio, at whatever size the window really has. The mouse
    // cursor is hidden. Depth -1 means the desktop's. The render path is
    // chosen by the first drawing (see platform/screen.h).
    bool OpenWindow(int width, int height, int depth, bool windowed, const char* title);

    // Frames per second that PresentFrame holds the game to.
    void SetFrameRateCap(int framesPerSecond);

    // The colour (0 to 1 each) that SetViewTransform clears to.
    void SetBackdropColour(float r, float g, float b, float a);

    // Starts a frame: view offset, rotation and zoom (the game always passes
    // 0, 0, 0, 1), and clears the canvas to the backdrop colour when asked.
    // Later draws are scaled by the zoom and moved by the offset; the
    // rotation is accepted and not applied.
    void SetViewTransform(float x, float y, float angle, float zoom, bool clear);

    // Waits for the frame-rate cap and shows the frame on its deadline, then
    // handles window events (close, focus, size, screenshots); while the
    // window is in the background it blocks until it is active again, and
    // the clock does not count that time. The two flags are accepted and
    // ignored (the game passes true).
    void PresentFrame(bool waitForCap, bool handleMessages);

    // True once the user has closed the window.
    bool QuitRequested() const;

    ~KWindow();

private:
    friend KWindow* MakeWindow(int renderer, int width, int height);
    KWindow() = default;
    int width_ = 1024;
    int height_ = 768;
};

// Makes the kit's one window object (renderer 0 is the only renderer). The
// window shows nothing until OpenWindow.
KWindow* MakeWindow(int renderer, int width, int height);

// Stops the audio and closes SDL; registered with atexit by the first
// OpenWindow so that exit(0) from the title menu leaves cleanly.
void ShutdownKit();
