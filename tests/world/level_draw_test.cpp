// Drawing the tile and parallax layers, checked through the kit-call log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/window.h"
#include "world/level.h"

namespace {

namespace fs = std::filesystem;

// One folder per test process: ctest runs the tests side by side.
const fs::path& scratch() {
    // The name is built once and shared by the whole process. The folder itself is asked for on
    // each call, which does nothing when it already exists.
    static const fs::path folder =
        fs::temp_directory_path() / ("pelmox-level-draw-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

// Pictures of the right names and sizes in a scratch folder, loaded once.
// Each 48-px cell has a colour of its own and a dark border; cell 0 is
// transparent, as tile 0 of a real tile set.
KGraphic* fixturePicture(const std::string& name, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells are numbered down the columns, ten to a column, the way tiles are numbered in
            // a set: x 50, y 100 is column 1, row 2, index 12. A tile set of 624 x 480 thus holds
            // 13 columns of 10, 130 tiles.
            const int index = (x / 48) * 10 + (y / 48);
            const bool border = x % 48 == 0 || y % 48 == 0;
            // The channels stay between 40 and 239, so no cell colour can be mistaken for the
            // border's 20. The three multipliers give neighbouring cells clearly different
            // colours.
            uint32_t r = 40 + (index * 53) % 200, g = 40 + (index * 97) % 200, b = 40 + (index * 31) % 200;
            if (border) r = g = b = 20;
            // Only the first set has a transparent cell. Index 0 of the second set is tile 130,
            // which the tests use as water and which must stay visible.
            uint32_t a = index == 0 && name == "w1tileset1.png" ? 0 : 255;
            // Red sits in the lowest byte and alpha in the highest.
            pixels[static_cast<size_t>(y) * width + x] = (a << 24) | (b << 16) | (g << 8) | r;
        }
    }
    const fs::path folder = scratch();
    const std::string path = (folder / name).string();
    EXPECT_TRUE(headless::savePng(path, pixels.data(), width, height));
    KGraphic* picture = MakePicture();
    EXPECT_TRUE(picture->LoadImageFile(path.c_str(), true, true));
    return picture;
}

// The window and pictures are made once for the suite and shared, while every test gets a new
// level that SetUp fills with the same pictures and rules. Tests then build a map with makeMap,
// draw through draw and narrow the log to one picture with callsOn.
class LevelDraw : public testing::Test {
protected:
    static void SetUpTestSuite() {
        headless::enable();
        KSystem::InitProgramFolder("PELMOX");
        window = MakeWindow(0, 1024, 768);
        ASSERT_TRUE(window->OpenWindow(1024, 768, -1, false, "PELMOX"));
        tileset1 = fixturePicture("w1tileset1.png", 624, 480);
        tileset2 = fixturePicture("w1tileset2.png", 624, 480);
        parallax1 = fixturePicture("w1paralax1.png", 1024, 768);
        parallax2 = fixturePicture("w1paralax2.png", 1024, 768);
        topStrip = fixturePicture("w1toper.png", 1024, 100);
        properties = fixturePicture("table_prop.png", 624, 480);
    }

    static void TearDownTestSuite() {
        // With PELMOX_KEEP_FRAMES set, the scratch folder and the frame saved in it outlive the
        // run, so they can be looked at.
        if (!std::getenv("PELMOX_KEEP_FRAMES")) fs::remove_all(scratch());
    }

    void SetUp() override {
        headless::reset();
        // The capture only keeps what the parser prints out of the test output; the text is thrown
        // away.
        testing::internal::CaptureStdout();
        level.parsePropertyTable();
        testing::internal::GetCapturedStdout();
        level.pictures[LevelPicture::PropertyPicture] = properties;
        level.pictures[LevelPicture::Tileset1] = tileset1;
        level.pictures[LevelPicture::Tileset2] = tileset2;
        level.pictures[LevelPicture::Parallax1] = parallax1;
        level.pictures[LevelPicture::Parallax2] = parallax2;
        level.pictures[LevelPicture::TopStrip] = topStrip;
        // The kinds and tweaks the rules below rely on.
        level.addTileKind(1, TileProperty::Empty);
        level.addTileKind(30, TileProperty::Water);
        level.addTileKind(57, TileProperty::WarpExit1);
        // A tweak sets an alpha, and -1 leaves a selector open. The first two choose tiles by what
        // they are, water at half alpha and the warp exit invisible, and the third hides tile 2
        // alone.
        level.addRenderTweak(30, -1, 0.5f);
        level.addRenderTweak(57, -1, 0.0f);
        level.addRenderTweak(-1, 2, 0.0f);
        // Tile 61 is a filled jar and tile 11 the plain one, the pair the jar test depends on.
        level.specialTiles[SpecialTile::JarStd] = 11;
        level.specialTiles[SpecialTile::JarFruit2] = 61;
    }

