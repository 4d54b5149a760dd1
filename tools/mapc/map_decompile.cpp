#include "tools/mapc/map_decompile.h"

#include <map>

#include "tools/mapc/terrain_tiles.h"

namespace mapc {

namespace {

// Characters offered for tiles without a default character, most readable
// first; any other free printable character follows.
const char kPreferredSymbols[] = "adnqstwACDT089`'\">}";

// Holds references to both the defaults and the hints, so they must outlive the pool.
class SymbolPool {
public:
    SymbolPool(const Legend& defaults, const std::vector<LegendEntry>& hints) : defaults_(defaults), hints_(hints) {}

    // The character for a tile of the map's own legend; 0 when none is free.
    char symbolFor(int tile, std::vector<LegendEntry>* legend) {
        auto known = assigned_.find(tile);
        if (known != assigned_.end()) return known->second;
        // Terrain hints are passed over because their tile field names no tile: it stays 0 after
        // parsing and would otherwise match tile 0.
        for (const LegendEntry& hint : hints_)
            if (hint.tile == tile && hint.terrain == Terrain::None && isFree(hint.symbol))
                return assign(tile, hint.symbol, hint.meaning, legend);
        // Characters of hints are left alone here even while unused, since a tile met later in the
        // map may still claim its own.
        for (const char* s = kPreferredSymbols; *s != 0; ++s)
            if (isFree(*s) && !isHinted(*s)) return assign(tile, *s, "", legend);
        for (char s = '!'; s < 127; ++s)
            if (isFree(s) && !isHinted(s)) return assign(tile, s, "", legend);
        return 0;
    }

private:
    bool isFree(char symbol) const {
        if (defaults_.find(symbol) != nullptr) return false;
        for (const auto& used : assigned_)
            if (used.second == symbol) return false;
        return true;
    }
    bool isHinted(char symbol) const {
        for (const LegendEntry& hint : hints_)
            if (hint.symbol == symbol) return true;
        return false;
    }
    char assign(int tile, char symbol, const std::string& meaning, std::vector<LegendEntry>* legend) {
        assigned_[tile] = symbol;
        LegendEntry entry;
        entry.symbol = symbol;
        entry.tile = tile;
        entry.meaning = meaning;
        legend->push_back(entry);
        return symbol;
    }

    const Legend& defaults_;
    const std::vector<LegendEntry>& hints_;
    std::map<int, char> assigned_;
};

}  // namespace

bool decompileMap(const std::vector<int>& cells, int width, int height, const Legend& defaults,
                  const std::vector<LegendEntry>& hints, MapSource* map, std::string* error) {
    TerrainGrid grid;
    grid.width = width;
    grid.height = height;
    grid.terrain.resize(cells.size());
    grid.tiles.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        grid.terrain[i] = terrainOfTile(cells[i]);
        bool automatic = grid.terrain[i] != Terrain::None && defaults.findTerrain(grid.terrain[i]) != nullptr;
        // -1 leaves the choice to tileTerrain; a terrain without a default character keeps its
        // real id, as no terrain character could stand for it.
        grid.tiles[i] = automatic ? -1 : cells[i];
    }
    tileTerrain(grid);

    map->width = width;
    map->height = height;
    map->legend.clear();
    map->rows.assign(height, std::string(width, '.'));
    SymbolPool pool(defaults, hints);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            size_t i = static_cast<size_t>(row) * width + column;
            int tile = cells[i];
            const LegendEntry* entry = nullptr;
            // A fixed cell equals its own tile, and findTerrain(None) would return the first fixed
            // entry, so the None test is what keeps such cells out.
            if (grid.tiles[i] == tile && grid.terrain[i] != Terrain::None)
                entry = defaults.findTerrain(grid.terrain[i]);
            if (entry == nullptr) entry = defaults.findTile(tile);
            char symbol = entry != nullptr ? entry->symbol : pool.symbolFor(tile, &map->legend);
            if (symbol == 0) {
                *error = "more distinct tiles than free legend characters";
                return false;
            }
            map->rows[row][column] = symbol;
        }
    }
    return true;
}

}  // namespace mapc
