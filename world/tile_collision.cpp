/*
 * Finds the map tiles around a box and tests how boxes and tiles meet. scanTiles grows the box,
 * walks the cells it may reach and appends those whose property the profile lists to the hit
 * record; water and spikes only raise flags. The pixel functions read or write a single cell
 * through the same bounds check. The edge tests then tell which side of a box lies in a given
 * tile, using rectangles alone and no map.
 */
#include "world/tile_collision.h"

#include <cmath>
#include <cstdio>

#include "world/actor.h"
#include "world/level.h"
#include "world/numeric.h"

namespace {

// The profile slots whose tiles the scan records, in the order tested.
constexpr int kRecordedSlots[] = {
    ProfileSlot::Solid,         ProfileSlot::SolidSunken,  ProfileSlot::OneWay,
    ProfileSlot::ProbeGroundA,  ProfileSlot::ProbeGroundB, ProfileSlot::SlopeUpRight,
    ProfileSlot::SlopeUpLeft,   ProfileSlot::Ledge,        ProfileSlot::SoftFloor,
    ProfileSlot::HorizontalRope, ProfileSlot::VerticalRope,
};

// Tells only that some slot matched; the hit record keeps the property, not the slot.
bool isRecorded(const CollisionProfile& profile, int property) {
    for (int slot : kRecordedSlots) {
        if (profile.matches(slot, property)) return true;
    }
    return false;
}

// The cell index of (column, row), or -1 off the map or past the cells.
int64_t cellIndex(const Level& level, int64_t column, int64_t row) {
    // Both coordinates are tested before the index is formed: a column equal to width would
    // otherwise land on the first cell of the next row.
    if (column < 0 || column >= level.width || row < 0 || row >= level.height) return -1;
    const int64_t index = row * level.width + column;
    if (index >= static_cast<int64_t>(level.cells.size())) return -1;
    return index;
}

// The cell under a pixel, or -1 without a level or map, or off the map.
int64_t cellAtPixel(const LevelHolder* holder, int px, int py) {
    if (holder == nullptr || holder->level == nullptr || !holder->level->hasMap()) return -1;
    return cellIndex(*holder->level, px / kTileSize, py / kTileSize);
}

}  // namespace

// Code -1 matches nothing, not even a property of -1.
bool codeMatches(int code, int property) {
    return code != -1 && code == property;
}

// Hits are appended after those already counted, so a caller wanting a fresh record sets count to
// 0 first. The result is true only if this call recorded a tile; water or spikes alone give false.
bool scanTiles(LevelHolder* holder, float x, float y, int w, int h, CollisionProfile* profile,
               HitRecord* hits) {
    if (holder == nullptr || holder->level == nullptr) return false;
    const Level& level = *holder->level;
    if (!level.hasMap() || hits == nullptr || profile == nullptr) return false;

    // The box grown by 2 px on every side.
    const float grownX = x - 2.0f;
    const float grownY = y - 2.0f;
    // Widened to 64 bits, so adding 4 cannot overflow.
    const int64_t grownW = static_cast<int64_t>(w) + 4;
    const int64_t grownH = static_cast<int64_t>(h) + 4;
    const Rect grown{grownX, grownY, static_cast<float>(grownW), static_cast<float>(grownH)};

    const int64_t ix = truncToInt(grownX);
    const int64_t iy = truncToInt(grownY);
    int64_t columns = static_cast<int64_t>(std::ceil(grownW / static_cast<double>(kTileSize)));
    // One more column when the box's start within its cell pushes it over the next border. With
    // 48-px tiles and w 30 the grown width is 34, leaving 14 spare: a start 13 px into a cell
    // needs one column, 14 px needs two.
    if (ix % kTileSize >= columns * kTileSize - grownW) ++columns;
    int64_t rows = static_cast<int64_t>(std::ceil(grownH / static_cast<double>(kTileSize)));
    if (iy % kTileSize >= rows * kTileSize - grownH) ++rows;

    // Unlike count, these restart with each scan; the early returns above leave them as they were.
    hits->touchedWater = false;
    hits->touchedSpikes = false;
    const TileId emptyTile = level.specialTiles[SpecialTile::EmptyTile];
    bool recorded = false;

    // One cell of margin all round; the quotients truncate toward zero, so
    // a box starting at -47..-1 visits column (or row) 0 twice.
    for (int64_t r = -1; r <= rows; ++r) {
        const int64_t row = (iy + kTileSize * r) / kTileSize;
        for (int64_t c = -1; c <= columns; ++c) {
            const int64_t column = (ix + kTileSize * c) / kTileSize;
            const int64_t index = cellIndex(level, column, row);
            if (index < 0) continue;
            const TileId tile = level.cells[index];
            if (tile == emptyTile) continue;
            const int32_t property = level.propertyOf(tile);
            const float cellX = static_cast<float>(column * kTileSize);
            const float cellY = static_cast<float>(row * kTileSize);

            // Water and spikes count from 20 px below the cell's top down to
            // 20 px into the cell below; they are never recorded.
            const Rect shifted{cellX, cellY + 20.0f, static_cast<float>(kTileSize),
                               static_cast<float>(kTileSize)};
            if (profile->matches(ProfileSlot::Spikes, property)) {
                if (rectsOverlap(shifted, grown)) hits->touchedSpikes = true;
                // Skips recording even without an overlap, so a property listed as spikes is never
                // also a solid hit.
                continue;
            }
            if (profile->matches(ProfileSlot::Water, property)) {
                if (rectsOverlap(shifted, grown)) hits->touchedWater = true;
                continue;
            }
            // No overlap test is made here. Cells in the margin are recorded too, so a hit means
            // near the box, not necessarily touching it.
            if (!isRecorded(*profile, property)) continue;

            if (hits->count >= kMaxHits) {
                std::printf("Collision max index error\n");
                // Only the column loop ends, so later rows can still raise the water and spikes
                // flags.
                break;  // the rest of this row is dropped
            }
            const int n = hits->count;
            hits->tile[n] = tile;
            hits->cell[n] = static_cast<int32_t>(index);
            hits->property[n] = property;
            hits->tileX[n] = static_cast<int32_t>(column * kTileSize);
            hits->tileY[n] = static_cast<int32_t>(row * kTileSize);
            hits->count = n + 1;
            recorded = true;
        }
    }
    return recorded;
}

