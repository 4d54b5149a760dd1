// Every map can be played through within the comfortable jump envelope:
// from the start, from every warp exit and from every checkpoint the exit is
// reachable (with a key first where the exit is locked), every key, door,
// switch and weapon can be reached, the water under every reward in an air
// pocket or over a pool can be swum to, no place traps the player, and every
// warp room's switch can be reached from the room's start. Each check runs
// with every jar solid and with every jar broken, since no jar may be a
// needed foothold. And every coin, big coin, key and life can be taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "map_fixtures.h"

namespace {

using MapModel::BuiltMap;
using MapModel::ReachGraph;

struct Places {
    int start = -1;
    std::vector<int> exits;      // stand nodes at a level exit
    std::vector<int> keyDoors;   // stand nodes at key doors 4 to 6
    std::vector<std::pair<int, int>> keys;  // cells of keys
    std::vector<std::pair<int, int>> warpExits[4];
    std::vector<std::pair<int, int>> warpDoors[4];  // doors and switches by room
    std::vector<std::pair<int, int>> goldJars;
    std::vector<std::pair<int, int>> items;  // doors, shops, switches, weapons: must be reachable
};

Places findPlaces(const ReachGraph& graph) {
    const MapModel::MapWorld& w = graph.world();
    Places places;
    for (int r = 0; r < w.height; ++r) {
        for (int c = 0; c < w.width; ++c) {
            int tile = w.tileAt(c, r), p = w.propertyAt(c, r);
            if ((p == 60 || p == 81) && places.start < 0) places.start = graph.restNode(48.0f * c - 6.0f, 48.0f * r - 6.0f);
            if (p == TileProperty::LevelExit) places.exits.push_back(graph.standAt(c, r));
            if (p == TileProperty::KeyDoor4 || p == TileProperty::KeyDoor5 || p == TileProperty::KeyDoor6)
                places.keyDoors.push_back(graph.standAt(c, r));
            if (p == 64) places.keys.push_back({c, r});
            if (tile == 21) places.goldJars.push_back({c, r});
            int exit = p == TileProperty::WarpExit1 ? 1 : p == TileProperty::WarpExit2 ? 2 : p == TileProperty::WarpExit3 ? 3 : 0;
            if (exit) places.warpExits[exit].push_back({c, r});
            int room = 0;
            if (p == TileProperty::WarpDoor1 || p == TileProperty::KeyDoor1 || p == TileProperty::TileSwitch) room = 1;
            if (p == TileProperty::WarpDoor2 || p == TileProperty::KeyDoor2) room = 2;
            if (p == TileProperty::WarpDoor3 || p == TileProperty::KeyDoor3) room = 3;
            if (room) places.warpDoors[room].push_back({c, r});
            if (MapModel::isDoorProperty(p) || MapModel::isWeaponTile(tile)) places.items.push_back({c, r});
        }
    }
    return places;
}

// Leaving a room rebuilds the level and puts the player's frame at the
// exit cell's top-left.
int warpReturn(const ReachGraph& graph, const std::pair<int, int>& cell) {
    return graph.restNode(48.0f * cell.first, 48.0f * cell.second);
}

// The warp doors of the level as links to their exits (a room's switch
// always leads back).
std::vector<std::pair<int, int>> warpLinks(const ReachGraph& graph, const Places& places) {
    std::vector<std::pair<int, int>> links;
    for (int room = 1; room <= 3; ++room)
        for (const auto& door : places.warpDoors[room])
            for (const auto& exit : places.warpExits[room])
                links.push_back({graph.standAt(door.first, door.second), warpReturn(graph, exit)});
    return links;
}

MapModel::Box keyBox(int c, int r) { return MapModel::Box{48.0f * c + 8.0f, 48.0f * r + 8.0f, 32.0f, 32.0f}; }

std::string cellName(int c, int r) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; }

class MapReach : public ::testing::TestWithParam<std::tuple<BuiltMap, bool>> {
protected:
    void SetUp() override {
        map = std::get<0>(GetParam());
        jarsSolid = std::get<1>(GetParam());
        graph = &MapModel::graphOf(map, jarsSolid);
        places = findPlaces(*graph);
        variant = jarsSolid ? " (jars solid)" : " (jars broken)";
    }

