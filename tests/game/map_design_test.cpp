// How the levels use their area: nowhere in a level does a whole screen
// (21 x 16 cells, the view of 1024 x 768) show nothing but plain fill (earth
// or stone with more of it on every side) or plain sky (cells with no tile
// at all, nothing to take and nothing to stand on), unless the map's author
// listed it below as a feature the player sees and uses: a drop, or a sky
// crossed on platforms.
//
// And the difficulty table of levels/README.md tells the truth about what
// the maps hold: per level the monsters by kind, their number and the spike
// cells. (Its deadly pits and widest gaps are the map author's reading of
// the route; nothing here counts them.)
//
// This reads the built maps only: it proves where the maps are empty or
// solid and what they hold, not that the filled places are fun or that the
// levels are fair (the playthroughs play them).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "map_fixtures.h"

namespace {

using MapModel::BuiltMap;
using MapModel::CellClass;
using MapModel::MapWorld;

constexpr int kScreenColumns = 21;
constexpr int kScreenRows = 16;

// A place where a screen of plain cells is meant: the map, the kind of
// plainness, and the screen's top-left cells that it covers.
struct Feature {
    const char* map;
    bool sky;  // plain sky (true) or plain fill (false)
    int firstColumn, lastColumn, firstRow, lastRow;
    const char* what;
};

const std::vector<Feature>& features() {
    static const std::vector<Feature> list = {};
    return list;
}

bool plainSky(const MapWorld& w, int c, int r) { return w.tileAt(c, r) == 0 && w.at(c, r) == CellClass::Air; }

bool plainFill(const MapWorld& w, int c, int r) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int cc = c + dc, rr = r + dr;
            // The map's edges count as more fill beyond them.
            if (!w.inside(cc, rr)) continue;
            if (w.at(cc, rr) != CellClass::Block || MapModel::isJarTile(w.tileAt(cc, rr))) return false;
        }
    return true;
}

// Sums over the rectangle of cells [0, c) x [0, r) that are plain.
class PlainCount {
public:
    template <typename Plain>
    PlainCount(const MapWorld& w, Plain plain) : width_(w.width + 1), sums_((w.width + 1) * (w.height + 1), 0) {
        for (int r = 0; r < w.height; ++r)
            for (int c = 0; c < w.width; ++c)
                at(c + 1, r + 1) = (plain(w, c, r) ? 1 : 0) + at(c, r + 1) + at(c + 1, r) - at(c, r);
    }
    int inWindow(int c, int r, int columns, int rows) const {
        return at(c + columns, r + rows) - at(c, r + rows) - at(c + columns, r) + at(c, r);
    }

private:
    int& at(int c, int r) { return sums_[r * width_ + c]; }
    int at(int c, int r) const { return sums_[r * width_ + c]; }
    int width_;
    std::vector<int> sums_;
};

bool listedAsFeature(const std::string& map, bool sky, int c, int r) {
    for (const Feature& f : features())
        if (map == f.map && sky == f.sky && c >= f.firstColumn && c <= f.lastColumn && r >= f.firstRow &&
            r <= f.lastRow)
            return true;
    return false;
}

class MapDesign : public ::testing::TestWithParam<BuiltMap> {};

TEST_P(MapDesign, NoScreenShowsOnlyPlainFillOrPlainSky) {
    const BuiltMap& map = GetParam();
    const MapWorld& w = MapModel::worldOf(map, true);
    const int columns = std::min(kScreenColumns, w.width), rows = std::min(kScreenRows, w.height);
    for (bool sky : {true, false}) {
        const PlainCount count = sky ? PlainCount(w, plainSky) : PlainCount(w, plainFill);
        int reported = 0;
        for (int r = 0; r + rows <= w.height; ++r)
            for (int c = 0; c + columns <= w.width; ++c) {
                if (count.inWindow(c, r, columns, rows) != columns * rows) continue;
                if (listedAsFeature(map.name, sky, c, r)) continue;
                if (reported++ < 3)
                    ADD_FAILURE() << map.name << ": the screen with its top-left cell at (" << c << ", " << r
                                  << ") shows nothing but plain " << (sky ? "sky" : "fill");
            }
        if (reported > 3)
            ADD_FAILURE() << map.name << ": " << reported - 3 << " more such screens of plain " << (sky ? "sky" : "fill");
    }
}

