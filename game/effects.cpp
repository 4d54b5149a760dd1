// The actor effects of the world step: health-bar timers, dust puffs and
// splashes, the coins counted on arrival, and the fading effect sprites.
#include "game/game.h"
#include "world/sprite_bank.h"

// Stand-in: will also make puffs and splashes, count arrived coins and fade
// the effects; for now it counts the health-bar timers down.
void Game::updateActorEffects() {
    if (sprites == nullptr) return;
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        a->barTimer -= frameTime;
        if (a->barTimer < 0) a->barTimer = 0;
    }
}