    // A map of width x height cells, all holding `fill`.
    void makeMap(int width, int height, TileId fill) {
        // The map text is a run of three-digit hexadecimal groups: three for the header, then one
        // per cell. A map of 3 x 20 filled with 135 starts 000 003 014 and goes on with sixty
        // times 087, written without spaces.
        std::string text;
        // Three digits and the closing zero. A value above 4095 would need a fourth digit and be
        // cut by snprintf.
        char group[4];
        for (int value : {0, width, height}) {
            std::snprintf(group, sizeof group, "%03X", value);
            text += group;
        }
        std::snprintf(group, sizeof group, "%03X", fill);
        for (int i = 0; i < width * height; ++i) text += group;
        testing::internal::CaptureStdout();
        level.parseMap(text.c_str());
        testing::internal::GetCapturedStdout();
    }

    // Returns only the calls of this one pass, in the order they were made, since the log is
    // emptied first.
    std::vector<headless::KitCall> draw(int32_t code) {
        headless::clearCalls();
        headless::recordCalls(true);
        level.drawLayer(code);
        headless::recordCalls(false);
        return headless::calls();
    }

    // The order of the calls is kept, so an index into the result still tells a tile's row and
    // column.
    static std::vector<headless::KitCall> callsOn(const std::vector<headless::KitCall>& calls,
                                                  const std::string& picture) {
        std::vector<headless::KitCall> kept;
        for (const auto& call : calls) {
            if (call.picture == picture) kept.push_back(call);
        }
        return kept;
    }

    Level level;
    static KWindow* window;
    static KGraphic* tileset1;
    static KGraphic* tileset2;
    static KGraphic* parallax1;
    static KGraphic* parallax2;
    static KGraphic* topStrip;
    static KGraphic* properties;
};

// Static members need a definition outside the class. They stay null until SetUpTestSuite has run.
KWindow* LevelDraw::window = nullptr;
KGraphic* LevelDraw::tileset1 = nullptr;
KGraphic* LevelDraw::tileset2 = nullptr;
KGraphic* LevelDraw::parallax1 = nullptr;
KGraphic* LevelDraw::parallax2 = nullptr;
KGraphic* LevelDraw::topStrip = nullptr;
KGraphic* LevelDraw::properties = nullptr;

// DrawRegionTransformed arguments: sx1, sy1, sx2, sy2, dx, dy, angle, zoom,
// alpha, flipX, flipY, pivot x, pivot y.
constexpr int kDx = 4, kDy = 5, kAlpha = 8;

}  // namespace

TEST_F(LevelDraw, TheTilePassStartsAtTheCameraCellAndCoversTheScreen) {
    makeMap(40, 30, 135);
    level.cameraX = 100.7f;
    level.cameraY = 50.0f;
    auto tiles = callsOn(draw(LayerCode::AllTiles), "w1tileset2.png");
    // Rows by columns. Starting at -4, 23 columns reach past the right edge at 1024, and 18 rows
    // starting at -2 reach past the bottom at 768.
    ASSERT_EQ(tiles.size(), 18u * 23u);
    EXPECT_EQ(tiles.front().op, "DrawRegionTransformed");
    // Camera x 100.7 lies in column 2, which starts at 96, so the first tile is drawn 4 pixels
    // left of the screen. In the same way row 1 starts at 48, 2 pixels above camera y 50.
    EXPECT_EQ(tiles.front().args[kDx], -4);
    EXPECT_EQ(tiles.front().args[kDy], -2);
    // Tiles are drawn row by row, so index 22 ends the first row: -4 + 22 * 48 = 1052.
    EXPECT_EQ(tiles[22].args[kDx], 1052);  // the last of 23 columns
    // Tile 135 is index 5 of the second set: column 0, row 5.
    EXPECT_EQ(tiles.front().args[0], 0);
    EXPECT_EQ(tiles.front().args[1], 240);
    EXPECT_EQ(tiles.front().args[2], 48);
    EXPECT_EQ(tiles.front().args[3], 288);
}

