// The frame update.
#include "game/game.h"
#include "platform/system.h"

// Stand-in: will measure the frame, read the keys and run the screens.
void Game::update() {
    uint32_t now = KSystem::ActiveMilliseconds();
    if (lastTick != 0xFFFFFFFFu) frameTime = static_cast<float>(now - lastTick) * 0.8f;
    lastTick = now;
}
