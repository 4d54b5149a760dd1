// What the player does to the world and the world to the player: doors,
// jars, pickups, springs, platforms, and the sweep of expired actors.
#include "game/game.h"
#include "game/player.h"
#include "world/sprite_bank.h"

// Stand-in: will run the player's world interactions; for now the dead
// player who left the map starts the dying, actors that fell out of the map
// expire and every expired actor is removed from the bank.
void Game::updatePlayerWorld() {
    if (player == nullptr || sprites == nullptr || player->actor == nullptr) return;
    Actor* self = player->actor;
    if (self->dead) {
        if (self->gone) {
            dyingFrames = 0;
            state = ScreenState::Dying;
        }
        return;
    }
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        if (a != self && a->gone) a->expired = true;
    }
    for (Actor* a = sprites->firstActor; a != nullptr;) {
        a = a->expired && a != self ? sprites->removeActor(a) : a->next;
    }
}
