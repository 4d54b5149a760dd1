/*
 * Turns the text of a map into a MapSource, writes one back as text, and turns one into tile ids.
 * Parsing goes line by line in two phases: header and legend lines up to "map:", then rows of a
 * fixed width. The parser uses lookup to reject unknown characters, and compileMap uses it to give
 * a cell its tile or terrain, before tileTerrain puts pieces in the terrain cells. Both return
 * false with a reason in *error on failure.
 */
#include "tools/mapc/map_source.h"

#include <sstream>

#include "tools/mapc/terrain_tiles.h"

namespace mapc {

namespace {

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The whole text must be one int: "12" passes, while "12x" or a number too large for int fails.
// fail() is tested before std::ws, which can set the fail bit itself at the end of the text.
bool readInt(const std::string& text, int* value) {
    std::istringstream in(text);
    in >> *value;
    return !in.fail() && (in >> std::ws).eof();
}

// The entry a map character stands for: the map's own first, then the
// default legend.
const LegendEntry* lookup(char symbol, const MapSource& map, const Legend& defaults) {
    for (const LegendEntry& entry : map.legend)
        if (entry.symbol == symbol) return &entry;
    return defaults.find(symbol);
}

}  // namespace

// A failure can leave *map half filled, so its content counts only when true is returned.
bool parseMapSource(const std::string& text, const std::string& fileName, const Legend& defaults, MapSource* map,
                    std::string* error) {
    *map = MapSource();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inLegend = false, inMap = false, haveSize = false, haveKind = false, haveIndex = false;
    Legend local;  // to check the map's own characters among themselves
    // Captures number by reference, so the message names the line being read; after the loop that
    // is the last line.
    auto fail = [&](const std::string& reason) {
        *error = fileName + ":" + std::to_string(number) + ": " + reason;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Without this, a file with CRLF line ends would have rows one character too long for the
        // width check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // After "map:" a line is a row, even one that starts with "//", and an empty line among
        // the rows fails on its length.
        if (inMap) {
            if (static_cast<int>(map->rows.size()) == map->height) {
                if (trim(line).empty()) continue;
                return fail("more than " + std::to_string(map->height) + " map rows");
            }
            int row = static_cast<int>(map->rows.size());
            if (static_cast<int>(line.size()) != map->width)
                return fail("map row " + std::to_string(row) + " has " + std::to_string(line.size()) +
                            " characters, the map is " + std::to_string(map->width) + " wide");
            for (size_t column = 0; column < line.size(); ++column)
                if (lookup(line[column], *map, defaults) == nullptr)
                    return fail(std::string("unknown character '") + line[column] + "' in map row " +
                                std::to_string(row) + ", column " + std::to_string(column));
            map->rows.push_back(line);
            continue;
        }
        std::string content = trim(line);
        if (content.empty()) continue;
        if (content.compare(0, 2, "//") == 0) {
            std::string comment = content.substr(2);
            if (!comment.empty() && comment[0] == ' ') comment.erase(0, 1);
            map->comments.push_back(comment);
            continue;
        }
        // The indent is tested on the raw line, as content has lost it. It must be a blank: a
        // tab-indented line is read as a header. Blank and comment lines are skipped above and do
        // not end the legend.
        if (inLegend && line[0] == ' ') {
            std::istringstream words(content);
            std::string symbol, tile, meaning;
            words >> symbol >> tile;
            std::getline(words >> std::ws, meaning);
            LegendEntry entry;
            entry.meaning = meaning;
            // A terrain word fails here, so a map's own entries are fixed tiles: "a 172 rock face"
            // gives character a, tile 172 and meaning "rock face".
            if (symbol.size() != 1 || !readInt(tile, &entry.tile))
                return fail("expected a legend line \"<character> <tile id> <meaning>\"");
            entry.symbol = symbol[0];
            if (defaults.find(entry.symbol) != nullptr)
                return fail(std::string("character '") + entry.symbol +
                            "' is in the default legend and cannot be redefined");
            std::string reason;
            if (!local.add(entry, &reason)) return fail(reason);
            map->legend.push_back(entry);
            continue;
        }
        inLegend = false;
        // The first colon splits, so a name may hold further ones. The key keeps a blank before
        // the colon, which makes "name :" an unknown header.
        size_t colon = content.find(':');
        if (colon == std::string::npos) return fail("expected a header line \"<key>: <value>\"");
        std::string key = content.substr(0, colon), value = trim(content.substr(colon + 1));
        if (key == "name") {
            map->name = value;
        } else if (key == "kind") {
            if (value != "level" && value != "warp") return fail("kind is \"level\" or \"warp\"");
            map->kind = value == "level" ? MapKind::Level : MapKind::Warp;
            haveKind = true;
        } else if (key == "index") {
            if (!readInt(value, &map->index)) return fail("index is a number");
            haveIndex = true;
        } else if (key == "size") {
            std::istringstream in(value);
            in >> map->width >> map->height;
            // 4095 is FFF, the largest value that three digits of a map text can hold.
            if (in.fail() || !(in >> std::ws).eof() || map->width < 1 || map->height < 1 || map->width > 4095 ||
                map->height > 4095)
                return fail("size is \"<width> <height>\", each 1 to 4095");
            haveSize = true;
        } else if (key == "legend") {
            if (!value.empty()) return fail("legend entries go on the lines below \"legend:\"");
            inLegend = true;
        } else if (key == "map") {
            if (!value.empty()) return fail("the map rows go on the lines below \"map:\"");
            // Rows are measured against the size as they are read, and no header line is
            // recognised after "map:".
            if (!haveSize) return fail("\"size:\" must come before \"map:\"");
            if (!haveKind || !haveIndex) return fail("\"kind:\" and \"index:\" must come before \"map:\"");
            inMap = true;
        } else {
            return fail("unknown header line \"" + key + "\"");
        }
    }
    if (!inMap) return fail("no \"map:\" line");
    if (static_cast<int>(map->rows.size()) != map->height)
        return fail("the map has " + std::to_string(map->rows.size()) + " rows, its size says " +
                    std::to_string(map->height));
    return true;
}

std::string formatMapSource(const MapSource& map) {
    std::ostringstream out;
    // The parser drops one blank after the slashes, so a comment with a deeper indent keeps it on
    // the way back.
    for (const std::string& comment : map.comments) out << "//" << (comment.empty() ? "" : " ") << comment << "\n";
    out << "name: " << map.name << "\n";
    out << "kind: " << (map.kind == MapKind::Level ? "level" : "warp") << "\n";
    out << "index: " << map.index << "\n";
    out << "size: " << map.width << " " << map.height << "\n";
    if (!map.legend.empty()) {
        out << "legend:\n";
        for (const LegendEntry& entry : map.legend) {
            // The parser knows a legend entry by its leading blank, so the indent must stay.
            out << "  " << entry.symbol << " " << entry.tile;
            if (!entry.meaning.empty()) out << " " << entry.meaning;
            out << "\n";
        }
    }
    out << "map:\n";
    for (const std::string& row : map.rows) out << row << "\n";
    return out.str();
}

// Checks the row count and widths itself, since a MapSource can also be filled without the parser.
// *cells is written only on success.
bool compileMap(const MapSource& map, const Legend& defaults, std::vector<int>* cells, std::string* error) {
    TerrainGrid grid;
    grid.width = map.width;
    grid.height = map.height;
    grid.terrain.assign(static_cast<size_t>(map.width) * map.height, Terrain::None);
    grid.tiles.assign(grid.terrain.size(), 0);
    if (static_cast<int>(map.rows.size()) != map.height) {
        *error = "the map has " + std::to_string(map.rows.size()) + " rows, not " + std::to_string(map.height);
        return false;
    }
    for (int row = 0; row < map.height; ++row) {
        const std::string& text = map.rows[row];
        if (static_cast<int>(text.size()) != map.width) {
            *error = "map row " + std::to_string(row) + " is not " + std::to_string(map.width) + " wide";
            return false;
        }
        for (int column = 0; column < map.width; ++column) {
            const LegendEntry* entry = lookup(text[column], map, defaults);
            if (entry == nullptr) {
                *error = std::string("unknown character '") + text[column] + "' in map row " + std::to_string(row) +
                         ", column " + std::to_string(column);
                return false;
            }
            size_t index = static_cast<size_t>(row) * map.width + column;
            if (entry->terrain != Terrain::None) {
                grid.terrain[index] = entry->terrain;
                // -1 marks the cell for tileTerrain, which leaves tiles of 0 and up alone.
                grid.tiles[index] = -1;
            } else {
                // A fixed tile keeps its id but counts as its terrain family for the neighbours,
                // so an earth piece placed by id joins the earth beside it.
                grid.terrain[index] = terrainOfTile(entry->tile);
                grid.tiles[index] = entry->tile;
            }
        }
    }
    // Needs the whole grid filled first, since a piece can depend on the row below as well as the
    // one above.
    tileTerrain(grid);
    *cells = grid.tiles;
    return true;
}

}  // namespace mapc
