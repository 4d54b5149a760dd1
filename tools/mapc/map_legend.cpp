/*
 * Turns legend text into a table that gives each map character either a tile id or a terrain, and
 * answers lookups in both directions. Parsing splits the text into lines and passes each entry
 * through the same add step that direct callers use, so the uniqueness rules hold either way.
 * Lookups scan the entries in the order they were added.
 */
#include "tools/mapc/map_legend.h"

#include <cstdlib>
#include <sstream>

namespace mapc {

namespace {

struct TerrainWord {
    Terrain terrain;
    const char* name;
};

const TerrainWord kTerrainWords[] = {
    {Terrain::Earth, "earth"},   {Terrain::Stone, "stone"}, {Terrain::Sunken, "sunken"},
    {Terrain::Bridge, "bridge"}, {Terrain::Hedge, "hedge"}, {Terrain::Water, "water"},
    {Terrain::Spikes, "spikes"}, {Terrain::RopeV, "rope"},  {Terrain::RopeH, "bars"},
};

bool parseTileId(const std::string& word, int* tile) {
    // At most three digits keeps atoi far from overflow; "007" passes as 7, while "260" is refused
    // only after *tile has been written.
    if (word.empty() || word.size() > 3) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    *tile = std::atoi(word.c_str());
    return *tile <= 259;
}

}  // namespace

const char* terrainName(Terrain terrain) {
    for (const TerrainWord& word : kTerrainWords)
        if (word.terrain == terrain) return word.name;
    return "tile";
}

Terrain terrainFromName(const std::string& name) {
    for (const TerrainWord& word : kTerrainWords)
        if (name == word.name) return word.terrain;
    return Terrain::None;
}

// Accepts codes 33 to 126; bytes above ASCII fail whether char is signed or not.
bool isMapSymbol(char symbol) { return symbol > ' ' && symbol < 127; }

bool Legend::add(const LegendEntry& entry, std::string* error) {
    if (!isMapSymbol(entry.symbol)) {
        *error = "a legend character must be printable and not a blank";
        return false;
    }
    if (find(entry.symbol) != nullptr) {
        *error = std::string("character '") + entry.symbol + "' is already in the legend";
        return false;
    }
    if (entry.terrain == Terrain::None && (entry.tile < 0 || entry.tile > 259)) {
        *error = "tile id " + std::to_string(entry.tile) + " is outside 0..259";
        return false;
    }
    // A terrain gets one character, but several characters may share a tile id. The None test
    // matters because findTerrain(None) would match any plain tile entry.
    if (entry.terrain != Terrain::None && findTerrain(entry.terrain) != nullptr) {
        *error = std::string("terrain ") + terrainName(entry.terrain) + " already has a character";
        return false;
    }
    entries_.push_back(entry);
    return true;
}

bool Legend::parse(const std::string& text, const std::string& fileName, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(' ');
        // Only a double slash starts a comment, so "/ 79 rock" still defines the character '/'.
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        std::istringstream words(line.substr(first));
        std::string symbol, value;
        words >> symbol >> value;
        std::string meaning;
        // The rest of the line, blanks included, is the meaning; it may be empty.
        std::getline(words >> std::ws, meaning);
        LegendEntry entry;
        std::string reason;
        if (symbol.size() != 1 || value.empty()) {
            reason = "expected \"<character> <tile id or terrain> <meaning>\"";
        } else {
            entry.symbol = symbol[0];
            entry.meaning = meaning;
            entry.terrain = terrainFromName(value);
            if (entry.terrain == Terrain::None && !parseTileId(value, &entry.tile))
                reason = "\"" + value + "\" is neither a tile id 0..259 nor a terrain";
        }
        // add runs only if the line parsed, and puts its own refusal into reason.
        if (reason.empty() && add(entry, &reason)) continue;
        *error = fileName + ":" + std::to_string(number) + ": " + reason;
        // Entries from earlier lines stay in the legend after a failure.
        return false;
    }
    return true;
}

const LegendEntry* Legend::find(char symbol) const {
    for (const LegendEntry& entry : entries_)
        if (entry.symbol == symbol) return &entry;
    return nullptr;
}

// With several characters for one id, the first added wins.
const LegendEntry* Legend::findTile(int tile) const {
    for (const LegendEntry& entry : entries_)
        if (entry.terrain == Terrain::None && entry.tile == tile) return &entry;
    return nullptr;
}

const LegendEntry* Legend::findTerrain(Terrain terrain) const {
    for (const LegendEntry& entry : entries_)
        if (entry.terrain == terrain) return &entry;
    return nullptr;
}

}  // namespace mapc
