// The tile scan and the small contact tests, on fixture maps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "support/level_fixture.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/tile_collision.h"

namespace {

// Holds a level, the holder that leads to it, a filled profile and one hit record. Tests load a
// map, scan a box given in map pixels and then read the record.
class Scan : public testing::Test {
protected:
    void load(const std::vector<std::string>& rows) {
        level = fixture::buildLevel(rows);
        holder.level = level.get();
    }
    bool scan(float x, float y, int w, int h) {
        // scanTiles appends after the hits already recorded, so the count has to go back to zero
        // for each scan to stand alone.
        hits.count = 0;
        return scanTiles(&holder, x, y, w, h, &profile, &hits);
    }
    // Only the first count entries are current; anything behind them may be left from an earlier
    // scan.
    std::vector<int> cells() const { return std::vector<int>(hits.cell, hits.cell + hits.count); }
    std::vector<int> properties() const {
        return std::vector<int>(hits.property, hits.property + hits.count);
    }

    std::unique_ptr<Level> level;
    LevelHolder holder;
    CollisionProfile profile;
    HitRecord hits;

    void SetUp() override { fillMasterProfile(profile); }
};

TEST(CodeMatches, MinusOneMatchesNothing) {
    // -1 marks an empty profile slot. It must not match even a property of -1, or a switched-off
    // slot would start catching tiles.
    EXPECT_FALSE(codeMatches(-1, -1));
    EXPECT_FALSE(codeMatches(-1, 0));
    EXPECT_TRUE(codeMatches(0, 0));
    EXPECT_TRUE(codeMatches(TileProperty::Solid, TileProperty::Solid));
    EXPECT_FALSE(codeMatches(TileProperty::Solid, TileProperty::SolidSunken));
}

TEST(ProfileCodes, SolidCodesAreTheEightStandableOnes) {
    CollisionProfile profile;
    fillMasterProfile(profile);
    for (int p : std::initializer_list<int>{TileProperty::Solid, TileProperty::SolidSunken, TileProperty::OneWay,
                  TileProperty::ProbeGroundA, TileProperty::ProbeGroundB, TileProperty::SlopeUpRight,
                  TileProperty::SlopeUpLeft, TileProperty::Ledge}) {
        EXPECT_TRUE(profile.isSolidCode(p)) << p;
    }
    for (int p : std::initializer_list<int>{TileProperty::SoftFloor, TileProperty::HorizontalRope, TileProperty::VerticalRope,
                  TileProperty::Water, TileProperty::Spikes, TileProperty::Empty, -1}) {
        EXPECT_FALSE(profile.isSolidCode(p)) << p;
    }
    // Whether a property is solid depends on what the profile's slots hold, not on a fixed list:
    // emptying the Ledge slot makes ledges passable for this profile alone.
    profile.codes[ProfileSlot::Ledge] = -1;
    EXPECT_FALSE(profile.isSolidCode(TileProperty::Ledge));
}

// Every kind of tile around a box that covers the map's inside; the margin
// cells are empty.
const std::vector<std::string> kEveryTile = {
    ".......",
    ".#~^-=.",
    "./a.S|.",
    ".r_\\bi.",
    ".c#k.p.",
    ".......",
};

TEST_F(Scan, RecordsOnlyTheProfilesCodesInRowOrder) {
    load(kEveryTile);
    // Grown by 2 px: x 48 to 287, y 48 to 239, the cells of columns 1-5 and
    // rows 1-4, visited with one cell of margin.
    EXPECT_TRUE(scan(50.0f, 50.0f, 235, 187));
    // A cell number is row * 7 + column, so 8 is the '#' in row 1, column 1 and 30 the one in row
    // 4, column 2. Cells 9 and 10, water and spikes, set their flags without being recorded. The
    // 'c', 'k' and 'p' at 29, 31 and 33 match no code and leave no trace.
    EXPECT_EQ(cells(), (std::vector<int>{8, 11, 12, 15, 16, 18, 19, 22, 23, 24, 25, 26, 30}));
    EXPECT_EQ(properties(),
              (std::vector<int>{20, 11, 55, 31, 30, 21, 78, 68, 51, 41, 40, 20, 20}));
    EXPECT_EQ(hits.tile[0], 40);
    EXPECT_EQ(hits.tileX[0], 48);
    EXPECT_EQ(hits.tileY[0], 48);
    EXPECT_EQ(hits.tileX[12], 96);
    EXPECT_EQ(hits.tileY[12], 192);
    EXPECT_TRUE(hits.touchedWater);
    EXPECT_TRUE(hits.touchedSpikes);
}

TEST_F(Scan, EmptySlotsRecordNothing) {
    load(kEveryTile);
    // Emptying this slot takes out the three hits with property 20, cells 8, 26 and 30, which
    // leaves ten of the thirteen. The water and spikes tiles are still on the map but no longer
    // set their flags.
    profile.codes[ProfileSlot::Solid] = -1;
    profile.codes[ProfileSlot::Water] = -1;
    profile.codes[ProfileSlot::Spikes] = -1;
    EXPECT_TRUE(scan(50.0f, 50.0f, 235, 187));
    EXPECT_EQ(properties(), (std::vector<int>{11, 55, 31, 30, 21, 78, 68, 51, 41, 40}));
    EXPECT_FALSE(hits.touchedWater);
    EXPECT_FALSE(hits.touchedSpikes);
}

TEST_F(Scan, AppendsFromTheCurrentCount) {
    load({"...", ".#.", "..."});
    EXPECT_TRUE(scan(50.0f, 50.0f, 40, 40));
    // Called directly, without the helper's reset, so the same cell 4 is added a second time
    // behind the first.
    EXPECT_TRUE(scanTiles(&holder, 50.0f, 50.0f, 40, 40, &profile, &hits));
    EXPECT_EQ(cells(), (std::vector<int>{4, 4}));
}

TEST_F(Scan, VisitsTheGrownBoxAndOneCellOfMargin) {
    load({".......", "#######", "......."});
    // x 96, width 48: grown 94 to 146, columns 1 to 3, visited 0 to 4.
    EXPECT_TRUE(scan(96.0f, 60.0f, 48, 20));
    // Cells 7 and 11 lie outside the grown box and are recorded all the same. A recorded hit is
    // therefore a candidate, and the edge tests have to decide whether there is real contact.
    EXPECT_EQ(cells(), (std::vector<int>{7, 8, 9, 10, 11}));
}

TEST_F(Scan, WaterAndSpikesAloneRecordNothing) {
    load({"....", ".~^.", "...."});
    // The return value speaks for recorded hits only. A caller interested in water or spikes must
    // read the flags even when the scan returns false.
    EXPECT_FALSE(scan(40.0f, 40.0f, 100, 60));
    EXPECT_EQ(hits.count, 0);
    EXPECT_TRUE(hits.touchedWater);
    EXPECT_TRUE(hits.touchedSpikes);
}

TEST_F(Scan, ClearsTheTouchFlagsButNotTheContactFlags) {
    load({"...", "...", "..."});
    // The scan owns the two touch flags and starts them afresh each time. The contact flags belong
    // to the movement step, so several scans within one step cannot wipe them.
    hits.touchedWater = hits.touchedSpikes = true;
    hits.onGround = hits.blockedLeft = true;
    EXPECT_FALSE(scan(50.0f, 50.0f, 10, 10));
    EXPECT_FALSE(hits.touchedWater);
    EXPECT_FALSE(hits.touchedSpikes);
    EXPECT_TRUE(hits.onGround);
    EXPECT_TRUE(hits.blockedLeft);
}

TEST_F(Scan, SkipsTheEmptyTileWhateverItsProperty) {
    load({"...", "...", "..."});
    // Gives tile 0 a solid property, which must still not count while tile 0 is the level's empty
    // tile.
    level->properties[0] = TileProperty::Solid;
    EXPECT_FALSE(scan(50.0f, 50.0f, 40, 40));
    level->specialTiles[SpecialTile::EmptyTile] = -1;  // no empty tile: 0 is solid now
    EXPECT_TRUE(scan(50.0f, 50.0f, 40, 40));
    // The grown box covers x and y 48 to 92, which is cell 1 on each axis. With the margin that
    // makes 3 x 3 = 9 cells.
    EXPECT_EQ(hits.count, 9);
}

struct TouchCase {
    const char* name;
    std::vector<std::string> rows;
    float y;  // box top; the box is 20 px high, its grown bottom y + 22
    bool water;
    bool spikes;
};

class ScanTouch : public Scan, public testing::WithParamInterface<TouchCase> {};

// The water and spikes rectangle is the cell moved 20 px down.
TEST_P(ScanTouch, CountsFromTwentyPixelsBelowTheCellTop) {
    const TouchCase& c = GetParam();
    load(c.rows);
    // The result is ignored on purpose: water and spikes record no hits, so the scan returns false
    // in these cases either way.
    scan(60.0f, c.y, 20, 20);
    EXPECT_EQ(hits.touchedWater, c.water);
    EXPECT_EQ(hits.touchedSpikes, c.spikes);
}

const std::vector<std::string> kPool = {"...", ".~.", "...", "..."};
const std::vector<std::string> kSpikePit = {"...", ".^.", "...", "..."};

// With height 20 and growth 2, a top of 46 gives a bottom of 46 + 22 = 68, the upper edge of the
// lowered rectangle at 48 + 20. A top of 118 grows to 116, its lower edge at 68 + 48.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ScanTouch,
    testing::Values(
        // Grown bottom exactly at 48 + 20: touching counts.
        TouchCase{"waterAtTwenty", kPool, 46.0f, true, false},
        TouchCase{"waterOnePixelShort", kPool, 45.0f, false, false},
        TouchCase{"spikesAtTwenty", kSpikePit, 46.0f, false, true},
        TouchCase{"spikesOnePixelShort", kSpikePit, 45.0f, false, false},
        // The rectangle reaches 20 px into the row below: a box whose grown
        // top is at 96 + 20 still touches, one pixel lower it does not.
        TouchCase{"waterReachesTheRowBelow", kPool, 118.0f, true, false},
        TouchCase{"waterBelowTheReach", kPool, 119.0f, false, false}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST_F(Scan, ColumnZeroIsVisitedTwiceForABoxAtTheLeftEdge) {
    load({"#..", "#..", "#.."});
    // Grown x is -2: the visited columns are (-2 - 48) / 48 = -1 (off the
    // map), -2 / 48 = 0 and 46 / 48 = 0 again.
    EXPECT_TRUE(scan(0.0f, 60.0f, 20, 20));
    // Integer division truncates toward zero, so -2 / 48 is 0 and not -1. Rows 0 to 2 each yield
    // their cell twice, and code that reads the hits has to cope with duplicates.
    EXPECT_EQ(cells(), (std::vector<int>{0, 0, 3, 3, 6, 6}));
}

TEST_F(Scan, RowZeroIsVisitedTwiceForABoxAtTheTop) {
    load({".#.", "...", "..."});
    // The same truncation on the other axis: the grown top is -2, so the visited rows are -1, 0
    // and 0, and cell 1 appears twice.
    EXPECT_TRUE(scan(60.0f, 0.0f, 20, 20));
    EXPECT_EQ(cells(), (std::vector<int>{1, 1}));
}

struct LimitCase {
    int solidRows;  // rows of 13 solid cells
    int messages;
};

class ScanLimit : public Scan, public testing::WithParamInterface<LimitCase> {};

TEST_P(ScanLimit, KeepsSixtyFourHitsAndDropsTheRestOfEachRow) {
    const LimitCase& c = GetParam();
    std::vector<std::string> rows;
    rows.push_back(std::string(15, '.'));
    for (int r = 0; r < c.solidRows; ++r) rows.push_back("." + std::string(13, '#') + ".");
    rows.push_back(std::string(15, '.'));
    load(rows);

    testing::internal::CaptureStdout();
    // Taking 5 off keeps the box on the solid cells: it grows to x 48 through 50 + 619 + 2 = 671,
    // and 671 / 48 is 13, the last solid column. The height works the same way for the rows.
    const bool found = scan(50.0f, 50.0f, 13 * 48 - 5, c.solidRows * 48 - 5);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(found);
    EXPECT_EQ(hits.count, kMaxHits);
    std::string expected;
    for (int i = 0; i < c.messages; ++i) expected += "Collision max index error\n";
    EXPECT_EQ(out, expected);
    // The hits kept are the first 64 cells in reading order.
    EXPECT_EQ(hits.cell[0], 16);
    // Four full rows give 52 hits, so the 64th is the twelfth in row 5, at column 12 of a map 15
    // cells wide.
    EXPECT_EQ(hits.cell[63], 15 * 5 + 12);
}

// Once the record is full, a row prints one message and gives up its remaining cells. With six
// rows, the 65th cell ends row 5 and the first solid cell of row 6 prints again.
INSTANTIATE_TEST_SUITE_P(Rows, ScanLimit,
                         testing::Values(LimitCase{5, 1},    // 65 cells: the 65th is dropped
                                         LimitCase{6, 2}));  // each later row prints again

TEST_F(Scan, NothingWithoutLevelMapProfileOrRecord) {
    load({"#"});
    // These values must survive the failed calls: without its inputs the scan returns before it
    // clears the touch flags or adds a hit.
    hits.touchedWater = true;
    hits.count = 3;
    EXPECT_FALSE(scanTiles(&holder, 0, 0, 10, 10, nullptr, &hits));
    EXPECT_FALSE(scanTiles(&holder, 0, 0, 10, 10, &profile, nullptr));
    LevelHolder none;
    EXPECT_FALSE(scanTiles(&none, 0, 0, 10, 10, &profile, &hits));
    EXPECT_FALSE(scanTiles(nullptr, 0, 0, 10, 10, &profile, &hits));
    Level noMap;
    LevelHolder mapless{&noMap};
    EXPECT_FALSE(scanTiles(&mapless, 0, 0, 10, 10, &profile, &hits));
    EXPECT_TRUE(hits.touchedWater);
    EXPECT_EQ(hits.count, 3);
}

TEST_F(Scan, FarOffTheMapFindsNothing) {
    load({"###", "###"});
    // 1e30 fits no int, so the conversion has to be bounded before cells are computed. The second
    // call uses an ordinary coordinate that is merely past the map's 144 px.
    EXPECT_FALSE(scan(-1e30f, 1e30f, 40, 40));
    EXPECT_FALSE(scan(5000.0f, 50.0f, 40, 40));
    EXPECT_EQ(hits.count, 0);
}

TEST(PointInRect, FarEdgesAreInside) {
    EXPECT_TRUE(pointInRect(10, 20, 10.0f, 20.0f, 48.0f, 48.0f));
    // 10 + 48 = 58 and 20 + 48 = 68 still count as inside, so two neighbouring cells share the
    // pixels along their common edge.
    EXPECT_TRUE(pointInRect(58, 68, 10.0f, 20.0f, 48.0f, 48.0f));
    EXPECT_FALSE(pointInRect(59, 68, 10.0f, 20.0f, 48.0f, 48.0f));
    EXPECT_FALSE(pointInRect(9, 30, 10.0f, 20.0f, 48.0f, 48.0f));
    EXPECT_FALSE(pointInRect(30, 69, 10.0f, 20.0f, 48.0f, 48.0f));
}

TEST(RectsOverlap, TouchingRectanglesOverlap) {
    const Rect a{0, 0, 10, 10};
    // Contact at a shared edge counts as overlap, here at x 10, while a gap of half a pixel does
    // not.
    EXPECT_TRUE(rectsOverlap(a, Rect{10, 0, 5, 5}));
    EXPECT_TRUE(rectsOverlap(a, Rect{0, 10, 5, 5}));
    EXPECT_TRUE(rectsOverlap(a, Rect{2, 2, 2, 2}));
    EXPECT_FALSE(rectsOverlap(a, Rect{10.5f, 0, 5, 5}));
    EXPECT_FALSE(rectsOverlap(a, Rect{0, -6, 5, 5}));
}

// The function pointer lets one table drive all four edge tests against the same tile.
struct EdgeCase {
    const char* name;
    bool (*test)(Rect, Rect);
    Rect box;
    bool inTile;
};

class EdgeInTile : public testing::TestWithParam<EdgeCase> {};

// The tile at (96, 96); boxes of 20 x 30.
TEST_P(EdgeInTile, Cases) {
    const EdgeCase& c = GetParam();
    EXPECT_EQ(c.test(c.box, Rect{96, 96, 48, 48}), c.inTile);
}

// With a box 20 wide and 30 high, x 76 puts the right edge at 96, on the tile's left side, and
// 124.5 puts it at 144.5, just past the far side. The depth cases work the same way: y 67 gives a
// bottom of 97, one pixel into the tile, which does not count as beside it. That margin keeps a
// box that has sunk one pixel into a floor from also being blocked by it sideways.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeInTile,
    testing::Values(
        EdgeCase{"rightOnTheTilesLeftEdge", rightEdgeInTile, {76, 100, 20, 30}, true},
        EdgeCase{"rightOnePixelShort", rightEdgeInTile, {75, 100, 20, 30}, false},
        EdgeCase{"rightPastTheTile", rightEdgeInTile, {124.5f, 100, 20, 30}, false},
        EdgeCase{"leftOnTheTilesRightEdge", leftEdgeInTile, {144, 100, 20, 30}, true},
        EdgeCase{"leftOnePixelShort", leftEdgeInTile, {145, 100, 20, 30}, false},
        EdgeCase{"bottomRestingOnTheTop", bottomEdgeInTile, {100, 66, 20, 30}, true},
        EdgeCase{"bottomOnePixelAbove", bottomEdgeInTile, {100, 65, 20, 30}, false},
        EdgeCase{"topOnTheTilesBottom", topEdgeInTile, {100, 144, 20, 30}, true},
        EdgeCase{"topOnePixelBelow", topEdgeInTile, {100, 145, 20, 30}, false},
        // A box one pixel into the tile's top is not beside it; two pixels is.
        EdgeCase{"sideOnePixelDeep", rightEdgeInTile, {80, 67, 20, 30}, false},
        EdgeCase{"sideTwoPixelsDeep", rightEdgeInTile, {80, 68, 20, 30}, true},
        EdgeCase{"leftSideOnePixelDeep", leftEdgeInTile, {140, 67, 20, 30}, false},
        EdgeCase{"floorOnePixelBeside", bottomEdgeInTile, {77, 80, 20, 30}, false},
        EdgeCase{"floorTwoPixelsBeside", bottomEdgeInTile, {78, 80, 20, 30}, true}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

class CellAtPixel : public Scan {
protected:
    void SetUp() override {
        // This override hides the base version, which fills the profile, so it has to be called
        // explicitly.
        Scan::SetUp();
        load({"#.-", "...", "..~"});
        // Marker values that a lookup would overwrite, so a failed call can be shown to have left
        // the record alone.
        hits.count = 7;
        hits.tile[0] = 999;
    }
    void expectUntouched() {
        EXPECT_EQ(hits.count, 7);
        EXPECT_EQ(hits.tile[0], 999);
    }
};

TEST_F(CellAtPixel, ReadsTheCellUnderThePixel) {
    hits.touchedWater = true;
    // 140 / 48 = 2 and 10 / 48 = 0 select cell 2. Unlike a scan, a lookup replaces the record, so
    // the count of 7 becomes 1, and it leaves the touch flags as they were.
    ASSERT_TRUE(getTileAtPixel(&holder, &hits, 140, 10));
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(hits.tile[0], 133);
    EXPECT_EQ(hits.cell[0], 2);
    EXPECT_EQ(hits.property[0], TileProperty::OneWay);
    EXPECT_EQ(hits.tileX[0], 96);
    EXPECT_EQ(hits.tileY[0], 0);
    EXPECT_TRUE(hits.touchedWater);

    ASSERT_TRUE(getTileAtPixel(&holder, &hits, 100, 143));
    EXPECT_EQ(hits.cell[0], 8);
    EXPECT_EQ(hits.property[0], TileProperty::Water);
}

TEST_F(CellAtPixel, PixelsJustLeftOrAboveTheMapReadCellZero) {
    // Division toward zero turns -10 / 48 and -47 / 48 into 0, so up to 47 px outside the left or
    // top edge still read the first column or row.
    ASSERT_TRUE(getTileAtPixel(&holder, &hits, -10, -47));
    EXPECT_EQ(hits.cell[0], 0);
    EXPECT_EQ(hits.tileX[0], 0);
    EXPECT_EQ(hits.tileY[0], 0);
}

TEST_F(CellAtPixel, FailsOffTheMap) {
    // -48 is the first pixel whose division gives -1, and 144 = 3 * 48 the first one past the far
    // side. The int limits check that the lookup copes with extreme pixels too.
    for (const auto& pixel : std::vector<std::pair<int, int>>{{-48, 10}, {10, -48}, {144, 10},
                                                              {10, 144}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_FALSE(getTileAtPixel(&holder, &hits, pixel.first, pixel.second));
        expectUntouched();
    }
}

TEST_F(CellAtPixel, FailsWithoutRecordHolderLevelOrMap) {
    EXPECT_FALSE(getTileAtPixel(&holder, nullptr, 10, 10));
    EXPECT_FALSE(getTileAtPixel(nullptr, &hits, 10, 10));
    LevelHolder none;
    EXPECT_FALSE(getTileAtPixel(&none, &hits, 10, 10));
    Level noMap;
    LevelHolder mapless{&noMap};
    EXPECT_FALSE(getTileAtPixel(&mapless, &hits, 10, 10));
    expectUntouched();

    EXPECT_FALSE(setTileAtPixel(nullptr, 10, 10, 5));
    EXPECT_FALSE(setTileAtPixel(&none, 10, 10, 5));
    EXPECT_FALSE(setTileAtPixel(&mapless, 10, 10, 5));
    // A failed write must not create cells in a level that has no map.
    EXPECT_TRUE(noMap.cells.empty());
}

TEST_F(CellAtPixel, WritesTheCellUnderThePixelOnly) {
    std::vector<TileId> before = level->cells;
    // 60 / 48 = 1 and 50 / 48 = 1 give cell 1 * 3 + 1 = 4. Comparing the whole grid shows that no
    // other cell changed.
    EXPECT_TRUE(setTileAtPixel(&holder, 60, 50, 248));
    before[4] = 248;
    EXPECT_EQ(level->cells, before);
    // Writing follows the same rounding as reading, so a pixel slightly outside the top left
    // corner changes cell 0 and reports success. Callers that must not touch the map there have to
    // check for negative pixels first.
    EXPECT_TRUE(setTileAtPixel(&holder, -5, -5, 7));
    before[0] = 7;
    EXPECT_EQ(level->cells, before);
    EXPECT_FALSE(setTileAtPixel(&holder, 144, 0, 9));
    EXPECT_FALSE(setTileAtPixel(&holder, 0, -48, 9));
    EXPECT_EQ(level->cells, before);
}

}  // namespace
