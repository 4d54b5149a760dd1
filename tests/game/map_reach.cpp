/*
 * Turns a tile map into a graph of the places where the player can rest and the moves between
 * them, and answers questions of reach on it. Nodes are found first, then joined by local moves
 * between neighbours, then by flights, which are simulated from each node with fixed tables of
 * steerings. Regions, grown from the local moves, let a flight be dropped when it only returns to
 * where it began. Along the way the flights also record struck cells, deadly endings and rewards
 * passed.
 */
#include "map_reach.h"

#include <cmath>
#include <deque>

#include "map_envelope.h"

namespace MapModel {

namespace E = MapEnvelope;

namespace {

constexpr float kJumpStart = E::kJumpImpulse - E::kJumpLift;  // the take-off frame's velocity
constexpr float kRopeJumpStart = E::kRopeJumpImpulse - E::kJumpLift;

// How long the direction is held, with -1 for no end, and whether the opposite one is pressed
// afterwards: {10, true} steers for ten frames and then brakes.
struct Steering {
    int frames;
    bool reverse;
};

// Ways of steering a flight: hold the direction for ever, let go at once or
// after a while, or turn round to brake.
const Steering kJumpSteering[] = {{-1, false}, {0, false}, {8, false}, {16, false},
                                  {28, false}, {10, true}, {22, true}};
const Steering kHopSteering[] = {{-1, false}, {0, false}, {8, false}};
constexpr int kHopFrames = 8;  // Space held for a short hop
const Steering kFallSteering[] = {{-1, false}, {0, false}, {0, true}, {12, true}};
const Steering kHangSteering[] = {{-1, false}, {0, false}, {10, false}, {20, false}, {12, true}};

// Bottoms are sums of floats, so they are compared with a tolerance of 1 px instead of exactly.
bool sameBottom(float a, float b) { return std::fabs(a - b) < 1.0f; }

// Slopes are left out on purpose of this list: a slope cell holds the standing node itself, so the
// air above it must not get a second one.
bool isFloorBelow(CellClass c) {
    return c == CellClass::Block || c == CellClass::Sunken || c == CellClass::OneWay || c == CellClass::Soft ||
           c == CellClass::Ledge;
}

bool isSlope(CellClass c) { return c == CellClass::SlopeUpRight || c == CellClass::SlopeUpLeft; }

// Rounds down also below zero: -10 px gives cell -1, which the bounds checks reject, where a plain
// cast would give cell 0.
int cellOf(float px) { return static_cast<int>(std::floor(px / 48.0f)); }

// Boxes that merely share an edge do not overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Rests on the order of the enum: the local moves stand before Jump and the flights from Jump on.
// A new kind has to be put on the right side.
bool isFlight(MoveKind kind) { return kind >= MoveKind::Jump; }

// The order of the steps matters. The lists per node can be sized only once the nodes are found,
// and the flights need the local moves, both for the regions and to see where a floor goes on.
ReachGraph::ReachGraph(const MapWorld& world) : world_(world) {
    size_t cells = static_cast<size_t>(world.width) * world.height;
    standIndex_.assign(cells, -1);
    ropeVIndex_.assign(cells, -1);
    ropeHIndex_.assign(cells, -1);
    swimIndex_.assign(cells, -1);
    // Holds one reward per cell, -1 for none; of two rewards in the same cell the later one stays.
    rewardCell_.assign(cells, -1);
    for (size_t i = 0; i < world.rewards.size(); ++i)
        rewardCell_[world.index(world.rewards[i].column, world.rewards[i].row)] = static_cast<int>(i);
    findNodes();
    edges_.assign(nodes_.size(), {});
    moves_.assign(nodes_.size(), {});
    struck_.assign(nodes_.size(), {});
    rewardFlights_.assign(nodes_.size(), {});
    escapes_.assign(nodes_.size(), 0);
    regionParent_.resize(nodes_.size());
    // At first each node is a region of its own; addLocalMoves merges them.
    for (size_t i = 0; i < nodes_.size(); ++i) regionParent_[i] = static_cast<int>(i);
    addLocalMoves();
    addFlights();
}

// Gives -1 for a cell outside the map as well as for one without a node, so callers may ask for
// neighbours without checking the bounds.
int ReachGraph::lookup(const std::vector<int>& index, int column, int row) const {
    return world_.inside(column, row) ? index[world_.index(column, row)] : -1;
}

int ReachGraph::ropeAt(int column, int row) const {
    int v = lookup(ropeVIndex_, column, row);
    return v >= 0 ? v : lookup(ropeHIndex_, column, row);
}

int ReachGraph::addNode(const Node& node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
}

// The player's box at rest on a node: centred 49 px into a platform, or 7 px into the cell. A node
// in column 10 puts the left side at 487.
Box ReachGraph::standBox(int id) const {
    const Node& n = nodes_[id];
    if (n.kind == NodeKind::Platform) {
        const Box& p = world_.rotating[n.platform].points[n.point];
        return Box{p.x + 49.0f - E::kBoxWidth / 2.0f, n.bottom - E::kBoxHeight, E::kBoxWidth, E::kBoxHeight};
    }
    return Box{48.0f * n.column + 7.0f, n.bottom - E::kBoxHeight, E::kBoxWidth, E::kBoxHeight};
}

// Makes at most one node per cell, except for the points of rotating platforms, which are kept in
// lists of their own. Ropes and water take the whole cell; the other cells get a node only where
// the box fits and stays dry.
void ReachGraph::findNodes() {
    const MapWorld& w = world_;
    for (int r = 0; r < w.height; ++r) {
        for (int c = 0; c < w.width; ++c) {
            CellClass here = w.at(c, r);
            int cell = w.index(c, r);
            if (here == CellClass::RopeV) {
                ropeVIndex_[cell] = addNode(Node{NodeKind::RopeV, c, r, 48.0f * r + 40.0f});
                continue;
            }
            if (here == CellClass::RopeH) {
                ropeHIndex_[cell] = addNode(Node{NodeKind::RopeH, c, r, 48.0f * r + 69.0f});
                continue;
            }
            if (here == CellClass::Water) {
                // Water shut in by blocks both above and below gets no node.
                bool room = w.at(c, r - 1) != CellClass::Block || w.at(c, r + 1) != CellClass::Block;
                if (room) swimIndex_[cell] = addNode(Node{NodeKind::Swim, c, r, 48.0f * r + 48.0f});
                continue;
            }
            float bottom = -1.0f;
            if (isSlope(here)) {
                // On a slope the height is taken at the middle of the cell, half of its 48 px
                // down.
                bottom = 48.0f * r + 24.0f + E::kSunkenDepth;
            } else if (here == CellClass::Air || here == CellClass::OneWay || here == CellClass::Ledge) {
                CellClass below = w.at(c, r + 1);
                if (!w.inside(c, r + 1) || !isFloorBelow(below)) continue;
                // On a full block the feet rest at the cell's top; in the other kinds of floor
                // they sink in by kSunkenDepth. The difference shows up later as a step between
                // neighbouring nodes.
                bottom = 48.0f * (r + 1) + (below == CellClass::Block ? 0.0f : E::kSunkenDepth);
            } else {
                continue;
            }
            Box box{48.0f * c + 7.0f, bottom - E::kBoxHeight, E::kBoxWidth, E::kBoxHeight};
            if (boxBlocked(w, box)) continue;
            Body still{box.x, box.y, 0.0f, 0.0f};
            Node node{NodeKind::Stand, c, r, bottom};
            for (const Box& spring : w.springs)
                if (overlaps(spring, box)) node.spring = true;
            // Standing in water or on spikes is not standing.
            Flight probe = fly(w, Body{still.x, still.y - 1.0f, 0.0f, 0.0f}, Controls{});
            if (probe.ending == Ending::Water || probe.ending == Ending::Spikes) continue;
            standIndex_[cell] = addNode(node);
        }
    }
    // A sliding platform is a floor all along its track: the player waits.
    for (const SlidingTrack& track : w.tracks) {
        for (int c = track.first; c <= track.last; ++c) {
            int r = track.row - 1;
            // A fixed floor found above keeps its node; the platform's surface is added only in
            // cells that have none.
            if (!w.inside(c, r) || standIndex_[w.index(c, r)] >= 0) continue;
            float bottom = 48.0f * track.row + E::kSlidingSurface;
            Box box{48.0f * c + 7.0f, bottom - E::kBoxHeight, E::kBoxWidth, E::kBoxHeight};
            if (boxBlocked(w, box)) continue;
            Node node{NodeKind::Stand, c, r, bottom};
            // The mark makes jumpControls treat jumps from here as jumps off a moving platform.
            node.track = true;
            standIndex_[w.index(c, r)] = addNode(node);
        }
    }
    platformNodes_.assign(w.rotating.size(), {});
    for (size_t p = 0; p < w.rotating.size(); ++p) {
        for (size_t k = 0; k < w.rotating[p].points.size(); ++k) {
            const Box& point = w.rotating[p].points[k];
            Node node{NodeKind::Platform, static_cast<int>((point.x + 49.0f) / 48.0f),
                      static_cast<int>(point.y / 48.0f), point.y + 5.0f, static_cast<int>(p), static_cast<int>(k)};
            Box rider{point.x + 49.0f - E::kBoxWidth / 2.0f, node.bottom - E::kBoxHeight, E::kBoxWidth,
                      E::kBoxHeight};
            // A point where the rider would not fit is stored as -1, not left out, so that the
            // position in the list stays equal to the point's number, which landingNode relies on.
            platformNodes_[p].push_back(boxBlocked(w, rider) ? -1 : addNode(node));
        }
    }
}

// Finds the representative node of a region. Each step also hangs the node onto its grandparent,
// which shortens later searches, so the parent table changes even in this const method.
int ReachGraph::region(int node) const {
    while (regionParent_[node] != node) {
        regionParent_[node] = regionParent_[regionParent_[node]];
        node = regionParent_[node];
    }
    return node;
}

// The two lists must grow together: a move and its target are found by the same index.
void ReachGraph::addEdge(int from, int to, const Move& move) {
    edges_[from].push_back(to);
    moves_[from].push_back(move);
}

// Joins neighbouring places by moves that need no flight, then merges into regions what is joined
// both ways.
void ReachGraph::addLocalMoves() {
    auto link = [&](int a, int b, bool both, MoveKind kind) {
        // A missing neighbour simply yields no move, so the calls below pass on lookups unchecked.
        if (a < 0 || b < 0) return;
        Move move;
        move.kind = kind;
        addEdge(a, b, move);
        if (both) addEdge(b, a, move);
    };
    const MapWorld& w = world_;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        int id = static_cast<int>(i);
        CellClass here = w.at(n.column, n.row);
        if (n.kind == NodeKind::Stand && isSlope(here)) {
            // Ramps: along the diagonal, and into the floors at both ends.
            int up = here == CellClass::SlopeUpRight ? 1 : -1;
            // For a slope up to the right at (10, 5) the higher place is (11, 4) and the lower one
            // (9, 5).
            int higher = standAt(n.column + up, n.row - 1);
            link(id, higher, true, MoveKind::Ramp);
            int lower = standAt(n.column - up, n.row);
            // If the lower neighbour is a slope too, it is not joined here.
            if (lower >= 0 && !isSlope(w.at(n.column - up, n.row))) link(id, lower, true, MoveKind::Ramp);
            continue;
        }
        // A node on a spring gets no walks of its own, because the spring throws the player up.
        if (n.kind == NodeKind::Stand && !n.spring) {
            for (int d = -1; d <= 1; d += 2) {
                int next = standAt(n.column + d, n.row);
                if (next >= 0 && !isSlope(w.at(n.column + d, n.row))) {
                    float drop = nodes_[next].bottom - n.bottom;
                    // A walk may lead down by less than 15.5 px but not up. Each node judges its
                    // own side, so a level floor is joined both ways, while a step of 10 px is
                    // joined downwards only; getting back up is left to the flights.
                    if (drop > -0.5f && drop < 15.5f) link(id, next, false, MoveKind::Walk);
                }
                CellClass beside = w.at(n.column + d, n.row);
                if (beside == CellClass::RopeV || beside == CellClass::RopeH) link(id, ropeAt(n.column + d, n.row), false, MoveKind::ToRope);
            }
        } else if (n.kind == NodeKind::RopeV) {
            // Each cell links only to the one above, in both directions, so every pair is made
            // once. Bars do the same to the right.
            link(id, lookup(ropeVIndex_, n.column, n.row - 1), true, MoveKind::Climb);
        } else if (n.kind == NodeKind::RopeH) {
            link(id, lookup(ropeHIndex_, n.column + 1, n.row), true, MoveKind::Hand);
        } else if (n.kind == NodeKind::Swim) {
            link(id, swimAt(n.column, n.row - 1), true, MoveKind::Swim);
            // Swimming out sideways onto a floor at the water's level.
            for (int d = -1; d <= 1; d += 2) {
                int bank = standAt(n.column + d, n.row);
                if (bank >= 0 && w.at(n.column + d, n.row) != CellClass::Water) link(id, bank, false, MoveKind::SwimOut);
            }
            int side = swimAt(n.column + 1, n.row);
            if (side >= 0) {
                auto open = [&](int c, int r) { return w.at(c, r) != CellClass::Block; };
                bool upper = open(n.column, n.row - 1) && open(n.column + 1, n.row - 1);
                bool lower = open(n.column, n.row + 1) && open(n.column + 1, n.row + 1);
                // Crossing sideways needs the row above or the row below to be free of blocks over
                // both cells.
                if (upper || lower) link(id, side, true, MoveKind::Swim);
            }
        }
    }
    for (const SlidingTrack& track : w.tracks)
        for (int c = track.first; c < track.last; ++c)
            link(standAt(c, track.row - 1), standAt(c + 1, track.row - 1), true, MoveKind::Track);
    // The ride goes one way round, and the modulo closes the ring from the last point to the
    // first. A blocked point leaves a gap in it.
    for (const std::vector<int>& points : platformNodes_)
        for (size_t k = 0; k < points.size(); ++k) link(points[k], points[(k + 1) % points.size()], false, MoveKind::Ride);

