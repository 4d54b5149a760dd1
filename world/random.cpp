/*
 * Steps one shared state in wrapping unsigned arithmetic; the first draw returns 41.
 */
#include "world/random.h"

namespace {
uint32_t state = 1;
}

int gameRand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

void resetGameRand() { state = 1; }
