// The window on the display: the render path, the canvas in the window's
// pixel format, and the two halves of the present.
#include "platform/screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/canvas_fit.h"
#include "platform/kit_state.h"
#include "platform/render_path.h"
#include "platform/renderer_probe.h"

namespace {

// The longest finishScreen waits for the probe; after that the accelerated name stays empty and,
// with no override, the software path is chosen.
constexpr int kProbeTimeoutMs = 3000;

// The pictures' texture format with the canvas's channel order and an alpha
// channel, so that the software blits copy without converting.
uint32_t textureFormatFor(uint32_t canvasFormat) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_PixelFormatEnumToMasks(canvasFormat, &bpp, &r, &g, &b, &a) && bpp == 32) {
        // Alpha takes the bits the colours leave free: masks 0xFF0000, 0xFF00 and 0xFF leave
        // 0xFF000000, so RGB888 becomes ARGB8888.
        const uint32_t withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
        if (withAlpha != SDL_PIXELFORMAT_UNKNOWN) {
            return withAlpha;
        }
    }
    return SDL_PIXELFORMAT_RGBA32;
}

bool makeWindow(int width, int height, bool windowed, const char* title) {
    KitState& k = kit();
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A width or height of 0 or less falls back to the canvas's, as does a full-screen window
    // whose display bounds cannot be read.
    int w = windowed && width > 0 ? width : kCanvasWidth;
    int h = windowed && height > 0 ? height : kCanvasHeight;
    SDL_Rect display;
    if (!windowed && SDL_GetDisplayBounds(0, &display) == 0) {
        // The whole display from the start: a window manager makes the
        // window full screen, and without one the window already covers
        // the screen at the size that SDL reports for it.
        x = display.x;
        y = display.y;
        w = display.w;
        h = display.h;
    }
    const Uint32 flags = windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    k.window = SDL_CreateWindow(title ? title : "", x, y, w, h, flags);
    return k.window != nullptr;
}

// SDL's accelerated renderer for the window and its name; null (and the
// name empty) when there is none.
SDL_Renderer* makeAcceleratedRenderer(std::string& name) {
    KitState& k = kit();
    name.clear();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(k.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
        name = info.name ? info.name : "";
        return renderer;
    }
    // A renderer that SDL cannot describe, or that is a software one, counts as none and is freed
    // here, so the caller gets nothing to clean up.
    if (renderer) SDL_DestroyRenderer(renderer);
    return nullptr;
}

bool makeAcceleratedCanvas() {
    KitState& k = kit();
    Uint32 format = SDL_GetWindowPixelFormat(k.window);
    SDL_RendererInfo info;
    bool supported = false;
    if (SDL_GetRendererInfo(k.renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            supported = supported || info.texture_formats[i] == format;
        }
    }
    // The window's format is kept only when the renderer lists it for textures and it has 24 or 32
    // bits; a 16-bit window gets an RGBA32 canvas.
    if (!supported || (SDL_BITSPERPIXEL(format) != 24 && SDL_BITSPERPIXEL(format) != 32)) {
        format = SDL_PIXELFORMAT_RGBA32;
    }
    k.canvas = SDL_CreateTexture(k.renderer, format, SDL_TEXTUREACCESS_TARGET, kCanvasWidth,
                                 kCanvasHeight);
    // The canvas stays the render target from here on, so the game's drawing lands in it and not
    // in the window.
    if (!k.canvas || SDL_SetRenderTarget(k.renderer, k.canvas) != 0) {
        return false;
    }
    // The canvas replaces what is under it; its alpha plays no part.
    SDL_SetTextureBlendMode(k.canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(k.canvas, SDL_ScaleModeNearest);
    k.textureFormat = SDL_PIXELFORMAT_RGBA32;
    return true;
}

bool makeSoftwareCanvas() {
    KitState& k = kit();
    SDL_Surface* screen = SDL_GetWindowSurface(k.window);
    if (!screen) {
        return false;
    }
    // Taking over a 4-byte window format lets composeSoftware copy pixels without converting them.
    // Another window depth gets an RGB888 canvas and the converting blit.
    const Uint32 format = screen->format->BytesPerPixel == 4
                              ? screen->format->format
                              : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
    k.surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, format);
    if (!k.surface) {
        return false;
    }
    SDL_SetSurfaceBlendMode(k.surface, SDL_BLENDMODE_NONE);
    k.renderer = SDL_CreateSoftwareRenderer(k.surface);
    k.textureFormat = textureFormatFor(format);
    return k.renderer != nullptr;
}

void closeCanvas() {
    KitState& k = kit();
    // The texture belongs to the renderer, and a software renderer draws into the surface, so they
    // go in this order. The null pointers make a second call do nothing and let finishScreen build
    // anew.
    if (k.canvas) SDL_DestroyTexture(k.canvas);
    if (k.renderer) SDL_DestroyRenderer(k.renderer);
    if (k.surface) SDL_FreeSurface(k.surface);
    k.canvas = nullptr;
    k.renderer = nullptr;
    k.surface = nullptr;
}

