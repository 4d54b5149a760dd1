// The map source format: the legend, the source file's header and rows, and
// the map text the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mapc/map_legend.h"
#include "tools/mapc/map_source.h"
#include "tools/mapc/map_text.h"

namespace {

mapc::Legend smallLegend() {
    mapc::Legend legend;
    std::string error;
    // ASSERT_TRUE needs a function returning void, so a bad legend here is recorded as a failure
    // and the legend is still returned.
    EXPECT_TRUE(legend.parse(". 0 empty\n# earth ground\n@ 1 start\no 10 coin\n", "legend.txt", &error)) << error;
    return legend;
}

// The error is only the start of the expected message; the loop accepts whatever follows it.
struct LegendCase {
    const char* text;
    const char* error;
};

TEST(MapLegend, RejectsBadLinesNamingTheLine) {
    const LegendCase cases[] = {
        {"// fine\n. 0\nab 12 two characters\n", "legend.txt:3: expected"},
        {". 0\n. 1 again\n", "legend.txt:2: character '.' is already in the legend"},
        {"x 260 too big\n", "legend.txt:1: \"260\" is neither a tile id 0..259 nor a terrain"},
        {"x lava\n", "legend.txt:1: \"lava\" is neither"},
        {"# earth\n+ earth twice\n", "legend.txt:2: terrain earth already has a character"},
    };
    for (const LegendCase& c : cases) {
        mapc::Legend legend;
        std::string error;
        EXPECT_FALSE(legend.parse(c.text, "legend.txt", &error)) << c.text;
        // Position 0 means the message begins with the expected text; a match further in, or none
        // (npos), fails.
        EXPECT_EQ(error.find(c.error), 0u) << "got: " << error;
    }
}

TEST(MapLegend, ReadsTilesTerrainsAndMeanings) {
    mapc::Legend legend = smallLegend();
    ASSERT_NE(legend.find('o'), nullptr);
    EXPECT_EQ(legend.find('o')->tile, 10);
    EXPECT_EQ(legend.find('o')->meaning, "coin");
    EXPECT_EQ(legend.find('#')->terrain, mapc::Terrain::Earth);
    // The reverse lookups go from a tile id or a terrain back to its one entry, here '@' for tile
    // 1 and '#' for earth.
    EXPECT_EQ(legend.findTile(1)->symbol, '@');
    EXPECT_EQ(legend.findTerrain(mapc::Terrain::Earth)->symbol, '#');
    EXPECT_EQ(legend.find('z'), nullptr);
}

// Serves as input and as the expected output of formatMapSource, so its comment line, header
// order, two-space legend indent and final newline all matter. The rows mix symbols of smallLegend
// with 'a', which only this file's own legend defines.
const char kGoodSource[] =
    "// a comment\n"
    "name: Test Room\n"
    "kind: warp\n"
    "index: 3\n"
    "size: 4 2\n"
    "legend:\n"
    "  a 100 back wall\n"
    "map:\n"
    "@a.o\n"
    "####\n";

TEST(MapSource, ReadsHeaderLegendAndRows) {
    mapc::MapSource map;
    std::string error;
    ASSERT_TRUE(mapc::parseMapSource(kGoodSource, "room.txt", smallLegend(), &map, &error)) << error;
    EXPECT_EQ(map.name, "Test Room");
    EXPECT_EQ(map.kind, mapc::MapKind::Warp);
    EXPECT_EQ(map.index, 3);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 2);
    // Only the file's own entry is kept in the map; the four symbols of the default legend passed
    // in are not copied into it.
    ASSERT_EQ(map.legend.size(), 1u);
    EXPECT_EQ(map.legend[0].tile, 100);
    EXPECT_EQ(map.rows, (std::vector<std::string>{"@a.o", "####"}));
    EXPECT_EQ(mapc::formatMapSource(map), kGoodSource);
}

struct SourceCase {
    const char* text;
    const char* error;
};

