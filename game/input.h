// The keyboard as the game sees it: the frame's InputBit mask and the key
// latches that make menu, dialog, pause and quit keys act once per press,
// on release.
#pragma once
#include <cstdint>

class KUserInput;

// The InputBit mask of the keys held now; either Shift gives Fire. 0
// without a keyboard object.
uint32_t readInput(const KUserInput* keys);

// One update of a key latch: while the key is held the latch is set and
// nothing fires; in the first update with the key up and the latch set the
// latch is cleared and the result is true.
bool keyReleased(bool& latch, bool held);
