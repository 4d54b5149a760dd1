// The moving platforms in the playthrough: their ways from the coming frame
// on for the flight predictions, the wait for a platform before a take-off
// that lands on it, and riding one until a jump off it lands well.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/game.h"
#include "map_envelope.h"
#include "map_playthrough_driver.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace Playthrough {

namespace E = MapEnvelope;
using MapModel::MoveKind;
using MapModel::NodeKind;

namespace {

// Frames of the ways made for the predictions: longer than any flight that
// lands on a platform.
constexpr int kWayFrames = 400;
// At 0.05 degrees a game ms, a frame of 9.6 or 10.4 ms turns the platform by 0.48 or 0.52 degrees.
// A full circle thus takes about 720 frames, and the 400 frames of a way cover a little more than
// half of one.
constexpr float kRotatingStep = 2.0f;
constexpr float kRotatingTurn = 0.05f;
constexpr float kSlidingSpeed = 0.05f;

// The game ms of the frame with this number, as Driver::frame steps the
// clock (12 and 13 kit ms in turn).
float frameTimeOf(int frame) { return frame % 2 == 0 ? 9.6f : 10.4f; }

// The box is placed for a given position, not the actor's own, so that the ways can ask for places
// the platform has yet to reach.
MapModel::Box boxOf(const Actor& a, float x, float y) {
    return MapModel::Box{x + a.boxOffsetX(), y + a.boxOffsetY(), static_cast<float>(a.boxWidth()),
                         static_cast<float>(a.boxHeight())};
}

// The map cell a platform was spawned in (its frame centred on the cell).
int spawnColumn(const Actor& a) { return static_cast<int>(std::lround((a.spawnPosition->x + 25.0f) / 48.0f)); }
// The spawn position serves as the platform's identity because the current one moves. A platform
// of column 10 and row 5 spawns at (455, 254): 480 / 48 gives 10 and 240 / 48 gives 5.
int spawnRow(const Actor& a) { return static_cast<int>(std::lround((a.spawnPosition->y - 14.0f) / 48.0f)); }

// Gives the index of the track that holds the actor's spawn cell, or -1 when no track does;
// callers skip such an actor.
int trackOf(const MapModel::MapWorld& w, const Actor& a) {
    const int c = spawnColumn(a), r = spawnRow(a);
    for (size_t t = 0; t < w.tracks.size(); ++t)
        if (w.tracks[t].row == r && c >= w.tracks[t].first && c <= w.tracks[t].last) return static_cast<int>(t);
    return -1;
}

}  // namespace

// The ways are worked out at most once per frame and model state, however many predictions ask for
// them. The pointer leads to the driver's own member, which a call in a later frame fills anew, so
// it must not be kept across frames.
const MapModel::MovingPlatforms* Driver::moving() const {
    // Both keys are needed: the frame number because the platforms move, the rebuild count because
    // the ways are indexed by the world's platforms and tracks.
    if (movingFrame_ == frames_ && movingRebuild_ == model_.rebuilds()) return &moving_;
    movingFrame_ = frames_;
    movingRebuild_ = model_.rebuilds();
    const MapModel::MapWorld& w = model_.world();
    // A platform or track without a matching actor keeps an empty way, so a reader can't count on
    // kWayFrames entries.
    moving_.rotating.assign(w.rotating.size(), {});
    moving_.sliding.assign(w.tracks.size(), {});
    for (Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind == SpriteKind::RotatingPlatform) {
            int p = -1;
            for (size_t i = 0; i < w.rotating.size(); ++i)
                if (w.rotating[i].column == spawnColumn(*a) && w.rotating[i].row == spawnRow(*a)) p = static_cast<int>(i);
            if (p < 0) continue;
            // As runRotatingPlatform steps it: 2 px along a turning direction.
            float x = a->position->x, y = a->position->y, spin = a->spin;
            std::vector<MapModel::Box>& way = moving_.rotating[p];
            for (int i = 0; i < kWayFrames; ++i) {
                const float radians = spin * 3.14159265f / 180.0f;
                // The step uses the present direction and the turn comes after it; swapping the
                // two would shift the whole way by one turn. The first entry is therefore the
                // place after the coming frame, not the current one. The sine is subtracted
                // because y grows downwards.
                x += kRotatingStep * std::cos(radians);
                y -= kRotatingStep * std::sin(radians);
                // Counting on from frames_ keeps the alternation of 9.6 and 10.4 ms in step with
                // the real clock.
                spin += frameTimeOf(frames_ + i) * kRotatingTurn;
                way.push_back(boxOf(*a, x, y));
            }
        } else if (a->kind == SpriteKind::SlidingPlatform) {
            const int t = trackOf(w, *a);
            if (t < 0) continue;
            // Back and forth between the walls at the track's ends.
            const MapModel::SlidingTrack& track = w.tracks[t];
            const float left = 48.0f * track.first, right = 48.0f * (track.last + 1);
            float x = a->position->x, vx = a->velocity->x;
            // A speed other than exactly 0.05 either way is replaced by a slide to the left, so
            // the prediction never stands still.
            if (std::fabs(vx) != kSlidingSpeed) vx = -kSlidingSpeed;
            std::vector<MapModel::Box>& way = moving_.sliding[t];
            for (int i = 0; i < kWayFrames; ++i) {
                x += vx * frameTimeOf(frames_ + i);
                MapModel::Box box = boxOf(*a, x, a->position->y);
                // An overshoot is pushed back until the box touches the wall, and the new
                // direction counts from the next frame. With the wall at 96 and the box at 95.7, x
                // gains 0.3.
                if (box.x < left) {
                    x += left - box.x;
                    vx = kSlidingSpeed;
                } else if (box.x + box.w > right) {
                    x -= box.x + box.w - right;
                    vx = -kSlidingSpeed;
                }
                // The box is made again here because x may just have been corrected at a wall.
                way.push_back(boxOf(*a, x, a->position->y));
            }
        }
    }
    return &moving_;
}

