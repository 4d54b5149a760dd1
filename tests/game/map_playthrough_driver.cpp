/*
 * Plays a level of the real game by plan: it finds the player's place in the map's graph, takes
 * the cheapest move towards the goals, carries it out, looks where the player came to rest and
 * plans again. The code here advances the game only through frame(), which also keeps the counters
 * that pose() needs to tell standing or riding from falling. Costs must be computed for the
 * current goals before an edge is chosen, so the goals are brought up to date first in each round
 * of planning. A move that costs lives or leads nowhere is banned and the costs are computed anew.
 */
#include "map_playthrough_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/game.h"
#include "game/player.h"
#include "map_envelope.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace Playthrough {

namespace E = MapEnvelope;
using MapModel::MoveKind;

// What is left of the steering once the given number of frames has passed. With frames 10 and jump
// 4, after(6) leaves 4 frames of the first direction and no Space; after(10) has gone over to the
// second direction, held for ever. Negative counts mean for ever and stay as they are.
Steer Steer::after(int frame) const {
    Steer s = *this;
    if (frames >= 0) {
        if (frame < frames) {
            s.frames = frames - frame;
        } else {
            s.first = then;
            s.frames = -1;
        }
    }
    // Stops at 0, since a negative rest would read as Space held for ever.
    if (jump >= 0) s.jump = jump > frame ? jump - frame : 0;
    if (frame > 0) s.platformStep = false;
    return s;
}

// The way back from steerOf. reverseAfter stays false because the second direction is already
// worked out, and moving stays null, so a caller that wants the platforms frame by frame must set
// it.
MapModel::Controls Steer::controls() const {
    MapModel::Controls c;
    c.direction = first;
    c.directionFrames = frames;
    c.afterDirection = then;
    c.jumpFrames = jump;
    c.passingRopeRow = passingRopeRow;
    c.platformStep = platformStep;
    return c;
}

Steer steerOf(const MapModel::Controls& controls) {
    Steer s;
    s.first = controls.direction;
    s.frames = controls.directionFrames;
    // reverseAfter wins over afterDirection: direction 1 with it set gives -1 afterwards, whatever
    // afterDirection says.
    s.then = controls.reverseAfter ? -controls.direction : controls.afterDirection;
    s.jump = controls.jumpFrames;
    s.passingRopeRow = controls.passingRopeRow;
    s.platformStep = controls.platformStep;
    return s;
}

uint32_t directionKey(int d) { return d < 0 ? InputBit::Left : d > 0 ? InputBit::Right : 0u; }

int logLevel() {
    // Read once, at the first call; a later change of the variable has no effect, and text that is
    // no number counts as 0. From 1 the notes are printed, from 2 the planned way as well, from 3
    // a line for each frame.
    static const int level = std::getenv("PLAYTHROUGH_LOG") != nullptr ? std::atoi(std::getenv("PLAYTHROUGH_LOG")) : 0;
    return level;
}

Driver::Driver(Game& game, const MapModel::BuiltMap& map, bool armed)
    : game_(game), map_(map), armed_(armed), model_(map) {
    // From here on the driver moves the clock itself, in frame(), so a run does not depend on the
    // speed of the machine.
    headless::setAutoClock(false);
    game_.lastTick = KSystem::ActiveMilliseconds();
}

