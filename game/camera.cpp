// The camera following the player: a look-ahead placement, glided to in play
// (with the shake of a broken power jar) or snapped to after a build.
#include <cmath>

#include "game/game.h"
#include "world/actor.h"
#include "world/geometry.h"

namespace {
float shakePhase = 0.0f;  // never reset: a new shake goes on where the last one stopped
}

void Game::followCamera(Level* target, Actor* actor, bool smooth) {
    if (target == nullptr || actor == nullptr) return;
    const float vx = actor->velocity->x;
    const float vy = actor->velocity->y;
    const float lx = 512.0f - 512.0f * vx;
    const float ly = 384.0f - 512.0f * vy;
    const float cx = actor->position->x + static_cast<float>(actor->frameWidth() / 2);
    const float cy = actor->position->y + static_cast<float>(actor->frameHeight() / 2);
    const float dx = cx - (target->cameraX + lx);
    float dy = cy - ((target->cameraY - static_cast<float>(target->topMargin)) + ly);

    if (!smooth) {
        target->cameraVx = 0.0f;
        target->cameraVy = 0.0f;
        target->cameraX += dx;
        target->cameraY += dy;
        return;
    }

    if (dy < -384.0f) dy = -384.0f;
    if (dy > 384.0f) dy = 384.0f;
    if (shakeTimer > 0.0f) {
        shakeTimer -= frameTime;
        if (shakeTimer <= 0.0f) shakeTimer = 0.0f;
        shakePhase += frameTime * 0.05f;
        if (shakePhase > 6.28318f) shakePhase -= 6.28318f;
        target->cameraX += 4.0f * std::cos(shakePhase);
        target->cameraY += 4.0f * std::sin(shakePhase);
    }
    target->cameraVx = 0.0f;
    target->cameraVy = 0.0f;
    target->cameraX += (frameTime * 0.002f) * dx;
    target->cameraY += (frameTime * 0.0015f) * dy;
}