// Finds the sliding platform that carries a standing node, or null if the node is ordinary floor.
// The node must lie in the row above the track, within its columns, and its bottom must match the
// platform's surface to within 1 px; the last test tells it from a fixed floor in the same cell.
const Actor* Driver::trackPlatform(int node) const {
    const MapModel::MapWorld& w = model_.world();
    const MapModel::Node& n = model_.graph().nodes()[node];
    if (n.kind != NodeKind::Stand) return nullptr;
    for (Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind != SpriteKind::SlidingPlatform) continue;
        const int t = trackOf(w, *a);
        if (t < 0) continue;
        const MapModel::SlidingTrack& track = w.tracks[t];
        if (track.row == n.row + 1 && n.column >= track.first && n.column <= track.last &&
            std::fabs(n.bottom - (48.0f * track.row + E::kSlidingSurface)) < 1.0f)
            return a;
    }
    return nullptr;
}

// Lets frames pass until a launch made now is predicted to land on the target. It only waits: on
// true the caller still has to make the move. It gives up after 1500 frames, about 15000 game ms.
bool Driver::waitForPlatform(const MapModel::Move& move, int target, bool standing, float launchX, int delay) {
    const MapModel::ReachGraph& g = model_.graph();
    const MapModel::Node& aim = g.nodes()[target];
    const Actor* track = trackPlatform(target);
    // A moving platform can be met at another point than the planned one. So any point of the same
    // rotating platform counts as a hit, and so does any node carried by the same sliding
    // platform.
    auto aimed = [&](int landing) {
        if (landing < 0) return false;
        const MapModel::Node& n = g.nodes()[landing];
        if (aim.kind == NodeKind::Platform) return n.kind == NodeKind::Platform && n.platform == aim.platform;
        return landing == target || (track != nullptr && trackPlatform(landing) == track);
    };
    for (int i = 0; i < 1500 && playing(); ++i) {
        Pose p = pose();
        // A wait begun on the ground ends as soon as the player is neither standing nor on a
        // platform, since the planned launch no longer applies.
        if (standing && p.hold != Hold::Stand && p.hold != Hold::Platform) return false;
        Pose launch = p;
        // With a delay the take-off lies ahead, so the prediction starts from launchX instead of
        // where the player is now. The speeds come from the planned move in either case.
        if (delay > 0) launch.x = launchX;
        launch.vx = move.start.vx;
        launch.vy = move.start.vy;
        float cost = kUnreachable;
        if (aimed(predictLanding(launch, steerOf(move.controls), &cost, delay))) return true;
        if (!armed_) {
            frame(0);
        } else if (!idleFrame()) {
            threatened_ = true;
            return false;
        }
    }
    return false;
}

