// A map source file: the header (name, kind, index, size, the map's own
// legend characters) and the rows, one character per cell.
//
//   // comment lines, only before "map:"
//   name: Meadow Run
//   kind: level            (or warp)
//   index: 0               (level index 0-9, or warp map 1-7)
//   size: 150 10           (width height)
//   legend:                (optional: characters this map adds)
//     a 172 rock face
//   map:
//   <height lines of width characters>
#pragma once
#include <string>
#include <vector>

#include "tools/mapc/map_legend.h"

namespace mapc {

enum class MapKind { Level, Warp };

struct MapSource {
    std::vector<std::string> comments;  // the comment lines, without the slashes
    std::string name;
    MapKind kind = MapKind::Level;
    int index = 0;
    int width = 0;
    int height = 0;
    std::vector<LegendEntry> legend;  // the map's own characters, in order
    std::vector<std::string> rows;
};

// Reads a map source. Rejects unknown header lines, a missing size, rows of
// the wrong number or length, characters that neither legend knows and
// local characters that shadow the default legend. The error names the file
// and line.
bool parseMapSource(const std::string& text, const std::string& fileName, const Legend& defaults, MapSource* map,
                    std::string* error);

// The source text of a map, in the layout parseMapSource reads.
std::string formatMapSource(const MapSource& map);

// The tile ids of a parsed map, row by row, terrain tiled.
bool compileMap(const MapSource& map, const Legend& defaults, std::vector<int>* cells, std::string* error);

}  // namespace mapc
