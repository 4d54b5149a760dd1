// The moves of the playthrough on the real game: walking and stopping on a
// mark, climbing, swimming, the take-offs of the graph's flights and the
// steering of a flight in progress.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/game.h"
#include "map_envelope.h"
#include "map_playthrough_driver.h"
#include "world/actor.h"

namespace Playthrough {

namespace E = MapEnvelope;
using MapModel::MoveKind;
using MapModel::NodeKind;

namespace {

// How far the player coasts after letting go, per px/gms of speed: on the
// ground, on the bars and in the water.
// On the ground the steps alternate ground and air damping (0.85, 0.98).
constexpr float kGroundCoast = 10.0f / 0.0873f;
// The divisor is the share of speed lost in a frame of about 10 game ms; for the ground that is 1
// - sqrt(0.85 * 0.98) = 0.0873. At 0.2 px per game ms the player slides about 23 px on the ground,
// 10 on the bars and 7.7 in the water.
constexpr float kBarsCoast = 10.0f / 0.2f;
constexpr float kWaterCoast = 10.0f / 0.26f;
// How far either way a landing on a moving platform must still hold.
constexpr float kPlatformMargin = 12.0f;
// Frames a run from standing loses against full speed all the way.
constexpr int kRunStartFrames = 12;

int sign(float v) { return v > 0.0f ? 1 : v < 0.0f ? -1 : 0; }

// The direction that brings a coasting body to the mark, 0 to let go.
int steerTo(float error, float speed, float coast, float tolerance) {
    // What is left of the way after the slide that the present speed still brings. On the ground
    // with a tolerance of 10, at speed 0.2 (a slide of about 23 px): 30 px to go leaves 7, so push
    // on; 25 px leaves 2, so let go; 10 px leaves -13, so press the other way.
    const float rest = error - speed * coast;
    // Half the tolerance, so the predicted stop falls well inside it, but at least 1 px, or a
    // tight tolerance would make the keys flip back and forth around the mark.
    const float dead = std::max(1.0f, tolerance * 0.5f);
    return rest > dead ? 1 : rest < -dead ? -1 : 0;
}

}  // namespace

// Follows the model's best edges on from the edge's target and returns the last node that still
// continues the same move, so the caller makes one long move without stopping at each cell. Column
// and row must both keep their direction: a flat walk and a slope are compatible kinds, but the
// chain still breaks where one turns into the other.
int Driver::chainEnd(int from, int edge) const {
    // Runs of the same local move in one direction go in one go.
    const MapModel::ReachGraph& g = model_.graph();
    const MoveKind kind = g.moves()[from][edge].kind;
    const int to = g.edges()[from][edge];
    const int dc = g.nodes()[to].column - g.nodes()[from].column, dr = g.nodes()[to].row - g.nodes()[from].row;
    int end = to;
    // The cap bounds the chain to 41 moves, the first one included, whatever the best edges do.
    for (int steps = 0; steps < 40; ++steps) {
        int k = model_.bestEdge(end);
        if (k < 0) break;
        const MapModel::Move& next = g.moves()[end][k];
        int after = g.edges()[end][k];
        bool same = next.kind == kind || (kind == MoveKind::Walk && next.kind == MoveKind::Ramp) ||
                    (kind == MoveKind::Ramp && next.kind == MoveKind::Walk);
        if (!same || sign(static_cast<float>(g.nodes()[after].column - g.nodes()[end].column)) != sign(dc) ||
            sign(static_cast<float>(g.nodes()[after].row - g.nodes()[end].row)) != sign(dr) || after == from)
            break;
        end = after;
    }
    return end;
}

// Carries out one edge of the graph on the running game and tells whether the player ended on the
// expected node. Walks, climbs, bars and swims run to the end of their chain, so after a success
// the player may be well past the edge's own target and has to be located anew. Sources on
// platforms and tracks are dealt with before the switch, because there the carrier's motion
// decides the timing, whatever the kind of move.
bool Driver::execute(int from, int edge) {
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Move move = g.moves()[from][edge];
    const int to = g.edges()[from][edge];
    const MapModel::Node& target = g.nodes()[to];
    const MapModel::Node& source = g.nodes()[from];

    // On a rotating platform the player rides until a jump off lands well.
    if (source.kind == NodeKind::Platform) return ridePlatform(from, to);
    // On a sliding platform the player is carried to the take-off.
    if (onTrack(from) && pose().hold == Hold::Platform && (move.kind != MoveKind::Walk || onTrack(to)))
        return rideTrack(from, move, to);

    switch (move.kind) {
    case MoveKind::Walk:
    case MoveKind::Ramp:
        return walkTo(chainEnd(from, edge));
    case MoveKind::Track:
        return rideTrack(from, move, to);
    case MoveKind::ToRope: {
        const int d = sign(static_cast<float>(target.column - source.column));
        // The first rope or bars that take hold decide the result: if they are not the target's,
        // the move fails at once instead of pushing on.
        for (int i = 0; i < 120 && playing(); ++i) {
            Hold h = pose().hold;
            if (h == Hold::RopeV || h == Hold::RopeH) return model_.locate(pose()) == to;
            if (h != Hold::Stand) break;
            frame(directionKey(d));
        }
        return false;
    }
    case MoveKind::Climb: {
        const int end = chainEnd(from, edge);
        return climbTo(g.nodes()[end].bottom, 6.0f, 600) && model_.locate(pose()) == end;
    }
    case MoveKind::Hand: {
        const int end = chainEnd(from, edge);
        // Marks are the left edge of the player's box, 7 px into the cell: column 5 gives 247.
        return handTo(48.0f * g.nodes()[end].column + 7.0f, 6.0f, 600) && model_.locate(pose()) == end;
    }
    case MoveKind::Swim: {
        const int end = chainEnd(from, edge);
        const MapModel::Node& n = g.nodes()[end];
        return swimTo(48.0f * n.column + 7.0f, 48.0f * n.row + 24.0f, 600, end);
    }
    case MoveKind::SwimOut:
        return swimOut(move, to);
    case MoveKind::Ride:
        return ridePlatform(from, to);
    case MoveKind::Jump:
    case MoveKind::Spring:
        return jumpFromFloor(from, move, to);
    case MoveKind::WalkOff:
        return walkOff(from, move, to);
    case MoveKind::RopeTop:
    case MoveKind::RopeBottom:
    case MoveKind::RopeJump:
        // A rope jump can start from a vertical rope or from bars. Only the source node tells
        // which, and leaveRope would fail on bars, since its climb demands a vertical hold.
        if (source.kind == NodeKind::RopeH) return leaveBars(move, to);
        return leaveRope(move, to);
    case MoveKind::BarsDrop:
    case MoveKind::BarsEnd:
        return leaveBars(move, to);
    case MoveKind::SwimExit:
        return leaveWater(move, to);
    }
    return false;
}

// The result of positionAt is dropped on purpose: what counts is the node the player stands on. A
// walk that stopped short of the exact mark, even for a monster, still succeeds inside the target.
bool Driver::walkTo(int target) {
    const MapModel::Node& n = model_.graph().nodes()[target];
    positionAt(48.0f * n.column + 7.0f, 10.0f, 900);
    return model_.locate(pose()) == target;
}

// Brings the left edge of the player's box to boxX and to a near stop, reading the pose afresh
// before each frame. It fails when the player loses the floor, when a monster threatens or when
// the frames run out.
bool Driver::positionAt(float boxX, float tolerance, int maxFrames) {
    for (int i = 0; i < maxFrames && playing(); ++i) {
        const Pose p = pose();
        if (p.hold != Hold::Stand && p.hold != Hold::Platform) return false;
        // Each forecast looks 20 frames ahead, so testing every third frame still overlaps the one
        // before. Setting threatened_ marks this failure apart from a lost floor or a timeout,
        // which also return false.
        if (armed_ && !pressOn_ && i % 3 == 0 && threatNear(Forecast(game_, frames_, 20)).found()) {
            threatened_ = true;
            return false;
        }
        const float error = boxX - p.x;
        // Being near is not enough: a player passing the mark at speed would slide on. Below 0.02
        // px per game ms the remaining slide is about 2 px.
        if (std::fabs(error) <= tolerance && std::fabs(p.vx) < 0.02f) return true;
        frame(directionKey(steerTo(error, p.vx, kGroundCoast, tolerance)));
    }
    return false;
}

// Climbs until the bottom of the player's box is within the tolerance of the given height. Unlike
// positionAt it does not ask for a stop. Anything climbWarily adds to waited lengthens the loop by
// as much, so the limit counts apart from it.
bool Driver::climbTo(float bottom, float tolerance, int maxFrames) {
    int waited = 0;
    for (int i = 0; i < maxFrames + waited && playing(); ++i) {
        const Pose p = pose();
        if (p.hold != Hold::RopeV) return false;
        const float error = bottom - p.bottom();
        if (std::fabs(error) <= tolerance) return true;
        const int d = error < 0.0f ? -1 : 1;
        frame(armed_ ? climbWarily(d, &waited) : d < 0 ? InputBit::Up : InputBit::Down);
    }
    return false;
}

bool Driver::handTo(float boxX, float tolerance, int maxFrames) {
    int waited = 0;
    for (int i = 0; i < maxFrames + waited && playing(); ++i) {
        const Pose p = pose();
        // Bars over a floor's edge hold the player every other step.
        if (p.hold != Hold::RopeH && p.hold != Hold::Stand) return false;
        const float error = boxX - p.x;
        // Reaching the mark counts only in a step in which the bars have hold, since the callers
        // go on to a move that starts from them.
        if (std::fabs(error) <= tolerance && std::fabs(p.vx) < 0.02f) return p.hold == Hold::RopeH;
        const int d = steerTo(error, p.vx, kBarsCoast, tolerance);
        frame(armed_ && p.hold == Hold::RopeH ? handWarily(d, &waited) : directionKey(d));
    }
    return false;
}

// Swims the box's left edge to boxX and its centre to centreY. With a target node the player must
// also be located in it; -1 leaves that test out, for callers that only need a position. There is
// no test of speed, so the player may arrive still moving.
bool Driver::swimTo(float boxX, float centreY, int maxFrames, int target) {
    int waited = 0;
    for (int i = 0; i < maxFrames + waited && playing(); ++i) {
        const Pose p = pose();
        if (p.hold != Hold::Swim) return false;
        const float error = boxX - p.x;
        const float cy = p.y + E::kBoxHeight / 2.0f;
        if (std::fabs(error) < 8.0f && std::fabs(cy - centreY) < 12.0f && (target < 0 || model_.locate(p) == target))
            return true;
        uint32_t keys = directionKey(steerTo(error, p.vx, kWaterCoast, 4.0f));
        // Space is the only vertical control used: stroke when the centre, carried on for 20 game
        // ms, would be below the mark, otherwise leave the body to the water. With the mark at
        // 300, a centre at 290 sinking at 0.6 is expected at 302, so it strokes already.
        if (cy + p.vy * 20.0f > centreY) keys |= InputBit::Space;
        if (armed_) keys = swimWarily(keys, &waited);
        frame(keys);
    }
    return false;
}

// Goes back to where a run at the take-off can start and sets mid to the middle of the take-off
// window. The way back is limited to three cells of floor at the same height (within 1 px), so
// that the player does not back off a ledge or onto a step.
bool Driver::runUp(int from, const MapModel::Move& move, float* mid) {
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Node& n = g.nodes()[from];
    const int d = move.controls.direction;
    int back = 0;
    while (back < 3) {
        int id = g.standAt(n.column - d * (back + 1), n.row);
        if (id < 0 || std::fabs(g.nodes()[id].bottom - n.bottom) > 1.0f) break;
        ++back;
    }
    float start = move.start.x - static_cast<float>(d) * (std::fabs(move.window) + 80.0f);
    const float limit = 48.0f * static_cast<float>(n.column - d * back) + 7.0f;
    // Cuts the run short where the floor behind ends. Running right with a take-off at 500 and a
    // window of 10, the wish is 410; from column 10 with one cell behind, the limit is 48 * 9 + 7
    // = 439, so the run starts at 439.
    start = d > 0 ? std::max(start, limit) : std::min(start, limit);
    *mid = move.start.x + move.window / 2.0f;
    return positionAt(start, 6.0f, 600);
}

// Takes off by spring, from standing or from a run, then hands over to fly. The order matters:
// first take position, then wait for a moving target, then look out for danger, so that the checks
// depending on the moment come last before the keys. A spring skips them, as it throws without
// being asked.
bool Driver::jumpFromFloor(int from, const MapModel::Move& move, int target) {
    const int d = move.controls.direction;
    const bool running = std::fabs(move.start.vx) > 0.01f;
    if (move.kind == MoveKind::Spring) {
        // Standing on the spring: it throws the player up by itself.
        for (int i = 0; i < 60 && pose().hold != Hold::Air && playing(); ++i) frame(0);
    } else if (!running) {
        if (!positionAt(move.start.x + move.window / 2.0f, 3.0f, 600)) return false;
        const MapModel::Node& aim = model_.graph().nodes()[target];
        if ((aim.kind == NodeKind::Platform || onTrack(target)) && !waitForPlatform(move, target, true)) return false;
        if (!lookBeforeLeaping(move, target)) return false;
        // Space takes only in a step that stands on the floor: every other one.
        for (int i = 0; i < 3 && pose().vy >= 0.0f && playing(); ++i) frame(InputBit::Space);
    } else {
        float mid = 0.0f;
        if (!runUp(from, move, &mid)) return false;
        const MapModel::Node& aim = model_.graph().nodes()[target];
        if (aim.kind == NodeKind::Platform || onTrack(target)) {
            // The run to the take-off takes about as long as covering the
            // distance at full speed, and some frames to get up to it.
            const int run = static_cast<int>(std::fabs(mid - pose().x) / (E::kRunSpeed * E::kFrameTime)) + kRunStartFrames;
            if (!waitForPlatform(move, target, true, mid, run)) return false;
        }
        if (!lookBeforeLeaping(move, target)) return false;
        bool launched = false;
        for (int i = 0; i < 300 && playing(); ++i) {
            const Pose p = pose();
            if (p.hold != Hold::Stand) break;
            // Looks one frame of about 10 game ms ahead, so that Space goes down before the mark
            // is passed. At 0.4 px per game ms and a mark at 500, the jump starts from 497, where
            // the next step would reach 501.
            const float next = p.x + p.vx * 10.0f;
            if ((d > 0 && next >= mid) || (d < 0 && next <= mid)) {
                for (int k = 0; k < 3 && pose().vy >= 0.0f && playing(); ++k) frame(InputBit::Space | directionKey(d));
                launched = true;
                break;
            }
            frame(directionKey(d));
        }
        // A runner who left the floor before the mark is in the air without a jump. That flight is
        // still steered, and where it lands decides; only one still held by something gives up
        // here.
        if (!launched && pose().hold != Hold::Air) return false;
    }
    fly(steerOf(move.controls), target);
    return model_.locate(pose()) == target;
}

// Leaves the ledge with no key but the direction, so the edge itself ends the run and runUp's mid
// is not needed. A slow start is made from 5 px before the planned point, with a tolerance of 2,
// which leaves little room to gain speed.
bool Driver::walkOff(int from, const MapModel::Move& move, int target) {
    const int d = move.controls.direction;
    if (std::fabs(move.start.vx) > 0.1f) {
        float mid = 0.0f;
        if (!runUp(from, move, &mid)) return false;
    } else if (!positionAt(move.start.x - 5.0f * static_cast<float>(d), 2.0f, 600)) {
        return false;
    }
    if (!lookBeforeLeaping(move, target)) return false;
    for (int i = 0; i < 200 && playing() && pose().hold != Hold::Air; ++i) frame(directionKey(d));
    if (pose().hold != Hold::Air) return false;
    fly(steerOf(move.controls), target);
    return model_.locate(pose()) == target;
}

bool Driver::leaveRope(const MapModel::Move& move, int target) {
    if (move.kind == MoveKind::RopeJump) {
        if (!climbTo(move.start.y + E::kBoxHeight, 2.0f, 400)) return false;
        // One frame of Space is enough to go on without testing for the air: fly accepts a rising
        // player who still counts as held during its first three frames.
        frame(InputBit::Space);
    } else {
        const uint32_t key = move.kind == MoveKind::RopeTop ? InputBit::Up : InputBit::Down;
        for (int i = 0; i < 600 && playing() && pose().hold == Hold::RopeV; ++i) frame(key);
        if (pose().hold != Hold::Air) return false;
    }
    fly(steerOf(move.controls), target);
    return model_.locate(pose()) == target;
}

// Gets off the bars either by moving on past their end or, for a drop or a jump, by stopping at
// the planned point and then pressing Down or Space until the hold is gone. The stop comes first
// because the planned flight starts from that point.
bool Driver::leaveBars(const MapModel::Move& move, int target) {
    const int d = move.controls.direction;
    if (move.kind == MoveKind::BarsEnd) {
        for (int i = 0; i < 400 && playing() && pose().hold == Hold::RopeH; ++i) frame(directionKey(d));
    } else {
        if (!handTo(move.start.x, 3.0f, 400)) return false;
        const uint32_t key = move.kind == MoveKind::RopeJump ? InputBit::Space : InputBit::Down;
        for (int i = 0; i < 5 && playing() && pose().hold == Hold::RopeH; ++i) frame(key);
    }
    if (pose().hold != Hold::Air) return false;
    fly(steerOf(move.controls), target);
    return model_.locate(pose()) == target;
}

bool Driver::leaveWater(const MapModel::Move& move, int target) {
    const float surface = move.start.y + E::kBoxHeight - 17.0f;  // the water cell's top
    // The rise starts with the centre 30 px under the surface, so that holding Space has some
    // depth to build up speed in. No node is asked for, as only the position matters.
    if (!swimTo(move.start.x, surface + 30.0f, 600, -1)) return false;
    for (int i = 0; i < 200 && playing() && pose().hold == Hold::Swim; ++i) frame(InputBit::Space);
    if (pose().hold != Hold::Air) return false;
    fly(steerOf(move.controls), target);
    return model_.locate(pose()) == target;
}

// Gets from the water onto a bank by pushing towards it while strokes keep the feet just above its
// floor. Hopping in and out of the water on the way is fine; the first step that stands decides
// whether it is the right bank.
bool Driver::swimOut(const MapModel::Move& move, int target) {
    (void)move;
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Node& bank = g.nodes()[target];
    const Pose start = pose();
    const int d = sign(48.0f * bank.column + 24.0f - start.centreX());
    const float line = bank.bottom - 2.0f;
    for (int i = 0; i < 300 && playing(); ++i) {
        const Pose p = pose();
        if (p.hold == Hold::Stand) return model_.locate(p) == target;
        if (p.hold != Hold::Swim && p.hold != Hold::Air) return false;
        // With the bank's floor at 480 the line is 478: feet at 475 sinking at 0.2 are expected at
        // 479 in 20 game ms, so Space is pressed. Any lower and the bank's side would stop the
        // player.
        frame(directionKey(d) | (p.bottom() + p.vy * 20.0f > line ? InputBit::Space : 0u));
    }
    return false;
}

// Flies the pose with the given steering in the model, not in the game, and returns the node it
// lands on, or -1 after a death, spikes or a timeout. The cost of going on from there comes back
// through cost, which must not be null. A delay shifts the moving platforms to a later take-off,
// while the pose stays as given.
int Driver::predictLanding(const Pose& pose, const Steer& steer, float* cost, int delay) const {
    MapModel::Controls controls = steer.controls();
    controls.moving = moving();
    MapModel::MovingPlatforms later;
    if (delay > 0) {
        // The platforms' ways from the frame of a later take-off on.
        later = *controls.moving;
        // At least the last box of each way is kept, so a platform does not vanish from the
        // flight: a way of 10 boxes loses 3 for a delay of 3, but only 9 for a delay of 50. The
        // test for an empty way keeps size() - 1 from wrapping round.
        for (auto* ways : {&later.rotating, &later.sliding})
            for (std::vector<MapModel::Box>& way : *ways)
                way.erase(way.begin(), way.begin() + std::min(static_cast<size_t>(delay), way.size() > 0 ? way.size() - 1 : 0));
        // Controls holds only a pointer, which is why later is declared outside this block: it has
        // to outlive the call of fly below.
        controls.moving = &later;
    }
    MapModel::Flight flight = MapModel::fly(model_.world(), MapModel::Body{pose.x, pose.y, pose.vx, pose.vy}, controls);
    int landing = -1;
    if (flight.ending != MapModel::Ending::Death && flight.ending != MapModel::Ending::Spikes &&
        flight.ending != MapModel::Ending::Timeout)
        landing = model_.graph().landingNode(flight);
    *cost = model_.cost(landing);
    return landing;
}

// Returns the cost of the landing, raised when it is a narrow one, or kUnreachable when there is
// no landing or no way on from it. The landing is set in either case, and fly uses it to tell the
// two apart.
float Driver::judgeSteer(const Pose& pose, const Steer& steer, int* landing) const {
    float cost = kUnreachable;
    *landing = predictLanding(pose, steer, &cost);
    if (*landing < 0 || cost >= kUnreachable) return kUnreachable;
    // A landing that a few px either way would miss is worth much less; on
    // a moving platform, where the rider coasts on after landing, a few more.
    const bool moves = model_.graph().nodes()[*landing].kind == NodeKind::Platform || onTrack(*landing);
    const float margin = moves ? kPlatformMargin : 3.0f;
    float worst = cost;
    for (float shift : {-margin, margin}) {
        Pose moved = pose;
        moved.x += shift;
        float other = kUnreachable;
        predictLanding(moved, steer, &other);
        worst = std::max(worst, other);
    }
    // The shifted flights may cost up to 25 more before the landing counts as narrow. A cost of 40
    // with shifts of 40 and 60 stays 40; with a shift of 70 it becomes 540, still better than no
    // landing at all.
    return worst > cost + 25.0f ? cost + 500.0f : cost;
}

// Tries a fixed family of steerings and replaces steer only if one clearly beats current;
// otherwise it returns false and leaves steer alone. Each of three first directions gives one
// unbroken hold and 2 * 13 changes of direction, so 81 candidates, or 162 when letting go of the
// jump is tried too.
bool Driver::chooseSteer(const Pose& pose, float current, Steer* steer) const {
    static const int kFrames[] = {2, 4, 6, 9, 12, 16, 20, 25, 30, 36, 44, 52, 60};
    std::vector<Steer> family;
    const int jumps[2] = {steer->jump, 0};
    // Letting go of the jump is a choice only while the player rises with it held, since fly
    // presses Space only on the way up.
    for (int j = 0; j < (pose.vy < 0.0f && steer->jump != 0 ? 2 : 1); ++j) {
        for (int first = -1; first <= 1; ++first) {
            family.push_back(Steer{first, -1, 0, jumps[j], steer->passingRopeRow});
            for (int then = -1; then <= 1; ++then) {
                if (then == first) continue;
                for (int f : kFrames) family.push_back(Steer{first, f, then, jumps[j], steer->passingRopeRow});
            }
        }
    }
    // The best by the judged cost; among equals the one that holds its
    // first direction longest, so that the player does not turn about for
    // nothing.
    float bestScore = current;
    Steer best = *steer;
    bool found = false;
    for (const Steer& s : family) {
        int landing = -1;
        float score = judgeSteer(pose, s, &landing);
        if (score >= kUnreachable) continue;
        const int hold = s.frames < 0 ? 100 : s.frames;
        score += 0.001f * static_cast<float>(100 - hold) + (s.first == steer->first ? 0.0f : 0.2f);
        // The required gain of 0.5 keeps the flight from changing its steering for next to
        // nothing.
        if (score < bestScore - 0.5f) {
            bestScore = score;
            best = s;
            found = true;
        }
    }
    if (found) *steer = best;
    return found;
}

// Steers a flight until something takes hold of the player, judging the rest of the plan against
// the real pose as it goes. A target of -1 means there is no plan, as after a bounce. The caller
// has to locate the player afterwards, for the flight may end somewhere else or run out of frames.
void Driver::fly(Steer steer, int target, int maxFrames) {
    int elapsed = 0;
    bool checked = false;
    float expected = target >= 0 ? model_.cost(target) : kUnreachable;
    for (int i = 0; i < maxFrames && playing(); ++i) {
        const Pose p = pose();
        // Just launched, the player still counts as held where it was.
        const bool launching = i < 3 && p.vy < 0.0f && p.hold != Hold::Swim;
        if (p.hold != Hold::Air && !launching) break;
        const MoveState state = hero()->profile.state;
        const bool free = state == MoveState::Airborne || state == MoveState::PassingRope;
        // The first judgement waits for one frame in the air and for a state that obeys the
        // steering. Later ones come every sixth frame of the current steering, as each may fly the
        // model hundreds of times.
        if (free && i >= 1 && (!checked || elapsed % 6 == 0)) {
            // The steering stays while it lands as well as planned (or on
            // the same floor nearby) a few px either way.
            Steer now = steer.after(elapsed);
            if (state != MoveState::PassingRope) now.passingRopeRow = -1;
            int landing = -1;
            const float judged = judgeSteer(p, now, &landing);
            // A flight without a plan takes the best steering at once.
            const bool good = (checked || target >= 0) && judged <= expected + 25.0f;
            if (!good && chooseSteer(p, judged, &now)) {
                int aim = -1;
                const float after = judgeSteer(p, now, &aim);
                if (logLevel() >= 1)
                    note("    steer " + std::to_string(now.first) + " for " + std::to_string(now.frames) + " then " +
                         std::to_string(now.then) + " (landing was " +
                         (landing >= 0 ? model_.graph().describe(landing) : std::string("none")) + " judged " +
                         std::to_string(judged) + ", now " +
                         (aim >= 0 ? model_.graph().describe(aim) : std::string("none")) + " judged " +
                         std::to_string(after) + ")");
                // The new steering counts its frames from this moment, so elapsed has to restart
                // with it; otherwise its change of direction would come too early.
                steer = now;
                elapsed = 0;
                // The expectation never rises. After a poorer landing had to be accepted, later
                // checks still measure against the better one and keep looking for it.
                expected = std::min(expected, after);
            } else if (armed_ && judged >= kUnreachable && landing < 0) {
                // No steering lands anywhere good (a bounce off spikes in a
                // pit): make for the nearest floor, the jump held for height.
                steer = Steer{towardsFloor(p), -1, 0, -1, steer.passingRopeRow};
                elapsed = 0;
            } else if (target < 0 || judged < expected) {
                expected = std::min(expected, judged);
            }
            checked = true;
        }
        uint32_t keys = directionKey(steer.directionAt(elapsed));
        if (steer.jumpAt(elapsed) && p.vy < 0.0f) keys |= InputBit::Space;
        frame(keys);
        ++elapsed;
    }
}

// Picks the side of the nearest floor that has a way on, by the sum of the distances across and up
// or down. Floors on tracks are left out, as they move. It returns 0 when none qualifies, and then
// no direction is held.
int Driver::towardsFloor(const Pose& p) const {
    const MapModel::ReachGraph& g = model_.graph();
    float nearest = 1e9f;
    int side = 0;
    for (size_t n = 0; n < g.nodes().size(); ++n) {
        const MapModel::Node& node = g.nodes()[n];
        if (node.kind != NodeKind::Stand || node.track || model_.cost(static_cast<int>(n)) >= kUnreachable) continue;
        if (node.bottom > p.bottom() + 10.0f) continue;  // no lower than the player is now
        const float dx = 48.0f * node.column + 24.0f - p.centreX();
        const float distance = std::fabs(dx) + std::fabs(node.bottom - p.bottom());
        if (distance < nearest) {
            nearest = distance;
            side = dx < 0.0f ? -1 : 1;
        }
    }
    return side;
}

void Driver::settle(int maxFrames) {
    // Brakes after a landing: a rider sliding on to a platform's end falls
    // off, a runner on to a ledge's.
    for (int i = 0; i < maxFrames && playing(); ++i) {
        const Pose p = pose();
        if ((p.hold != Hold::Stand && p.hold != Hold::Platform) || std::fabs(p.vx) < 0.02f) return;
        // Above 0.06 px per game ms, a slide of about 7 px, the opposite key brakes; below that
        // the damping alone finishes the stop, since a further push could send the player back the
        // other way.
        frame(std::fabs(p.vx) > 0.06f ? directionKey(p.vx > 0.0f ? -1 : 1) : 0u);
    }
}

// Lets the game run without keys until anything, water included, has hold of the player. False
// means still in the air, whether the frames ran out or play ended.
bool Driver::waitForHold(int maxFrames) {
    for (int i = 0; i < maxFrames && playing() && pose().hold == Hold::Air; ++i) frame(0);
    return pose().hold != Hold::Air;
}

}  // namespace Playthrough
