// The map checks' model of a level as the playthrough plans with it: the
// world and reach graph of the built-in map, brought up to date with the
// live level (jars broken, doors opened), where the real player stands in
// it, and the cost of the way from every place to a goal.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map_fixtures.h"
#include "map_reach.h"
#include "map_world.h"

class Level;

namespace Playthrough {

// The player's box and what holds it, as read from the real game.
enum class Hold { Air, Stand, Platform, RopeV, RopeH, Swim, Dead };

struct Pose {
    float x = 0.0f, y = 0.0f;    // the box's top-left corner
    float vx = 0.0f, vy = 0.0f;
    Hold hold = Hold::Air;
    // On a rotating platform: its index in the world and its box now.
    int platform = -1;
    float platformX = 0.0f, platformY = 0.0f;
    float centreX() const;
    float bottom() const;
};

const char* holdName(Hold hold);

// The cell of a pixel coordinate, rounding down.
int cellOf(float px);

constexpr float kUnreachable = 1e30f;

class PlayModel {
public:
    explicit PlayModel(const MapModel::BuiltMap& map);

    // Rebuilds the world and the graph when the live level's cells differ
    // from the ones the graph was made from (spawn cells, which the build
    // empties, keep the map's tiles); true when it did.
    bool refresh(const Level& live);

    const MapModel::MapWorld& world() const { return *world_; }
    const MapModel::ReachGraph& graph() const { return *graph_; }
    int rebuilds() const { return rebuilds_; }

    // The node of the real player, -1 in the air or when no node fits.
    int locate(const Pose& pose) const;

    // The backward cost from every node to the nearest goal, over the
    // edges not banned.
    void computeCosts(const std::vector<int>& goals);
    float cost(int node) const { return node >= 0 && node < static_cast<int>(cost_.size()) ? cost_[node] : kUnreachable; }
    // The next edge (index into edges()[node]) on the cheapest way to the
    // goals, -1 when none leads there.
    int bestEdge(int node) const;
    float edgeCost(int node, int edge) const;

    void ban(int from, int to) { banned_.insert({from, to}); }
    bool banned(int from, int to) const { return banned_.count({from, to}) != 0; }
    void clearBans() { banned_.clear(); }

    // Stand nodes on cells with this property.
    std::vector<int> standNodesWithProperty(int property) const;

private:
    void build(const std::vector<int>& cells);

    MapModel::BuiltMap map_;
    std::unique_ptr<Level> level_;  // the map parsed, its cells brought up to date
    std::vector<int> mapCells_;     // the map's own cells
    std::vector<char> spawnCell_;
    std::unique_ptr<MapModel::MapWorld> world_;
    std::unique_ptr<MapModel::ReachGraph> graph_;
    std::vector<float> cost_;
    std::vector<int> goals_;
    std::set<std::pair<int, int>> banned_;
    int rebuilds_ = 0;
};

}  // namespace Playthrough
