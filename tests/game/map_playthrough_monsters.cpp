#include "map_playthrough_monsters.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "map_envelope.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace Playthrough {

namespace {

using MapModel::Box;
namespace E = MapEnvelope;

// The game ms of the frame with this number, as Driver::frame steps the
// clock (12 and 13 kit ms in turn).
float frameTimeOf(int frame) { return frame % 2 == 0 ? 9.6f : 10.4f; }

constexpr float kPhaseRate = 0.002f;  // radians per game ms
constexpr float kPhaseWrap = 6.28f;
constexpr float kFlyerDamp = 0.85f;
constexpr float kPigHop = 12.0f;  // px a hopping pig's box rises

int cellOf(float px) { return static_cast<int>(std::floor(px / 48.0f)); }

bool touching(const Box& a, const Box& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The property of the live level's cell, -1 off the map.
int propertyAt(const Level& level, int column, int row) {
    if (column < 0 || row < 0 || column >= level.width || row >= level.height) return -1;
    return level.propertyOf(level.tileAt(column, row));
}

}  // namespace

bool Sighting::bee() const { return kind >= SpriteKind::BeeSwayX && kind <= SpriteKind::BeeCircle; }

bool Sighting::onFoot() const {
    return (kind >= SpriteKind::Caterpillar && kind <= SpriteKind::BigWalker3) || kind == SpriteKind::Pig1 ||
           kind == SpriteKind::Pig2;
}

const char* monsterName(int kind) {
    switch (kind) {
    case SpriteKind::Caterpillar: return "caterpillar";
    case SpriteKind::Scorpion1:
    case SpriteKind::Scorpion2:
    case SpriteKind::Scorpion3:
    case SpriteKind::Scorpion4: return "scorpion";
    case SpriteKind::BigWalker1:
    case SpriteKind::BigWalker2:
    case SpriteKind::BigWalker3: return "big walker";
    case SpriteKind::BeeSwayX: return "swaying bee";
    case SpriteKind::BeeSwayY: return "bobbing bee";
    case SpriteKind::BeeChaser: return "chasing bee";
    case SpriteKind::BeeCircle: return "circling bee";
    case SpriteKind::Ghost: return "ghost";
    case SpriteKind::Pig1:
    case SpriteKind::Pig2: return "pig";
    default: return "monster";
    }
}

std::vector<Sighting> sightMonsters(const Game& game, bool withDead) {
    std::vector<Sighting> seen;
    if (game.sprites == nullptr) return seen;
    for (const Actor* a = game.sprites->firstActor; a != nullptr; a = a->next) {
        if (!SpriteKind::isMonster(a->kind) || (a->dead && !withDead) || a->def == nullptr) continue;
        Sighting s;
        s.actor = a;
        s.kind = a->kind;
        s.box = Box{a->position->x + a->boxOffsetX(), a->position->y + a->boxOffsetY(),
                    static_cast<float>(a->boxWidth()), static_cast<float>(a->boxHeight())};
        s.vx = a->velocity->x;
        s.vy = a->velocity->y;
        seen.push_back(s);
    }
    return seen;
}

void Way::hold(const Box& box, int frames) {
    for (int i = 0; i < frames; ++i) {
        boxes.push_back(box);
        vy.push_back(0.0f);
    }
}

Forecast::Forecast(const Game& game, int frameNumber, int frames)
    : frameNumber_(frameNumber), frames_(frames), monsters_(sightMonsters(game)) {
    boxes_.resize(monsters_.size());
    for (size_t m = 0; m < monsters_.size(); ++m) {
        std::vector<Box>& boxes = boxes_[m];
        boxes.reserve(frames);
        if (monsters_[m].onFoot() && game.level != nullptr) {
            forecastWalker(game, monsters_[m], boxes);
        } else {
            forecastFlyer(monsters_[m], boxes);
        }
    }
}

const Box& Forecast::at(int monster, int frame) const {
    const std::vector<Box>& boxes = boxes_[monster];
    return boxes[std::min(static_cast<size_t>(std::max(frame, 0)), boxes.size() - 1)];
}

// A walker paces its floor at its speed: it turns where the point under the
// middle of its frame leaves the ground it can stand on, and at walls. A pig
// does the same with small hops; anything in the air is taken to stay where
// it is, a little taller.
void Forecast::forecastWalker(const Game& game, const Sighting& s, std::vector<Box>& boxes) {
    const Actor& a = *s.actor;
    const Level& level = *game.level;
    const CollisionProfile& ground = game.sprites->profile;
    const bool pig = s.kind == SpriteKind::Pig1 || s.kind == SpriteKind::Pig2;
    // Like the player, a walker on the floor stands in every other step.
    const bool standing = a.isOnGround() || (a.physics && std::fabs(a.velocity->y) < 0.05f &&
                                             (a.profile.pendingState == MoveState::Standing ||
                                              a.profile.pendingState == MoveState::OnSlope ||
                                              a.profile.state == MoveState::Airborne));
    Box box = s.box;
    if (pig) {
        box.y -= kPigHop;
        box.h += kPigHop;
    }
    if (!standing && !pig) {
        box.h += 24.0f;
        for (int i = 0; i < frames_; ++i) boxes.push_back(box);
        return;
    }
    // The stretch of floor the probe point may cross, and the walls beside
    // the box.
    const float probeOffset = static_cast<float>(a.frameWidth() / 2) - a.boxOffsetX();  // from the box's left
    const float probeY = a.position->y + static_cast<float>(a.frameHeight() - a.boxOffsetY()) + 4.0f;
    const int probeRow = cellOf(probeY), bodyRow = cellOf(s.centreY());
    auto standable = [&](int c) { return ground.isSolidCode(propertyAt(level, c, probeRow)); };
    auto wall = [&](int c) {
        const int p = propertyAt(level, c, bodyRow);
        return p < 0 || ground.matches(ProfileSlot::Solid, p) || ground.matches(ProfileSlot::SolidSunken, p);
    };
    const int home = cellOf(s.box.x + probeOffset);
    int first = home, last = home;
    for (int i = 0; i < 60 && standable(first - 1) && !wall(first - 1); ++i) --first;
    for (int i = 0; i < 60 && standable(last + 1) && !wall(last + 1); ++i) ++last;
    float lo = 48.0f * first - probeOffset, hi = 48.0f * (last + 1) - 1.0f - probeOffset;
    if (wall(first - 1)) lo = std::max(lo, 48.0f * first);
    if (wall(last + 1)) hi = std::min(hi, 48.0f * (last + 1) - box.w - 1.0f);
    if (hi < lo) hi = lo;
    float x = box.x, vx = s.vx;
    for (int i = 0; i < frames_; ++i) {
        x += vx * frameTimeOf(frameNumber_ + i);
        if (x > hi) {
            x = hi - (x - hi);
            vx = -std::fabs(vx);
        } else if (x < lo) {
            x = lo + (lo - x);
            vx = std::fabs(vx);
        }
        x = std::clamp(x, lo, hi);
        boxes.push_back(Box{x, box.y, box.w, box.h});
    }
}

// The bees and the ghost sway, bob and circle by a fixed step times the
// sine or cosine of their phase once a frame; their own speed (a blast's
// push, the chaser's steering) is damped. The chaser is taken to drift on
// as it goes.
void Forecast::forecastFlyer(const Sighting& s, std::vector<Box>& boxes) {
    const Actor& a = *s.actor;
    float x = s.box.x, y = s.box.y, vx = s.vx, vy = s.vy, phase = a.phase;
    for (int i = 0; i < frames_; ++i) {
        const float dt = frameTimeOf(frameNumber_ + i);
        const float sine = std::sin(phase), cosine = std::cos(phase);
        phase += dt * kPhaseRate;
        if (phase > kPhaseWrap) phase -= kPhaseWrap;
        switch (s.kind) {
        case SpriteKind::BeeSwayX: x += 4.0f * sine; break;
        case SpriteKind::BeeSwayY: y += 4.0f * cosine; break;
        case SpriteKind::BeeCircle:
            x += 4.0f * sine;
            y += 4.0f * cosine;
            break;
        case SpriteKind::Ghost:
            x += 4.0f * sine;
            y += 3.0f * cosine;
            break;
        default: break;
        }
        if (s.kind != SpriteKind::BeeChaser) {
            vx *= kFlyerDamp;
            vy *= kFlyerDamp;
        }
        x += vx * dt;
        y += vy * dt;
        boxes.push_back(Box{x, y, s.box.w, s.box.h});
    }
}

// A chasing bee steers towards the player's frame by a small step on each
// axis once a frame, towards a speed that swings with its phase, and is
// damped; it follows the player's way as it goes.
void Forecast::chase(const Sighting& s, const Way& way, std::vector<Box>& boxes) const {
    constexpr float kStep = 0.008f;
    const Actor& a = *s.actor;
    float x = a.position->x, y = a.position->y, vx = s.vx, vy = s.vy, phase = a.phase;
    const float offsetX = s.box.x - x, offsetY = s.box.y - y;
    boxes.clear();
    const int frames = std::min(frames_, static_cast<int>(way.boxes.size()));
    for (int i = 0; i < frames; ++i) {
        // The player's frame where the bee last saw it.
        const Box& me = way.boxes[std::max(i - 1, 0)];
        const float playerX = me.x - E::kBoxOffsetX, playerY = me.y - E::kBoxOffsetY;
        const float dt = frameTimeOf(frameNumber_ + i);
        const float sine = std::sin(phase);
        phase += dt * kPhaseRate;
        if (phase > kPhaseWrap) phase -= kPhaseWrap;
        const float pace = 2.0f * sine + 1.0f;
        const float targetX = playerX > x ? pace : -pace;
        if (targetX > 0.0f && vx < targetX) vx += kStep;
        if (targetX < 0.0f && vx > targetX) vx -= kStep;
        const float targetY = playerY > y ? pace : -(0.5f * sine + 1.0f);
        if (targetY > 0.0f && vy < targetY) vy += kStep;
        if (targetY < 0.0f && vy > targetY) vy -= kStep;
        vx *= kFlyerDamp;
        vy *= kFlyerDamp;
        x += vx * dt;
        y += vy * dt;
        boxes.push_back(Box{x + offsetX, y + offsetY, s.box.w, s.box.h});
    }
}

Touch Forecast::firstTouch(const Way& way, float margin) const {
    const int frames = std::min(frames_, static_cast<int>(way.boxes.size()));
    std::vector<std::vector<Box>> chasers(monsters_.size());
    for (size_t m = 0; m < monsters_.size(); ++m)
        if (monsters_[m].kind == SpriteKind::BeeChaser) chase(monsters_[m], way, chasers[m]);
    for (int i = 0; i < frames; ++i) {
        const Box& p = way.boxes[i];
        const Box grown{p.x - margin, p.y - margin, p.w + 2.0f * margin, p.h + 2.0f * margin};
        for (size_t m = 0; m < monsters_.size(); ++m) {
            const Box& there = chasers[m].empty() ? at(static_cast<int>(m), i) : chasers[m][i];
            if (!touching(grown, there)) continue;
            // A big walker hops up under the bounce of a stomp and meets the
            // player again as it rises: no safe stomp.
            const int kind = monsters_[m].kind;
            const bool big = kind >= SpriteKind::BigWalker1 && kind <= SpriteKind::BigWalker3;
            const bool stomp = !monsters_[m].bee() && !big && way.vy[i] > 0.0f;
            return Touch{i, static_cast<int>(m), stomp};
        }
    }
    return Touch{};
}

}  // namespace Playthrough
