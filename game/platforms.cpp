// The moving platforms and the player they carry: the rotating ones step
// along a turning direction, the sliding ones turn at walls; both set the
// player down on their top and take it along.
#include <cmath>

#include "game/game.h"
#include "game/player_world.h"
#include "world/geometry.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"

namespace {

constexpr float kRotatingStep = 2.0f;    // px a frame, whatever the frame time
constexpr float kRotatingTurn = 0.05f;   // degrees per game ms
constexpr float kSlidingSpeed = 0.05f;   // px per game ms

// The player lands on the platform: falling onto it, or already riding it.
bool carries(const Actor& platform, const Actor& self) {
    const MoveState state = self.profile.state;
    const float vy = self.velocity->y;
    const bool landing = (state == MoveState::Airborne && vy > 0.0f) || (state == MoveState::OnPlatform && vy == 0.0f);
    return landing && platform.overlaps(&self);
}

// Sets the player on the platform's top, at rest, riding it.
void standOn(const Actor& platform, Actor& self) {
    self.position->y = static_cast<float>(truncToInt(platform.position->y - static_cast<float>(self.boxHeight())));
    self.velocity->y = 0.0f;
    self.profile.state = MoveState::OnPlatform;
}

}  // namespace

void runRotatingPlatform(Game& game, Actor& self, Actor& platform, bool& carried) {
    Vec2 step(1.0f, 0.0f);
    rotateVector(step, platform.spin);
    step.x *= kRotatingStep;
    step.y *= kRotatingStep;
    platform.spin += game.frameTime * kRotatingTurn;
    platform.position->x += step.x;
    platform.position->y += step.y;

    if (!carries(platform, self)) return;
    // A platform after another that already carries the player only adds
    // its step.
    if (!carried) {
        standOn(platform, self);
        carried = true;
    }
    self.position->x += step.x;
    self.position->y += step.y;
}

void runSlidingPlatform(Game& game, Actor& self, Actor& platform, bool& carried) {
    float& vx = platform.velocity->x;
    const bool left = platform.hits.blockedLeft;
    const bool right = platform.hits.blockedRight;
    if (left && right) {
        vx = -kSlidingSpeed;
    } else if (left) {
        if (!(vx > 0.0f)) vx = kSlidingSpeed;
    } else if (right) {
        if (!(vx < 0.0f)) vx = -kSlidingSpeed;
    } else if (std::fabs(vx) != kSlidingSpeed) {
        vx = -kSlidingSpeed;
    }

    if (!carries(platform, self)) return;
    standOn(platform, self);
    carried = true;
    const bool pushedIntoWall = (vx < 0.0f && self.hits.blockedLeft) || (vx > 0.0f && self.hits.blockedRight);
    if (pushedIntoWall) return;
    self.position->x += game.frameTime * vx;
    // The next collision step tests the wall on the side the player is
    // pushed to.
    if (vx < 0.0f) self.forceLeftTest = true;
    if (vx > 0.0f) self.forceRightTest = true;
}
