/*
 * Holds the state record that the kit's files share, and brings its canvas into use. A window may
 * exist before its renderer: canvasOpen() finishes such a pending screen and then lets
 * startCanvas() prepare the new renderer. readCanvas() passes through the same check before it
 * reads any pixels.
 */
#include "platform/kit_state.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/screen.h"
#include "platform/window.h"

KitState& kit() {
    // Never deleted, so code that runs at process exit, such as ShutdownKit, can still use it.
    static KitState* state = new KitState;
    return *state;
}

bool canvasOpen() {
    KitState& k = kit();
    if (k.screenPending && finishScreen()) {
        startCanvas();
    }
    return k.renderer != nullptr;
}

void startCanvas() {
    KitState& k = kit();
    // Lets holders of textures notice that theirs belong to an earlier renderer.
    ++k.rendererGeneration;
    SDL_SetRenderDrawBlendMode(k.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    SDL_RenderClear(k.renderer);
}

std::vector<uint32_t> readCanvas() {
    KitState& k = kit();
    std::vector<uint32_t> pixels;
    if (!canvasOpen()) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(kCanvasWidth) * kCanvasHeight);
    if (k.surface) {
        // The headless canvas and the software path's canvas, in their own
        // pixel format.
        SDL_RenderFlush(k.renderer);
        if (SDL_ConvertPixels(kCanvasWidth, kCanvasHeight, k.surface->format->format,
                              k.surface->pixels, k.surface->pitch, SDL_PIXELFORMAT_RGBA32,
                              pixels.data(), kCanvasWidth * 4) != 0) {
            // An empty result tells the caller of a failed read, rather than a black picture.
            pixels.clear();
            return pixels;
        }
    } else if (SDL_RenderReadPixels(k.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                    kCanvasWidth * 4) != 0) {
        pixels.clear();
        return pixels;
    }
    for (uint32_t& p : pixels) {
        p |= 0xff000000u;
    }
    return pixels;
}

void registerShutdown() {
    KitState& k = kit();
    if (!k.shutdownRegistered) {
        k.shutdownRegistered = true;
        std::atexit(ShutdownKit);
    }
}
