// The game's seventeen maps: their source files, their sizes, which warp
// room each level's doors lead to, and the C++ source the build compiles
// them into.
#pragma once
#include <string>
#include <vector>

#include "tools/mapc/map_source.h"

namespace mapc {

struct MapSpec {
    const char* stem;  // source file name without ".txt"
    MapKind kind;
    int index;  // level index 0-9, or warp map 1-7
    int width;
    int height;
};

// Levels 0 to 9, then warp maps 1 to 7.
const std::vector<MapSpec>& mapCatalog();
const MapSpec* findMapSpec(MapKind kind, int index);
const MapSpec* findMapSpec(const std::string& stem);

constexpr int kLevelCount = 10;
constexpr int kWarpMapCount = 7;

// The warp map (1-7) behind warp room w (1-3) of level i: entry 3i + w - 1.
extern const int kWarpRoomTable[3 * kLevelCount];

// The generated source: levelMaps, warpRoomMaps and warpRoomTable, each map
// text written as one string literal per map row. `texts` holds the map
// texts in catalog order.
std::string generatedSource(const std::vector<std::string>& texts);

}  // namespace mapc
