/*
 * Lets tests read back the kit's window surface, resize the window and ask for the render path,
 * all through the shared kit state; nothing here draws or presents.
 */
#include "platform/screen_check.h"

#include <SDL.h>

#include "platform/kit_state.h"

namespace screencheck {

bool windowImage(std::vector<uint32_t>& rgba, int& width, int& height) {
    KitState& k = kit();
    rgba.clear();
    width = height = 0;
    if (!canvasOpen() || k.renderPath != RenderPath::Software || k.windowSurface == nullptr) {
        return false;
    }
    SDL_Surface* s = k.windowSurface;
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<size_t>(width) * height);
    // The target pitch is width * 4 bytes, so the rows come out packed whatever the surface's own
    // pitch is.
    return SDL_ConvertPixels(width, height, s->format->format, s->pixels, s->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

void resizeWindow(int width, int height) {
    if (kit().window != nullptr) {
        SDL_SetWindowSize(kit().window, width, height);
    }
}

bool softwarePath() {
    return canvasOpen() && kit().renderPath == RenderPath::Software;
}

}  // namespace screencheck