// Half-transparent tiles belong to the front pass and opaque ones to the back pass, while tiles of
// alpha 0 are skipped in both. Tile 0 is drawn like any opaque tile, although its picture shows
// nothing. Tile 260 lies past the two sets of 130 and has no picture.
TEST_F(LevelDraw, LayerCodesFilterTilesByTheirAlpha) {
    struct Case {
        TileId tile;
        int32_t code;
        size_t drawn;
    } cases[] = {
        {130, LayerCode::BackAndOpaqueTiles, 0}, {130, LayerCode::FrontTiles, 1}, {130, LayerCode::AllTiles, 1},
        {135, LayerCode::BackAndOpaqueTiles, 1}, {135, LayerCode::FrontTiles, 0}, {135, LayerCode::AllTiles, 1},
        {7, LayerCode::FrontTiles, 0},           {7, LayerCode::AllTiles, 0},   // invisible warp exit
        {2, LayerCode::BackAndOpaqueTiles, 0},   {2, LayerCode::AllTiles, 0},   // invisible jar
        {0, LayerCode::BackAndOpaqueTiles, 1},   {260, LayerCode::AllTiles, 0},
        {135, 7, 1},                                                            // unknown codes draw as 3
    };
    for (const Case& c : cases) {
        makeMap(1, 1, c.tile);
        auto calls = draw(c.code);
        // A tile can come from either set, so both are counted. The parallax calls that some codes
        // add are left out this way.
        size_t tiles = callsOn(calls, "w1tileset1.png").size() + callsOn(calls, "w1tileset2.png").size();
        EXPECT_EQ(tiles, c.drawn) << "tile " << c.tile << " code " << c.code;
    }
    makeMap(1, 1, 130);
    auto water = callsOn(draw(LayerCode::FrontTiles), "w1tileset2.png");
    ASSERT_EQ(water.size(), 1u);
    EXPECT_FLOAT_EQ(water[0].args[kAlpha], 0.5f);
}

