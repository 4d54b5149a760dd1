/*
 * Moves, animates, draws and tests one sprite. The profile's move state, which the steps here read
 * but do not change, selects damping and decides whether gravity acts. Animation runs on the
 * actor's own clone of a strip, so the shared master stays untouched. Position is the frame's
 * top-left corner, and the collision box is derived from it through the clone's offsets at each
 * test.
 */
#include "world/actor.h"

#include <cmath>

#include "platform/graphic.h"
#include "world/numeric.h"
#include "world/random.h"

namespace {

// In px per game ms, measured along the velocity vector rather than per axis.
constexpr float kSpeedCap = 10.0f;

bool standsOnSomething(MoveState state) {
    return state == MoveState::Standing || state == MoveState::OnSlope ||
           state == MoveState::OnPlatform;
}

}  // namespace

// --- CollisionProfile ----------------------------------------------------

CollisionProfile::CollisionProfile()
    : gravity(0.0f),
      dampGround(1.0f),
      dampAir(1.0f),
      dampWater(1.0f),
      dampRope(1.0f),
      accelGround(0.0f),
      accelAir(0.0f),
      accelWater(0.0f),
      accelRope(0.0f),
      state(MoveState::NoState),
      pendingState(MoveState::NoState) {
    for (int32_t& code : codes) code = -1;
}

// The fields are copied one by one, so a constant added to the profile must be added here too.
void CollisionProfile::copyTo(CollisionProfile* other) const {
    if (other == nullptr) return;
    other->gravity = gravity;
    other->dampGround = dampGround;
    other->dampAir = dampAir;
    other->dampWater = dampWater;
    other->dampRope = dampRope;
    other->accelGround = accelGround;
    other->accelAir = accelAir;
    other->accelWater = accelWater;
    other->accelRope = accelRope;
    for (int i = 0; i < ProfileSlot::Count; ++i) other->codes[i] = codes[i];
}

bool CollisionProfile::isSolidCode(int property) const {
    static constexpr int kStandable[] = {
        ProfileSlot::Solid,        ProfileSlot::SolidSunken,  ProfileSlot::OneWay,
        ProfileSlot::ProbeGroundA, ProfileSlot::ProbeGroundB, ProfileSlot::SlopeUpRight,
        ProfileSlot::SlopeUpLeft,  ProfileSlot::Ledge,
    };
    for (int slot : kStandable) {
        if (matches(slot, property)) return true;
    }
    return false;
}

// --- SpriteDef -----------------------------------------------------------

std::unique_ptr<SpriteDef> SpriteDef::clone() const {
    // The copy borrows the same sheet pointer as its master; only the animation state becomes
    // separate.
    std::unique_ptr<SpriteDef> copy(new SpriteDef(*this));
    copy->frameTimer = 0.0f;
    // A definition always has at least one frame (the bank refuses others);
    // the guard only keeps a hand-made one from dividing by zero.
    copy->frame = loops != 0 && frameCount > 0 ? gameRand() % frameCount : 0;
    return copy;
}

// --- Actor -----------------------------------------------------------------

Actor::Actor(int defIndexValue, const SpriteDefTable* table, int kindValue, float x, float y,
             float vx, float vy)
    : defIndex(defIndexValue),
      defs(table),
      kind(kindValue),
      position(new Vec2(x, y)),
      spawnPosition(new Vec2(x, y)),
      velocity(new Vec2(vx, vy)),
      angle(0.0f),
      spin(0.0f),
      scale(1.0f),
      alpha(1.0f),
      edgeFlags(0),
      ownerDrawn(false),
      physics(false),
      forceCeilingTest(false),
      forceGroundTest(false),
      forceLeftTest(false),
      forceRightTest(false),
      gravity(false),
      bounce(false),
      lifeTimer(0.0f),
      next(nullptr),
      usesRopes(false),
      holdsRope(false),
      hitBounds(false),
      expired(false),
      dead(false),
      collected(false),
      gone(false),
      puffRequest(false),
      splashRequest(false),
      ceilingCell(-1),
      phase(0.0f),
      mode(0),
      hp(0.0f),
      barTimer(0.0f),
      trailTimer(0.0f),
      turnTimer(0.0f),
      stompCooldown(0.0f) {
    // When the lookup fails, def stays null but defIndex keeps the requested number, so
    // setSpriteDef with that same number does nothing.
    if (defs != nullptr) {
        const SpriteDef* master = defs->find(defIndex);
        if (master != nullptr) def = master->clone();
    }
}

Actor::~Actor() {
    delete position;
    delete spawnPosition;
    delete velocity;
}

bool Actor::isSwimming() const {
    return physics && profile.state == MoveState::Swimming;
}

