// A lost life: the player back at the spawn point or the last checkpoint
// after the get-ready pause, or game over with the last one, and the end of
// the game over.
#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/level.h"

namespace {
// A checkpoint is a place in the level; in a warp room, whose map is far
// smaller, it can lie outside the room, where the player would be lost
// again at once and every life after it.
bool onMap(const Level* level, int x, int y) {
    if (level == nullptr) return true;
    return x >= 0 && y >= 0 && x < level->width * kTileSize && y < level->height * kTileSize;
}
}  // namespace

void Game::loseLife() {
    if (player->lives <= 1) {
        // The last life stays counted until the game-over pause ends.
        state = ScreenState::GameOver;
        gameOverTimer = 3500;
        player->saveConfig();
        changeMusic("gameover.ogg");
        return;
    }
    player->lives -= 1;
    player->saveConfig();

    Actor* actor = player->actor;
    if (actor != nullptr) {
        actor->dead = false;
        actor->hp = 4.0f;
        actor->gone = false;
        actor->barTimer = 3000;
        actor->resetToSpawn();
        if (checkpointX != -1 && checkpointY != -1 && onMap(level, checkpointX, checkpointY)) {
            actor->position->x = static_cast<float>(checkpointX);
            actor->position->y = static_cast<float>(checkpointY);
        }
        if (level != nullptr) followCamera(level, actor, false);
    }
    getReadyTimer = 400;
    state = ScreenState::GetReady;
}

void Game::endGameOver() {
    if (player != nullptr) {
        player->lives = 4;
        player->saveConfig();
    }
    showTitle();
}
