// The fighting playthrough: the account of the health that play costs,
// foreseeing the monsters on the way of a move, getting out of the way of
// one that comes at the player, and waiting on safe ground, fighting,
// until the way is clear.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "map_envelope.h"
#include "map_playthrough_driver.h"
#include "world/actor.h"
#include "world/sprite_kind.h"

namespace Playthrough {

namespace E = MapEnvelope;
using MapModel::Box;
using MapModel::MoveKind;
using MapModel::NodeKind;

namespace {

constexpr float kWalkSpeed = 2.4f;       // px a frame at a run
constexpr float kClimbStep = 1.8f;       // px a frame up or down a rope
constexpr float kHandStep = 1.5f;        // px a frame along the bars
constexpr int kLookAhead = 60;           // frames foreseen after a move ends
constexpr int kSlideFrames = 20;         // frames a landing player slides on
constexpr float kSlideDamp = 0.9f;
constexpr float kWayMargin = 4.0f;       // px kept from the monsters on a way
constexpr int kHoldSlice = 40;           // frames of one wait before planning again
constexpr int kMostHold = 1600;          // frames waited at one place before going all the same
constexpr int kStompWarning = 10;        // frames before a touch in which the player jumps
constexpr float kChaserReach = 420.0f;   // a chasing bee this near is fought
constexpr int kMostEngage = 1200;        // frames spent fighting a chasing bee at a time
constexpr int kEngagePause = 600;        // frames on the way between two such fights
constexpr int kMostSwimWait = 400;       // frames a swimmer hovers before a monster on one swim
constexpr float kTouchReach = 12.0f;     // px between boxes that still count as the touch of this frame

// A harm in the forecast: the earlier the worse, far worse than any way.
float harmOf(const Touch& touch) {
    return touch.hurts() ? 10000.0f - 10.0f * static_cast<float>(touch.frame) : 0.0f;
}

}  // namespace

void Driver::noteHealth(const Actor* before, float hpBefore, bool aliveBefore) {
    const Actor* a = hero();
    if (a == nullptr || a != before || !aliveBefore) return;
    const Pose p = pose();
    auto cellName = [](float x, float y) {
        return "cell (" + std::to_string(cellOf(x)) + ", " + std::to_string(cellOf(y)) + ")";
    };
    const std::string here = cellName(p.centreX(), p.y + E::kBoxHeight / 2.0f);
    if (a->hp < hpBefore) {
        outcome_.healthLost += hpBefore - a->hp;
        // What touches the player now (or did before this frame's step moved
        // it, or a shot killed it), else the spikes; the last touch of a
        // monster leaves a remainder of hit points that the next one takes.
        std::string cause;
        const Box me{p.x, p.y, E::kBoxWidth, E::kBoxHeight};
        float nearest = kTouchReach;
        for (const Sighting& s : sightMonsters(game_, true)) {
            const float gap = std::max(std::max(s.box.x - (me.x + me.w), me.x - (s.box.x + s.box.w)),
                                       std::max(s.box.y - (me.y + me.h), me.y - (s.box.y + s.box.h)));
            if (gap >= nearest) continue;
            nearest = gap;
            cause = "a " + std::string(monsterName(s.kind)) + " at " + cellName(s.centreX(), s.centreY());
        }
        const MoveState state = a->profile.state;
        if (cause.empty() && (state == MoveState::OnSpikes || a->profile.pendingState == MoveState::OnSpikes))
            cause = "the spikes at " + here;
        if (!cause.empty() || lastHurt_.empty()) lastHurt_ = cause.empty() ? "something at " + here : cause;
        outcome_.hurtBy[lastHurt_] += hpBefore - a->hp;
    }
    if (!a->dead) return;
    if (a->gone && a->hp >= hpBefore) {
        outcome_.healthLost += hpBefore;
        lastHurt_ = "a fall out of the map at " + here;
        outcome_.hurtBy[lastHurt_] += hpBefore;
    }
    const std::string loss = "frame " + std::to_string(frames_) + ", " + here + ": " + lastHurt_;
    outcome_.losses.push_back(loss);
    note("life lost at " + loss);
    lastHurt_.clear();
}

Way Driver::wayOf(const MapModel::Move& move, int to) const {
    const MapModel::ReachGraph& g = model_.graph();
    const Pose p = pose();
    Way way;
    Box box{p.x, p.y, E::kBoxWidth, E::kBoxHeight};
    auto walkTo = [&](float x) {
        for (int i = 0; i < 400 && std::fabs(box.x - x) > kWalkSpeed; ++i) {
            box.x += box.x < x ? kWalkSpeed : -kWalkSpeed;
            way.hold(box, 1);
        }
    };
    if (MapModel::isFlight(move.kind)) {
        if (move.kind != MoveKind::Spring) walkTo(move.start.x + move.window / 2.0f);
        MapModel::Controls controls = move.controls;
        controls.moving = moving();
        addFlight(MapModel::Body{box.x, move.start.y, move.start.vx, move.start.vy}, controls, &way);
        if (way.boxes.size() >= 2) {
            // The player lands moving and slides on a little as it brakes.
            box = way.boxes.back();
            float slide = box.x - way.boxes[way.boxes.size() - 2].x;
            for (int i = 0; i < kSlideFrames; ++i, slide *= kSlideDamp) {
                box.x += slide;
                way.hold(box, 1);
            }
        }
    } else if (move.kind == MoveKind::Walk || move.kind == MoveKind::Ramp) {
        const MapModel::Node& end = g.nodes()[to];
        walkTo(48.0f * end.column + 7.0f);
        box.y = end.bottom - E::kBoxHeight;
    } else {
        return way;
    }
    way.hold(box, kLookAhead);
    return way;
}

MapModel::Flight Driver::addFlight(const MapModel::Body& body, const MapModel::Controls& controls, Way* way) const {
    std::vector<Box> path;
    const MapModel::Flight flight = MapModel::fly(model_.world(), body, controls, &path);
    float lastY = body.y;
    for (const Box& b : path) {
        way->boxes.push_back(b);
        way->vy.push_back(b.y - lastY);
        lastY = b.y;
    }
    return flight;
}

bool Driver::wayClear(const MapModel::Move& move, int to) const {
    const Way way = wayOf(move, to);
    if (way.boxes.empty()) return true;
    const Forecast forecast(game_, frames_, static_cast<int>(way.boxes.size()));
    return !forecast.firstTouch(way, kWayMargin).hurts();
}

bool Driver::wayClear(int from, int edge) const {
    const MapModel::Move& move = model_.graph().moves()[from][edge];
    const bool walk = move.kind == MoveKind::Walk || move.kind == MoveKind::Ramp;
    return wayClear(move, walk ? chainEnd(from, edge) : model_.graph().edges()[from][edge]);
}

bool Driver::lookBeforeLeaping(const MapModel::Move& move, int to) {
    if (!armed_ || pressOn_ || wayClear(move, to)) return true;
    threatened_ = true;
    return false;
}

Touch Driver::threatNear(const Forecast& forecast) const {
    const Pose p = pose();
    if (p.hold != Hold::Stand && p.hold != Hold::Platform) return Touch{};
    Way way;
    Box box{p.x, p.y, E::kBoxWidth, E::kBoxHeight};
    for (int i = 0; i < kStompWarning + 4; ++i) {
        box.x += p.vx * E::kFrameTime;
        way.hold(box, 1);
    }
    const Touch touch = forecast.firstTouch(way);
    return touch.hurts() && touch.frame <= kStompWarning ? touch : Touch{};
}

bool Driver::dodge() {
    const Forecast forecast(game_, frames_, 200);
    const Touch touch = threatNear(forecast);
    if (!touch.found()) return false;
    const Sighting& threat = forecast.monsters()[touch.monster];
    if (threat.bee() && pose().hold == Hold::Stand && retreat(threat)) return true;
    MapModel::Controls jump;
    if (!jumpAside(forecast, &jump)) return false;
    note("  a " + std::string(monsterName(threat.kind)) + " comes: jumping (steer " + std::to_string(jump.direction) +
         " for " + std::to_string(jump.directionFrames) + ", Space " + std::to_string(jump.jumpFrames) + ")");
    jumpWith(jump);
    return true;
}

bool Driver::jumpAside(const Forecast& forecast, MapModel::Controls* best) const {
    // The jumps from here, by how they fare against the monsters (a stomp
    // first, then the latest touch) and then by the landing's cost; only
    // onto firm ground, for a moving platform may not be where it was
    // foreseen. Standing still is a choice too: what seemed to come may
    // pass by.
    const Pose p = pose();
    const MapModel::ReachGraph& g = model_.graph();
    Way still;
    still.hold(Box{p.x, p.y, E::kBoxWidth, E::kBoxHeight}, 60);
    float bestScore = model_.cost(model_.locate(p)) + harmOf(forecast.firstTouch(still));
    bool found = false;
    for (int d = -1; d <= 1; ++d) {
        for (int hold : {-1, 12}) {
            if (d == 0 && hold > 0) continue;
            for (int space : {4, 10, 20, -1}) {
                MapModel::Controls controls{d, hold, false, space};
                controls.platformStep = p.hold == Hold::Platform;
                controls.moving = moving();
                Way way;
                const MapModel::Flight flight =
                    addFlight(MapModel::Body{p.x, p.y, p.vx, E::kJumpImpulse - E::kJumpLift}, controls, &way);
                if (flight.ending == MapModel::Ending::Death || flight.ending == MapModel::Ending::Spikes) continue;
                const int landing = g.landingNode(flight);
                if (landing < 0 || model_.cost(landing) >= kUnreachable) continue;
                if (g.nodes()[landing].kind == NodeKind::Platform || onTrack(landing)) continue;
                if (!way.boxes.empty()) way.hold(way.boxes.back(), 30);
                const Touch touch = forecast.firstTouch(way);
                const float score = model_.cost(landing) + harmOf(touch) - (touch.stomp ? 500.0f : 0.0f);
                if (score < bestScore) {
                    bestScore = score;
                    *best = controls;
                    found = true;
                }
            }
        }
    }
    return found;
}

void Driver::jumpWith(const MapModel::Controls& controls) {
    const Steer steer = steerOf(controls);
    for (int i = 0; i < 3 && pose().vy >= 0.0f && playing(); ++i) frame(InputBit::Space | directionKey(steer.first));
    for (int i = 0; i < 400 && playing(); ++i) {
        const Pose now = pose();
        const bool launching = i < 3 && now.vy < 0.0f;
        if (now.hold != Hold::Air && !launching) break;
        uint32_t keys = directionKey(steer.directionAt(i));
        if (steer.jumpAt(i) && now.vy < 0.0f) keys |= InputBit::Space;
        frame(keys);
    }
    settle();
}

bool Driver::retreat(const Sighting& threat) {
    const Pose p = pose();
    const int away = threat.centreX() < p.centreX() ? 1 : threat.centreX() > p.centreX() ? -1 : (threat.vx > 0 ? 1 : -1);
    const int here = model_.locate(p);
    if (here < 0) return false;
    // Along the same floor, never off it.
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Node& n = g.nodes()[here];
    int last = n.column;
    for (int c = n.column + away; std::abs(c - n.column) <= 4; c += away) {
        const int next = g.standAt(c, n.row);
        if (next < 0 || std::fabs(g.nodes()[next].bottom - n.bottom) > 1.0f) break;
        last = c;
    }
    if (last == n.column) return false;
    note("  backing away from a " + std::string(monsterName(threat.kind)));
    const float goal = 48.0f * last + 7.0f;
    for (int i = 0; i < 60 && playing() && pose().hold == Hold::Stand; ++i) {
        const Pose now = pose();
        if ((away > 0 && now.x >= goal) || (away < 0 && now.x <= goal)) break;
        frame(directionKey(away));
    }
    settle();
    return true;
}

uint32_t Driver::swimWarily(uint32_t keys, int* waited) const {
    const Pose p = pose();
    Way way;
    Box box{p.x, p.y, E::kBoxWidth, E::kBoxHeight};
    for (int i = 0; i < 2 * kStompWarning; ++i) {
        box.x += p.vx * E::kFrameTime;
        box.y += p.vy * E::kFrameTime;
        way.boxes.push_back(box);
        way.vy.push_back(0.0f);  // in the water every touch hurts
    }
    const Forecast forecast(game_, frames_, static_cast<int>(way.boxes.size()));
    const Touch touch = forecast.firstTouch(way);
    const uint32_t sideways = InputBit::Left | InputBit::Right;
    if (touch.hurts() && touch.frame <= kStompWarning) {
        const bool fromLeft = forecast.monsters()[touch.monster].centreX() < p.centreX();
        return (keys & ~sideways) | (fromLeft ? InputBit::Right : InputBit::Left);
    }
    const int d = keys & InputBit::Left ? -1 : keys & InputBit::Right ? 1 : 0;
    if (d == 0 || *waited >= kMostSwimWait) return keys;
    for (const Sighting& s : forecast.monsters()) {
        const float dx = s.centreX() - p.centreX();
        if ((dx < 0.0f ? -1 : 1) == d && std::fabs(dx) < 220.0f &&
            std::fabs(s.centreY() - (p.y + E::kBoxHeight / 2.0f)) < 80.0f) {
            ++*waited;
            return keys & ~sideways;
        }
    }
    return keys;
}

int Driver::hurtFrame(float dx, float dy) const {
    const Pose p = pose();
    Way way;
    Box box{p.x, p.y, E::kBoxWidth, E::kBoxHeight};
    for (int i = 0; i < kStompWarning + 4; ++i) {
        box.x += dx;
        box.y += dy;
        way.boxes.push_back(box);
        way.vy.push_back(0.0f);  // off the ground every touch hurts
    }
    const Touch touch = Forecast(game_, frames_, static_cast<int>(way.boxes.size())).firstTouch(way);
    return touch.hurts() && touch.frame <= kStompWarning ? touch.frame : kStompWarning + 1;
}

bool Driver::hurtsSoon(float dx, float dy) const { return hurtFrame(dx, dy) <= kStompWarning; }

// On, still or back, whichever meets a monster last (on when none does).
uint32_t Driver::wary(uint32_t on, uint32_t back, float dx, float dy, int* waited) const {
    const int onward = hurtFrame(dx, dy);
    if (*waited >= kMostHold / 4 || onward > kStompWarning) return on;
    ++*waited;
    const int still = hurtFrame(0.0f, 0.0f), backward = hurtFrame(-dx, -dy);
    if (onward >= still && onward >= backward) return on;
    return still >= backward ? 0u : back;
}

uint32_t Driver::climbWarily(int d, int* waited) const {
    return wary(d < 0 ? InputBit::Up : InputBit::Down, d < 0 ? InputBit::Down : InputBit::Up, 0.0f, d * kClimbStep,
                waited);
}

uint32_t Driver::handWarily(int d, int* waited) const {
    if (d == 0) return 0u;
    return wary(directionKey(d), directionKey(-d), d * kHandStep, 0.0f, waited);
}

bool Driver::idleFrame() {
    if (dodge()) return false;
    frame(faceKeys());
    return true;
}

bool Driver::engageChaser() {
    if (frames_ < engageAfter_ || pose().hold != Hold::Stand) return false;
    auto chaserNear = [&]() {
        const Pose p = pose();
        for (const Sighting& s : sightMonsters(game_))
            if (s.kind == SpriteKind::BeeChaser && std::fabs(s.centreX() - p.centreX()) < kChaserReach &&
                std::fabs(s.centreY() - p.y) < 240.0f)
                return true;
        return false;
    };
    if (!chaserNear()) return false;
    note("  fighting a chasing bee " + where());
    for (int i = 0; i < kMostEngage && playing() && chaserNear(); ++i)
        if (pose().hold != Hold::Stand || !idleFrame()) break;
    // Whether it is dead or not, the player goes on for a while.
    engageAfter_ = frames_ + kEngagePause;
    return true;
}

bool Driver::holdGround(int from, int edge) {
    // The player waits standing, riding, or hanging on a rope or the bars.
    const Hold held = pose().hold;
    const bool waits = held == Hold::Stand || held == Hold::Platform || held == Hold::RopeV || held == Hold::RopeH;
    if (!waits || wayClear(from, edge)) {
        holdNode_ = -1;
        return true;
    }
    if (holdNode_ != from) {
        holdNode_ = from;
        heldFrames_ = 0;
    }
    if (heldFrames_ >= kMostHold) {
        note("  going on with monsters in the way");
        pressOn_ = true;
        return true;
    }
    note("  waiting for the way to clear " + where());
    for (int i = 0; i < kHoldSlice && playing(); ++i, ++heldFrames_) {
        if (pose().hold != held) return false;
        // Off firm ground the player can neither fire nor jump aside: when
        // a monster comes at it there, it goes on at once.
        if (held != Hold::Stand && hurtsSoon(0.0f, 0.0f)) {
            note("  a monster comes: going on");
            return true;
        }
        if (held == Hold::Platform) {
            frame(faceKeys());  // a turn moves the rider too little to matter
        } else if (held != Hold::Stand) {
            frame(0);
        } else if (!idleFrame()) {
            return false;
        }
        if (i % 4 == 3 && wayClear(from, edge)) return true;
    }
    return false;
}

}  // namespace Playthrough