bool Actor::isOnGround() const {
    return physics && standsOnSomething(profile.state);
}

void Actor::draw(float offsetX, float offsetY) const { drawAt(position->x, position->y, offsetX, offsetY); }

void Actor::drawAt(float x, float y, float offsetX, float offsetY) const {
    if (ownerDrawn || !def || def->sheet == nullptr || !def->visible) return;
    // Frames lie side by side: with sheetX 64 and width 32, frame 2 spans 128 to 160.
    const float x1 = static_cast<float>(def->sheetX + def->frame * def->frameWidth);
    const float y1 = static_cast<float>(def->sheetY);
    const float x2 = x1 + static_cast<float>(def->frameWidth);
    const float y2 = static_cast<float>(def->sheetY + def->frameHeight);
    // The position loses its fraction before the offset is added: 10.7 with offset 0.5 draws at
    // 10, not 11.
    const int dx = truncToInt(truncToInt(x) + offsetX);
    const int dy = truncToInt(truncToInt(y) + offsetY);
    def->sheet->DrawRegionTransformed(x1, y1, x2, y2, dx, dy, angle, scale, alpha, false, dead,
                                      0.0f, 0.0f);
}

float Actor::dampingFactor() const {
    if (!physics) return 1.0f;
    switch (profile.state) {
        case MoveState::Standing:
        case MoveState::OnSlope:
        case MoveState::OnPlatform:
            return profile.dampGround;
        case MoveState::Swimming:
            return profile.dampWater;
        case MoveState::Airborne:
        case MoveState::PassingRope:
        case MoveState::OnSpikes:
            return profile.dampAir;
        case MoveState::OnHorizontalRope:
        case MoveState::OnVerticalRope:
            return profile.dampRope;
        case MoveState::NoState:
            break;
    }
    return 1.0f;
}

// Tests the combined speed, so (8, 8), about 11.3 long, is capped though neither part exceeds 10.
// Either step may therefore change both components.
void Actor::capSpeed() {
    const float speed = std::sqrt(velocity->x * velocity->x + velocity->y * velocity->y);
    if (speed > kSpeedCap) setVectorLength(*velocity, kSpeedCap);
}

// The move uses the undamped velocity, and damping is applied once per call whatever dt is. With
// vx 2, dt 16 and damping 0.9 the actor moves 32 px and keeps vx 1.8.
void Actor::stepX(float dt) {
    capSpeed();
    position->x += velocity->x * dt;
    velocity->x *= dampingFactor();
}

void Actor::stepY(float dt) {
    // Ground states cancel gravity only with physics on, whereas a vertical rope cancels it
    // regardless.
    const bool held = (physics && standsOnSomething(profile.state)) ||
                      profile.state == MoveState::OnVerticalRope;
    // Gravity comes before the cap, so a long fall cannot move faster than kSpeedCap.
    if (gravity && !held) velocity->y += profile.gravity;
    capSpeed();
    position->y += velocity->y * dt;
    velocity->y *= dampingFactor();
}

void Actor::updateAnimation(float dt) {
    // A timer that starts at 0 goes straight to the counting branch, so such an actor never
    // expires by time.
    if (lifeTimer > 0.0f) {
        lifeTimer -= dt;
        if (lifeTimer <= 0.0f) {
            expired = true;
            // The overshoot is discarded: 5 left with dt 16 ends at -1, not -11, and the age
            // counts on from there.
            lifeTimer = -1.0f;
        }
    } else {
        lifeTimer -= dt;  // minus the timer is the actor's age
    }

    // Single-frame strips leave here, so dieAtEnd has no effect on them.
    if (!def || def->paused || def->frameCount <= 1 || def->frame >= def->frameCount) return;
    def->frameTimer += dt;
    // At most one frame is advanced per call, however large dt is.
    if (def->frameTimer >= static_cast<float>(def->frameDelay)) {
        def->frameTimer = 0.0f;  // the excess is dropped
        def->frame += 1;
    }
    if (def->frame >= def->frameCount) {
        // This runs at the end of each pass, before the rewind, so a looping strip with dieAtEnd 1
        // expires after its first pass.
        if (def->dieAtEnd == 1) expired = true;
        def->frame = def->frameCount - 1;
        if (def->loops == -1) {
            def->frame = 0;
        } else if (def->loops > 0) {
            // Loops counts rewinds, not passes: 2 plays the strip three times, then holds the last
            // frame.
            def->frame = 0;
            def->loops -= 1;
        }
    }
}

