// The fighting playthrough's weapon: when a shot of the weapon in hand
// would meet a monster (straight ahead, crouching or aiming up), firing
// then, turning to the monster worth a shot, and fetching a better weapon
// that lies near the way.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "map_envelope.h"
#include "map_playthrough_driver.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace Playthrough {

namespace E = MapEnvelope;

namespace {

constexpr float kShotRange = 600.0f;     // about as far as the player sees ahead
constexpr float kHomingRange = 420.0f;
constexpr float kGrenadeRange = 320.0f;
constexpr float kGrenadeRoom = 240.0f;   // open way ahead a grenade needs
constexpr float kRailRange = 1000.0f;
constexpr float kFlyerReach = 420.0f;    // a flyer this near is worth turning to
constexpr float kWeaponDetour = 800.0f;  // planned cost a better weapon is worth (40 cells of walking)
constexpr int kInvisibleJar = 2;

// A shot flying along the row at this height stops at the first Solid
// cell between the two x (shots pass the invisible jar).
bool shotPasses(const Game& game, float x0, float x1, float y) {
    const Level& level = *game.level;
    const CollisionProfile& profile = game.sprites->profile;
    const int row = static_cast<int>(std::floor(y / 48.0f));
    const float step = x1 > x0 ? 24.0f : -24.0f;
    for (float x = x0; step > 0.0f ? x < x1 : x > x1; x += step) {
        const int column = static_cast<int>(std::floor(x / 48.0f));
        if (column < 0 || row < 0 || column >= level.width || row >= level.height) return false;
        const int tile = level.tileAt(column, row);
        if (tile != kInvisibleJar && profile.matches(ProfileSlot::Solid, level.propertyOf(tile))) return false;
    }
    return true;
}

// A shot flying up the column at this x stops at the first Solid cell
// between the two y.
bool shotRises(const Game& game, float x, float y0, float y1) {
    const Level& level = *game.level;
    const CollisionProfile& profile = game.sprites->profile;
    const int column = static_cast<int>(std::floor(x / 48.0f));
    for (float y = y0; y > y1; y -= 24.0f) {
        const int row = static_cast<int>(std::floor(y / 48.0f));
        if (column < 0 || row < 0 || column >= level.width || row >= level.height) return false;
        const int tile = level.tileAt(column, row);
        if (tile != kInvisibleJar && profile.matches(ProfileSlot::Solid, level.propertyOf(tile))) return false;
    }
    return true;
}

// Whether a shot of the weapon in hand, fired now from the frame's
// top-left corner (px, py) with this facing and stance, would meet the
// monster on its way.
bool inLineOfFire(const Game& game, const Sighting& s, float px, float py, bool left, int stance) {
    const WeaponKind weapon = game.weapon;
    float mx = left ? px + 4.0f : px + 54.0f, my = py + 23.0f;
    if (weapon == WeaponKind::HomingRocket) {
        return std::hypot(s.centreX() - mx, s.centreY() - my) < kHomingRange;
    }
    if (stance == Stance::AimUp) {
        // Straight up from the raised gun: the shot's column.
        mx += left ? 33.0f : -33.0f;
        my -= 30.0f;
        const float x0 = weapon == WeaponKind::Rail ? mx : mx + (left ? -12.0f : 0.0f);
        const float x1 = weapon == WeaponKind::Rail ? mx : x0 + 16.0f;
        const float rise = my - (s.box.y + s.box.h);
        if (weapon == WeaponKind::Grenade || rise < -s.box.h || rise > kShotRange) return false;
        if (!overlapsRange(x0, x1, s.box.x, s.box.x + s.box.w)) return false;
        return shotRises(game, (x0 + x1) / 2.0f, my, s.box.y + s.box.h);
    }
    if (stance == Stance::Crouch) my += 20.0f;
    const float dx = left ? mx - (s.box.x + s.box.w) : s.box.x - mx;
    if (dx < -s.box.w || dx > (weapon == WeaponKind::Rail ? kRailRange : kShotRange)) return false;
    float top = my, height = 0.0f;  // the band the shot sweeps
    switch (weapon) {
    case WeaponKind::Gun:
    case WeaponKind::HeavyGun: top = my - 8.0f, height = 15.0f; break;
    case WeaponKind::Rocket: top = my - 5.0f, height = 10.0f; break;
    case WeaponKind::Grenade:
        // Thrown low and bouncing on: a grenade that meets no monster blows
        // up where it lies two seconds later, throwing the player about if
        // it is near, so only with room ahead for it to roll away.
        if (dx > kGrenadeRange) return false;
        if (!shotPasses(game, mx, left ? mx - kGrenadeRoom : mx + kGrenadeRoom, my - 10.0f)) return false;
        top = my - 60.0f, height = 80.0f;
        break;
    default: break;  // the rail beam: a line
    }
    if (!overlapsRange(top, top + height, s.box.y, s.box.y + s.box.h)) return false;
    const float to = left ? s.box.x + s.box.w : s.box.x;
    return shotPasses(game, mx, to, top + height / 2.0f);
}

// Up at a door goes through it: the player aims up only away from doors.
bool atDoor(const Game& game, const Actor& a) {
    const Level& level = *game.level;
    const int column = static_cast<int>(std::floor((a.position->x + a.frameWidth() / 2) / 48.0f));
    const int row = static_cast<int>(std::floor((a.position->y + a.frameHeight() / 2) / 48.0f));
    if (column < 0 || row < 0 || column >= level.width || row >= level.height) return true;
    return MapModel::isDoorProperty(level.propertyOf(level.tileAt(column, row)));
}

// How much the driver wants each weapon, in hand and as a pickup: the
// rockets kill in three hits and the homing one finds its monster; the
// grenade's blast throws the player about, so it is not fetched.
struct WeaponWish {
    WeaponKind weapon;
    int pickup;  // SpriteKind
    int rank;
};
constexpr WeaponWish kWishes[] = {
    {WeaponKind::Rail, SpriteKind::RailPickup, 1},
    {WeaponKind::Rocket, SpriteKind::RocketPickup, 2},
    {WeaponKind::HomingRocket, SpriteKind::HomingPickup, 3},
};

int rankInHand(WeaponKind weapon) {
    for (const WeaponWish& w : kWishes)
        if (w.weapon == weapon) return w.rank;
    return 0;
}

int rankOfPickup(int kind) {
    for (const WeaponWish& w : kWishes)
        if (w.pickup == kind) return w.rank;
    return 0;
}

}  // namespace