void Driver::frame(uint32_t keys) {
    struct KeyOf {
        uint32_t bit;
        int key;
    };
    static const KeyOf kKeys[] = {{InputBit::Left, KitKeyLeft},   {InputBit::Right, KitKeyRight},
                                  {InputBit::Up, KitKeyUp},       {InputBit::Down, KitKeyDown},
                                  {InputBit::Space, KitKeySpace}, {InputBit::Fire, KitKeyLeftShift}};
    if (armed_) keys = withFire(keys);
    // Each key of the table is set or released anew, so a key lasts only as long as the caller
    // goes on passing it.
    for (const KeyOf& k : kKeys) headless::setKey(k.key, (keys & k.bit) != 0);
    // After the update this pointer is only compared with the new hero, never read, for the update
    // may have replaced the actor.
    const Actor* before = hero();
    const float hpBefore = before != nullptr ? before->hp : 0.0f;
    const bool aliveBefore = before != nullptr && !before->dead;
    const float stompBefore = before != nullptr ? before->stompCooldown : 0.0f;
    const float cooldownBefore = game_.weaponCooldown;
    // A level counts as 20 points, so that rising a level still shows as a gain: level 1 with 19
    // points is 39, level 2 with none is 40, a difference of 1.
    const int xpBefore = game_.player->xpLevel * 20 + game_.player->xp;
    // 12 and 13 ms in turn make 12.5 ms on average, the 80 frames a second that the flights are
    // foreseen at.
    headless::advanceClock(frames_ % 2 == 0 ? 12 : 13);
    game_.update();
    ++frames_;
    noteHealth(before, hpBefore, aliveBefore);
    // The cooldown going up within a frame marks a new stomp; the weapon's cooldown below marks a
    // shot in the same way.
    if (hero() != nullptr && hero() == before && hero()->stompCooldown > stompBefore) ++outcome_.stomps;
    if (game_.weaponCooldown > cooldownBefore) ++outcome_.shots;
    outcome_.kills += game_.player->xpLevel * 20 + game_.player->xp - xpBefore;
    // Only the change from living to dead counts, so a body lying dead for many frames is one
    // death.
    if (hero() != nullptr && hero()->dead && !wasDead_) ++deaths_;
    wasDead_ = hero() != nullptr && hero()->dead;
    if (hero() != nullptr) {
        const MoveState state = hero()->profile.state, pending = hero()->profile.pendingState;
        const bool grounded = state == MoveState::Standing || state == MoveState::OnSlope ||
                              pending == MoveState::Standing || pending == MoveState::OnSlope;
        // Frames since the player was last at rest on the floor, and below since it last rode a
        // platform. pose() allows a few of them before it believes that the contact is lost.
        airFrames_ = grounded && hero()->velocity->y == 0.0f ? 0 : airFrames_ + 1;
        const bool riding = state == MoveState::OnPlatform || pending == MoveState::OnPlatform;
        platformFrames_ = riding ? 0 : platformFrames_ + 1;
    }
    if (logLevel() >= 3 && hero() != nullptr) {
        const Actor* a = hero();
        std::fprintf(stderr, "%6d keys %5x st %d/%d box (%.2f, %.2f) v (%.4f, %.4f) hp %.1f w%d", frames_, keys,
                     static_cast<int>(a->profile.state), static_cast<int>(a->profile.pendingState),
                     a->position->x + a->boxOffsetX(), a->position->y + a->boxOffsetY(), a->velocity->x,
                     a->velocity->y, a->hp, static_cast<int>(game_.weapon));
        // The nearest monster, when the driver fights.
        const Sighting* nearest = nullptr;
        // Kept in a variable of its own because nearest points into it until the line is printed.
        const std::vector<Sighting> monsters = armed_ ? sightMonsters(game_) : std::vector<Sighting>{};
        for (const Sighting& s : monsters)
            if (nearest == nullptr || std::hypot(s.box.x - a->position->x, s.box.y - a->position->y) <
                                          std::hypot(nearest->box.x - a->position->x, nearest->box.y - a->position->y))
                nearest = &s;
        if (nearest != nullptr)
            std::fprintf(stderr, " %s (%.0f, %.0f)", monsterName(nearest->kind), nearest->box.x, nearest->box.y);
        std::fprintf(stderr, "\n");
    }
}

Actor* Driver::hero() const { return game_.player != nullptr ? game_.player->actor : nullptr; }

