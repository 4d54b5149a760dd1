/*
 * Turns a built-in map into a world and a reach graph, keeps both in step with the live level, and
 * answers where a pose of the real player lies in the graph and which edge to take next. The
 * constructor builds from the map's own cells, and refresh builds again when the live cells differ
 * from those of the last build. computeCosts fills a table with the price of the way from each
 * node to the nearest goal. bestEdge then goes down that table one edge at a time, so it has no
 * answer before computeCosts has run.
 */
#include "map_playthrough_model.h"

#include <cmath>
#include <queue>

#include "map_envelope.h"
#include "world/level.h"

namespace Playthrough {

namespace E = MapEnvelope;
using MapModel::CellClass;
using MapModel::MoveKind;
using MapModel::NodeKind;

float Pose::centreX() const { return x + E::kBoxWidth / 2.0f; }
float Pose::bottom() const { return y + E::kBoxHeight; }

const char* holdName(Hold hold) {
    switch (hold) {
    case Hold::Air: return "in the air";
    case Hold::Stand: return "standing";
    case Hold::Platform: return "on a platform";
    case Hold::RopeV: return "on a rope";
    case Hold::RopeH: return "on the bars";
    case Hold::Swim: return "swimming";
    case Hold::Dead: return "dead";
    }
    return "?";
}

// A plain cast rounds towards zero and would put -10 px into cell 0. floor gives -1, so a place
// left of or above the map does not pass for its first row or column.
int cellOf(float px) { return static_cast<int>(std::floor(px / 48.0f)); }

PlayModel::PlayModel(const MapModel::BuiltMap& map) : map_(map) {
    level_ = MapModel::parseBuiltMap(map);
    const size_t count = static_cast<size_t>(map.width) * map.height;
    // Takes the first width * height cells only, so the parsed level must hold at least that many.
    mapCells_.assign(level_->cells.begin(), level_->cells.begin() + count);
    spawnCell_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        int tile = mapCells_[i];
        // Marked once from the map's own tiles. refresh keeps the map's tile at these cells, so a
        // live level that differs there causes no rebuild.
        spawnCell_[i] = MapModel::isSpawnProperty(level_->propertyOf(tile)) || MapModel::isWeaponTile(tile);
    }
    build(mapCells_);
}

void PlayModel::build(const std::vector<int>& cells) {
    std::copy(cells.begin(), cells.end(), level_->cells.begin());
    // The graph is made from the world, so it goes before the world under it is replaced.
    graph_.reset();
    world_ = std::make_unique<MapModel::MapWorld>(MapModel::makeWorld(*level_, map_.name, true));
    graph_ = std::make_unique<MapModel::ReachGraph>(*world_);
    // Bans and costs are kept by node index, and the new graph may number its nodes differently.
    banned_.clear();
    cost_.clear();
    // Stands at 1 after the constructor. A later change tells a holder of node indices that the
    // graph was replaced.
    ++rebuilds_;
}

bool PlayModel::refresh(const Level& live) {
    std::vector<int> cells(mapCells_.size());
    bool changed = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i] = spawnCell_[i] || i >= live.cells.size() ? mapCells_[i] : live.cells[i];
        // Compared with the cells of the last build, not with the map's, so an opened door costs
        // one rebuild and not one per call.
        changed = changed || cells[i] != level_->cells[i];
    }
    if (!changed) return false;
    build(cells);
    if (!goals_.empty()) computeCosts(goals_);
    return true;
}

int PlayModel::locate(const Pose& pose) const {
    const MapModel::ReachGraph& g = *graph_;
    const MapModel::MapWorld& w = *world_;
    const float cx = pose.centreX(), bottom = pose.bottom();
    const int column = cellOf(cx);
    switch (pose.hold) {
    case Hold::Stand:
    case Hold::Platform: {
        // Only a platform with an index is looked up by its circle. One without an index goes on
        // to the search for stand nodes below.
        if (pose.hold == Hold::Platform && pose.platform >= 0) {
            // The point of the rotating platform's circle nearest to it.
            int best = -1;
            float bestDistance = 1e9f;
            for (size_t i = 0; i < g.nodes().size(); ++i) {
                const MapModel::Node& n = g.nodes()[i];
                if (n.kind != NodeKind::Platform || n.platform != pose.platform) continue;
                const MapModel::Box& p = w.rotating[n.platform].points[n.point];
                float d = std::hypot(p.x - pose.platformX, p.y - pose.platformY);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            return best;
        }
        int best = -1;
        float bestScore = 1e9f;
        for (int c = cellOf(pose.x); c <= cellOf(pose.x + E::kBoxWidth); ++c) {
            // A bottom of exactly 480 px already counts as row 10, though the feet are in row 9,
            // so the rows above are tried as well.
            for (int r = cellOf(bottom) - 2; r <= cellOf(bottom); ++r) {
                int id = g.standAt(c, r);
                if (id < 0) continue;
                CellClass here = w.at(c, r);
                bool slope = here == CellClass::SlopeUpRight || here == CellClass::SlopeUpLeft;
                float dy = std::fabs(g.nodes()[id].bottom - bottom);
                // A slope's floor height changes across the cell while its node has a single
                // bottom, so a slope is allowed 30 px of difference and a flat floor 8.
                if (dy > (slope ? 30.0f : 8.0f)) continue;
                // With the box's centre at 500, column 10 (centre 504) scores 4 and column 9
                // (centre 456) scores 44, so the cell under the body's middle wins when both are
                // level.
                float score = std::fabs(48.0f * c + 24.0f - cx) + dy;
                if (score < bestScore) {
                    bestScore = score;
                    best = id;
                }
            }
        }
        return best;
    }
    case Hold::RopeV: {
        // Measured 5 px above the feet, trying that cell first, then the one above, then the one
        // below. The column must be that of the box's centre.
        for (int r : {cellOf(bottom - 5.0f), cellOf(bottom - 5.0f) - 1, cellOf(bottom - 5.0f) + 1}) {
            int id = g.ropeAt(column, r);
            if (id >= 0 && g.nodes()[id].kind == NodeKind::RopeV) return id;
        }
        return -1;
    }
    case Hold::RopeH: {
        // Bars are looked for at the top of the box, 5 px down, in the centre's column first and
        // then in its neighbours.
        for (int c : {column, column - 1, column + 1}) {
            int id = g.ropeAt(c, cellOf(pose.y + 5.0f));
            if (id >= 0 && g.nodes()[id].kind == NodeKind::RopeH) return id;
        }
        return -1;
    }
    case Hold::Swim: {
        // The water cell of the box's centre, else the nearest one the box
        // overlaps.
        const float cy = pose.y + E::kBoxHeight / 2.0f;
        int best = -1;
        float bestDistance = 1e9f;
        for (int c = cellOf(pose.x); c <= cellOf(pose.x + E::kBoxWidth); ++c) {
            for (int r = cellOf(pose.y); r <= cellOf(bottom + 2.0f); ++r) {
                int id = g.swimAt(c, r);
                if (id < 0) continue;
                float d = std::hypot(48.0f * c + 24.0f - cx, 48.0f * r + 24.0f - cy);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = id;
                }
            }
        }
        return best;
    }
    default:
        return -1;
    }
}

