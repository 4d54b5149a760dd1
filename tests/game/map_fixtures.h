// The seventeen built-in maps as the map checks see them: parsed by the
// game's own Level, with the sizes the game's tables give each, and their
// reach graphs built once per run.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map_reach.h"
#include "map_world.h"
#include "world/level.h"

namespace MapModel {

struct BuiltMap {
    std::string name;  // "level3", "warp6"
    bool isLevel;
    int index;  // level index 0-9 or warp map 1-7
    int width, height;
    const char* text;
};

// Test parameters print as the map's name.
inline void PrintTo(const BuiltMap& map, std::ostream* out) { *out << map.name; }

// Levels 0 to 9, then warp maps 1 to 7.
const std::vector<BuiltMap>& builtInMaps();

// A fresh Level with the property table and the map parsed.
std::unique_ptr<Level> parseBuiltMap(const BuiltMap& map);

// The map's world and reach graph, with every jar solid or every jar gone;
// made once and kept.
const MapWorld& worldOf(const BuiltMap& map, bool jarsSolid);
const ReachGraph& graphOf(const BuiltMap& map, bool jarsSolid);

// A small fixture map written in the source format (default legend): its
// map text, and its world.
std::string mapTextFromRows(const std::vector<std::string>& rows);
MapWorld worldFromRows(const std::vector<std::string>& rows, bool jarsSolid = true);

// For test names.
std::string mapName(const ::testing::TestParamInfo<BuiltMap>& info);

}  // namespace MapModel