// Rides a rotating platform and steers the rider, judging from the real pose whether a jump off
// pays. True means a jump landed about as cheaply as predicted; false means the rider came off,
// missed, or ran out of the 1600 frames, and the caller has to plan again.
bool Driver::ridePlatform(int from, int target) {
    (void)target;
    const MapModel::ReachGraph& g = model_.graph();
    const int platform = g.nodes()[from].platform;
    // The ways off this platform: the jumps from any of its points.
    struct WayOff {
        MapModel::Move move;
        int from, to;
    };
    std::vector<WayOff> ways;
    for (size_t n = 0; n < g.nodes().size(); ++n) {
        if (g.nodes()[n].kind != NodeKind::Platform || g.nodes()[n].platform != platform) continue;
        for (size_t k = 0; k < g.edges()[n].size(); ++k) {
            const MapModel::Move& m = g.moves()[n][k];
            if (m.kind != MoveKind::Jump) continue;
            // Jumps that differ only in their starting point are one way off, because each is
            // predicted afresh from the player's real position. A banned jump is not stored, so
            // the same controls from another point can still take its place.
            bool seen = false;
            for (const WayOff& w : ways)
                seen = seen || (w.move.controls.direction == m.controls.direction &&
                                w.move.controls.directionFrames == m.controls.directionFrames &&
                                w.move.controls.reverseAfter == m.controls.reverseAfter &&
                                w.move.controls.jumpFrames == m.controls.jumpFrames);
            if (!seen && !model_.banned(static_cast<int>(n), g.edges()[n][k]))
                ways.push_back(WayOff{m, static_cast<int>(n), g.edges()[n][k]});
        }
    }
    int lastHere = -1, plannedFrom = -1, plannedTo = -1;
    for (int i = 0; i < 1600 && playing(); ++i) {
        const Pose p = pose();
        if (p.hold != Hold::Platform) return false;
        const int here = model_.locate(p);
        // The ways off are judged on every second frame only, which halves the number of flight
        // predictions.
        if (i % 2 == 0 && here >= 0) {
            // Jump when a way off lands where the rest of the route costs no
            // more than riding on does.
            float best = kUnreachable;
            const WayOff* chosen = nullptr;
            for (const WayOff& w : ways) {
                Pose launch = p;
                launch.vy = w.move.start.vy;
                int landing = -1;
                float cost = judgeSteer(launch, steerOf(w.move.controls), &landing);
                // Landing on a rotating platform again is no way off, whatever it costs.
                if (landing < 0 || cost >= kUnreachable || g.nodes()[landing].kind == NodeKind::Platform) continue;
                cost += 100.0f;  // the jump's own cost
                if (cost < best) {
                    best = cost;
                    chosen = &w;
                }
            }
            // The jump may cost up to 30 more than riding on. If riding on costs 500, a jump is
            // taken up to 530 with its own 100 included, so the landing itself may cost 430.
            if (chosen != nullptr && best <= model_.cost(here) + 30.0f) {
                note("  jump off the platform at " + g.describe(here) + " for " + g.describe(chosen->to) + ", cost " +
                     std::to_string(best) + " against " + std::to_string(model_.cost(here)));
                // Space is held for at most three frames, until the speed turns upwards
                // (negative), which shows that the jump has begun.
                for (int k = 0; k < 3 && pose().vy >= 0.0f && playing(); ++k) frame(InputBit::Space);
                const WayOff way = *chosen;
                const int deaths = deaths_;
                fly(steerOf(way.move.controls), way.to);
                settle();
                const int now = model_.locate(pose());
                // A death makes it a miss even if the player ends up in a cheap place. The 100 for
                // the jump is taken off again and 30 allowed as slack: with best at 450, the
                // landing may cost at most 380.
                if (deaths_ == deaths && now >= 0 && model_.cost(now) <= best - 100.0f + 30.0f) {
                    note("  landed " + where());
                    return true;
                }
                // Not where it was meant to land: the second time, that way
                // off the platform is given up.
                note("  missed, now " + where());
                if (++failures_[{way.from, way.to}] >= 2) {
                    model_.ban(way.from, way.to);
                    // The costs still count the banned edge until they are computed again.
                    model_.computeCosts(goals_);
                }
                return false;
            }
        }
        // Stand where the planned jump off takes off (its offset from the
        // platform's point): a rider coasting to the platform's end falls
        // off, and one in the wrong place jumps short.
        int jumpFrom = here, jumpEdge = -1;
        // Follows the cheapest edges over up to 13 ride steps to the point where the route leaves
        // the platform. If it still rides after that, or has no edge, the rider is kept in the
        // middle.
        for (int step = 0; step < 13 && jumpFrom >= 0; ++step) {
            jumpEdge = model_.bestEdge(jumpFrom);
            if (jumpEdge < 0 || g.moves()[jumpFrom][jumpEdge].kind != MoveKind::Ride) break;
            jumpFrom = g.edges()[jumpFrom][jumpEdge];
        }
        if (plannedFrom >= 0 && plannedFrom == lastHere && here != lastHere && here != plannedFrom) {
            // The planned jump's point went by without a landing in view.
            note("  passed the jump off at " + g.describe(plannedFrom));
            // A point passed without a jump counts against the same tally as a missed landing, so
            // one of each is enough for the ban.
            if (++failures_[{plannedFrom, plannedTo}] >= 2) {
                model_.ban(plannedFrom, plannedTo);
                model_.computeCosts(goals_);
            }
        }
        lastHere = here;
        plannedFrom = -1;
        float offset = 32.0f;  // the middle
        if (jumpFrom >= 0 && jumpEdge >= 0 && g.moves()[jumpFrom][jumpEdge].kind == MoveKind::Jump) {
            const MapModel::Node& n = g.nodes()[jumpFrom];
            // Measured from the platform's point, the take-off can be added to platformX below and
            // so travels with the platform.
            offset = g.moves()[jumpFrom][jumpEdge].start.x - model_.world().rotating[n.platform].points[n.point].x;
            plannedFrom = jumpFrom;
            plannedTo = g.edges()[jumpFrom][jumpEdge];
        }
        uint32_t keys = 0;
        if (p.platform >= 0) {
            // The present speed is counted as 66.7 ms of further drift. At 0.15 px a ms that is 10
            // px, so Right is let go 13 px short of the goal.
            const float rest = p.platformX + offset - p.x - p.vx * (10.0f / 0.15f);
            keys = rest > 3.0f ? InputBit::Right : rest < -3.0f ? InputBit::Left : 0u;
        }
        frame(keys);
    }
    return false;
}