// Fits the canvas to the window's output size when that size is new, and
// then clears the whole output once, so that the bars are black.
void layOut(int outputW, int outputH) {
    KitState& k = kit();
    // layoutStale forces a new fit even at an unchanged size, as for a new window or a new window
    // surface.
    if (!k.layoutStale && outputW == k.outputW && outputH == k.outputH) {
        return;
    }
    k.layoutStale = false;
    k.outputW = outputW;
    k.outputH = outputH;
    k.fit = fitCanvas(kCanvasWidth, kCanvasHeight, outputW, outputH);
    // clearBars asks composeSoftware for one black fill. showWhole makes the next showScreen
    // update the whole window, and makes composeAccelerated set the texture's scale mode again.
    k.clearBars = true;
    k.showWhole = true;
}

void composeSoftware() {
    KitState& k = kit();
    // SDL may still hold queued drawing commands; they must reach k.surface before its pixels are
    // read below.
    SDL_RenderFlush(k.renderer);
    SDL_Surface* screen = SDL_GetWindowSurface(k.window);
    if (!screen) {
        return;
    }
    // SDL can replace the window's surface, for example after a resize. The new one lacks the
    // black bars, so the layout is redone even if the size is the same.
    if (screen != k.windowSurface) {
        k.windowSurface = screen;
        k.layoutStale = true;
    }
    layOut(screen->w, screen->h);
    if (k.clearBars) {
        k.clearBars = false;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    SDL_Rect dst{k.fit.x, k.fit.y, k.fit.w, k.fit.h};
    // The order matters: differing formats need the converting blit whatever the size. With equal
    // formats, an unscaled canvas is copied, a whole scale is stretched, and only the remaining
    // sizes go through the linear scaler.
    if (screen->format->format != k.surface->format->format) {
        SDL_BlitScaled(k.surface, nullptr, screen, &dst);
    } else if (dst.w == kCanvasWidth && dst.h == kCanvasHeight) {
        SDL_BlitSurface(k.surface, nullptr, screen, &dst);
    } else if (k.fit.wholeScale) {
        SDL_SoftStretch(k.surface, nullptr, screen, &dst);
    } else {
        LinearScaler& scaler = k.scaler;
        // Preparation is repeated only when the scaler is not already set for these source and
        // target sizes.
        if (!scaler.preparedFor(kCanvasWidth, kCanvasHeight, dst.w, dst.h)) {
            scaler.prepare(kCanvasWidth, kCanvasHeight, dst.w, dst.h);
        }
        SDL_LockSurface(screen);
        // Address of the top left target pixel. Four bytes a pixel holds because the formats are
        // equal here and the canvas has 32 bits. With dst at (10, 2) and a pitch of 4096 the
        // offset is 2 * 4096 + 10 * 4 = 8232.
        auto* into = static_cast<uint8_t*>(screen->pixels) + dst.y * screen->pitch + dst.x * 4;
        scaler.scale(k.surface->pixels, k.surface->pitch, into, screen->pitch);
        SDL_UnlockSurface(screen);
    }
}

void composeAccelerated() {
    KitState& k = kit();
    int outW = 0, outH = 0;
    // Leaves the canvas for the window first, so that the size asked for next and the drawing
    // below are the window's.
    SDL_SetRenderTarget(k.renderer, nullptr);
    SDL_GetRendererOutputSize(k.renderer, &outW, &outH);
    // A copy, because layOut may overwrite k.fit and the scale mode follows a change in
    // wholeScale.
    const CanvasFit before = k.fit;
    layOut(outW, outH);
    if (k.fit.wholeScale != before.wholeScale || k.showWhole) {
        SDL_SetTextureScaleMode(k.canvas,
                                k.fit.wholeScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // The swapped back buffers keep nothing from frame to frame, so here
    // the bars beside the canvas are filled every frame (never the canvas's
    // own area).
    const CanvasFit& f = k.fit;
    // Top, bottom, left and right. For an output of 1000 by 600 and a canvas of 800 by 600 at x
    // 100, the first two have height 0 and are skipped, and the right one is 1000 - 100 - 800 =
    // 100 wide.
    SDL_Rect bars[4] = {{0, 0, outW, f.y},
                        {0, f.y + f.h, outW, outH - f.y - f.h},
                        {0, f.y, f.x, f.h},
                        {f.x + f.w, f.y, outW - f.x - f.w, f.h}};
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(k.renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_RenderFillRect(k.renderer, &bar);
        }
    }
    // Put back for later fills and lines; the copy below goes by the canvas texture's own mode,
    // which is no blending.
    SDL_SetRenderDrawBlendMode(k.renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{f.x, f.y, f.w, f.h};
    SDL_RenderCopy(k.renderer, k.canvas, nullptr, &dst);
    k.clearBars = false;
    k.showWhole = false;
}

}  // namespace

// The first half of opening: it starts the probe and makes the window, but no renderer.
// screenPending records that finishScreen must still run before anything is drawn. After a failure
// here, a started probe stays marked in k.probing until closeScreen collects it.
bool openScreen(int width, int height, bool windowed, const char* title) {
    KitState& k = kit();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The software path shows the window's surface straight, not through
    // an OpenGL texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    RenderPath forced = RenderPath::Software;
    bool unknown = false;
    // Either known override makes the probe needless. An unknown value returns false, so the probe
    // still runs for it.
    const bool overridden = renderPathOverride(std::getenv(kRenderPathVariable), forced, unknown);
    k.probeFailure.clear();
    // Asked before this process brings up its own video, so that the child
    // starts clean; the answer is needed only by the first drawing.
    k.probing = !overridden && startRendererProbe(k.probeFailure);
    if (!k.videoUp) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "PELMOX: cannot open the window: %s\n", SDL_GetError());
            return false;
        }
        k.videoUp = true;
    }
    if (!makeWindow(width, height, windowed, title)) {
        std::fprintf(stderr, "PELMOX: cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    k.screenPending = true;
    k.layoutStale = true;
    // Null matches no surface, so the first composeSoftware takes the window's surface as new.
    k.windowSurface = nullptr;
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

// The second half of opening: it takes the probe's answer, chooses the path, and makes the
// renderer and canvas. A failed accelerated path falls back to software, so the result is false
// only when the software canvas fails.
bool finishScreen() {
    KitState& k = kit();
    k.screenPending = false;
    const char* overrideValue = std::getenv(kRenderPathVariable);
    RenderPath forced = RenderPath::Software;
    bool unknown = false;
    const bool overridden = renderPathOverride(overrideValue, forced, unknown);
    std::string accelerated, glRenderer;
    if (k.probing) {
        k.probing = false;
        const RendererProbeAnswer answer = finishRendererProbe(kProbeTimeoutMs);
        accelerated = answer.renderer;
        glRenderer = answer.glRenderer;
        if (!answer.answered) k.probeFailure = answer.failure;
    } else if (overridden && forced == RenderPath::Accelerated) {
        // Asked for by name: made here, whatever it rasterises on.
        k.renderer = makeAcceleratedRenderer(accelerated);
    }
    // chooseRenderPath treats an empty name like null, so a probe without an answer leads to the
    // software path unless an override says otherwise.
    RenderPathChoice choice = chooseRenderPath(overrideValue, accelerated.c_str(), glRenderer.c_str());
    if (!k.probeFailure.empty()) {
        choice.reason += " (no answer about the accelerated renderer: " + k.probeFailure + ")";
    }
    if (choice.path == RenderPath::Accelerated) {
        std::string made;
        // The probed renderer lived in the child, so this process makes its own. One already made
        // for a forced path is kept.
        if (!k.renderer) k.renderer = makeAcceleratedRenderer(made);
        if (!k.renderer || !makeAcceleratedCanvas()) {
            // The reason is built before closeCanvas, whose SDL calls could replace the error
            // text.
            choice = {RenderPath::Software, "the accelerated renderer could not be made: " +
                                                std::string(SDL_GetError())};
            closeCanvas();
        }
    } else {
        // makeSoftwareCanvas overwrites the surface and renderer pointers without freeing them, so
        // anything left from before goes first.
        closeCanvas();
    }
    k.renderPath = choice.path;
    std::fprintf(stderr, "%s\n", renderPathLogLine(choice).c_str());
    if (choice.path == RenderPath::Software && !makeSoftwareCanvas()) {
        std::fprintf(stderr, "PELMOX: cannot draw into the window: %s\n", SDL_GetError());
        closeCanvas();
        return false;
    }
    return true;
}

// The first half of a present. It must run before showScreen, which relies on the fit, the window
// surface and the showWhole mark left here.
void composeScreen() {
    if (kit().renderPath == RenderPath::Software) {
        composeSoftware();
    } else {
        composeAccelerated();
    }
}

void showScreen() {
    KitState& k = kit();
    if (k.renderPath == RenderPath::Accelerated) {
        SDL_RenderPresent(k.renderer);
        // composeAccelerated left the window as the target; the next frame's drawing must go into
        // the canvas again.
        SDL_SetRenderTarget(k.renderer, k.canvas);
        return;
    }
    // Still null when composeSoftware has not yet had a surface from SDL, so there is nothing to
    // show.
    if (!k.windowSurface) {
        return;
    }
    // After a new layout the black bars must reach the display too; otherwise only the canvas's
    // rectangle has changed and is sent.
    if (k.showWhole) {
        k.showWhole = false;
        SDL_UpdateWindowSurface(k.window);
    } else {
        const SDL_Rect shown{k.fit.x, k.fit.y, k.fit.w, k.fit.h};
        SDL_UpdateWindowSurfaceRects(k.window, &shown, 1);
    }
}

void closeScreen() {
    KitState& k = kit();
    if (k.probing) {
        k.probing = false;
        // A timeout of 0 does not wait for an answer: the child is killed and reaped, and the pipe
        // is closed.
        finishRendererProbe(0);
    }
    k.screenPending = false;
    // The renderer may be tied to the window, so it is destroyed before the window is.
    closeCanvas();
    if (k.window) SDL_DestroyWindow(k.window);
    k.window = nullptr;
    k.windowSurface = nullptr;
    k.layoutStale = true;
}