// --- The difficulty table -------------------------------------------------

// The monster kinds as the table names them, by spawn property.
const char* monsterGroup(int property) {
    switch (property) {
    case 113: return "caterpillar";
    case 102: case 103: return "scorpion";
    case 112: return "fast scorpion";
    case 122: return "fastest scorpion";
    case 90: case 100: case 110: return "big walker";
    case 91: return "swaying bee";
    case 101: return "bobbing bee";
    case 111: return "circling bee";
    case 121: return "chasing bee";
    case 98: return "ghost";
    case 92: case 93: return "pig";
    default: return nullptr;
    }
}

struct Census {
    std::map<std::string, int> monsters;
    int spikeCells = 0;
};

Census censusOf(const MapWorld& w) {
    Census census;
    for (int r = 0; r < w.height; ++r)
        for (int c = 0; c < w.width; ++c) {
            if (const char* group = monsterGroup(w.propertyAt(c, r))) ++census.monsters[group];
            if (w.at(c, r) == CellClass::Spikes) ++census.spikeCells;
        }
    return census;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t`");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t`") - first + 1);
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(trimmed(cell));
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// The rows of the table whose header starts "| level |", by level index,
// each as header name -> cell.
std::map<int, std::map<std::string, std::string>> curveTable() {
    std::ifstream in(PELMOX_LEVELS_DIR "/README.md");
    std::map<int, std::map<std::string, std::string>> rows;
    std::vector<std::string> header;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| level |", 0) == 0) {
            header = cellsOf(line);
            continue;
        }
        if (header.empty()) continue;
        if (line.rfind("|", 0) != 0) {
            header.clear();
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.empty() || cells[0].empty() || !isdigit(static_cast<unsigned char>(cells[0][0]))) continue;
        std::map<std::string, std::string>& row = rows[std::stoi(cells[0])];
        for (size_t i = 0; i < cells.size() && i < header.size(); ++i) row[header[i]] = cells[i];
    }
    return rows;
}

// "3 caterpillar, 1 scorpion" (or "none") to counts by kind.
std::map<std::string, int> kindsOf(const std::string& text) {
    std::map<std::string, int> kinds;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        part = trimmed(part);
        if (part.empty() || part == "none") continue;
        const size_t space = part.find(' ');
        kinds[trimmed(part.substr(space + 1))] += std::stoi(part.substr(0, space));
    }
    return kinds;
}

std::string describe(const std::map<std::string, int>& kinds) {
    std::string text;
    for (const auto& [kind, count] : kinds) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    return text.empty() ? "none" : text;
}

TEST(MapCurve, TheReadmeTableCountsWhatEachLevelHolds) {
    const auto table = curveTable();
    for (const BuiltMap& map : MapModel::builtInMaps()) {
        if (!map.isLevel) continue;
        SCOPED_TRACE(map.name);
        const auto row = table.find(map.index);
        ASSERT_NE(row, table.end()) << "levels/README.md has no row for level " << map.index;
        auto cell = [&](const char* name) {
            const auto found = row->second.find(name);
            return found == row->second.end() ? std::string("?") : found->second;
        };
        const Census census = censusOf(MapModel::worldOf(map, true));
        EXPECT_EQ(describe(kindsOf(cell("monsters by kind"))), describe(census.monsters));
        int total = 0;
        for (const auto& kind : census.monsters) total += kind.second;
        EXPECT_EQ(cell("monsters"), std::to_string(total));
        EXPECT_EQ(cell("spike cells"), std::to_string(census.spikeCells));
    }
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapDesign, ::testing::ValuesIn(MapModel::builtInMaps()), MapModel::mapName);

}  // namespace