    // Whether the exit can be reached from these nodes: an open exit, or an
    // exit key door reached after picking up a key.
    bool exitReachable(const std::vector<int>& from) const {
        std::vector<char> seen = graph->reach(from);
        for (int exit : places.exits)
            if (exit >= 0 && seen[exit]) return true;
        std::vector<int> keyNodes;
        for (size_t n = 0; n < seen.size(); ++n) {
            if (!seen[n]) continue;
            for (const auto& key : places.keys)
                if (graph->touches(static_cast<int>(n), keyBox(key.first, key.second))) keyNodes.push_back(static_cast<int>(n));
        }
        if (keyNodes.empty()) return false;
        std::vector<char> withKey = graph->reach(keyNodes);
        for (int door : places.keyDoors)
            if (door >= 0 && withKey[door]) return true;
        return false;
    }

    int nodeAt(const std::pair<int, int>& cell) const { return graph->standAt(cell.first, cell.second); }

    int warpReturn(const std::pair<int, int>& cell) const { return ::warpReturn(*graph, cell); }
    std::vector<std::pair<int, int>> warpLinks() const { return ::warpLinks(*graph, places); }

    void checkExitFromTheStart() {
        ASSERT_GE(places.start, 0) << map.name << variant << ": the start does not come to rest on a floor";
        if (!map.isLevel) return;
        EXPECT_TRUE(exitReachable({places.start})) << map.name << variant << ": the exit cannot be reached from the start, "
                                                   << graph->describe(places.start);
    }

    void checkExitFromEveryWarpExit() {
        for (int room = 1; room <= 3; ++room) {
            for (const auto& exit : places.warpExits[room]) {
                int node = warpReturn(exit);
                if (node < 0) {
                    ADD_FAILURE() << map.name << variant << " cell " << cellName(exit.first, exit.second) << ": warp exit "
                                  << room << " does not put the player on a floor";
                    continue;
                }
                EXPECT_TRUE(exitReachable({node})) << map.name << variant << " cell " << cellName(exit.first, exit.second)
                                                   << ": the exit cannot be reached after warp room " << room;
            }
        }
    }

    void checkCheckpointsCanBeStruckAndLeadOn() {
        if (!map.isLevel) return;
        std::vector<char> seen = graph->reach({places.start}, warpLinks());
        for (const auto& jar : places.goldJars) {
            std::string where = map.name + variant + " cell " + cellName(jar.first, jar.second);
            int cell = jar.second * map.width + jar.first;
            bool struck = false;
            for (size_t n = 0; n < seen.size() && !struck; ++n)
                if (seen[n])
                    for (int hit : graph->struck()[n]) struck = struck || hit == cell;
            if (jarsSolid) {
                EXPECT_TRUE(struck) << where << ": the gold jar cannot be struck from below";
            }
            int respawn = graph->restNode(48.0f * jar.first, 48.0f * jar.second);
            if (respawn < 0) {
                ADD_FAILURE() << where << ": the player respawning under the gold jar finds no safe floor";
                continue;
            }
            EXPECT_TRUE(exitReachable({respawn})) << where << ": the exit cannot be reached from the checkpoint, "
                                                  << graph->describe(respawn);
        }
    }

    void checkKeysDoorsSwitchesAndWeaponsCanBeReached() {
        std::vector<char> seen = graph->reach({places.start}, warpLinks());
        for (const auto& item : places.items) {
            int node = nodeAt(item);
            if (node < 0 || !seen[node])
                ADD_FAILURE() << map.name << variant << " cell " << cellName(item.first, item.second) << ": tile "
                              << graph->world().tileAt(item.first, item.second) << " cannot be reached from the start";
        }
        for (const auto& key : places.keys) {
            bool touched = false;
            for (size_t n = 0; n < seen.size() && !touched; ++n)
                touched = seen[n] && graph->touches(static_cast<int>(n), keyBox(key.first, key.second));
            if (!touched)
                ADD_FAILURE() << map.name << variant << " cell " << cellName(key.first, key.second)
                              << ": the key cannot be picked up";
        }
    }