Pose Driver::pose() const {
    Pose p;
    const Actor* a = hero();
    if (a == nullptr) {
        p.hold = Hold::Dead;
        return p;
    }
    p.x = a->position->x + static_cast<float>(a->boxOffsetX());
    p.y = a->position->y + static_cast<float>(a->boxOffsetY());
    p.vx = a->velocity->x;
    p.vy = a->velocity->y;
    const MoveState state = a->profile.state, pending = a->profile.pendingState;
    // The first test that holds decides, so the order matters: a platform comes before the floor.
    // With platformFrames_ at 2, a fall at 0.1 still counts as riding, while an upward speed, as
    // in a jump, does not.
    if (a->dead) {
        p.hold = Hold::Dead;
    } else if (state == MoveState::OnPlatform || pending == MoveState::OnPlatform ||
               (platformFrames_ < 4 && p.vy >= 0.0f && p.vy < 0.2f)) {
        // A platform going down leaves its rider behind for a step or two.
        p.hold = Hold::Platform;
    } else if (((pending == MoveState::Standing || pending == MoveState::OnSlope ||
                 ((state == MoveState::Standing || state == MoveState::OnSlope) && pending == MoveState::Airborne)) &&
                p.vy == 0.0f) ||
               (airFrames_ < 3 && p.vy > 0.0f && p.vy < 0.09f && pending == MoveState::Airborne)) {
        // On the floor the player stands every other step: a step held on
        // the floor finds no contact, the next one falls onto it again. And
        // the strips differ in where their box lies in the frame by a pixel
        // or two, so that a change of strip drops the box onto the floor
        // over a few steps.
        p.hold = Hold::Stand;
    } else if (pending == MoveState::OnVerticalRope) {
        p.hold = Hold::RopeV;
    } else if (pending == MoveState::OnHorizontalRope) {
        p.hold = Hold::RopeH;
    } else if (pending == MoveState::Swimming) {
        p.hold = Hold::Swim;
    } else {
        p.hold = Hold::Air;
    }
    if (p.hold == Hold::Platform) {
        // The rotating platform under the box, if one carries it.
        const MapModel::MapWorld& w = model_.world();
        // No break here: if two platforms fit, the later one is taken. If none fits, the platform
        // fields keep their defaults.
        for (size_t i = 0; i < w.rotating.size(); ++i) {
            const Actor* r = platformActor(static_cast<int>(i));
            if (r == nullptr) continue;
            const float rx = r->position->x + r->boxOffsetX(), ry = r->position->y + r->boxOffsetY();
            // Allows 2 px at the sides and 12 px above and below. With the platform's left edge at
            // 100 and its top at 300, a box whose right edge is at 98 and whose bottom is at 288
            // still counts as carried.
            if (p.x + E::kBoxWidth >= rx - 2.0f && p.x <= rx + r->boxWidth() + 2.0f && p.bottom() >= ry - 12.0f &&
                p.bottom() <= ry + r->boxHeight() + 12.0f) {
                p.platform = static_cast<int>(i);
                p.platformX = rx;
                p.platformY = ry;
            }
        }
    }
    return p;
}

// A dead player whose actor is still there counts as playing, so callers that care must look at
// the pose as well. Loops ask this before each frame because any frame may end the level.
bool Driver::playing() const { return game_.state == ScreenState::Playing && hero() != nullptr; }

bool Driver::levelDone() const {
    return game_.state == ScreenState::LevelFinished || game_.state == ScreenState::Credits;
}