// Overwrites entry 0 and sets count to 1, dropping earlier hits; on failure the record is
// unchanged.
bool getTileAtPixel(LevelHolder* holder, HitRecord* hits, int px, int py) {
    if (hits == nullptr) return false;
    const int64_t index = cellAtPixel(holder, px, py);
    if (index < 0) return false;
    const Level& level = *holder->level;
    const TileId tile = level.cells[index];
    hits->tile[0] = tile;
    hits->cell[0] = static_cast<int32_t>(index);
    hits->property[0] = level.propertyOf(tile);
    // Division and multiplication give the cell's corner: with 48-px tiles, px 100 becomes 96.
    hits->tileX[0] = (px / kTileSize) * kTileSize;
    hits->tileY[0] = (py / kTileSize) * kTileSize;
    hits->count = 1;
    return true;
}

// The tile id is stored as given, with no range check.
bool setTileAtPixel(LevelHolder* holder, int px, int py, int tile) {
    const int64_t index = cellAtPixel(holder, px, py);
    if (index < 0) return false;
    holder->level->cells[index] = tile;
    return true;
}

bool pointInRect(int px, int py, float rx, float ry, float rw, float rh) {
    const float x = static_cast<float>(px);
    const float y = static_cast<float>(py);
    // All four edges count as inside: with rx 10 and rw 5, x 15 still matches.
    return rx <= x && x <= rx + rw && ry <= y && y <= ry + rh;
}

bool rectsOverlap(Rect a, Rect b) {
    // Rectangles that merely share an edge overlap: one ending at 10 meets one starting at 10.
    return b.x <= a.x + a.w && a.x <= b.x + b.w && b.y <= a.y + a.h && a.y <= b.y + b.h;
}

// The edge must lie in the tile's half-open width, and the vertical overlap must exceed 1 px. A
// box whose bottom is at 97 on a tile with top 96 therefore does not meet it sideways, while one
// at 98 does.
bool edgeInSpanX(int edge, Rect box, Rect tile) {
    const float e = static_cast<float>(edge);
    return box.y < tile.y + tile.h - 1.0f && box.y + box.h - 1.0f > tile.y && tile.x <= e &&
           e < tile.x + tile.w;
}

// The same test with the axes swapped, so a box only grazing the tile's side is not on top of it.
bool edgeInSpanY(int edge, Rect box, Rect tile) {
    const float e = static_cast<float>(edge);
    return box.x < tile.x + tile.w - 1.0f && box.x + box.w - 1.0f > tile.x && tile.y <= e &&
           e < tile.y + tile.h;
}

// Tests the first pixel past the box: x 10 and w 30 test 40, so a tile starting at 40 already
// counts.
bool rightEdgeInTile(Rect box, Rect tile) {
    return edgeInSpanX(truncToInt(box.x + box.w), box, tile);
}

// Tests the pixel just left of the box, so a box at 96 meets a tile that ends there.
bool leftEdgeInTile(Rect box, Rect tile) {
    return edgeInSpanX(truncToInt(box.x - 1.0f), box, tile);
}

// A box resting exactly on a tile's top meets it.
bool bottomEdgeInTile(Rect box, Rect tile) {
    return edgeInSpanY(truncToInt(box.y + box.h), box, tile);
}

// Looks 1 px above the box, so a ceiling it just touches counts.
bool topEdgeInTile(Rect box, Rect tile) {
    return edgeInSpanY(truncToInt(box.y - 1.0f), box, tile);
}
