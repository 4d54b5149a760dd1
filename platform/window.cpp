// The kit's window: the full-screen window and its 1024 x 768 canvas (or
// the headless canvas), the frame start and the present that holds the cap.
#include "platform/window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/audio_mixer.h"
#include "platform/kit_log.h"
#include "platform/kit_state.h"
#include "platform/picture_reuse.h"
#include "platform/present_log.h"
#include "platform/screen.h"
#include "platform/unit_range.h"

namespace {

bool openHeadlessCanvas() {
    KitState& k = kit();
    k.surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (k.surface) {
        k.renderer = SDL_CreateSoftwareRenderer(k.surface);
    }
    if (!k.renderer) {
        std::fprintf(stderr, "PELMOX: cannot make the headless canvas: %s\n", SDL_GetError());
        closeScreen();
        return false;
    }
    k.renderPath = RenderPath::Software;
    k.textureFormat = SDL_PIXELFORMAT_RGBA32;
    return true;
}

}  // namespace

// Repeated calls return the same object with the newly given size.
KWindow* MakeWindow(int /*renderer*/, int width, int height) {
    KitState& k = kit();
    if (!k.windowObject) {
        k.windowObject = new KWindow();
    }
    k.windowObject->width_ = width;
    k.windowObject->height_ = height;
    return k.windowObject;
}

// Forgets the object so that MakeWindow creates a new one instead of returning a dangling pointer.
// The SDL window itself stays open until closeVideo.
KWindow::~KWindow() {
    if (kit().windowObject == this) {
        kit().windowObject = nullptr;
    }
}

bool KWindow::OpenWindow(int width, int height, int depth, bool windowed, const char* title) {
    logKitCall("OpenWindow", nullptr, {double(width), double(height), double(depth), double(windowed)});
    KitState& k = kit();
    if (k.renderer || k.screenPending) {
        return true;  // the kit has one window
    }
    registerShutdown();
    // On screen the renderer and the canvas come with the first drawing
    // (see finishScreen).
    if (!(k.headless ? openHeadlessCanvas() : openScreen(width, height, windowed, title))) {
        return false;
    }
    if (k.headless) {
        startCanvas();
    }
    k.quitRequested = false;
    k.focused = true;
    k.minimised = false;
    k.pacer.restart();
    if (!k.headless) {
        openPresentLog();
    }
    if (!k.clock.started()) {
        k.clock.start(steadyMicroseconds());
    }
    return true;
}

void KWindow::SetFrameRateCap(int framesPerSecond) {
    logKitCall("SetFrameRateCap", nullptr, {double(framesPerSecond)});
    kit().pacer.setRate(framesPerSecond);
}

// Only stores the colour, clamped; it shows at the next SetViewTransform that clears.
void KWindow::SetBackdropColour(float r, float g, float b, float a) {
    logKitCall("SetBackdropColour", nullptr, {r, g, b, a});
    float* c = kit().backdrop;
    c[0] = unitRange(r);
    c[1] = unitRange(g);
    c[2] = unitRange(b);
    c[3] = unitRange(a);
}

void KWindow::SetViewTransform(float x, float y, float angle, float zoom, bool clear) {
    logKitCall("SetViewTransform", nullptr, {x, y, angle, zoom, double(clear)});
    KitState& k = kit();
    // Offset and zoom apply to every later draw of the frame; the turn is
    // not supported (the game never turns the view).
    k.viewX = std::isfinite(x) ? x : 0.0f;
    k.viewY = std::isfinite(y) ? y : 0.0f;
    k.viewZoom = (zoom > 0.0f && std::isfinite(zoom)) ? zoom : 1.0f;
    if (clear && canvasOpen()) {
        const float* c = k.backdrop;
        SDL_SetRenderDrawColor(k.renderer, unitByte(c[0]), unitByte(c[1]), unitByte(c[2]), unitByte(c[3]));
        SDL_RenderClear(k.renderer);
    }
}

void KWindow::PresentFrame(bool waitForCap, bool handleMessages) {
    logKitCall("PresentFrame", nullptr, {double(waitForCap), double(handleMessages)});
    KitState& k = kit();
    forgetReleasedPicture();
    if (k.headless) {
        presentHeadlessFrame();
        return;
    }
    // Without a canvas (it could not be made, and the kit said why) there is
    // nothing to show, but the frame keeps its pace and the window its
    // events, so that the game can still be closed.
    const bool showing = canvasOpen();
    if (!showing && k.window == nullptr) {
        return;
    }
    // The frame goes into the window's back buffer first; the wait for the
    // cap comes before it is shown, so that it is shown on its deadline.
    if (showing) composeScreen();
    const int64_t now = steadyMicroseconds();
    const int64_t end = k.pacer.frameEnd(now);
    if (end > now) {
        waitUntilMicroseconds(end);
    }
    if (showing) {
        showScreen();
        logPresent(steadyMicroseconds());
    }
    handleWindowEvents();
    waitWhileInBackground();
}

bool KWindow::QuitRequested() const {
    return kit().quitRequested;
}

void ShutdownKit() {
    shutdownAudio();
    closeScreen();
    closePresentLog();
    KitState& k = kit();
    k.videoUp = false;
    SDL_Quit();
}