// Chooses the goals in order of need: the exits, else the key doors when a key is held, else the
// keys lying about. The costs of all places are then computed towards them.
void Driver::updateGoals(bool force) {
    // The goals change with the graph, the keys held, the keys lying about
    // and, for a driver that fights, the weapon and the pickups.
    int keysLying = 0, pickups = 0;
    for (Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind == SpriteKind::Key && !a->collected) ++keysLying;
        // Relies on the pickup kinds lying next to each other in the enum, from the gun to the
        // grenade.
        if (a->kind >= SpriteKind::GunPickup && a->kind <= SpriteKind::GrenadePickup && !a->expired) ++pickups;
    }
    // For a driver that does not fight, the weapon and pickups are entered as 0, so that changes
    // in them cause no new planning.
    const std::vector<int> stamp = {model_.rebuilds(), game_.player->keys, keysLying,
                                    armed_ ? static_cast<int>(game_.weapon) : 0, armed_ ? pickups : 0};
    if (!force && stamp == goalStamp_) return;
    goalStamp_ = stamp;

    goals_ = model_.standNodesWithProperty(TileProperty::LevelExit);
    goalKind_ = GoalKind::Exit;
    if (goals_.empty() && game_.player->keys > 0) {
        goalKind_ = GoalKind::KeyDoor;
        for (int property : {TileProperty::KeyDoor4, TileProperty::KeyDoor5, TileProperty::KeyDoor6})
            for (int id : model_.standNodesWithProperty(property)) goals_.push_back(id);
    }
    // Also reached with a key in hand when no key door has a place to stand.
    if (goals_.empty()) {
        goalKind_ = GoalKind::Key;
        for (Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next) {
            if (a->kind != SpriteKind::Key || a->collected) continue;
            for (int n : nodesTaking(*a)) goals_.push_back(n);
        }
    }
    goals_.erase(std::remove_if(goals_.begin(), goals_.end(), [&](int g) { return failedGoals_.count(g) != 0; }),
                 goals_.end());
    model_.computeCosts(goals_);
    if (armed_) considerWeapons();
}

// The places from which the player's box would touch the actor, without those where taking
// something has already failed.
std::vector<int> Driver::nodesTaking(const Actor& a) const {
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Box box{a.position->x + a.boxOffsetX(), a.position->y + a.boxOffsetY(),
                            static_cast<float>(a.boxWidth()), static_cast<float>(a.boxHeight())};
    std::vector<int> nodes;
    for (size_t n = 0; n < g.nodes().size(); ++n)
        if (g.touches(static_cast<int>(n), box) && failedGoals_.count(static_cast<int>(n)) == 0)
            nodes.push_back(static_cast<int>(n));
    return nodes;
}

void Driver::reachedGoal(int node) {
    const MapModel::Node& n = model_.graph().nodes()[node];
    note("at the goal " + model_.graph().describe(node));
    switch (goalKind_) {
    case GoalKind::Exit:
    case GoalKind::KeyDoor:
        // The door acts on the cell under the box's centre: stand in its
        // middle, then press Up (a key door opens by itself).
        positionAt(48.0f * n.column + 7.0f, 4.0f, 200);
        settle();
        for (int i = 0; i < 6 && playing(); ++i) frame(goalKind_ == GoalKind::Exit ? InputBit::Up : 0u);
        frame(0);
        break;
    case GoalKind::Key:
    case GoalKind::Weapon: {
        // A key or a pickup overhead is taken with a jump straight up.
        const int keys = game_.player->keys;
        const WeaponKind weapon = game_.weapon;
        // Compared with what was held on arrival, so something picked up while walking to the
        // middle counts too and saves the jump.
        auto taken = [&] { return game_.player->keys != keys || game_.weapon != weapon; };
        positionAt(48.0f * n.column + 7.0f, 4.0f, 200);
        settle();
        if (!taken()) {
            // One frame of Space starts the jump; fly then keeps Space down without steering, for
            // the full height.
            frame(InputBit::Space);
            fly(Steer{0, -1, 0, -1}, node, 300);
            settle();
        }
        if (!taken()) {
            failedGoals_.insert(node);
            // Forced, because the failed goals are not part of the stamp and the old goals would
            // otherwise stand.
            updateGoals(true);
        }
        break;
    }
    }
}

