// The legend of the map sources: which character stands for which tile id,
// or for which terrain that the converter tiles into edge, corner and fill
// pieces.
#pragma once
#include <string>
#include <vector>

namespace mapc {

// Terrain families: a character of one of these stands for a whole set of
// pieces, and the converter picks the piece from the cell's neighbours.
enum class Terrain {
    None,    // a fixed tile id
    Earth,   // grass-topped earth, Solid
    Stone,   // stone bricks, Solid
    Sunken,  // sunken floor (grass on earth, or a stone step on stone), SolidSunken
    Bridge,  // wooden bridge, OneWay
    Hedge,   // leafy hedge, SoftFloor
    Water,   // surface over water body
    Spikes,  // a spike row
    RopeV,   // vertical rope with a knotted lower end
    RopeH,   // horizontal rope with hooks at both ends
};

// The word that names a terrain in a legend, and back (Terrain::None for an
// unknown word).
const char* terrainName(Terrain terrain);
Terrain terrainFromName(const std::string& name);

struct LegendEntry {
    char symbol = '.';
    Terrain terrain = Terrain::None;
    int tile = 0;  // the tile id of a fixed entry
    std::string meaning;
};

class Legend {
public:
    // Reads a legend text: one entry a line, "<char> <tile id or terrain
    // word> <meaning>"; blank lines and lines starting with "//" are skipped.
    // On failure names the line and the reason in *error.
    bool parse(const std::string& text, const std::string& fileName, std::string* error);

    // Adds one entry; false (with the reason) for a character the legend
    // already has, a character that cannot stand in a map, or a tile id
    // outside 0..259.
    bool add(const LegendEntry& entry, std::string* error);

    const LegendEntry* find(char symbol) const;
    // The fixed entry for a tile id, or null.
    const LegendEntry* findTile(int tile) const;
    // The entry of a terrain, or null.
    const LegendEntry* findTerrain(Terrain terrain) const;

    const std::vector<LegendEntry>& entries() const { return entries_; }

private:
    std::vector<LegendEntry> entries_;
};

// Characters that may stand in a map row: printable ASCII but the blank.
bool isMapSymbol(char symbol);

}  // namespace mapc
