// The kit's window: the full-screen window and its 1024 x 768 canvas (or
// the headless canvas), the frame start and the present that holds the cap.
#include "platform/window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/audio_mixer.h"
#include "platform/canvas_fit.h"
#include "platform/kit_log.h"
#include "platform/kit_state.h"
#include "platform/unit_range.h"

namespace {

// Destroys in order of dependence: the canvas texture before its renderer, the renderer before the
// surface or window it draws to. Clearing the pointers makes a second call harmless and lets
// OpenWindow open again. It also cleans up after a half-finished open, since each step skips what
// was not made.
void closeVideo() {
    KitState& k = kit();
    if (k.canvas) SDL_DestroyTexture(k.canvas);
    if (k.renderer) SDL_DestroyRenderer(k.renderer);
    if (k.surface) SDL_FreeSurface(k.surface);
    if (k.window) SDL_DestroyWindow(k.window);
    k.canvas = nullptr;
    k.renderer = nullptr;
    k.surface = nullptr;
    k.window = nullptr;
}

// The software renderer draws straight into the surface, so this path has no canvas texture.
bool openHeadlessCanvas() {
    KitState& k = kit();
    k.surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (k.surface) {
        k.renderer = SDL_CreateSoftwareRenderer(k.surface);
    }
    // One test serves both steps: without a surface the renderer stays null as well.
    if (!k.renderer) {
        std::fprintf(stderr, "PELMOX: cannot make the headless canvas: %s\n", SDL_GetError());
        closeVideo();
        return false;
    }
    return true;
}

bool openScreen(int width, int height, bool windowed, const char* title) {
    KitState& k = kit();
    // Has to be set before the renderer is created. Waiting for the display too would interfere
    // with the pacer, which holds the frame rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // SDL counts subsystem starts, so a retry after a failed open must not start them again.
    if (!k.videoUp) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "PELMOX: cannot open the window: %s\n", SDL_GetError());
            return false;
        }
        k.videoUp = true;
    }
    // The requested size counts only in windowed mode, each side on its own: windowed with 800 x 0
    // opens 800 x 768.
    const int w = windowed && width > 0 ? width : kCanvasWidth;
    const int h = windowed && height > 0 ? height : kCanvasHeight;
    const Uint32 flags = windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    k.window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (k.window) {
        k.renderer = SDL_CreateRenderer(k.window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // Without a usable accelerated renderer, the software one is tried.
        if (!k.renderer) {
            k.renderer = SDL_CreateRenderer(k.window, -1,
                                            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (k.renderer) {
        k.canvas = SDL_CreateTexture(k.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     kCanvasWidth, kCanvasHeight);
    }
    // A failure at the window, renderer or texture step leaves the canvas null, so this one check
    // catches them all. On success the canvas stays the render target, and later draws land in it,
    // not in the window.
    if (!k.canvas || SDL_SetRenderTarget(k.renderer, k.canvas) != 0) {
        std::fprintf(stderr, "PELMOX: cannot open the window: %s\n", SDL_GetError());
        closeVideo();
        return false;
    }
    // The canvas replaces what is under it; its alpha plays no part.
    SDL_SetTextureBlendMode(k.canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(k.canvas, SDL_ScaleModeNearest);
    // Must agree with the scale mode just set, because showCanvas changes the mode only when this
    // flag differs from the new fit.
    k.canvasWholeScale = true;
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

// Scales the canvas into the window, black bars beside it, and shows it.
void showCanvas() {
    KitState& k = kit();
    int outW = 0, outH = 0;
    // The window has to be the target before the size is asked for; with the canvas as target SDL
    // would report the canvas's size.
    SDL_SetRenderTarget(k.renderer, nullptr);
    SDL_GetRendererOutputSize(k.renderer, &outW, &outH);
    const CanvasFit fit = fitCanvas(kCanvasWidth, kCanvasHeight, outW, outH);
    if (fit.wholeScale != k.canvasWholeScale) {
        k.canvasWholeScale = fit.wholeScale;
        SDL_SetTextureScaleMode(k.canvas,
                                fit.wholeScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    SDL_RenderClear(k.renderer);
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(k.renderer, k.canvas, nullptr, &dst);
    SDL_RenderPresent(k.renderer);
    // Gives the canvas back as target so that the next frame's draws go there.
    SDL_SetRenderTarget(k.renderer, k.canvas);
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
    // A second call succeeds without looking at its arguments; size and title stay as first
    // opened.
    if (k.renderer) {
        return true;  // the kit has one window
    }
    registerShutdown();
    if (!(k.headless ? openHeadlessCanvas() : openScreen(width, height, windowed, title))) {
        return false;
    }
    // SDL textures belong to the renderer that made them; the new number tells this renderer from
    // an earlier one.
    ++k.rendererGeneration;
    // Clears what an earlier window may have left behind, such as a pending quit.
    k.quitRequested = false;
    k.focused = true;
    k.minimised = false;
    SDL_SetRenderDrawBlendMode(k.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    SDL_RenderClear(k.renderer);
    k.pacer.restart();
    // A clock already started by InitProgramFolder runs on, so the time does not jump back to
    // zero.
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
    // A zero, negative or non-finite zoom falls back to 1, as a bad offset falls back to 0.
    k.viewZoom = (zoom > 0.0f && std::isfinite(zoom)) ? zoom : 1.0f;
    // Without a renderer the view values are still stored and only the clearing is skipped.
    if (clear && k.renderer) {
        const float* c = k.backdrop;
        SDL_SetRenderDrawColor(k.renderer, unitByte(c[0]), unitByte(c[1]), unitByte(c[2]), unitByte(c[3]));
        SDL_RenderClear(k.renderer);
    }
}

// Shows the canvas, waits out the rest of the frame, then handles events. Reading the keys after
// the wait gives the next frame their latest state. A headless run takes its own path and returns
// before any of this.
void KWindow::PresentFrame(bool waitForCap, bool handleMessages) {
    logKitCall("PresentFrame", nullptr, {double(waitForCap), double(handleMessages)});
    KitState& k = kit();
    if (k.headless) {
        presentHeadlessFrame();
        return;
    }
    if (!k.renderer) {
        return;
    }
    showCanvas();
    const int64_t now = steadyMicroseconds();
    const int64_t end = k.pacer.frameEnd(now);
    // With now at 1,000,000 and end at 1,004,000 the wait is 4 ms; a frame that is already late
    // does not wait.
    if (end > now) {
        waitUntilMicroseconds(end);
    }
    handleWindowEvents();
    waitWhileInBackground();
}

bool KWindow::QuitRequested() const {
    return kit().quitRequested;
}

// Audio and video objects go first because releasing them needs SDL still running. Lowering
// videoUp makes a later openScreen start the subsystems again.
void ShutdownKit() {
    shutdownAudio();
    closeVideo();
    KitState& k = kit();
    k.videoUp = false;
    SDL_Quit();
}