// Matches by spawn cell, as the platform's present position says nothing of its index. Gives null
// when no such actor is left.
const Actor* Driver::platformActor(int platform) const {
    const MapModel::MapWorld& w = model_.world();
    for (Actor* a = game_.sprites->firstActor; a != nullptr; a = a->next)
        if (a->kind == SpriteKind::RotatingPlatform && w.rotating[platform].column == spawnColumn(*a) &&
            w.rotating[platform].row == spawnRow(*a))
            return a;
    return nullptr;
}

// Carries out a move that starts on a sliding platform. A local move is left to the platform,
// which carries the player to the target; a flight is launched once the player stands at the
// take-off.
bool Driver::rideTrack(int from, const MapModel::Move& move, int target) {
    (void)from;
    const bool flight = MapModel::isFlight(move.kind);
    // The window has a sign and reaches back from the latest take-off, so half of it gives the
    // middle, with the most room for error on both sides.
    const float takeoff = move.start.x + move.window / 2.0f;
    const Actor* platform = trackPlatform(from);
    for (int i = 0; i < 1600 && playing(); ++i) {
        const Pose p = pose();
        if (p.hold != Hold::Platform) return false;
        if (!flight && model_.locate(p) == target) return true;
        // Walk on the platform towards the take-off, but never off it.
        uint32_t keys = 0;
        if (flight && platform != nullptr) {
            const float left = platform->position->x + platform->boxOffsetX();
            // While the take-off is out of the platform's reach, the goal is held at most 10 px
            // past the box's resting place at either end, and the platform brings the player
            // closer.
            const float goal = std::clamp(takeoff, left - 10.0f, left + platform->boxWidth() - E::kBoxWidth + 10.0f);
            const float rest = goal - p.x - p.vx * (10.0f / 0.15f);
            keys = rest > 2.0f ? InputBit::Right : rest < -2.0f ? InputBit::Left : 0u;
        }
        if (flight && std::fabs(p.x - takeoff) <= 3.0f) {
            if (move.kind == MoveKind::WalkOff) {
                const int d = move.controls.direction;
                // The key stays down until the player is in the air, for up to 200 frames; only
                // then does the flight's own steering take over.
                for (int k = 0; k < 200 && playing() && pose().hold != Hold::Air; ++k) frame(d < 0 ? InputBit::Left : InputBit::Right);
            } else {
                for (int k = 0; k < 3 && pose().vy >= 0.0f && playing(); ++k) frame(InputBit::Space);
            }
            fly(steerOf(move.controls), target);
            return model_.locate(pose()) == target;
        }
        if (armed_ && dodge()) {
            threatened_ = true;
            return false;
        }
        // An armed player with no need to walk uses the frame for faceKeys instead of pressing
        // nothing.
        frame(armed_ && keys == 0 ? faceKeys() : keys);
    }
    return false;
}

}  // namespace Playthrough
