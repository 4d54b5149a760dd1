// Auto-tiling: turns the cells of a terrain into the edge, corner and fill
// pieces of the shared tile palette, from the terrain of their neighbours.
#pragma once
#include <vector>

#include "tools/mapc/map_legend.h"

namespace mapc {

// A map under construction: the terrain of every cell (Terrain::None for a
// fixed tile) and its tile id, -1 where the tiler is to choose the piece.
// Cells are stored row by row.
struct TerrainGrid {
    int width = 0;
    int height = 0;
    std::vector<Terrain> terrain;
    std::vector<int> tiles;

    Terrain terrainAt(int column, int row) const;
    int tileAt(int column, int row) const;
};

// Chooses the piece of every cell whose tile is -1. A cell counts for its
// neighbours by its terrain, so a piece forced by a local legend entry joins
// the terrain around it like a chosen one.
void tileTerrain(TerrainGrid& grid);

// The terrain whose pieces include a tile id, Terrain::None for any other.
Terrain terrainOfTile(int tile);

}  // namespace mapc