TEST(MapSource, RejectsSyntaxErrorsNamingFileAndLine) {
    const char* header = "name: x\nkind: level\nindex: 0\nsize: 3 2\n";
    const SourceCase cases[] = {
        {"map:\n@..\n###\n", "m.txt:1: \"size:\" must come before"},
        {"size: 3 2\nkind: level\nindex: 0\nmap:\n@..\n#q#\n", "m.txt:6: unknown character 'q' in map row 1, column 1"},
        {"size: 3 2\nkind: level\nindex: 0\nmap:\n@...\n###\n", "m.txt:5: map row 0 has 4 characters, the map is 3 wide"},
        {"size: 3 2\nkind: level\nindex: 0\nmap:\n@..\n", "m.txt:5: the map has 1 rows, its size says 2"},
        {"size: 3 2\nkind: level\nindex: 0\nmap:\n@..\n###\n###\n", "m.txt:7: more than 2 map rows"},
        {"size: 3 2\nkind: level\nindex: 0\nlegend:\n  o 11 jar\nmap:\n", "m.txt:5: character 'o' is in the default legend"},
        {"size: 3 2\nkind: level\nindex: 0\nlegend:\n  a 11\n  a 12\nmap:\n", "m.txt:6: character 'a' is already"},
        {"size: 3 2\nkind: level\nindex: 0\nlegend:\n  a 300\nmap:\n", "m.txt:5: tile id 300 is outside 0..259"},
        {"size: 3 2\nkind: room\n", "m.txt:2: kind is \"level\" or \"warp\""},
        {"size: 3\n", "m.txt:1: size is"},
        {"colour: red\n", "m.txt:1: unknown header line \"colour\""},
        {"size: 3 2\nkind: level\nindex: 0\n", "m.txt:3: no \"map:\" line"},
    };
    for (const SourceCase& c : cases) {
        // A fresh map and error for each case, so nothing carries over from the one before.
        mapc::MapSource map;
        std::string error;
        EXPECT_FALSE(mapc::parseMapSource(c.text, "m.txt", smallLegend(), &map, &error)) << c.text;
        EXPECT_EQ(error.find(c.error), 0u) << "got: " << error;
    }
    // The counterpart to the rejected cases: a complete header with two rows of three known
    // symbols parses.
    mapc::MapSource map;
    std::string error;
    EXPECT_TRUE(mapc::parseMapSource(std::string(header) + "map:\n@.o\n###\n", "m.txt", smallLegend(), &map, &error))
        << error;
}

TEST(MapText, EncodesThemeSizeAndCellsInCapitalHex) {
    // Each field is three hex digits: 000 theme, 002 wide, 001 high, then the cells 000 and 103,
    // which is 259.
    EXPECT_EQ(mapc::encodeMapText(2, 1, {0, 259}), "000002001000103");
    // Checks the padding with larger values: 150 is 096, 10 is 00A and the first of the 1500 cells
    // is 0AB.
    EXPECT_EQ(mapc::encodeMapText(150, 10, std::vector<int>(1500, 0xAB)).substr(0, 12), "00009600A0AB");
}

struct DecodeCase {
    const char* text;
    const char* error;
};

TEST(MapText, DecodesStrictly) {
    int width = 0, height = 0;
    std::vector<int> cells;
    std::string error;
    ASSERT_TRUE(mapc::decodeMapText("000002001000103", &width, &height, &cells, &error)) << error;
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(cells, (std::vector<int>{0, 259}));

    // Three fields of three digits make the 9-character minimum, and the first text has 8. A 2 x 1
    // map needs 9 + 2 * 3 = 15. Hex 104 is 260, one past the last tile id, in column 1 of row 0.
    // The 'G' is character 11 counted from 0.
    const DecodeCase cases[] = {
        {"00000200", "a map text is at least 9"},
        {"0000020010001", "the text is 13 characters long; a 2 x 1 map needs 15"},
        {"000002001000104", "cell 1,0 holds 260, above 259"},
        {"00000200100G103", "character 11 is not a hexadecimal digit"},
    };
    for (const DecodeCase& c : cases) {
        // The outputs are shared by the cases and still hold earlier values; only the result and
        // the message are checked after a failure.
        EXPECT_FALSE(mapc::decodeMapText(c.text, &width, &height, &cells, &error)) << c.text;
        EXPECT_EQ(error.find(c.error), 0u) << "got: " << error;
    }
}

}  // namespace
