/*
 * Supplies the map checks with their models along two routes. A built-in map is parsed into a
 * temporary Level, turned into a MapWorld and then a ReachGraph, and the pair stays in a
 * function-local cache for later calls. Fixture rows are first compiled to map text with the
 * default legend, then take the same Level and makeWorld steps, but the result is returned by
 * value and not cached.
 */
#include <gtest/gtest.h>

#include "map_fixtures.h"

#include <map>

#include "game/level_maps.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_text.h"

namespace MapModel {

const std::vector<BuiltMap>& builtInMaps() {
    // The sizes are the game's: levels 150 x 10 to 100 x 100, warp map 6
    // 30 x 10 and the other rooms 15 x 10.
    static const int kLevelSize[10][2] = {{150, 10}, {70, 36},  {22, 104}, {100, 63},  {50, 50},
                                          {22, 200}, {80, 80},  {200, 93}, {100, 100}, {100, 100}};
    static std::vector<BuiltMap> maps;
    if (maps.empty()) {
        for (int i = 0; i < 10; ++i)
            maps.push_back(BuiltMap{"level" + std::to_string(i), true, i, kLevelSize[i][0], kLevelSize[i][1],
                                    levelMaps[i]});
        // Warp maps count from 1 but their table from 0: warp6 takes warpRoomMaps[5] and is the
        // one 30 wide.
        for (int i = 1; i <= 7; ++i)
            maps.push_back(BuiltMap{"warp" + std::to_string(i), false, i, i == 6 ? 30 : 15, 10, warpRoomMaps[i - 1]});
    }
    return maps;
}

std::unique_ptr<Level> parseBuiltMap(const BuiltMap& map) {
    auto level = std::make_unique<Level>();
    level->parsePropertyTable();
    level->parseMap(map.text);
    return level;
}

namespace {

// The graph is built from the world, so the world comes first; members are destroyed in reverse
// order, the graph before it.
struct Models {
    std::unique_ptr<MapWorld> world;
    std::unique_ptr<ReachGraph> graph;
};

Models& modelsOf(const BuiltMap& map, bool jarsSolid) {
    static std::map<std::pair<std::string, bool>, Models> cache;
    // The first request inserts an empty entry, and its null world triggers the build. References
    // into a std::map survive later insertions, so those handed out stay valid. The key holds the
    // name, not the text, so names must be unique.
    Models& models = cache[{map.name, jarsSolid}];
    if (!models.world) {
        std::unique_ptr<Level> level = parseBuiltMap(map);
        models.world = std::make_unique<MapWorld>(makeWorld(*level, map.name, jarsSolid));
        models.graph = std::make_unique<ReachGraph>(*models.world);
    }
    return models;
}

}  // namespace

const MapWorld& worldOf(const BuiltMap& map, bool jarsSolid) { return *modelsOf(map, jarsSolid).world; }
const ReachGraph& graphOf(const BuiltMap& map, bool jarsSolid) { return *modelsOf(map, jarsSolid).graph; }

std::string mapTextFromRows(const std::vector<std::string>& rows) {
    mapc::Legend legend;
    mapc::MapSource map;
    std::string error;
    EXPECT_TRUE(mapc::loadDefaultLegend(PELMOX_LEVELS_DIR, &legend, &error)) << error;
    // The first row sets the width; at() throws when there are no rows.
    map.width = static_cast<int>(rows.at(0).size());
    map.height = static_cast<int>(rows.size());
    map.rows = rows;
    std::vector<int> cells;
    EXPECT_TRUE(mapc::compileMap(map, legend, &cells, &error)) << error;
    return mapc::encodeMapText(map.width, map.height, cells);
}

MapWorld worldFromRows(const std::vector<std::string>& rows, bool jarsSolid) {
    std::string text = mapTextFromRows(rows);
    Level level;
    level.parsePropertyTable();
    level.parseMap(text.c_str());
    return makeWorld(level, "fixture", jarsSolid);
}

std::string mapName(const ::testing::TestParamInfo<BuiltMap>& info) { return info.param.name; }

}  // namespace MapModel
