// The camera following the player: a look-ahead placement, glided to in play
// (with the shake of a broken power jar) or snapped to after a build.
#include <cmath>

#include "game/game.h"
#include "world/actor.h"
#include "world/geometry.h"

namespace {

float shakePhase = 0.0f;  // never reset: a new shake goes on where the last one stopped

// Where the look-ahead puts the actor along one axis of the screen: behind
// the middle by the way it covers in 512 game ms, so that more of what lies
// ahead shows. The speed is compared with 0.1 from above and from below, so
// a speed of exactly 0.1 px per game ms (and one that is not a number)
// leaves the actor at the middle.
float lookAhead(float middle, float speed) {
    return speed > 0.1f || speed < 0.1f ? middle - 512.0f * speed : middle;
}

}  // namespace

void Game::followCamera(Level* target, Actor* actor, bool smooth) {
    if (target == nullptr || actor == nullptr) return;
    const float lx = lookAhead(512.0f, actor->velocity->x);
    const float ly = lookAhead(384.0f, actor->velocity->y);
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
