// From a built map back to its source form: terrain pieces become their
// terrain's character wherever the converter would choose the same piece
// again, every other tile its default character or a character of the map's
// own legend.
#pragma once
#include <string>
#include <vector>

#include "tools/mapc/map_legend.h"
#include "tools/mapc/map_source.h"

namespace mapc {

// Fills map->rows and map->legend (width and height too) from the cells.
// `hints` proposes characters for tiles without a default one (a map's own
// legend from its source); the rest get free characters. Compiling the
// result gives the same cells back. Fails only when the free characters run
// out.
bool decompileMap(const std::vector<int>& cells, int width, int height, const Legend& defaults,
                  const std::vector<LegendEntry>& hints, MapSource* map, std::string* error);

}  // namespace mapc