// Each picture appears twice because a layer is drawn in two pieces to wrap round. The order
// matters too: the far layer comes first, then the top strip, then the tiles over both.
TEST_F(LevelDraw, ParallaxLayersComeOnlyWithTheirCodes) {
    makeMap(1, 1, 0);
    struct Case {
        int32_t code;
        std::vector<std::string> pictures;
    } cases[] = {
        {LayerCode::BackParallax, {"w1paralax2.png", "w1paralax2.png", "w1toper.png", "w1toper.png"}},
        {LayerCode::FrontParallax, {"w1paralax1.png", "w1paralax1.png"}},
        {LayerCode::FrontLayer, {"w1paralax1.png", "w1paralax1.png"}},
        {LayerCode::BackAndOpaqueTiles,
         {"w1paralax2.png", "w1paralax2.png", "w1toper.png", "w1toper.png", "w1tileset1.png"}},
        {LayerCode::AllTiles, {"w1tileset1.png"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        for (const auto& call : draw(c.code)) seen.push_back(call.picture);
        EXPECT_EQ(seen, c.pictures) << "code " << c.code;
    }
}

// The scroll is cut to whole pixels and taken modulo 1024. At 1500 that is 476: the first piece
// shows 476 to 1024 at x 0, and the second shows 0 to 476 at x 548, where the first ends. At 2048
// the second piece is empty but is still drawn.
TEST_F(LevelDraw, ParallaxWrapsEvery1024Pixels) {
    struct Case {
        int layer;
        float scroll;
        std::vector<double> first, second;
    } cases[] = {
        {1, 1500.0f, {476, 0, 1024, 768, 0, 0, 0, 0}, {0, 0, 476, 768, 548, 0, 0, 0}},
        {1, 2048.0f, {0, 0, 1024, 768, 0, 0, 0, 0}, {0, 0, 0, 768, 1024, 0, 0, 0}},
        {0, 10.9f, {10, -40, 1024, 768, 0, 0, 0, 0}, {0, -40, 10, 768, 1014, 0, 0, 0}},
        {2, 30.0f, {30, 0, 1024, 100, 0, 0, 0, 0}, {0, 0, 30, 100, 994, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        level.parallaxX[c.layer] = c.scroll;
        headless::clearCalls();
        headless::recordCalls(true);
        level.drawParallax(c.layer);
        headless::recordCalls(false);
        auto calls = headless::calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].op, "DrawRegion");
        EXPECT_EQ(calls[0].args, c.first) << "layer " << c.layer;
        EXPECT_EQ(calls[1].args, c.second) << "layer " << c.layer;
    }
    headless::clearCalls();
    headless::recordCalls(true);
    // Only layers 0 to 2 exist. A number on either side must draw nothing and not reach outside
    // the arrays.
    level.drawParallax(3);
    level.drawParallax(-1);
    headless::recordCalls(false);
    EXPECT_TRUE(headless::calls().empty());
}

TEST_F(LevelDraw, FilledJarsLookLikeThePlainJar) {
    makeMap(1, 1, 61);
    level.debugOverlay = true;
    auto tiles = callsOn(draw(LayerCode::AllTiles), "w1tileset1.png");
    ASSERT_EQ(tiles.size(), 1u);
    // Tile 11: column 1, row 1 of the first set.
    EXPECT_EQ(tiles[0].args[0], 48);
    EXPECT_EQ(tiles[0].args[1], 48);
}

TEST_F(LevelDraw, BumpedCellsMoveByTheirOffsetTruncated) {
    // The map is 3 cells wide, so offsets and draws 0, 3 and 6 are the first cells of rows 0, 1
    // and 2.
    makeMap(3, 20, 135);
    level.cellOffsets[0].dy = -7.6f;   // grid row 0 drawn at y -2 with the camera below
    level.cellOffsets[3].dy = -7.6f;   // row 1
    level.cellOffsets[6].dx = 2.9f;    // row 2, x only
    level.cameraY = 2.0f;
    auto tiles = callsOn(draw(LayerCode::AllTiles), "w1tileset2.png");
    ASSERT_GE(tiles.size(), 9u);
    // The position and the offset are added before the fraction is dropped, and it is dropped
    // towards zero: -9.6 gives -9, where rounding would give -10.
    EXPECT_EQ(tiles[0].args[kDy], -9);   // -2 - 7.6 = -9.6
    EXPECT_EQ(tiles[3].args[kDy], 38);   // 46 - 7.6 = 38.4
    EXPECT_EQ(tiles[6].args[kDx], 2);
    EXPECT_EQ(tiles[6].args[kDy], 94);
    EXPECT_EQ(tiles[1].args[kDy], -2);   // a cell without offset stays on the grid
}

TEST_F(LevelDraw, ShortMapsAreDrawnLoweredByTheTopMargin) {
    makeMap(2, 15, 135);
    // 15 rows are 720 pixels high, which leaves 768 - 720 = 48 above them. The last row then ends
    // exactly at the bottom of the screen.
    EXPECT_EQ(level.topMargin, 48);
    auto tiles = callsOn(draw(LayerCode::AllTiles), "w1tileset2.png");
    ASSERT_EQ(tiles.size(), 30u);
    EXPECT_EQ(tiles.front().args[kDy], 48);
    EXPECT_EQ(tiles.back().args[kDy], 14 * 48 + 48);
}

TEST_F(LevelDraw, TheDebugOverlayLabelsEveryTileWithItsProperty) {
    makeMap(1, 1, 7);  // an invisible warp exit: not drawn, but labelled
    level.debugOverlay = true;
    auto calls = draw(LayerCode::AllTiles);
    EXPECT_TRUE(callsOn(calls, "w1tileset1.png").empty());
    auto symbols = callsOn(calls, "table_prop.png");
    ASSERT_EQ(symbols.size(), 1u);
    // Property 67: column 6, row 7 of the property picture.
    EXPECT_EQ(symbols[0].args[0], 288);
    EXPECT_EQ(symbols[0].args[1], 336);
}

TEST_F(LevelDraw, ASmallMapLooksRightOnTheCanvas) {
    // Two rows of ground, a water tile and a jar, in a map lowered to the
    // bottom of the screen.
    makeMap(4, 2, 0);
    // The cells are replaced directly, row after row, and must stay 4 * 2 = 8 in number to match
    // the size makeMap set.
    level.cells = {135, 0, 130, 11, 136, 136, 136, 136};
    window->SetViewTransform(0, 0, 0, 1, true);
    level.drawLayer(LayerCode::AllTiles);
    auto pixels = headless::canvas();
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1024 + x]; };
    // Two rows take 96 pixels, and 768 - 96 = 672.
    EXPECT_EQ(level.topMargin, 672);
    // The map covers only x below 192 and y from 672 down, so this point shows the bare
    // background. The mask drops the alpha byte, leaving the colour to compare.
    const uint32_t black = at(500, 300) & 0xffffff;
    // The samples are taken 24 pixels into a cell, its middle, away from the dark border that
    // every cell shares.
    EXPECT_NE(at(24, 672 + 24) & 0xffffff, black);   // tile 135
    EXPECT_EQ(at(72, 672 + 24) & 0xffffff, black);   // tile 0 is transparent
    EXPECT_NE(at(120, 672 + 24) & 0xffffff, black);  // water, half transparent
    EXPECT_NE(at(168, 672 + 24) & 0xffffff, black);  // the jar
    EXPECT_NE(at(24, 720 + 24), at(24, 672 + 24));   // 136 differs from 135
    // The frame has to be presented before it can be saved as the last one.
    window->PresentFrame(true, true);
    EXPECT_TRUE(headless::saveLastFrame((scratch() / "small_map.png").string()));
}