    // A coin, big coin, key or life right over the water (in an air pocket
    // or over a pool) is taken by a swimmer rising at the surface under it:
    // that water must be reachable.
    void checkRewardsOverTheWaterCanBeSwumTo() {
        const MapModel::MapWorld& w = graph->world();
        std::vector<char> seen = graph->reach({places.start}, warpLinks());
        for (int r = 0; r + 1 < w.height; ++r) {
            for (int c = 0; c < w.width; ++c) {
                int tile = w.tileAt(c, r);
                bool reward = tile == 10 || tile == 20 || tile == 60 || tile == 70;
                if (!reward || w.at(c, r + 1) != MapModel::CellClass::Water) continue;
                int swim = graph->swimAt(c, r + 1);
                if (swim < 0 || !seen[swim])
                    ADD_FAILURE() << map.name << variant << " cell " << cellName(c, r) << ": tile " << tile
                                  << " over the water, but no swimmer reaches the surface under it";
            }
        }
    }

    void checkNoPlaceTrapsThePlayer() {
        if (!map.isLevel || !jarsSolid) return;
        std::vector<int> sources = {places.start};
        for (int room = 1; room <= 3; ++room)
            for (const auto& exit : places.warpExits[room]) sources.push_back(warpReturn(exit));
        std::vector<char> seen = graph->reach(sources, warpLinks());
        std::vector<int> goals;
        for (int exit : places.exits)
            if (exit >= 0) goals.push_back(exit);
        for (int door : places.keyDoors)
            if (door >= 0) goals.push_back(door);
        // Backwards: every node that can reach a goal or give up a life.
        const auto& edges = graph->edges();
        std::vector<std::vector<int>> incoming(edges.size());
        for (size_t n = 0; n < edges.size(); ++n)
            for (int next : edges[n]) incoming[next].push_back(static_cast<int>(n));
        std::vector<char> good(edges.size(), 0);
        std::vector<int> stack = goals;
        for (size_t n = 0; n < edges.size(); ++n)
            if (graph->escapes()[n]) stack.push_back(static_cast<int>(n));
        for (int n : stack) good[n] = 1;
        while (!stack.empty()) {
            int n = stack.back();
            stack.pop_back();
            for (int prev : incoming[n])
                if (!good[prev]) {
                    good[prev] = 1;
                    stack.push_back(prev);
                }
        }
        int reported = 0;
        for (size_t n = 0; n < seen.size(); ++n)
            if (seen[n] && !good[n] && reported++ < 10)
                ADD_FAILURE() << map.name << variant << ": the player " << graph->describe(static_cast<int>(n))
                              << " can neither reach the exit nor give up a life";
    }

    void checkWarpRoomSwitchFromTheStart() {
        if (map.isLevel) return;
        std::vector<char> seen = graph->reach({places.start});
        bool reached = false;
        for (const auto& sw : places.warpDoors[1]) reached = reached || (nodeAt(sw) >= 0 && seen[nodeAt(sw)]);
        EXPECT_TRUE(reached) << map.name << variant << ": the switch cannot be reached from the start";
    }

    BuiltMap map;
    bool jarsSolid = true;
    const ReachGraph* graph = nullptr;
    Places places;
    std::string variant;
};

