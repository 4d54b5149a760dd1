/*
 * Holds the kit's shared state and reads the canvas back from it. The first call of kit() makes
 * the record, and the other functions here reach it through that call.
 */
#include "platform/kit_state.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/window.h"

KitState& kit() {
    // The pointer is never deleted, so code running at exit can still use the state.
    static KitState* state = new KitState;
    return *state;
}

bool canvasOpen() {
    return kit().renderer != nullptr;
}

std::vector<uint32_t> readCanvas() {
    KitState& k = kit();
    std::vector<uint32_t> pixels;
    if (!k.renderer) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(kCanvasWidth) * kCanvasHeight);
    if (k.headless) {
        SDL_RenderFlush(k.renderer);
        const auto* rows = static_cast<const uint8_t*>(k.surface->pixels);
        for (int y = 0; y < kCanvasHeight; ++y) {
            SDL_memcpy(&pixels[static_cast<size_t>(y) * kCanvasWidth], rows + y * k.surface->pitch,
                       kCanvasWidth * 4);
        }
    } else if (SDL_RenderReadPixels(k.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                    kCanvasWidth * 4) != 0) {
        // A failed read gives the same empty result as a closed canvas, not a half-filled picture.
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