// The prices matter only against each other. Five walked edges cost 100, as much as one standing
// jump, and a running jump costs as much as eight.
float PlayModel::edgeCost(int node, int edge) const {
    const MapModel::Move& m = graph_->moves()[node][edge];
    switch (m.kind) {
    case MoveKind::Walk:
    case MoveKind::Ramp: return 20.0f;
    case MoveKind::Track: return 40.0f;
    case MoveKind::ToRope: return 25.0f;
    case MoveKind::Climb: return 27.0f;
    case MoveKind::Hand: return 25.0f;
    case MoveKind::Swim: return 30.0f;
    case MoveKind::SwimOut: return 40.0f;
    case MoveKind::Ride: return 60.0f;
    case MoveKind::Jump: return std::fabs(m.start.vx) > 0.0f ? 160.0f : 100.0f;
    case MoveKind::WalkOff: return std::fabs(m.start.vx) > 0.1f ? 150.0f : 90.0f;
    case MoveKind::Spring: return 110.0f;
    case MoveKind::RopeTop:
    case MoveKind::RopeBottom: return 80.0f;
    case MoveKind::RopeJump: return 100.0f;
    case MoveKind::BarsDrop: return 70.0f;
    case MoveKind::BarsEnd: return 80.0f;
    case MoveKind::SwimExit: return 110.0f;
    }
    return 100.0f;
}

// Dijkstra's search run backwards from the goals, so one pass prices the way from every node at
// once.
void PlayModel::computeCosts(const std::vector<int>& goals) {
    goals_ = goals;
    const auto& edges = graph_->edges();
    const size_t count = edges.size();
    // The edges turned round: for each node, who leads to it and by which edge index, which
    // edgeCost needs to find the move.
    std::vector<std::vector<std::pair<int, int>>> incoming(count);
    for (size_t a = 0; a < count; ++a)
        for (size_t k = 0; k < edges[a].size(); ++k) incoming[edges[a][k]].push_back({static_cast<int>(a), static_cast<int>(k)});
    cost_.assign(count, kUnreachable);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int goal : goals)
        if (goal >= 0 && goal < static_cast<int>(count)) {
            cost_[goal] = 0.0f;
            queue.push({0.0f, goal});
        }
    while (!queue.empty()) {
        auto [c, n] = queue.top();
        queue.pop();
        // A node is queued again whenever its cost falls. Entries that carry an older, higher cost
        // are dropped here.
        if (c > cost_[n]) continue;
        for (auto [from, k] : incoming[n]) {
            // A ban covers the pair of nodes, so it shuts out all edges between them, whatever
            // their kind.
            if (banned(from, n)) continue;
            float next = c + edgeCost(from, k);
            if (next < cost_[from]) {
                cost_[from] = next;
                queue.push({next, from});
            }
        }
    }
}

// Gives -1 for no node, before any costs are made, and where no goal can be reached. A goal node
// has cost 0 yet may still get an edge leading away from it.
int PlayModel::bestEdge(int node) const {
    if (node < 0 || cost_.empty() || cost_[node] >= kUnreachable) return -1;
    const auto& edges = graph_->edges()[node];
    int best = -1;
    float bestCost = kUnreachable;
    for (size_t k = 0; k < edges.size(); ++k) {
        int to = edges[k];
        if (banned(node, to) || cost_[to] >= kUnreachable) continue;
        float c = edgeCost(node, static_cast<int>(k)) + cost_[to];
        // The small margin keeps the earlier edge when two ways cost the same but for rounding.
        if (c < bestCost - 0.01f) {
            bestCost = c;
            best = static_cast<int>(k);
        }
    }
    return best;
}

std::vector<int> PlayModel::standNodesWithProperty(int property) const {
    std::vector<int> nodes;
    for (int r = 0; r < world_->height; ++r)
        for (int c = 0; c < world_->width; ++c)
            if (world_->propertyAt(c, r) == property) {
                // Cells with the property where nobody can stand have no stand node and are left
                // out.
                int id = graph_->standAt(c, r);
                if (id >= 0) nodes.push_back(id);
            }
    return nodes;
}

}  // namespace Playthrough