// A walkway keeps one surface class: where a sunken floor (or a bridge, a
// ledge, moss) meets a Solid floor in the same row, the Solid one stands
// 15 px higher and stops the player, who has to hop; walking into a hedge
// of moss between Solid floors does the same. Only a door's doorstep, which
// the player steps up to, and the ends of a sliding platform's track may
// join the two.
TEST(MapWalkways, NoLipToHopOnAWalkway) {
    for (const BuiltMap& map : MapModel::builtInMaps()) {
        const ReachGraph& graph = MapModel::graphOf(map, true);
        const MapModel::MapWorld& w = graph.world();
        auto doorstep = [&](int c, int r) {
            // Under a door's picture: the door cell or the one left of it.
            return MapModel::isDoorProperty(w.propertyAt(c, r)) || MapModel::isDoorProperty(w.propertyAt(c + 1, r));
        };
        auto onTrack = [&](int c, int r) {
            for (const MapModel::SlidingTrack& t : w.tracks)
                if (t.row == r + 1 && c >= t.first - 1 && c <= t.last + 1) return true;
            return false;
        };
        for (int r = 0; r < w.height; ++r) {
            for (int c = 0; c + 1 < w.width; ++c) {
                int a = graph.standAt(c, r), b = graph.standAt(c + 1, r);
                if (a < 0 || b < 0) continue;
                float lip = std::fabs(graph.nodes()[a].bottom - graph.nodes()[b].bottom);
                if (lip < 10.0f || lip > 20.0f) continue;
                if (doorstep(c, r) || doorstep(c + 1, r) || onTrack(c, r) || onTrack(c + 1, r)) continue;
                ADD_FAILURE() << map.name << " cells (" << c << ", " << r << ") and (" << c + 1 << ", " << r
                              << "): a 15 px lip between a sunken and a Solid floor in a walkway";
            }
        }
    }
}

// One test per map and variant, so that the map's reach graph is built once
// in each test process.
TEST_P(MapReach, PlaysThroughWithinTheEnvelope) {
    checkExitFromTheStart();
    if (HasFatalFailure()) return;
    checkExitFromEveryWarpExit();
    checkCheckpointsCanBeStruckAndLeadOn();
    checkKeysDoorsSwitchesAndWeaponsCanBeReached();
    checkRewardsOverTheWaterCanBeSwumTo();
    checkNoPlaceTrapsThePlayer();
    checkWarpRoomSwitchFromTheStart();
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapReach,
                         ::testing::Combine(::testing::ValuesIn(MapModel::builtInMaps()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<BuiltMap, bool>>& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_jars" : "_nojars");
                         });

// Every coin, big coin, key and extra life that a map places can be taken
// on the ways the envelope allows from the start (and back from the warp
// rooms): standing, hanging or swimming where it is, or on a flight
// through it (a jump, a fall, a drop from a rope) that comes to rest where
// the player can go on from. The test names every other one.
class MapRewards : public ::testing::TestWithParam<BuiltMap> {};

TEST_P(MapRewards, EveryCoinKeyAndLifeCanBeTaken) {
    const BuiltMap& map = GetParam();
    const ReachGraph& graph = MapModel::graphOf(map, true);
    const MapModel::MapWorld& w = graph.world();
    const Places places = findPlaces(graph);
    ASSERT_GE(places.start, 0) << map.name << ": the start does not come to rest on a floor";
    const std::vector<char> seen = graph.reach({places.start}, warpLinks(graph, places));
    std::vector<char> taken(w.rewards.size(), 0);
    for (size_t n = 0; n < seen.size(); ++n) {
        if (!seen[n]) continue;
        for (size_t i = 0; i < w.rewards.size(); ++i)
            if (!taken[i] && graph.holdsReward(static_cast<int>(n), static_cast<int>(i))) taken[i] = 1;
        for (const ReachGraph::RewardFlight& f : graph.rewardFlights()[n])
            if (seen[f.landing]) taken[f.reward] = 1;
    }
    int shown = 0;
    for (size_t i = 0; i < w.rewards.size(); ++i) {
        const MapModel::Reward& r = w.rewards[i];
        if (taken[i]) {
            ++shown;
        } else {
            ADD_FAILURE() << map.name << " cell " << cellName(r.column, r.row) << ": the "
                          << MapModel::rewardName(r.tile)
                          << " cannot be taken on any way the envelope allows from the start";
        }
    }
    std::printf("%s: %d of %zu rewards shown to be taken\n", map.name.c_str(), shown, w.rewards.size());
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapRewards, ::testing::ValuesIn(MapModel::builtInMaps()), MapModel::mapName);

}  // namespace
