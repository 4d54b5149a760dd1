// The kit's keyboard: the state of the keys as of the last present.
#include "platform/user_input.h"

#include <SDL.h>

#include "platform/kit_state.h"

// Translates a kit key code to SDL's scancode, the index into the key table. Codes outside the
// list give -1, which IsKeyDown must test before it indexes.
int scancodeOfKitKey(int kitKeyCode) {
    switch (kitKeyCode) {
    case KitKeyLeft: return SDL_SCANCODE_LEFT;
    case KitKeyUp: return SDL_SCANCODE_UP;
    case KitKeyDown: return SDL_SCANCODE_DOWN;
    case KitKeyRight: return SDL_SCANCODE_RIGHT;
    case KitKeySpace: return SDL_SCANCODE_SPACE;
    case KitKeyLeftShift: return SDL_SCANCODE_LSHIFT;
    case KitKeyRightShift: return SDL_SCANCODE_RSHIFT;
    case KitKeyReturn: return SDL_SCANCODE_RETURN;
    case KitKeyEscape: return SDL_SCANCODE_ESCAPE;
    case KitKeyE: return SDL_SCANCODE_E;
    case KitKeyP: return SDL_SCANCODE_P;
    default: return -1;
    }
}

KUserInput::KUserInput() = default;

void KUserInput::AttachWindow(KWindow* window) {
    window_ = window;
}

// Answers from the copy in KitState, not from SDL, so queries between two refreshes of that copy
// agree. An unknown code counts as not held.
bool KUserInput::IsKeyDown(int kitKeyCode) const {
    const int scancode = scancodeOfKitKey(kitKeyCode);
    return scancode >= 0 && scancode < kScancodeCount && kit().keys[scancode];
}
