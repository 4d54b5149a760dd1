// The frame's input mask and the key latches.
#include "game/input.h"

#include "game/game.h"
#include "platform/user_input.h"

namespace {

struct KeyBit {
    int key;
    uint32_t bit;
};

const KeyBit kKeyBits[] = {
    {KitKeyDown, InputBit::Down},   {KitKeyLeft, InputBit::Left},     {KitKeyRight, InputBit::Right},
    {KitKeyUp, InputBit::Up},       {KitKeyEscape, InputBit::Escape}, {KitKeyReturn, InputBit::Enter},
    {KitKeySpace, InputBit::Space}, {KitKeyP, InputBit::Pause},       {KitKeyE, InputBit::Debug},
};

}  // namespace

uint32_t readInput(const KUserInput* keys) {
    // An empty mask looks like every key being up, so a latch that is still set fires on the next
    // keyReleased().
    if (keys == nullptr) return 0;
    uint32_t mask = 0;
    for (const KeyBit& k : kKeyBits) {
        if (keys->IsKeyDown(k.key)) mask |= k.bit;
    }
    if (keys->IsKeyDown(KitKeyRightShift) || keys->IsKeyDown(KitKeyLeftShift)) mask |= InputBit::Fire;
    return mask;
}

// Held, held, up, up gives false, false, true, false. The latch sees only the updates that call
// it, so a press that starts and ends between two calls is lost.
bool keyReleased(bool& latch, bool held) {
    if (held) {
        latch = true;
        return false;
    }
    if (!latch) return false;
    latch = false;
    return true;
}
