// The places the player can be in a map world and the moves between them:
// standing, hanging on ropes, swimming and riding platforms, joined by
// walks, climbs and the flights of map_motion within the comfortable jump
// envelope. Searches over it answer what the player can reach from where.
#pragma once
#include <string>
#include <vector>

#include "map_motion.h"
#include "map_world.h"

namespace MapModel {

enum class NodeKind { Stand, RopeV, RopeH, Swim, Platform };

// How the player makes one move of the graph: the local moves, and the
// flights with the way they are launched, the late end of their take-off
// window (the body on the frame Space is pressed or the fall begins) and
// the steering.
enum class MoveKind {
    Walk,       // along a floor to the next cell, down a step of up to 15 px
    Ramp,       // along a slope
    ToRope,     // from a floor into the rope beside it
    Climb,      // up or down a vertical rope
    Hand,       // along a horizontal rope
    Swim,       // to the next water cell
    SwimOut,    // sideways out of the water onto a bank
    Track,      // along a sliding platform's track
    Ride,       // carried to the rotating platform's next point
    Jump,       // flights: a jump off a floor or a platform
    WalkOff,    // walking off an edge
    Spring,     // the spring's bounce
    RopeTop,    // climbing past the top of a vertical rope
    RopeBottom, // climbing down past its lower end
    RopeJump,   // a jump off a rope or the bars
    BarsDrop,   // letting go of the bars
    BarsEnd,    // moving past an end of the bars
    SwimExit,   // rising out of the water
};

struct Move {
    MoveKind kind = MoveKind::Walk;
    Body start{0.0f, 0.0f, 0.0f, 0.0f};
    float window = 0.0f;  // the early end of the take-off is start.x + window
    Controls controls;
};

bool isFlight(MoveKind kind);

struct Node {
    NodeKind kind;
    int column, row;  // the cell of the player's centre (stand row), rope or water cell
    float bottom;     // the box's bottom at rest (stand and platform nodes)
    int platform = -1, point = -1;
    bool spring = false;  // standing here bounces on a spring
    bool track = false;   // over a sliding platform's track: the player rides it here
};

class ReachGraph {
public:
    explicit ReachGraph(const MapWorld& world);

    const MapWorld& world() const { return world_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<std::vector<int>>& edges() const { return edges_; }
    // How each edge is made: moves()[a][k] for edges()[a][k].
    const std::vector<std::vector<Move>>& moves() const { return moves_; }

    int standAt(int column, int row) const { return lookup(standIndex_, column, row); }
    int ropeAt(int column, int row) const;
    int swimAt(int column, int row) const { return lookup(swimIndex_, column, row); }

    // Where a player put at rest with the frame's top-left corner at (x, y)
    // comes to stand (a warp exit, a checkpoint's respawn); -1 when it
    // falls out of the map, onto spikes, or nowhere.
    int restNode(float frameX, float frameY) const;

    // The nodes reachable from the given ones by the graph's moves; extra
    // one-way links (warp doors to their exits) may be added.
    std::vector<char> reach(const std::vector<int>& from,
                            const std::vector<std::pair<int, int>>& extra = {}) const;

    // Nodes from which some flight leaves the map or lands on spikes: a
    // player stuck there can still give up a life.
    const std::vector<char>& escapes() const { return escapes_; }
    // The cells each node's flights strike from below (jars).
    const std::vector<std::vector<int>>& struck() const { return struck_; }
    // Whether an actor's box (a key, a coin) is touched from a node: standing
    // in it or jumping straight up into it.
    bool touches(int node, const Box& box) const;

    // A flight from a node that passes through a reward on its way to a
    // landing the envelope allows.
    struct RewardFlight {
        int reward;   // index into world().rewards
        int landing;  // the node where the flight comes to rest
    };
    const std::vector<std::vector<RewardFlight>>& rewardFlights() const { return rewardFlights_; }
    // The rewards that the player's box meets at a node itself: standing
    // there, hanging there or swimming there.
    bool holdsReward(int node, int reward) const;

    // The node where a flight comes to rest, -1 for none.
    int landingNode(const Flight& flight) const;

    std::string describe(int node) const;

private:
    int lookup(const std::vector<int>& index, int column, int row) const;
    int addNode(const Node& node);
    void findNodes();
    void addLocalMoves();
    void addFlights();
    // The flights from one node, by what holds the player there.
    void addFlightsFrom(int node);
    void addSpringFlights(int node);
    void addFloorFlights(int node, int direction);
    void addStandingJumps(int node);
    void addRopeFlights(int node);
    void addBarsFlights(int node);
    void addWaterExits(int node);
    Controls jumpControls(int node, int direction, int frames, bool reverse, int jump) const;
    // Two cells of the same floor behind the node for a run-up.
    bool hasRunUp(int node, int direction) const;
    // The floor goes on beside the node: no edge to walk off.
    bool floorContinues(int node, int direction) const;
    float furthestTakeoff(int node, int direction, bool continues) const;
    // The player's box fits there.
    bool freeAt(float x, float y) const;
    // Runs the flight from both ends of a take-off window and links the node
    // to where both land, when that is one place.
    void tryFlight(int from, Body late, float window, const Controls& controls, MoveKind kind);
    void addEdge(int from, int to, const Move& move);
    void noteRewards(int from, int landing);
    int region(int node) const;
    Box standBox(int node) const;

    const MapWorld& world_;
    std::vector<Node> nodes_;
    std::vector<std::vector<int>> edges_;
    std::vector<std::vector<Move>> moves_;
    std::vector<char> escapes_;
    std::vector<std::vector<int>> struck_;
    std::vector<std::vector<RewardFlight>> rewardFlights_;
    std::vector<int> rewardCell_;  // by cell: the reward there, -1 for none
    std::vector<Box> path_;        // the boxes of the flight being tried
    std::vector<int> standIndex_, ropeVIndex_, ropeHIndex_, swimIndex_;
    std::vector<std::vector<int>> platformNodes_;
    mutable std::vector<int> regionParent_;
};

}  // namespace MapModel