    // A region is a set of places joined by local moves both ways (a floor,
    // a rope, a pool); a platform's whole ride counts as one.
    for (size_t a = 0; a < edges_.size(); ++a)
        for (int b : edges_[a])
            for (int back : edges_[b])
                if (back == static_cast<int>(a)) regionParent_[region(static_cast<int>(a))] = region(b);
    // Ride links have no way back, so the loop above does not merge them. The points are joined by
    // hand, but only if none is blocked: past a gap the ride does not come round again.
    for (const std::vector<int>& points : platformNodes_) {
        bool whole = true;
        for (int p : points) whole = whole && p >= 0;
        for (size_t k = 1; whole && k < points.size(); ++k) regionParent_[region(points[k])] = region(points[0]);
    }
}

// Turns the end of a flight into a node, or -1 if it ended in death, on spikes or where no node
// fits.
int ReachGraph::landingNode(const Flight& flight) const {
    switch (flight.ending) {
    case Ending::Floor: {
        if (isSlope(world_.at(flight.column, flight.row))) return standAt(flight.column, flight.row);
        int centre = static_cast<int>(std::floor(flight.centreX / 48.0f));
        // The cell reported is the floor's, so the node lies one row higher. The column under the
        // box's centre is tried first, then the one that caught the box; the bottoms must agree,
        // or a neighbour at another height would be taken.
        for (int c : {centre, flight.column}) {
            int id = standAt(c, flight.row - 1);
            if (id >= 0 && sameBottom(nodes_[id].bottom, flight.bottom)) return id;
        }
        return -1;
    }
    case Ending::Platform:
        return platformNodes_[flight.platform][flight.point];
    case Ending::RopeV:
        return lookup(ropeVIndex_, flight.column, flight.row);
    case Ending::RopeH:
        return lookup(ropeHIndex_, flight.column, flight.row);
    case Ending::Water:
        return swimAt(flight.column, flight.row);
    default:
        return -1;
    }
}

// Simulates a flight and adds an edge if it lands well. With a window the flight is flown from
// both ends of it and counts only if both land in the same region, so that a driver need not hit
// the take-off exactly.
void ReachGraph::tryFlight(int from, Body late, float window, const Controls& controls, MoveKind kind) {
    auto land = [&](const Body& start) {
        path_.clear();
        Flight flight = fly(world_, start, controls, world_.rewards.empty() ? nullptr : &path_);
        // Struck cells and deadly endings are noted whether or not the flight makes an edge.
        for (int cell : flight.struck) struck_[from].push_back(cell);
        if (flight.ending == Ending::Death || flight.ending == Ending::Spikes) escapes_[from] = 1;
        int id = landingNode(flight);
        bool surface = flight.ending == Ending::Floor || flight.ending == Ending::Platform;
        if (id >= 0 && surface) {
            CellClass kind = flight.ending == Ending::Floor ? world_.at(flight.column, flight.row) : CellClass::Block;
            bool catches = kind == CellClass::OneWay || kind == CellClass::Soft || kind == CellClass::Ledge;
            float line = flight.bottom + (catches ? E::kCatchDepth : 0.0f);
            // Landings that are barely reached are thrown away: the highest point of the feet must
            // clear the line by kHeightMargin. As y grows downwards, a larger apex means a lower
            // flight. Surfaces that catch the feet have their line kCatchDepth lower, which makes
            // them easier to reach.
            if (flight.apexBottom > line - E::kHeightMargin) id = -1;
        }
        // Rewards count also for flights that come back to their own region and add no edge: a
        // jump on the spot can still collect something.
        if (id >= 0) noteRewards(from, id);
        return id;
    };
    int first = land(late);
    if (first < 0) return;
    // Landing back where it started adds nothing: no need for the window.
    if (region(first) == region(from)) return;
    if (window != 0.0f) {
        Body early = late;
        early.x += window;
        int second = land(early);
        // The two landings may be different nodes of one region, and then each gets an edge.
        if (second < 0 || region(second) != region(first)) return;
        if (second != from) addEdge(from, second, Move{kind, late, window, controls});
    }
    if (first != from) addEdge(from, first, Move{kind, late, window, controls});
}

// Looks up only the cells that the flown boxes touch, then tests against the reward's real box.
// Each pair of reward and landing is kept once, since many steps of a flight cross the same
// reward.
void ReachGraph::noteRewards(int from, int landing) {
    std::vector<RewardFlight>& found = rewardFlights_[from];
    for (const Box& box : path_) {
        for (int r = cellOf(box.y); r <= cellOf(box.y + box.h); ++r) {
            for (int c = cellOf(box.x); c <= cellOf(box.x + box.w); ++c) {
                const int reward = world_.inside(c, r) ? rewardCell_[world_.index(c, r)] : -1;
                if (reward < 0 || !overlaps(box, world_.rewards[reward].box)) continue;
                bool known = false;
                for (const RewardFlight& f : found) known = known || (f.reward == reward && f.landing == landing);
                if (!known) found.push_back(RewardFlight{reward, landing});
            }
        }
    }
}

// Tells whether the player can touch a reward without leaving the node. Where the player can shift
// within the node, the box is stretched to cover the whole range.
bool ReachGraph::holdsReward(int id, int reward) const {
    const Node& n = nodes_[id];
    const Box& item = world_.rewards[reward].box;
    switch (n.kind) {
    case NodeKind::Stand:
    case NodeKind::Platform:
        return overlaps(standBox(id), item);
    case NodeKind::RopeV:
        // Anywhere the rope holds the box: its bottom 5 to 48 px below the
        // cell's top.
        return overlaps(Box{48.0f * n.column + 7.0f, 48.0f * n.row + 5.0f - E::kBoxHeight, E::kBoxWidth,
                            E::kBoxHeight + 43.0f},
                        item);
    case NodeKind::RopeH:
        // Hanging with the box's centre anywhere over the cell.
        return overlaps(Box{48.0f * n.column - E::kBoxWidth / 2.0f, 48.0f * n.row + 19.0f, 48.0f + E::kBoxWidth,
                            E::kBoxHeight},
                        item);
    case NodeKind::Swim:
        // A swimmer rises to the surface and reaches over it.
        return overlaps(Box{48.0f * n.column + 7.0f, 48.0f * n.row - 30.0f, E::kBoxWidth, E::kBoxHeight + 30.0f}, item);
    }
    return false;
}

void ReachGraph::addFlights() {
    for (size_t i = 0; i < nodes_.size(); ++i) addFlightsFrom(static_cast<int>(i));
}

// Chooses the flights by the kind of node. A spring replaces the ordinary jumps, and water gives
// exits only at its surface, where no water lies above.
void ReachGraph::addFlightsFrom(int id) {
    const Node& n = nodes_[id];
    if (n.kind == NodeKind::Stand && n.spring) {
        addSpringFlights(id);
    } else if (n.kind == NodeKind::Stand || n.kind == NodeKind::Platform) {
        for (int d = -1; d <= 1; d += 2) addFloorFlights(id, d);
        addStandingJumps(id);
    } else if (n.kind == NodeKind::RopeV) {
        addRopeFlights(id);
    } else if (n.kind == NodeKind::RopeH) {
        addBarsFlights(id);
    } else if (n.kind == NodeKind::Swim && world_.at(n.column, n.row - 1) != CellClass::Water) {
        addWaterExits(id);
    }
}

bool ReachGraph::freeAt(float x, float y) const {
    return !boxBlocked(world_, Box{x, y, E::kBoxWidth, E::kBoxHeight});
}

void ReachGraph::addSpringFlights(int id) {
    const Box box = standBox(id);
    for (int jump : {-1, 0})
        for (int d = -1; d <= 1; ++d)
            for (const Steering& s : kHangSteering) {
                // Without a direction all steerings fly alike, so only the entry {0, false} is
                // used.
                if (d == 0 && (s.frames != 0 || s.reverse)) continue;
                tryFlight(id, Body{box.x, box.y, 0.0f, E::kSpringImpulse}, 0.0f, Controls{d, s.frames, s.reverse, jump},
                          MoveKind::Spring);
            }
}

// A jump off a moving platform: its first step keeps the platform's ground
// damping.
Controls ReachGraph::jumpControls(int id, int d, int frames, bool reverse, int jump) const {
    Controls controls{d, frames, reverse, jump};
    controls.platformStep = nodes_[id].kind == NodeKind::Platform || nodes_[id].track;
    return controls;
}

// A run needs two level floor cells behind the take-off: to run right from column 10, columns 9
// and 8 must be at the same height. A rotating platform never gives one.
bool ReachGraph::hasRunUp(int id, int d) const {
    const Node& n = nodes_[id];
    if (n.kind == NodeKind::Platform) return false;
    const int back1 = standAt(n.column - d, n.row), back2 = standAt(n.column - 2 * d, n.row);
    return back1 >= 0 && back2 >= 0 && sameBottom(nodes_[back1].bottom, n.bottom) &&
           sameBottom(nodes_[back2].bottom, n.bottom);
}

// Reads the edges already made, so the local moves have to be in place before it is asked.
bool ReachGraph::floorContinues(int id, int d) const {
    const Node& n = nodes_[id];
    if (n.kind == NodeKind::Platform) return false;
    for (int next : edges_[id])
        if (nodes_[next].kind == NodeKind::Stand && nodes_[next].column == n.column + d) return true;
    return false;
}

// The furthest take-off in this direction: over the edge by all but 2 px,
// at the cell's far side, or against a wall.
float ReachGraph::furthestTakeoff(int id, int d, bool continues) const {
    const Node& n = nodes_[id];
    const Box box = standBox(id);
    const float top = n.bottom - E::kBoxHeight, base = 48.0f * n.column;
    std::vector<float> candidates;
    if (n.kind == NodeKind::Platform) {
        candidates = {box.x + d * 40.0f, box.x};
    } else if (d > 0) {
        // In column 10 the floor ends at 528, and a box at 526 still stands on it with 2 px. Where
        // the floor goes on, that take-off belongs to the next cell and is left out.
        if (!continues) candidates.push_back(base + 46.0f);
        candidates.insert(candidates.end(), {base + 30.0f, base + 14.0f, base + 7.0f});
    } else {
        if (!continues) candidates.push_back(base - 32.0f);
        candidates.insert(candidates.end(), {base - 17.0f, base, base + 7.0f});
    }
    for (float x : candidates)
        if (freeAt(x, top)) return x;
    // With every candidate blocked, the node's own place remains, which was found free when the
    // node was made.
    return box.x;
}

// The jumps and hops in one direction from the furthest take-off, from a
// standing start and at a run, and the walks off the edge.
void ReachGraph::addFloorFlights(int id, int d) {
    const Node& n = nodes_[id];
    const bool onPlatform = n.kind == NodeKind::Platform;
    const bool runUp = hasRunUp(id, d), continues = floorContinues(id, d);
    const float top = n.bottom - E::kBoxHeight;
    const float late = furthestTakeoff(id, d, continues);
    for (float speed : {0.0f, E::kRunSpeed}) {
        if (speed > 0.0f && !runUp) continue;
        // The minus sign makes the window reach back from the furthest take-off, against the
        // jump's direction. From a standing start it is half as wide.
        float window = (speed > 0.0f ? E::kTakeoffWindow : E::kTakeoffWindow / 2.0f) * static_cast<float>(-d);
        // From a platform a zero window makes tryFlight fly once, from the furthest take-off
        // alone.
        if (onPlatform) window = 0.0f;
        const Body start{late, top, speed * d, kJumpStart};
        for (const Steering& s : kJumpSteering)
            tryFlight(id, start, window, jumpControls(id, d, s.frames, s.reverse, -1), MoveKind::Jump);
        // A short hop, for low ceilings and small steps.
        for (const Steering& s : kHopSteering)
            tryFlight(id, start, window, jumpControls(id, d, s.frames, s.reverse, kHopFrames), MoveKind::Jump);
    }
    if (continues) return;
    // Walking off the edge, slowly or at a run.
    const Box box = standBox(id);
    const float base = 48.0f * n.column;
    // One px further out than the furthest jump: in column 10 the box is let go at 527 on the
    // right, where a jump leaves from 526.
    const float off = onPlatform ? (d > 0 ? box.x + 67.0f : box.x - 67.0f) : (d > 0 ? base + 47.0f : base - 33.0f);
    if (!freeAt(off, top)) return;
    for (float speed : {0.05f, E::kRunSpeed}) {
        // The slow walk at 0.05 needs no run-up, so it is tried from every edge that is free.
        if (speed > 0.1f && !runUp) continue;
        for (const Steering& s : kFallSteering)
            tryFlight(id, Body{off, top, speed * d, 0.0f}, 0.0f, Controls{d, s.frames, s.reverse, 0}, MoveKind::WalkOff);
    }
}

// Straight up, a full jump and a hop.
void ReachGraph::addStandingJumps(int id) {
    // These start from the middle of the node instead of the edge, with no direction and no
    // window.
    const Box box = standBox(id);
    const float top = nodes_[id].bottom - E::kBoxHeight;
    for (int jump : {-1, kHopFrames})
        tryFlight(id, Body{box.x, top, 0.0f, kJumpStart}, 0.0f, jumpControls(id, 0, 0, false, jump), MoveKind::Jump);
}

void ReachGraph::addRopeFlights(int id) {
    const Node& n = nodes_[id];
    const float ropeX = 48.0f * n.column + 7.0f;
    // The kick at the top and the drop at the bottom exist only at the ends of a rope; jumps are
    // tried from each of its cells.
    const bool topCell = world_.at(n.column, n.row - 1) != CellClass::RopeV;
    const bool bottomCell = world_.at(n.column, n.row + 1) != CellClass::RopeV;
    for (int d = -1; d <= 1; ++d) {
        for (const Steering& s : kHangSteering) {
            if (d == 0 && (s.frames != 0 || s.reverse)) continue;
            const Controls steer{d, s.frames, s.reverse, 0};
            if (topCell) {
                // Climbing past the top: a kick from the box bottom at 48T + 5.
                tryFlight(id, Body{ropeX, 48.0f * n.row + 5.0f - E::kBoxHeight, 0.0f, E::kRopeTopKick}, 0.0f, steer,
                          MoveKind::RopeTop);
            }
            if (bottomCell) {
                tryFlight(id, Body{ropeX, 48.0f * (n.row + 1) + 6.0f - E::kBoxHeight, 0.0f, 0.0f}, 0.0f, steer,
                          MoveKind::RopeBottom);
            }
            const Controls jump{d, s.frames, s.reverse, -1, true};
            tryFlight(id, Body{ropeX, n.bottom - E::kBoxHeight, 0.0f, kRopeJumpStart}, 0.0f, jump, MoveKind::RopeJump);
        }
    }
}

void ReachGraph::addBarsFlights(int id) {
    const Node& n = nodes_[id];
    const float ropeX = 48.0f * n.column + 7.0f;
    const float hangY = 48.0f * n.row + 19.0f;
    for (int d = -1; d <= 1; ++d) {
        for (const Steering& s : kHangSteering) {
            if (d == 0 && (s.frames != 0 || s.reverse)) continue;
            const Controls drop{d, s.frames, s.reverse, 0, false, n.row};
            tryFlight(id, Body{ropeX, hangY, 0.0f, 0.0f}, 0.0f, drop, MoveKind::BarsDrop);
            const Controls jump{d, s.frames, s.reverse, -1, true};
            tryFlight(id, Body{ropeX, hangY, 0.0f, kRopeJumpStart}, 0.0f, jump, MoveKind::RopeJump);
        }
        // Moving past an end of the rope.
        if (d != 0 && world_.at(n.column + d, n.row) != CellClass::RopeH) {
            // The box's centre is put 1 px past the end of the bars: for column 10 at 529 to the
            // right and at 479 to the left.
            const float x = d > 0 ? 48.0f * (n.column + 1) + 1.0f - E::kBoxWidth / 2.0f
                                  : 48.0f * n.column - 1.0f - E::kBoxWidth / 2.0f;
            for (const Steering& s : kFallSteering)
                tryFlight(id, Body{x, hangY, E::kRopeHangSpeed * d, 0.0f}, 0.0f, Controls{d, s.frames, s.reverse, 0},
                          MoveKind::BarsEnd);
        }
    }
}

// Rising out at the surface: the box bottom just above the line where the
// water lets go, with the exit kick.
void ReachGraph::addWaterExits(int id) {
    const Node& n = nodes_[id];
    const float ropeX = 48.0f * n.column + 7.0f;
    const float y = 48.0f * n.row + 17.0f - E::kBoxHeight;
    for (int d = -1; d <= 1; ++d) {
        // The start is moved 7 px towards the flight's direction if the box fits there; otherwise
        // it stays in the usual place.
        float x = ropeX;
        if (d > 0 && freeAt(48.0f * n.column + 14.0f, y)) x = 48.0f * n.column + 14.0f;
        if (d < 0 && freeAt(48.0f * n.column, y)) x = 48.0f * n.column;
        for (const Steering& s : kHangSteering) {
            if (d == 0 && (s.frames != 0 || s.reverse)) continue;
            tryFlight(id, Body{x, y, 0.0f, E::kWaterExitSpeed}, 0.0f, Controls{d, s.frames, s.reverse, -1},
                      MoveKind::SwimExit);
        }
    }
}

// Finds where an actor left at this frame position comes to rest. The offsets lead from the frame
// to the box, which then falls with no key held; -1 means that it ends on no node.
int ReachGraph::restNode(float frameX, float frameY) const {
    Flight flight = fly(world_, Body{frameX + E::kBoxOffsetX, frameY + E::kBoxOffsetY, 0.0f, 0.0f}, Controls{});
    return landingNode(flight);
}

// Marks the nodes that can be reached from any of the starts, breadth first. The extra links are
// added for this search only and leave the graph unchanged; negative ids among starts and links
// are passed over, so failed lookups may be handed in.
std::vector<char> ReachGraph::reach(const std::vector<int>& from, const std::vector<std::pair<int, int>>& extra) const {
    std::vector<std::vector<int>> more(nodes_.size());
    for (const auto& link : extra)
        if (link.first >= 0 && link.second >= 0) more[link.first].push_back(link.second);
    std::vector<char> seen(nodes_.size(), 0);
    std::deque<int> queue;
    for (int id : from)
        if (id >= 0 && !seen[id]) {
            // Marked on entering the queue, not on leaving it, so a node is queued once and cycles
            // come to an end.
            seen[id] = 1;
            queue.push_back(id);
        }
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        const std::vector<int>* lists[2] = {&edges_[id], &more[id]};
        for (const std::vector<int>* list : lists)
            for (int next : *list)
                if (!seen[next]) {
                    seen[next] = 1;
                    queue.push_back(next);
                }
    }
    return seen;
}

