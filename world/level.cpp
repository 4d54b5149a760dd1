#include "world/level.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Reads one group of three characters as "%3x" does, without looking past
// the group. False when the group does not read as hexadecimal.
bool readHexGroup(const char* group, int32_t& value) {
    char buffer[4] = {group[0], group[1], group[2], 0};
    unsigned int read = 0;
    if (std::sscanf(buffer, "%3x", &read) != 1) return false;
    value = static_cast<int32_t>(read);
    return true;
}

}  // namespace

Level::Level()
    : pictures{},
      valueCount(0),
      theme(0),
      width(0),
      height(0),
      cameraX(0.0f),
      cameraY(0.0f),
      cameraVx(0.0f),
      cameraVy(0.0f),
      parallaxX{0.0f, 0.0f, 0.0f},
      font(nullptr),
      debugOverlay(false),
      topMargin(0) {
    std::fill(std::begin(specialTiles), std::end(specialTiles), -1);
}

void Level::parsePropertyTable(const char* text) {
    if (text == nullptr) text = propertyTableText;
    const size_t length = std::strlen(text);
    std::printf("_plen %d\n", kTileIdCount);
    properties.assign(kTileIdCount, 0);
    // A group that does not read (or is missing from a short text) keeps the
    // raw value of the group before it.
    int32_t raw = 0;
    for (int32_t i = 0; i < kTileIdCount; ++i) {
        if (3 * static_cast<size_t>(i) + 3 <= length) readHexGroup(text + 3 * i, raw);
        int32_t property = raw == 0 ? 0 : raw - kTileIdCount;
        if (property >= kTileIdCount) property = 0;
        properties[i] = property;
    }
    std::printf("\n");
}

void Level::parseMap(const char* text) {
    if (text == nullptr) return;
    valueCount = static_cast<int32_t>(std::min<size_t>(std::strlen(text) / 3, INT32_MAX));
    std::printf("_len %d\n", valueCount);
    if (valueCount <= 3) return;

    const char* names[3] = {"theme", "width", "height"};
    int32_t* fields[3] = {&theme, &width, &height};
    for (int i = 0; i < 3; ++i) {
        readHexGroup(text + 3 * i, *fields[i]);
        std::printf("%s %.3s (%d)\n", names[i], text + 3 * i, *fields[i]);
    }

    // A header may promise more cells than the text holds: the map is always
    // at least width x height, the missing cells empty.
    size_t promised = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    size_t size = std::max(static_cast<size_t>(valueCount), promised);
    cells.assign(size, 0);
    cellOffsets.assign(size, CellOffset{0.0f, 0.0f});

    int32_t value = 0;  // a group that does not read repeats the cell before
    size_t cell = 0;
    for (size_t start = 9; start < 3 * static_cast<size_t>(valueCount); start += 3) {
        readHexGroup(text + start, value);
        if (value > kTileIdCount) std::printf(" debug ");
        cells[cell++] = value;
    }

    topMargin = 0;
    if (height < 16) topMargin = (16 - height) * kTileSize;
}

const RenderTweak* Level::findRenderTweak(int32_t kind, int32_t tile) const {
    for (const RenderTweak& tweak : renderTweaks) {
        if ((tweak.kind != -1 && tweak.kind == kind) || (tweak.tile != -1 && tweak.tile == tile)) {
            return &tweak;
        }
    }
    return nullptr;
}

bool Level::addTileKind(TileKindId kind, int32_t property) {
    if (tileKinds.size() >= kMaxTileKinds) return false;
    tileKinds.push_back(TileKind{kind, property});
    return true;
}

bool Level::addRenderTweak(TileKindId kind, TileId tile, float alpha) {
    if (renderTweaks.size() >= kMaxRenderTweaks) return false;
    renderTweaks.push_back(RenderTweak{kind, tile, alpha});
    return true;
}

int32_t Level::propertyOf(TileId tile) const {
    if (tile < 0 || tile >= static_cast<int32_t>(properties.size())) return TileProperty::Empty;
    return properties[tile];
}

TileId Level::tileAt(int32_t column, int32_t row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return 0;
    size_t index = static_cast<size_t>(row) * width + column;
    return index < cells.size() ? cells[index] : 0;
}