uint32_t Actor::clampToArea(int minX, int minY, int extentX, int extentY) {
    // The sum is taken in 64 bits because minX plus a large extent could overflow an int.
    const int64_t maxX = static_cast<int64_t>(minX) + extentX;
    const int64_t maxY = static_cast<int64_t>(minY) + extentY;
    hitBounds = false;
    uint32_t flags = 0;
    // Only velocity pointing out of the area is cancelled, so an actor at the edge can still move
    // back in.
    if (position->x < static_cast<float>(minX)) {
        position->x = static_cast<float>(minX);
        if (velocity->x < 0.0f) velocity->x = 0.0f;
        flags = EdgeFlag::Left;
    }
    // The right edge uses the full frame width, not the box: in an area from 0 to 100, a 32 px
    // frame stops at x 68. Since this test comes second, it wins when the area is narrower than
    // the frame, and both side flags may be set.
    if (position->x + static_cast<float>(frameWidth()) > static_cast<float>(maxX)) {
        position->x = static_cast<float>(maxX - frameWidth());
        if (velocity->x > 0.0f) velocity->x = 0.0f;
        flags |= EdgeFlag::Right;
    }
    if (position->y < static_cast<float>(minY)) flags |= EdgeFlag::Above;
    // Compares the frame's top, so the actor may sink wholly out of the area before it is stopped.
    if (position->y > static_cast<float>(maxY)) {
        position->y = static_cast<float>(maxY);
        if (velocity->y > 0.0f) velocity->y = 0.0f;
        flags |= EdgeFlag::Below;
    }
    edgeFlags = flags;
    return flags;
}

void Actor::setSpriteDef(int index) {
    if (index == -1 || defs == nullptr || index == defIndex) return;
    const SpriteDef* master = defs->find(index);
    if (master == nullptr) return;  // names no definition of the table
    // The old clone is destroyed here, so pointers into it become invalid. Frame, timer and loops
    // start afresh from the master, and position is not adjusted: a taller strip extends further
    // down.
    def = master->clone();
    defIndex = index;
}

int Actor::frameWidth() const { return def ? def->frameWidth : 0; }
int Actor::frameHeight() const { return def ? def->frameHeight : 0; }
int Actor::boxWidth() const { return def ? def->boxWidth : 0; }
int Actor::boxHeight() const { return def ? def->boxHeight : 0; }
int Actor::boxOffsetX() const { return def ? def->boxOffsetX : 0; }
int Actor::boxOffsetY() const { return def ? def->boxOffsetY : 0; }

// Touching edges count, so spans 0 to 10 and 10 to 20 meet. An actor without a definition has a
// zero-sized box and can still overlap as a point.
bool Actor::overlaps(const Actor* other) const {
    if (other == nullptr) return false;
    // Wide integers: a box start saturated at the int limits may still move.
    int64_t ax = truncToInt(static_cast<float>(boxOffsetX()) + position->x);
    int64_t ay = truncToInt(position->y + static_cast<float>(boxOffsetY()));
    int64_t aw = boxWidth();
    int64_t ah = boxHeight();
    int64_t bx = truncToInt(static_cast<float>(other->boxOffsetX()) + other->position->x);
    int64_t by = truncToInt(other->position->y + static_cast<float>(other->boxOffsetY()));
    int64_t bw = other->boxWidth();
    int64_t bh = other->boxHeight();

    // Only this actor's scale is consulted, so swapping the two actors can change the answer. A
    // scale below 1 does not shrink the boxes.
    if (scale > 1.0f) {
        // Both boxes grow about their centres by this actor's scale.
        const float s = scale;
        auto grow = [s](int64_t& start, int64_t& size) {
            const float v = static_cast<float>(size);
            const float grown = v * s;
            // The start moves back by half the growth: size 20 at scale 1.5 becomes 30 and starts
            // 5 px earlier.
            start += truncToInt((grown - v) * -0.5f);
            size = truncToInt(grown);
        };
        grow(ax, aw);
        grow(ay, ah);
        grow(bx, bw);
        grow(by, bh);
    }
    return ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah;
}

// Writes into the existing vector, so records holding the position pointer see the move. Velocity
// and move state are left as they were.
void Actor::resetToSpawn() {
    position->x = spawnPosition->x;
    position->y = spawnPosition->y;
    position->w = spawnPosition->w;
}

bool Actor::collideWithMap(LevelHolder* holder) {
    // Resetting the count is enough to empty the record; entries beyond it may be left from an
    // earlier scan.
    hits.count = 0;
    // The box corner is passed with its fraction, unlike in overlaps, which truncates it. The hits
    // describe the position at this call and go stale once the actor moves.
    return scanTiles(holder, position->x + static_cast<float>(boxOffsetX()),
                     position->y + static_cast<float>(boxOffsetY()), boxWidth(), boxHeight(),
                     &profile, &hits);
}