// Each round does one thing and then starts over, so that the state of the game, the pose and the
// plan are read afresh after any frames played. The budget is tested between rounds, so a long
// move may run past it.
Outcome Driver::run(int frameBudget) {
    budget_ = frameBudget;
    int lost = 0;  // frames without a place in the graph
    // Rounds of the loop that played no frame: a move may give up before
    // its first frame (a monster comes), and the next round must not give
    // up the same way for ever. After a few such rounds one frame passes.
    int seenFrame = -1, roundsWithoutAFrame = 0;
    while (frames_ < budget_) {
        if (frames_ != seenFrame) {
            seenFrame = frames_;
            // The round that first sees a frame and eight more may pass without playing one; the
            // next then plays it, which resets the count.
            roundsWithoutAFrame = 0;
        } else if (++roundsWithoutAFrame > 8) {
            note("  no frame played in a while: one passes");
            frame(0);
            continue;
        }
        if (levelDone()) {
            outcome_.finished = true;
            break;
        }
        if (game_.state == ScreenState::GameOver) {
            outcome_.gameOver = true;
            outcome_.stuck = "game over";
            break;
        }
        if (!playing()) {
            frame(0);
            continue;
        }
        if (model_.refresh(*game_.level)) {
            note("the map changed: the graph rebuilt");
            // These are indices into the graph before the change and may now mean other places.
            // The emptied stamp can't equal a new one, which has five entries, so the goals are
            // planned again.
            failedGoals_.clear();
            goalStamp_.clear();
        }
        updateGoals(false);
        const Pose p = pose();
        if (p.hold == Hold::Dead) {
            note("lost a life " + where());
            while (frames_ < budget_ && (hero()->dead || game_.state != ScreenState::Playing) && !levelDone() &&
                   game_.state != ScreenState::GameOver)
                frame(0);
            continue;
        }
        if (p.hold == Hold::Air) {
            // Moves start from a place in the graph, so a player in the air is first brought to
            // rest.
            fly(Steer{}, -1);
            settle();
            continue;
        }
        const int node = model_.locate(p);
        if (node < 0) {
            if (++lost > 240) {
                outcome_.stuck = "the player is at no place of the graph: " + where();
                break;
            }
            // Steps to and fro to find a place again: left while lost is 1 to 29, right from 30 to
            // 59, then left once more. At 80 frames a second it gives up after about three
            // seconds.
            frame(lost % 60 < 30 ? InputBit::Left : InputBit::Right);
            continue;
        }
        lost = 0;
        // Either call may have moved the player, so the node found above no longer holds and the
        // round starts over.
        if (armed_ && (dodge() || engageChaser())) continue;
        bool atGoal = false;
        for (int g : goals_) atGoal = atGoal || g == node;
        if (atGoal) {
            reachedGoal(node);
            continue;
        }
        const int edge = model_.bestEdge(node);
        if (edge < 0) {
            outcome_.stuck = "no way on from " + where();
            break;
        }
        const int to = model_.graph().edges()[node][edge];
        const std::string move = describeMove(node, edge);
        note(move);
        if (logLevel() >= 2) {
            int at = to;
            for (int step = 0; step < 12 && at >= 0; ++step) {
                int k = model_.bestEdge(at);
                if (k < 0) break;
                note("      then " + describeMove(at, k) + " cost " + std::to_string(model_.cost(at)));
                at = model_.graph().edges()[at][k];
            }
        }
        // False means that time was spent waiting or dodging and the plan may be stale. True may
        // come with pressOn_ set, which lets the move go ahead despite monsters; it is cleared
        // after this one move.
        if (armed_ && !holdGround(node, edge)) continue;
        threatened_ = false;
        // The count is compared, not the pose, since the player may already be alive again when
        // execute returns.
        const int deathsBefore = deaths_;
        const bool ok = execute(node, edge);
        pressOn_ = false;
        ++outcome_.moves;
        if (deaths_ != deathsBefore) {
            // The move cost a life: try another way after the second time.
            ++outcome_.failedMoves;
            note("  lost a life");
            if (++failures_[{node, to}] >= 2) {
                model_.ban(node, to);
                model_.computeCosts(goals_);
            }
            continue;
        }
        if (!playing()) continue;
        // Breaking off before a monster is not held against the move: no failure is counted and it
        // may be chosen again.
        if (threatened_) {
            threatened_ = false;
            note("  stopped: a monster comes");
            continue;
        }
        settle();
        const int now = model_.locate(pose());
        // Anywhere no worse than the move's own landing will do.
        const bool ride = model_.graph().moves()[node][edge].kind == MoveKind::Ride;
        // With a landing cost of 100, coming to rest at a place of cost 115 is accepted and
        // planning goes on from there; at 125, or at no place at all, the move has failed. Rides
        // are never counted as failed here.
        if (!ok && !ride && now != to && (now < 0 || model_.cost(now) > model_.cost(to) + 20.0f)) {
            ++outcome_.failedMoves;
            int& count = failures_[{node, to}];
            ++count;
            note("  failed, now " + where());
            // Back where it began, the player would choose the same move again, so it is banned at
            // once; otherwise the second failure bans it. The costs must follow, as they may lead
            // through the banned edge.
            if (count >= 2 || now == node) {
                model_.ban(node, to);
                model_.computeCosts(goals_);
            }
        }
    }
    outcome_.frames = frames_;
    outcome_.deaths = deaths_;
    if (!outcome_.finished && outcome_.stuck.empty()) outcome_.stuck = "out of frames " + where();
    if (!outcome_.finished) {
        // The reason is followed by the last moves and a picture, so that a failed run can be
        // understood from its outcome alone.
        std::ostringstream out;
        out << outcome_.stuck << "\n  last moves:";
        for (const std::string& t : trace_) out << "\n    " << t;
        outcome_.stuck = out.str();
        saveFrame("playthrough_" + map_.name + ".png");
    }
    return outcome_;
}