// Tells whether an item can be touched from a node, at rest or, when standing, by a jump straight
// up. Unlike holdsReward it takes one fixed box for ropes and water.
bool ReachGraph::touches(int id, const Box& item) const {
    const Node& n = nodes_[id];
    Box box = n.kind == NodeKind::Stand || n.kind == NodeKind::Platform
                  ? standBox(id)
                  : Box{48.0f * n.column + 7.0f, 48.0f * n.row, E::kBoxWidth, E::kBoxHeight};
    if (overlaps(box, item)) return true;
    if (n.kind != NodeKind::Stand) return false;
    // A jump straight up: the box top rises by the jump's height unless a
    // ceiling stops it.
    Box column = box;
    // Up to 24 steps of 4 px make 96 px of rise. The ceiling is tested before the item, so nothing
    // is touched through a block.
    for (int step = 0; step < 96; step += 4) {
        column.y -= 4.0f;
        if (boxBlocked(world_, column)) break;
        if (overlaps(column, item)) return true;
    }
    return false;
}

std::string ReachGraph::describe(int id) const {
    const Node& n = nodes_[id];
    // The texts are picked by the number of the NodeKind, so their order must follow the enum and
    // a new kind needs a text here.
    const char* kinds[] = {"standing at", "on the rope at", "on the bars at", "swimming at", "riding the platform near"};
    return std::string(kinds[static_cast<int>(n.kind)]) + " (" + std::to_string(n.column) + ", " +
           std::to_string(n.row) + ")";
}

}  // namespace MapModel
