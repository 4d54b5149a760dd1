// Window events handled by the present: close, focus and minimising,
// screenshots, and the keyboard state that IsKeyDown answers from.
#include <SDL.h>

#include "platform/kit_state.h"

namespace {

void handleEvent(const SDL_Event& e) {
    KitState& k = kit();
    switch (e.type) {
    case SDL_QUIT:
        k.quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: k.quitRequested = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: k.focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: k.focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: k.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: k.minimised = false; break;
        // A new size: the canvas is fitted again and the bars cleared. An
        // exposed window is shown whole again (the bars too).
        case SDL_WINDOWEVENT_SIZE_CHANGED: k.layoutStale = true; break;
        case SDL_WINDOWEVENT_EXPOSED: k.showWhole = true; break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_Scancode key = e.key.keysym.scancode;
        if (!e.key.repeat && (key == SDL_SCANCODE_F12 || key == SDL_SCANCODE_PRINTSCREEN) &&
            (e.key.keysym.mod & KMOD_LSHIFT)) {
            saveScreenshot();
        }
        break;
    }
    default:
        break;
    }
}

void copyKeyboardState() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    KitState& k = kit();
    for (int i = 0; i < kScancodeCount; ++i) {
        // Entries beyond SDL's own table read as released.
        k.keys[i] = i < count && state[i] != 0;
    }
}

bool windowActive() {
    return kit().focused && !kit().minimised;
}

}  // namespace

// Polling is what brings SDL's key table up to date, so the copy comes after the queue is empty. A
// key pressed and released within one call is not seen as held.
void handleWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleEvent(e);
    }
    copyKeyboardState();
}

void waitWhileInBackground() {
    KitState& k = kit();
    // A pending quit must not block here, or the caller could not act on it.
    if (windowActive() || k.quitRequested) {
        return;
    }
    const int64_t from = steadyMicroseconds();
    while (!windowActive() && !k.quitRequested) {
        SDL_Event e;
        // Returns after at most 100 ms without an event, and the loop then tests its conditions
        // again.
        if (SDL_WaitEventTimeout(&e, 100)) {
            handleEvent(e);
        }
    }
    // Ten seconds in the background add nothing to ActiveMilliseconds. The pacer restarts so that
    // the next frame is not timed from before the pause.
    k.clock.leaveOut(from, steadyMicroseconds());
    k.pacer.restart();
    // Handles what is still queued and refreshes the keys, since some may have been released
    // during the pause.
    handleWindowEvents();
}