void Driver::note(const std::string& line) {
    if (logLevel() >= 1) std::fprintf(stderr, "%s %6d %s\n", map_.name.c_str(), frames_, line.c_str());
    // The trace is kept at every log level, for the report of a failed run; only the last 16 lines
    // stay.
    trace_.push_back(line);
    if (trace_.size() > 16) trace_.erase(trace_.begin());
}

std::string Driver::where() const {
    const Pose p = pose();
    std::ostringstream out;
    out << "cell (" << cellOf(p.centreX()) << ", " << cellOf(p.y + E::kBoxHeight / 2.0f) << "), "
        << holdName(p.hold) << ", box at (" << p.x << ", " << p.y << ") speed (" << p.vx << ", " << p.vy
        << "), frame " << frames_;
    const int node = model_.locate(p);
    if (node >= 0) out << ", " << model_.graph().describe(node) << " cost " << model_.cost(node);
    return out.str();
}

std::string Driver::describeMove(int from, int edge) const {
    // Indexed by the number of the MoveKind, so the names must stand in the order of that enum,
    // and a new kind needs its name at the same place.
    static const char* kNames[] = {"walk",      "ramp",     "to the rope", "climb",     "hand over hand",
                                   "swim",      "swim out", "track",       "ride",      "jump",
                                   "walk off",  "spring",   "past the top", "off the bottom", "rope jump",
                                   "let go",    "past the end", "out of the water"};
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Move& m = g.moves()[from][edge];
    std::ostringstream out;
    out << kNames[static_cast<int>(m.kind)] << " from " << g.describe(from) << " to "
        << g.describe(g.edges()[from][edge]);
    if (MapModel::isFlight(m.kind))
        out << " (take-off x " << m.start.x << " window " << m.window << " speed " << m.start.vx << ", steer "
            << m.controls.direction << " for " << m.controls.directionFrames
            << (m.controls.reverseAfter ? " then back" : "") << ", Space " << m.controls.jumpFrames << ")";
    return out.str();
}

void Driver::saveFrame(const std::string& name) {
    // frame() only updates the game, so the picture has to be drawn before it can be saved.
    game_.render();
    const std::string path = ::testing::TempDir() + name;
    // The path is entered only when the file was written, so an empty one means there is no
    // picture.
    if (headless::saveLastFrame(path)) outcome_.framePath = path;
}

}  // namespace Playthrough
