// The monsters that fly free of the tiles: the bees that sway, bob, circle
// or chase the player, and the ghost on its ellipse. All move on a phase that
// grows with the game time; only the chaser moves by its velocity.
#include <cmath>

#include "game/monster_context.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kPhaseRate = 0.002f;  // radians per game ms
constexpr float kPhaseWrap = 6.28f;
constexpr float kSwing = 4.0f;        // px a frame at the phase's peak
constexpr float kGhostDip = 3.0f;
constexpr float kFlyerStompBounce = -7.0f / 15.0f;

struct Phase {
    float s;
    float c;
};

// The sine and cosine of the phase before this frame's advance; then the
// advance, wrapping once past 6.28.
Phase advancePhase(Actor* monster, float frameTime) {
    const Phase before = {static_cast<float>(std::sin(static_cast<double>(monster->phase))),
                          static_cast<float>(std::cos(static_cast<double>(monster->phase)))};
    monster->phase += frameTime * kPhaseRate;
    if (monster->phase > kPhaseWrap) monster->phase -= kPhaseWrap;
    return before;
}

}  // namespace

void MonsterContext::updateFlyer(Actor* monster) {
    const Phase p = advancePhase(monster, frameTime);
    Vec2& at = *monster->position;
    switch (monster->kind) {
    case SpriteKind::BeeSwayX:
        at.x += kSwing * p.s;
        break;
    case SpriteKind::BeeSwayY:
        at.y += kSwing * p.c;
        break;
    case SpriteKind::BeeCircle:
        at.x += kSwing * p.s;
        at.y += kSwing * p.c;
        break;
    case SpriteKind::BeeChaser:
        if (player != nullptr && player->actor != nullptr) {
            const Vec2& target = *player->actor->position;
            // While a is negative the horizontal pull points away.
            const float a = 2.0f * p.s + 1.0f;
            steerTowards(monster, target.x > at.x ? a : -a, 0.0f);
            steerTowards(monster, 0.0f, target.y > at.y ? a : -(0.5f * p.s + 1.0f));
        }
        break;
    default:
        break;
    }
    checkContact(monster);
}

void MonsterContext::updateCircler(Actor* monster) {
    const Phase p = advancePhase(monster, frameTime);
    if (monster->kind == SpriteKind::Ghost) {
        monster->position->x += kSwing * p.s;
        monster->position->y += kGhostDip * p.c;
    }
    checkContact(monster);
}

void MonsterContext::checkContact(Actor* monster) {
    // The only damping of the monsters without physics.
    const float damping = monster->profile.dampGround;
    monster->velocity->x *= damping;
    monster->velocity->y *= damping;
    touchPlayer(monster, kFlyerStompBounce, false, 0.0f, true);
}
