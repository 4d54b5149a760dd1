// The map text and the tile property table, parsed by the tile world as the
// level builder does, then read the ways a level reads its map: a tile and
// its property by cell, along the map's edges and just past them, and every
// layer drawn with the camera at both ends of the map and the tile numbers
// shown.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_files.h"
#include "platform/graphic.h"
#include "world/level.h"

namespace {

// Reads the tile and the property of every cell along the map's four edges
// and of the ring of cells just outside them.
void readRing(const Level& level, int32_t width, int32_t height) {
    for (int32_t column = -1; column <= width; ++column) {
        for (int32_t row : {-1, 0, height - 1, height}) level.propertyOf(level.tileAt(column, row));
    }
    for (int32_t row = -1; row <= height; ++row) {
        for (int32_t column : {-1, 0, width - 1, width}) level.propertyOf(level.tileAt(column, row));
    }
}

void drawEveryLayer(Level& level) {
    for (int32_t code : {LayerCode::FrontParallax, LayerCode::BackParallax, LayerCode::BackAndOpaqueTiles,
                         LayerCode::FrontTiles, LayerCode::FrontLayer, LayerCode::AllTiles}) {
        level.drawLayer(code);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    // Pictures that never loaded: the drawing goes all the way to the kit,
    // which draws nothing without a window.
    static KGraphic* pictures[LevelPicture::Count];
    if (pictures[0] == nullptr) {
        for (KGraphic*& picture : pictures) picture = MakePicture();
    }

    // The parsers read a zero-terminated text, as the built-in ones are.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t length = std::strlen(text.c_str());

    Level level;
    level.parsePropertyTable(text.c_str());
    FUZZ_CHECK(level.properties.size() == static_cast<size_t>(kTileIdCount));
    for (int32_t property : level.properties) FUZZ_CHECK(property < kTileIdCount);

    level.parseMap(text.c_str());
    FUZZ_CHECK(static_cast<size_t>(level.valueCount) == length / 3);
    if (level.valueCount <= 3) {
        FUZZ_CHECK(!level.hasMap());
        return 0;
    }
    FUZZ_CHECK(level.cells.size() >= static_cast<size_t>(level.valueCount) - 3);
    if (level.width > 0 && level.height > 0) {
        FUZZ_CHECK(level.cells.size() >= static_cast<size_t>(level.width) * level.height);
    }
    FUZZ_CHECK(level.cellOffsets.size() == level.cells.size());
    FUZZ_CHECK(level.topMargin == (level.height < 16 ? (16 - level.height) * kTileSize : 0));
    readRing(level, level.width, level.height);

    std::memcpy(level.pictures, pictures, sizeof level.pictures);
    level.debugOverlay = true;
    drawEveryLayer(level);
    level.cameraX = static_cast<float>(level.width) * kTileSize;
    level.cameraY = static_cast<float>(level.height) * kTileSize;
    level.updateCamera(0.0f, false);
    drawEveryLayer(level);
    return 0;
}
