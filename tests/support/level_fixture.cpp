/*
 * Turns maps drawn as characters into the hexadecimal text the level parser reads, and builds
 * levels from it. mapText translates each character through the legend and passes the ids to
 * mapTextOfIds, which writes the text; buildLevel loads the property table, sets the empty tile
 * and the render tweak, then parses that text.
 */
#include "support/level_fixture.h"

#include <cstdio>


namespace fixture {

namespace {

struct Symbol {
    char symbol;
    TileId tile;
};

constexpr Symbol kLegend[] = {
    {'.', 0},   {'#', 40},  {'S', 150}, {'-', 133}, {'=', 132}, {'_', 224},
    {'/', 214}, {'\\', 244}, {'~', 130}, {'^', 201}, {'r', 216}, {'|', 253},
    {'a', 195}, {'b', 205}, {'i', 2},   {'c', 10},  {'p', 1},   {'k', 60},
};

}  // namespace

TileId tileFor(char symbol) {
    for (const Symbol& entry : kLegend) {
        if (entry.symbol == symbol) return entry.tile;
    }
    return -1;
}

std::string mapText(const std::vector<std::string>& rows) {
    const size_t width = rows.empty() ? 0 : rows.front().size();
    std::vector<std::vector<TileId>> tiles;
    for (const std::string& row : rows) {
        std::vector<TileId> ids(width, 0);
        for (size_t column = 0; column < width && column < row.size(); ++column) {
            const TileId tile = tileFor(row[column]);
            // An unknown character becomes the empty tile, as do the cells missing from a row
            // shorter than the first; longer rows are cut.
            ids[column] = tile < 0 ? 0 : tile;
        }
        tiles.push_back(ids);
    }
    return mapTextOfIds(tiles);
}

// Writes groups of three hex digits: "000", the width, the height, then the cells row by row. One
// row {0, 40} gives "000002001000028". Sizes and ids must stay within 0 to 4095, since %03X sets a
// minimum width and a larger number would shift every group after it.
std::string mapTextOfIds(const std::vector<std::vector<TileId>>& rows) {
    const size_t width = rows.empty() ? 0 : rows.front().size();
    char group[16];
    std::string text = "000";
    std::snprintf(group, sizeof group, "%03X", static_cast<unsigned>(width));
    text += group;
    std::snprintf(group, sizeof group, "%03X", static_cast<unsigned>(rows.size()));
    text += group;
    for (const std::vector<TileId>& row : rows) {
        for (size_t column = 0; column < width; ++column) {
            const TileId tile = column < row.size() ? row[column] : 0;
            std::snprintf(group, sizeof group, "%03X", static_cast<unsigned>(tile));
            text += group;
        }
    }
    return text;
}

std::unique_ptr<Level> buildLevel(const std::vector<std::string>& rows) {
    std::unique_ptr<Level> level(new Level());
    level->parsePropertyTable();
    level->specialTiles[SpecialTile::EmptyTile] = 0;
    level->addRenderTweak(-1, 2, 0.0f);
    level->parseMap(mapText(rows).c_str());
    return level;
}

}  // namespace fixture
