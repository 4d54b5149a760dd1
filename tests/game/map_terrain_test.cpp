// Auto-tiling: terrain characters become the palette's edge, corner and fill
// pieces, and a built map decompiles to a source that builds the same map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/tile_palette.h"
#include "tools/mapc/map_decompile.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_source.h"

namespace {

namespace P = TilePalette;

mapc::Legend defaultLegend() {
    mapc::Legend legend;
    std::string error;
    EXPECT_TRUE(mapc::loadDefaultLegend(PELMOX_LEVELS_DIR, &legend, &error)) << error;
    return legend;
}

std::vector<int> build(const std::vector<std::string>& rows) {
    mapc::MapSource map;
    map.width = static_cast<int>(rows[0].size());
    map.height = static_cast<int>(rows.size());
    map.rows = rows;
    std::vector<int> cells;
    std::string error;
    EXPECT_TRUE(mapc::compileMap(map, defaultLegend(), &cells, &error)) << error;
    return cells;
}

TEST(MapTerrain, EarthBlockGetsEdgesCornersAndFill) {
    // A floating block: nothing joins it from outside.
    std::vector<int> cells = build({
        ".....",
        ".###.",
        ".###.",
        ".###.",
        ".....",
    });
    auto at = [&](int c, int r) { return cells[r * 5 + c]; };
    EXPECT_EQ(at(1, 1), P::kEarthTopLeft);
    EXPECT_EQ(at(3, 1), P::kEarthTopRight);
    EXPECT_EQ(at(1, 2), P::kEarthLeft);
    EXPECT_TRUE(at(2, 2) == P::kEarthFill || at(2, 2) == P::kEarthFillStones);
    EXPECT_EQ(at(3, 2), P::kEarthRight);
    EXPECT_EQ(at(1, 3), P::kEarthBottomLeft);
    EXPECT_EQ(at(2, 3), P::kEarthBottom);
    EXPECT_EQ(at(3, 3), P::kEarthBottomRight);
    EXPECT_EQ(at(0, 0), 0);
}

TEST(MapTerrain, StripsColumnsSinglesAndInnerCorners) {
    std::vector<int> cells = build({
        ".......",
        ".###.#.",
        ".....#.",
        "...#...",
        ".......",
        "##.####",
        "#######",
    });
    auto at = [&](int c, int r) { return cells[r * 7 + c]; };
    EXPECT_EQ(at(1, 1), P::kEarthStripLeft);
    EXPECT_EQ(at(2, 1), P::kEarthStrip);
    EXPECT_EQ(at(3, 1), P::kEarthStripRight);
    EXPECT_EQ(at(5, 1), P::kEarthColumnTop);
    EXPECT_EQ(at(5, 2), P::kEarthColumnBottom);
    EXPECT_EQ(at(3, 3), P::kEarthSingle);
    // The map's edges join: the floor runs into the left, right and bottom edge.
    EXPECT_TRUE(at(0, 5) == P::kEarthTop || at(0, 5) == P::kEarthTopFlowers);
    EXPECT_EQ(at(1, 5), P::kEarthTopRight);
    EXPECT_EQ(at(3, 5), P::kEarthTopLeft);
    // Under the gap's corners the fill opens diagonally.
    EXPECT_EQ(at(1, 6), P::kEarthInnerTopRight);
    EXPECT_EQ(at(3, 6), P::kEarthInnerTopLeft);
    EXPECT_TRUE(at(2, 6) == P::kEarthTop || at(2, 6) == P::kEarthTopFlowers);
}

TEST(MapTerrain, SunkenFloorsSlopesAndTheirFeet) {
    // A ramp up to the right: from a sunken floor in row 4 over two slope
    // cells to a sunken floor in row 2, the slope's high end.
    std::vector<int> cells = build({
        ".......",
        ".......",
        "..../%%",
        ".../###",
        "%%%####",
        "#######",
    });
    auto at = [&](int c, int r) { return cells[r * 7 + c]; };
    EXPECT_EQ(at(3, 3), P::kSlopeUpRight);
    EXPECT_EQ(at(4, 2), P::kSlopeUpRight);
    EXPECT_EQ(at(3, 4), P::kSlopeUpRightFoot) << "the cell under the ramp's low end";
    EXPECT_EQ(at(4, 3), P::kSlopeUpRightFoot) << "under the upper slope of a stacked ramp: no corner of earth";
    EXPECT_TRUE(at(5, 3) == P::kEarthFill || at(5, 3) == P::kEarthFillStones) << "under the crest";
    auto sunkenMiddle = [](int tile) {
        return tile == P::kSunken || tile == P::kSunkenFlowers || tile == P::kSunkenTuft;
    };
    EXPECT_TRUE(sunkenMiddle(at(5, 2))) << "the slope continues the crest's floor: no wall face";
    EXPECT_TRUE(sunkenMiddle(at(2, 4))) << "the foot continues the floor at the ramp's low end";
    EXPECT_TRUE(sunkenMiddle(at(0, 4))) << "the map's edge continues a floor";
    EXPECT_TRUE(at(1, 5) == P::kEarthFill || at(1, 5) == P::kEarthFillStones) << "earth under a sunken floor";

    // The mirror image: a ramp up to the left.
    std::vector<int> mirror = build({
        ".......",
        ".......",
        "%%\\....",
        "###\\...",
        "####%%%",
        "#######",
    });
    auto mat = [&](int c, int r) { return mirror[r * 7 + c]; };
    EXPECT_EQ(mat(3, 3), P::kSlopeUpLeft);
    EXPECT_EQ(mat(2, 2), P::kSlopeUpLeft);
    EXPECT_EQ(mat(3, 4), P::kSlopeUpLeftFoot) << "the cell under the ramp's low end";
    EXPECT_EQ(mat(2, 3), P::kSlopeUpLeftFoot) << "under the upper slope of a stacked ramp: no corner of earth";
}

TEST(MapTerrain, StoneDoorstepInASunkenFloorRestsOnTheDirt) {
    // A door's Solid step of stone in a sunken grass floor: the earth under
    // the stone shows no grass, the floor beside it shows no wall face.
    std::vector<int> cells = build({
        "......",
        "%%MM%%",
        "######",
        "######",
    });
    auto at = [&](int c, int r) { return cells[r * 6 + c]; };
    EXPECT_EQ(at(2, 1), P::kStoneTop);
    EXPECT_EQ(at(3, 1), P::kStoneTop);
    for (int c : {2, 3})
        EXPECT_TRUE(at(c, 2) == P::kEarthFill || at(c, 2) == P::kEarthFillStones) << "column " << c;
    EXPECT_NE(at(1, 1), P::kSunkenRight);
    EXPECT_NE(at(4, 1), P::kSunkenLeft);
}

TEST(MapTerrain, RowsOfRopesBridgesSpikesAndWater) {
    std::vector<int> cells = build({
        "===.-.---|",
        "^^^.~~~~.|",
        "####~~~~##",
    });
    auto at = [&](int c, int r) { return cells[r * 10 + c]; };
    EXPECT_EQ(at(0, 0), P::kRopeLeft);
    EXPECT_EQ(at(1, 0), P::kRope);
    EXPECT_EQ(at(2, 0), P::kRopeRight);
    EXPECT_EQ(at(4, 0), P::kBridgeSingle);
    EXPECT_EQ(at(6, 0), P::kBridgeLeft);
    EXPECT_EQ(at(8, 0), P::kBridgeRight);
    EXPECT_EQ(at(9, 0), P::kRopeVertical);
    EXPECT_EQ(at(9, 1), P::kRopeVerticalEnd);
    EXPECT_EQ(at(0, 1), P::kSpikesLeft);
    EXPECT_EQ(at(1, 1), P::kSpikes);
    EXPECT_EQ(at(2, 1), P::kSpikesRight);
    EXPECT_TRUE(at(4, 1) == P::kWaterSurface || at(4, 1) == P::kWaterSurfaceAlt);
    EXPECT_EQ(at(4, 2), P::kWater);
}

TEST(MapTerrain, WaterShowsItsSurfaceOnlyUnderOpenAir) {
    // Under earth, stone or a sunken floor the water fills the cell to its
    // top; under air, a bridge or a coin (emptied by the build) the surface
    // line shows.
    std::vector<int> cells = build({
        ".-#M%o",
        "~~~~~~",
        "~~~~~~",
        "######",
    });
    auto at = [&](int c, int r) { return cells[r * 6 + c]; };
    auto surface = [](int tile) { return tile == P::kWaterSurface || tile == P::kWaterSurfaceAlt; };
    EXPECT_TRUE(surface(at(0, 1)));
    EXPECT_TRUE(surface(at(1, 1)));
    EXPECT_EQ(at(2, 1), P::kWater);
    EXPECT_EQ(at(3, 1), P::kWater);
    EXPECT_EQ(at(4, 1), P::kWater);
    EXPECT_TRUE(surface(at(5, 1)));
    EXPECT_EQ(at(2, 2), P::kWater);
}

TEST(MapTerrain, DecompileGivesASourceThatBuildsTheSameCells) {
    // Pieces the tiler would not choose (forced through a map's own legend)
    // come back as characters of the map's own legend.
    mapc::Legend legend = defaultLegend();
    std::vector<int> cells = build({
        "..@..o..",
        "MMMM.###",
        "MMMM%###",
        "MMMM####",
    });
    cells[1 * 8 + 6] = P::kEarthTopRight;  // not what the tiler picks in mid-floor
    cells[0 * 8 + 0] = P::kTreeRoots;      // scenery without a default character
    mapc::MapSource map;
    std::string error;
    ASSERT_TRUE(mapc::decompileMap(cells, 8, 4, legend, {}, &map, &error)) << error;
    EXPECT_EQ(map.rows[0].substr(1), ".@..o..");
    EXPECT_EQ(map.rows[3], "MMMM####");
    ASSERT_EQ(map.legend.size(), 2u);
    std::vector<int> rebuilt;
    ASSERT_TRUE(mapc::compileMap(map, legend, &rebuilt, &error)) << error;
    EXPECT_EQ(rebuilt, cells);
}

}  // namespace
