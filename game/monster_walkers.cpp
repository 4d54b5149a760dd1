// The monsters that move on the ground: the walkers, which turn at walls,
// at the map's edges and at ledges, and the pigs, which hop out of water and
// hover, rise or sink in it.
#include "game/monster_context.h"
#include "world/actor.h"
#include "world/numeric.h"
#include "world/random.h"
#include "world/tile_collision.h"

namespace {

constexpr float kTurnHold = 1000.0f;      // game ms without probing after a turn
constexpr float kLedgeProbeDepth = 4.0f;  // px below the box
constexpr float kModeTime = 2000.0f;      // game ms between a pig's mode draws
constexpr float kHop = 7.0f / 30.0f;
constexpr float kRise = -0.25f;
constexpr float kWalkerStompBounce = -7.0f / 12.0f;
constexpr float kWalkerHop = -0.4375f;
constexpr float kJumperStompBounce = -7.0f / 15.0f;

// Pigs' modes: hover, rise (in water), fall.
enum JumperMode : int32_t { Hover = 0, Rise = 1, Fall = 2 };

// Away from a wall or map edge, then on at the speed in the direction of
// travel with the matching strip. A monster at rest stays at rest.
void steerAlong(Actor* monster, int32_t leftDef, int32_t rightDef, float speed) {
    const HitRecord& hits = monster->hits;
    if (hits.blockedRight || monster->edgeFlags == EdgeFlag::Right) {
        steerTowards(monster, -speed, 0.0f);
    }
    if (hits.blockedLeft || monster->edgeFlags == EdgeFlag::Left) {
        steerTowards(monster, speed, 0.0f);
    }
    if (monster->velocity->x > 0.0f) {
        steerTowards(monster, speed, 0.0f);
        monster->setSpriteDef(rightDef);
    } else if (monster->velocity->x < 0.0f) {
        steerTowards(monster, -speed, 0.0f);
        monster->setSpriteDef(leftDef);
    }
}

// Counts a timer down by the frame time, stopping at 0.
void countDown(float& timer, float frameTime) {
    timer -= frameTime;
    if (timer < 0.0f) timer = 0.0f;
}

}  // namespace

void MonsterContext::updateWalker(Actor* monster, int32_t leftDef, int32_t rightDef,
                                  float speed) {
    steerAlong(monster, leftDef, rightDef, speed);

    if (profile != nullptr && levelHolder != nullptr) {
        if (monster->turnTimer > 0.0f) {
            countDown(monster->turnTimer, frameTime);
        } else {
            // Under the middle of the frame, just below a centred box.
            const int px = truncToInt(monster->position->x +
                                      static_cast<float>(monster->frameWidth() / 2));
            const int py = truncToInt(
                monster->position->y +
                static_cast<float>(monster->frameHeight() - monster->boxOffsetY()) +
                kLedgeProbeDepth);
            HitRecord probe;
            if (getTileAtPixel(levelHolder, &probe, px, py) &&
                !profile->isSolidCode(probe.property[0])) {
                monster->velocity->x = -monster->velocity->x;
                monster->turnTimer = kTurnHold;
            }
        }
    }

    touchPlayer(monster, kWalkerStompBounce, true, kWalkerHop, false);
}

void MonsterContext::updateJumper(Actor* monster, int32_t leftDef, int32_t rightDef,
                                  float speed) {
    steerAlong(monster, leftDef, rightDef, speed);

    if (monster->turnTimer > 0.0f) {
        countDown(monster->turnTimer, frameTime);
    } else {
        monster->turnTimer = kModeTime;
        monster->mode = gameRand() % 3;
        if (!monster->isSwimming()) {
            // Out of water the draw is made all the same, but it falls and hops.
            monster->mode = Fall;
            if (monster->isOnGround()) monster->velocity->y -= kHop;
        }
    }

    switch (monster->mode) {
    case Hover:
        monster->gravity = false;
        break;
    case Rise:
        if (monster->isSwimming()) {
            monster->gravity = false;
            monster->velocity->y = kRise;
        }
        break;
    case Fall:
        monster->gravity = true;
        break;
    default:
        break;
    }

    touchPlayer(monster, kJumperStompBounce, false, 0.0f, false);
}
