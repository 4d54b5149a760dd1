// The tile map: the property table, the map text and the render tweaks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/level.h"

namespace {

// The property table as the game's rules expect it, id ranges per code.
const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> kExpectedProperties = {
    {11, {{133, 133}, {161, 161}, {163, 163}, {166, 166}, {181, 181}, {191, 191}, {242, 242}}},
    {20, {{2, 5},     {11, 11},   {21, 21},   {40, 40},   {51, 51},   {61, 61},   {71, 71},
          {81, 81},   {91, 91},   {135, 136}, {145, 146}, {172, 173}, {175, 176}, {178, 178},
          {182, 183}, {185, 186}, {189, 189}, {192, 193}, {196, 196}, {202, 204}, {206, 206},
          {212, 213}, {215, 215}, {222, 223}, {225, 225}, {232, 233}, {235, 235}, {243, 243},
          {245, 245}}},
    {21, {{150, 151}, {160, 160}, {168, 168}, {170, 171}, {179, 180}, {188, 188}, {190, 190},
          {231, 231}, {241, 241}}},
    {30, {{195, 195}}}, {31, {{214, 214}}}, {33, {{121, 121}}}, {40, {{205, 205}}},
    {41, {{244, 244}}}, {43, {{101, 101}}}, {50, {{255, 255}}}, {51, {{224, 224}, {234, 234}}},
    {53, {{111, 111}}}, {55, {{132, 132}, {142, 142}, {152, 152}}}, {60, {{1, 1}}},
    {61, {{201, 201}, {211, 211}, {221, 221}}}, {62, {{90, 90}}}, {63, {{31, 31}}},
    {64, {{60, 60}}}, {65, {{130, 131}, {140, 140}}}, {66, {{6, 6}, {246, 246}}},
    {67, {{7, 7}}}, {68, {{216, 216}, {226, 226}, {236, 236}}}, {69, {{147, 147}}},
    {72, {{80, 80}}}, {73, {{41, 41}}}, {74, {{219, 219}}}, {75, {{259, 259}}},
    {76, {{16, 16}, {256, 256}}}, {77, {{17, 17}}}, {78, {{253, 254}}}, {79, {{157, 157}}},
    {80, {{10, 10}}}, {81, {{12, 12}}}, {82, {{20, 20}}}, {85, {{257, 257}}},
    {86, {{26, 26}, {247, 247}}}, {87, {{27, 27}}}, {89, {{167, 167}}}, {90, {{52, 52}}},
    {91, {{32, 32}}}, {92, {{42, 42}}}, {93, {{43, 43}}}, {94, {{70, 70}}}, {96, {{105, 105}}},
    {98, {{72, 72}}}, {99, {{177, 177}}}, {100, {{53, 53}}}, {101, {{33, 33}}},
    {102, {{62, 62}}}, {103, {{65, 65}}}, {104, {{92, 92}}}, {109, {{187, 187}}},
    {110, {{54, 54}}}, {111, {{34, 34}}}, {112, {{63, 63}}}, {113, {{22, 22}}},
    {119, {{197, 197}}}, {121, {{35, 35}}}, {122, {{64, 64}}},
};

// Runs the action and hands back what it printed, both to check log lines and to keep them out of
// the test output. The flush comes before the capture is read, because text still sitting in the
// stdio buffer would otherwise be missing from the result. Captures of stdout cannot nest, so the
// action must not start one itself.
std::string silently(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// One group of the map text: three upper-case hex digits padded with zeros, so 10 becomes "00A".
// Values must lie in 0 to 0xFFF; a larger one would print more digits and shift every group after
// it.
std::string hex3(int value) {
    char buffer[8];
    snprintf(buffer, sizeof buffer, "%03X", value);
    return buffer;
}

// A map text of the given header whose cells count up from 1.
std::string mapText(int width, int height, int cellsWritten) {
    // The theme group is always 0. The number of cells is passed apart from width and height so
    // that a text can hold fewer cells than its header promises.
    std::string text = hex3(0) + hex3(width) + hex3(height);
    // The values run from 1 to 200 and start again, so a written cell is never 0 and can be told
    // from one the parser left empty.
    for (int i = 0; i < cellsWritten; ++i) text += hex3(1 + i % 200);
    return text;
}

}  // namespace

TEST(PropertyTable, ParsesToTheGameTableForEveryTileId) {
    // Ids that no range names stay 0, so the comparison also catches a property given to a tile
    // that should have none.
    std::vector<int> expected(260, 0);
    for (const auto& [property, ranges] : kExpectedProperties) {
        for (auto [first, last] : ranges) {
            // Both ends of a range count: {135, 136} under code 20 sets ids 135 and 136.
            for (int id = first; id <= last; ++id) expected[id] = property;
        }
    }
    Level level;
    std::string log = silently([&] { level.parsePropertyTable(); });
    EXPECT_EQ(log, "_plen 260\n\n");
    // Stops the test here if the size is wrong, since the loop below indexes up to 259.
    ASSERT_EQ(level.properties.size(), 260u);
    for (int id = 0; id < 260; ++id) EXPECT_EQ(level.properties[id], expected[id]) << "tile id " << id;
    // Three characters for each of the 260 ids make 780.
    EXPECT_EQ(std::string(propertyTableText).size(), 780u);
}

// A group is hex with an offset of 260 (0x104): "118" is 280 and gives 20, "207" is 519 and gives
// 259. Results of 260 and up become 0, as for "208", while small groups keep their negative
// result: "001" gives -259. Only "000" departs from this and gives 0 instead of -260.
TEST(PropertyTable, GroupValuesConvertAsStored) {
    struct Case {
        const char* group;
        int property;
    } cases[] = {
        {"000", 0},  {"104", 0},  {"105", 1},  {"118", 20}, {"207", 259},
        {"208", 0},  {"FFF", 0},  {"001", -259}, {"103", -1},
    };
    for (const Case& c : cases) {
        std::string text(780, '0');
        // Tile id 7 owns characters 21 to 23; all other groups stay "000".
        text.replace(3 * 7, 3, c.group);
        Level level;
        silently([&] { level.parsePropertyTable(text.c_str()); });
        EXPECT_EQ(level.properties[7], c.property) << c.group;
    }
}

// Id 5 takes the 20 of id 4 because "XYZ" is no hex number. Id 0 has no group before it and gets
// 0. Id 6 holds a readable "000" and returns to 0, so a repeat lasts only as long as the groups
// fail to read.
TEST(PropertyTable, AGroupThatDoesNotReadRepeatsTheGroupBeforeIt) {
    std::string text(780, '0');
    text.replace(3 * 4, 3, "118");
    text.replace(3 * 5, 3, "XYZ");
    text.replace(3 * 0, 3, "GGG");
    Level level;
    silently([&] { level.parsePropertyTable(text.c_str()); });
    EXPECT_EQ(level.properties[0], 0);
    EXPECT_EQ(level.properties[4], 20);
    EXPECT_EQ(level.properties[5], 20);
    EXPECT_EQ(level.properties[6], 0);
}

// The value count includes the three header groups, so 30 cells give 33. The margin fills up a 768
// px screen with 48 px rows: 10 rows are 480 px and leave 288, 15 rows leave 48, and from 16 rows
// on it is 0.
TEST(MapText, ParsesHeaderCellsAndMargin) {
    struct Case {
        int width, height, cellsWritten;
        int valueCount, topMargin;
    } cases[] = {
        {2, 1, 1, 4, 720},        // 12 characters: one cell read, the second stays 0
        {3, 10, 30, 33, 288},     // a 10-row map is lowered 288 px
        {3, 15, 45, 48, 48},
        {3, 16, 48, 51, 0},
        {2, 20, 40, 43, 0},
    };
    for (const Case& c : cases) {
        Level level;
        std::string text = mapText(c.width, c.height, c.cellsWritten);
        silently([&] { level.parseMap(text.c_str()); });
        EXPECT_EQ(level.valueCount, c.valueCount);
        EXPECT_EQ(level.width, c.width);
        EXPECT_EQ(level.height, c.height);
        EXPECT_EQ(level.topMargin, c.topMargin);
        // Only a lower bound, as the cell table may be larger than the map. It has to hold before
        // the loops below index into it.
        ASSERT_GE(level.cells.size(), static_cast<size_t>(c.width * c.height));
        EXPECT_EQ(level.cells.size(), level.cellOffsets.size());
        // Every cell written but the last three entries is read back.
        for (int i = 0; i + 3 < c.valueCount && i < c.cellsWritten; ++i) {
            EXPECT_EQ(level.cells[i], 1 + i % 200) << "cell " << i;
        }
        // From the first cell without a group in the text onward everything must be 0. In the 2 x
        // 1 case that is cell 1, as 4 values less 3 for the header leave one cell.
        for (size_t i = c.valueCount - 3; i < level.cells.size(); ++i) EXPECT_EQ(level.cells[i], 0);
    }
}

TEST(MapText, LogsItsLengthAndHeader) {
    Level level;
    std::string log = silently([&] { level.parseMap("00A0020013FF"); });
    // The length is counted in groups, not characters: 12 / 3 = 4. The " debug " at the end comes
    // from the single cell, whose 0x3FF (1023) is above 260.
    EXPECT_EQ(log, "_len 4\ntheme 00A (10)\nwidth 002 (2)\nheight 001 (1)\n debug ");
    EXPECT_EQ(level.theme, 10);
    EXPECT_EQ(level.cells[0], 0x3FF);
}

// A null text returns before anything is logged. The second text has 11 characters, thus three
// whole groups: a full header but no cell. Its length is still logged, yet the header is not taken
// over, so the width stays 0 although the text says 2.
TEST(MapText, ShortOrNullTextsLeaveTheLevelWithoutAMap) {
    Level level;
    EXPECT_EQ(silently([&] { level.parseMap(nullptr); }), "");
    EXPECT_FALSE(level.hasMap());
    EXPECT_EQ(silently([&] { level.parseMap("00000200100"); }), "_len 3\n");
    EXPECT_FALSE(level.hasMap());
    EXPECT_EQ(level.width, 0);
}

// 12, 13 and 14 characters all divide down to four groups, so one or two left over neither add a
// cell nor change the last one.
TEST(MapText, TrailingCharactersBeyondTheLastGroupAreIgnored) {
    for (const char* text : {"000002001005", "0000020010051", "00000200100512"}) {
        Level level;
        silently([&] { level.parseMap(text); });
        EXPECT_EQ(level.valueCount, 4) << text;
        EXPECT_EQ(level.cells[0], 5) << text;
        EXPECT_EQ(level.cells[1], 0) << text;
    }
}

// The header asks for 0x010 by 0x010, which is 16 x 16 = 256 cells, while the text brings three.
// Both tables are sized by the header, so code that walks the whole map stays inside them.
TEST(MapText, AHeaderPromisingMoreCellsThanTheTextHoldsGivesAFullEmptyMap) {
    Level level;
    silently([&] { level.parseMap("000010010001002003"); });
    EXPECT_EQ(level.valueCount, 6);
    ASSERT_EQ(level.cells.size(), 256u);
    ASSERT_EQ(level.cellOffsets.size(), 256u);
    EXPECT_EQ(level.cells[0], 1);
    EXPECT_EQ(level.cells[1], 2);
    EXPECT_EQ(level.cells[2], 3);
    EXPECT_EQ(level.cells[255], 0);
}

TEST(MapText, BadGroupsRepeatTheCellBeforeAndBigValuesAreLogged) {
    Level level;
    // The groups after the header are ZZZ, 105, 10F, 106, 0FF and zeros. The search below asks
    // only that the log line appears, not how often.
    std::string log = silently([&] { level.parseMap("000003002ZZZ10510F1060FF000000000"); });
    EXPECT_NE(log.find(" debug "), std::string::npos);
    EXPECT_EQ(level.cells[0], 0);      // a first cell that does not read is 0
    EXPECT_EQ(level.cells[1], 0x105);  // above 260: logged, kept
    EXPECT_EQ(level.cells[2], 0x10F);
    EXPECT_EQ(level.cells[3], 0x106);
}

// Valid ids run from 0 to 259, so -1 and 260 are the nearest ones outside. An id like 0x3FF can
// really come up, because the map parser keeps big cell values. Before the property table is
// parsed even 135 has no property, so the table must be read before lookups mean anything.
TEST(MapText, LookupsOutsideTheTableGiveNoProperty) {
    Level level;
    silently([&] { level.parsePropertyTable(); });
    EXPECT_EQ(level.propertyOf(135), TileProperty::Solid);
    EXPECT_EQ(level.propertyOf(-1), TileProperty::Empty);
    EXPECT_EQ(level.propertyOf(260), TileProperty::Empty);
    EXPECT_EQ(level.propertyOf(0x3FF), TileProperty::Empty);
    Level withoutTable;
    EXPECT_EQ(withoutTable.propertyOf(135), TileProperty::Empty);
}

// A record matches when either of its two numbers equals the one asked for, and -1 stands for "not
// given" on both sides. So (30, 130) fits the first and third records and gets the earlier one,
// whereas (-1, -1) and (31, -1) find nothing although the records contain -1 themselves.
TEST(RenderTweaks, TheFirstMatchingRecordWins) {
    Level level;
    EXPECT_EQ(level.findRenderTweak(30, 130), nullptr);
    level.addRenderTweak(30, -1, 0.5f);
    level.addRenderTweak(-1, 2, 0.0f);
    level.addRenderTweak(-1, 130, 0.25f);
    EXPECT_EQ(level.findRenderTweak(-1, -1), nullptr);
    EXPECT_FLOAT_EQ(level.findRenderTweak(30, 130)->alpha, 0.5f);  // added first
    EXPECT_FLOAT_EQ(level.findRenderTweak(-1, 130)->alpha, 0.25f);
    EXPECT_FLOAT_EQ(level.findRenderTweak(7, 2)->alpha, 0.0f);
    EXPECT_EQ(level.findRenderTweak(31, -1), nullptr);
}

TEST(RenderTweaks, ListsHoldAtMost1024Records) {
    Level level;
    // The assert ends the test at the first refusal below the limit. The 1025th record is then
    // refused by the return value and leaves the list at 1024.
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(level.addTileKind(i, i));
    EXPECT_FALSE(level.addTileKind(2000, 1));
    EXPECT_EQ(level.tileKinds.size(), 1024u);
}

// The limits are the map's size in 48 px tiles less the 1024 x 768 screen, and never below 0: a 21
// x 15 map is 1008 x 720, so its camera goes to 0. A velocity pointing out of the map is zeroed at
// the edge; one pointing back in survives and only gets the usual damping by 0.96.
TEST(Camera, ClampsToTheMapAndStopsTheVelocityPointingOut) {
    struct Case {
        int width, height;
        float x, y, vx, vy;
        float wantX, wantY, wantVx, wantVy;
    } cases[] = {
        {30, 20, -30, 10, -0.2f, 0, 0, 10, 0, 0},
        {30, 20, -30, 10, 0.2f, 0, 0, 10, 0.2f * 0.96f, 0},
        {30, 20, 500, 10, 0.2f, 0, 416, 10, 0, 0},          // maxX = 1440 - 1024
        {30, 20, 500, 10, -0.2f, 0, 416, 10, -0.2f * 0.96f, 0},
        {30, 20, 10, -5, 0, -0.3f, 10, 0, 0, 0},
        {30, 20, 10, 400, 0, 0.3f, 10, 192, 0, 0},          // maxY = 960 - 768
        {30, 20, 10, 400, 0, -0.3f, 10, 192, 0, -0.3f * 0.96f},
        {21, 15, 100, 100, 0, 0, 0, 0, 0, 0},               // narrower and lower than the screen
    };
    for (const Case& c : cases) {
        Level level;
        level.width = c.width;
        level.height = c.height;
        level.cameraX = c.x;
        level.cameraY = c.y;
        level.cameraVx = c.vx;
        level.cameraVy = c.vy;
        // With no time passing the velocity moves nothing, so the position shows the clamp alone.
        // The damping does not depend on the time and still happens.
        level.updateCamera(0.0f, false);
        EXPECT_FLOAT_EQ(level.cameraX, c.wantX);
        EXPECT_FLOAT_EQ(level.cameraY, c.wantY);
        EXPECT_FLOAT_EQ(level.cameraVx, c.wantVx);
        EXPECT_FLOAT_EQ(level.cameraVy, c.wantVy);
    }
}

// 100 + 0.5 * 10 = 105 uses the velocity from before the damping; with the damped 0.48 it would be
// 104.8. The parallax values are 1.5, 0.2 and 0.1 times the new position, so they must be worked
// out after the move. The map is 4800 px wide, which keeps the clamp out of the sum.
TEST(Camera, MovesByTheOldVelocityAndDerivesTheParallax) {
    Level level;
    level.width = 100;
    level.height = 100;
    level.cameraX = 100;
    level.cameraVx = 0.5f;
    level.updateCamera(10.0f, false);
    EXPECT_FLOAT_EQ(level.cameraX, 105.0f);
    EXPECT_FLOAT_EQ(level.cameraVx, 0.48f);
    EXPECT_FLOAT_EQ(level.parallaxX[0], 157.5f);
    EXPECT_FLOAT_EQ(level.parallaxX[1], 21.0f);
    EXPECT_FLOAT_EQ(level.parallaxX[2], 10.5f);

    Level free;  // no map at all: without the clamp the camera goes anywhere
    free.cameraX = -300;
    // Passing true switches the clamp off; with it, a level of width 0 would pull the camera back
    // to 0. The parallax follows into negative values: -300 * 0.2 = -60.
    free.updateCamera(10.0f, true);
    EXPECT_FLOAT_EQ(free.cameraX, -300.0f);
    EXPECT_FLOAT_EQ(free.parallaxX[1], -60.0f);
}