void Driver::considerWeapons() {
    const int here = model_.locate(pose());
    const float direct = model_.cost(here);
    if (here < 0 || direct >= kUnreachable) return;
    const std::vector<int> goals = goals_;
    std::vector<float> toGoals(model_.graph().nodes().size());
    for (size_t n = 0; n < toGoals.size(); ++n) toGoals[n] = model_.cost(static_cast<int>(n));
    std::vector<int> fetch;
    float cheapest = kWeaponDetour;
    for (const Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind < SpriteKind::GunPickup || a->kind > SpriteKind::GrenadePickup || a->expired) continue;
        if (rankOfPickup(a->kind) <= rankInHand(game_.weapon)) continue;
        const std::vector<int> nodes = nodesTaking(*a);
        float onward = kUnreachable;
        for (int n : nodes) onward = std::min(onward, toGoals[n]);
        if (nodes.empty() || onward >= kUnreachable) continue;
        model_.computeCosts(nodes);
        const float extra = model_.cost(here) + onward - direct;
        if (extra < cheapest) {
            cheapest = extra;
            fetch = nodes;
        }
    }
    if (fetch.empty()) {
        model_.computeCosts(goals);
        return;
    }
    note("fetching a weapon on the way, for " + std::to_string(static_cast<int>(cheapest)) + " more");
    goalKind_ = GoalKind::Weapon;
    goals_ = fetch;
    model_.computeCosts(goals_);
}

uint32_t Driver::withFire(uint32_t keys) const {
    const Actor* a = hero();
    if (!playing() || a == nullptr || a->dead) return keys;
    const MoveState state = a->profile.state;
    if (state == MoveState::OnVerticalRope || state == MoveState::OnHorizontalRope) return keys;
    const Player& player = *game_.player;
    bool left = player.facing == Facing::Left;
    if (keys & InputBit::Left) left = true;
    else if (keys & InputBit::Right) left = false;
    int stance = player.stance;
    if (keys & (InputBit::Left | InputBit::Right)) stance = Stance::Normal;
    else if (keys & InputBit::Up) stance = Stance::AimUp;
    else if (keys & InputBit::Down) stance = Stance::Crouch;
    // A grenade is thrown only from firm ground: a blast near a rider
    // could throw it off its platform.
    if (game_.weapon == WeaponKind::Grenade && state != MoveState::Standing && state != MoveState::OnSlope &&
        a->profile.pendingState != MoveState::Standing)
        return keys;
    const std::vector<Sighting> monsters = sightMonsters(game_);
    const float px = a->position->x, py = a->position->y;
    // The nearest monster a shot in this stance would meet (a shot stops
    // at the first it meets).
    auto nearestInLine = [&](int aim) {
        float nearest = kUnreachable;
        for (const Sighting& s : monsters)
            if (inLineOfFire(game_, s, px, py, left, aim))
                nearest = std::min(nearest, std::hypot(s.centreX() - (px + E::kFrameWidth / 2.0f), s.centreY() - py));
        return nearest;
    };
    const float ahead = nearestInLine(stance);
    // Moving, the player fires as it goes; standing still, it crouches to
    // fire at what walks low or aims up at what flies over it, whichever is
    // nearest.
    if (keys != 0 || !a->isOnGround()) return ahead < kUnreachable ? keys | InputBit::Fire : keys;
    const float low = nearestInLine(Stance::Crouch);
    const float high = atDoor(game_, *a) ? kUnreachable : nearestInLine(Stance::AimUp);
    if (ahead < kUnreachable && ahead <= low && ahead <= high) return keys | InputBit::Fire;
    if (low < kUnreachable && low <= high) return InputBit::Down | InputBit::Fire;
    if (high < kUnreachable) return InputBit::Up | InputBit::Fire;
    return keys;
}

uint32_t Driver::faceKeys() const {
    // The nearest monster worth a shot: one on foot at the player's level,
    // or a flyer near it.
    const Pose p = pose();
    const float myY = p.y + E::kBoxHeight / 2.0f;
    float nearest = kShotRange;
    int side = 0;
    for (const Sighting& s : sightMonsters(game_)) {
        const float dx = s.centreX() - p.centreX(), dy = s.centreY() - myY;
        const bool level = s.onFoot() ? std::fabs(dy) < 48.0f : dy > -120.0f && dy < 48.0f && std::fabs(dx) < kFlyerReach;
        if (!level || std::fabs(dx) >= nearest || std::fabs(dx) < 20.0f) continue;
        nearest = std::fabs(dx);
        side = dx < 0.0f ? -1 : 1;
    }
    const bool facingLeft = game_.player->facing == Facing::Left;
    return side != 0 && (side < 0) != facingLeft ? directionKey(side) : 0u;
}

}  // namespace Playthrough
