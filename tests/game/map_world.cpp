/*
 * Turns a parsed level into the grid and object lists that the map checks query. makeWorld copies
 * the tile ids, looks up each tile's property and reduces the pair to a CellClass through classOf.
 * A second pass over the finished grid then adds the rewards, springs, sliding tracks and rotating
 * platforms. The small predicates sort tile ids or properties into families, and poolHoleSide
 * combines them with waterAround to find cells that would break up a body of water.
 */
#include "map_world.h"

#include <algorithm>
#include <cmath>

#include "map_envelope.h"
#include "world/level.h"

namespace MapModel {

namespace {

constexpr int kSpringTile = 31;
constexpr int kSlidingTile = 90;
constexpr int kRotatingTile = 80;
constexpr int kInvisibleJar = 2;

// Jars are settled by tile id before the property is looked at, so a jar that does not count as
// solid is Air whatever its property says. Doors, spawn cells and other unlisted properties fall
// through to Air.
CellClass classOf(int tile, int property, bool jarsSolid) {
    if (isJarTile(tile)) return jarsSolid && tile != kInvisibleJar ? CellClass::Block : CellClass::Air;
    switch (property) {
    case TileProperty::Solid: return CellClass::Block;
    case TileProperty::SolidSunken: return CellClass::Sunken;
    case TileProperty::OneWay: return CellClass::OneWay;
    case TileProperty::SoftFloor: return CellClass::Soft;
    case TileProperty::Ledge: return CellClass::Ledge;
    case TileProperty::SlopeUpRight: return CellClass::SlopeUpRight;
    case TileProperty::SlopeUpLeft: return CellClass::SlopeUpLeft;
    case TileProperty::VerticalRope: return CellClass::RopeV;
    case TileProperty::HorizontalRope: return CellClass::RopeH;
    case TileProperty::Water: return CellClass::Water;
    case TileProperty::Spikes: return CellClass::Spikes;
    default: return CellClass::Air;
    }
}

// The rewards' frames (which are their boxes), centred on their cells.
struct RewardFrame {
    int tile;
    const char* name;
    int width, height;
};
// Ids are distinct, so a cell yields at most one reward. Centring in makeWorld uses integer
// division: the 29 x 27 big coin sits (48 - 29) / 2 = 9 px right and 10 px down in its cell.
constexpr RewardFrame kRewardFrames[] = {
    {10, "coin", 24, 24}, {20, "big coin", 29, 27}, {60, "key", 32, 32}, {70, "extra life", 23, 20}};

// One-way floors, ledges, slopes, water and the rest let a sliding platform through.
bool stopsPlatform(CellClass c) { return c == CellClass::Block || c == CellClass::Sunken; }

}  // namespace

// Returns a string literal, which the caller must not free, or null for a tile outside the table.
const char* rewardName(int tile) {
    for (const RewardFrame& f : kRewardFrames)
        if (f.tile == tile) return f.name;
    return nullptr;
}

bool isJarTile(int tile) {
    switch (tile) {
    case 2: case 3: case 4: case 5: case 11: case 21: case 51: case 61: case 71: case 81: return true;
    default: return false;
    }
}

// Takes a property, not a tile id. The two number ranges overlap: 60 is a spawn property here, but
// as an id it is the key.
bool isSpawnProperty(int property) {
    switch (property) {
    case 60: case 62: case 63: case 64: case 72: case 80: case 81: case 82: case 90: case 91: case 92:
    case 93: case 94: case 98: case 100: case 101: case 102: case 103: case 110: case 111: case 112:
    case 113: case 121: case 122:
        return true;
    default:
        return false;
    }
}

// Each value here is also in isSpawnProperty; one added only here would not count as showing the
// background.
bool isMonsterProperty(int property) {
    switch (property) {
    case 90: case 91: case 92: case 93: case 98: case 100: case 101: case 102: case 103: case 110: case 111:
    case 112: case 113: case 121: case 122:
        return true;
    default:
        return false;
    }
}

bool isWeaponTile(int tile) { return tile == 8 || tile == 18 || tile == 28 || tile == 38 || tile == 48; }

bool isDoorProperty(int property) {
    switch (property) {
    case TileProperty::LevelExit: case TileProperty::ShopDoor: case TileProperty::WarpDoor1:
    case TileProperty::WarpDoor2: case TileProperty::WarpDoor3: case TileProperty::KeyDoor1:
    case TileProperty::KeyDoor2: case TileProperty::KeyDoor3: case TileProperty::KeyDoor4:
    case TileProperty::KeyDoor5: case TileProperty::KeyDoor6: case TileProperty::TileSwitch:
        return true;
    default:
        return false;
    }
}

// False off the map, which also ends the walk in waterAround at the border.
bool showsBackground(const MapWorld& world, int column, int row) {
    int tile = world.tileAt(column, row);
    return world.inside(column, row) &&
           (isSpawnProperty(world.propertyAt(column, row)) || isWeaponTile(tile) || isJarTile(tile));
}

// Neighbours are passed by the same test as the cell itself, so in a row of wall, jar, weapon,
// water both the jar and the weapon answer "right". Jars are walked past by id, so jarsSolid does
// not change the result.
const char* poolHoleSide(const MapWorld& world, int column, int row) {
    if (!showsBackground(world, column, row)) return nullptr;
    return waterAround(world, column, row, [&](int c, int r) { return showsBackground(world, c, r); });
}

MapWorld makeWorld(const Level& level, const std::string& name, bool jarsSolid) {
    MapWorld world;
    world.name = name;
    world.width = level.width;
    world.height = level.height;
    size_t count = static_cast<size_t>(level.width) * level.height;
    // The level must hold at least width * height cells; anything beyond that is ignored.
    world.tiles.assign(level.cells.begin(), level.cells.begin() + count);
    world.properties.resize(count);
    world.cells.resize(count);
    for (size_t i = 0; i < count; ++i) {
        int tile = world.tiles[i];
        world.properties[i] = level.propertyOf(tile);
        world.cells[i] = classOf(tile, world.properties[i], jarsSolid);
    }
    // Needs the whole grid classified first, because a track scan reads cells on both sides of its
    // platform.
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            int tile = world.tileAt(column, row);
            float x = 48.0f * column, y = 48.0f * row;
            for (const RewardFrame& f : kRewardFrames)
                if (tile == f.tile)
                    world.rewards.push_back(Reward{column, row, tile,
                                                   Box{x + (48 - f.width) / 2, y + (48 - f.height) / 2,
                                                       static_cast<float>(f.width), static_cast<float>(f.height)}});
            if (tile == kSpringTile) {
                // Frame 48 x 72 at (48c, 48r - 12), box 40 x 30 at (4, 41).
                world.springs.push_back(Box{x + 4.0f, y + 29.0f, 40.0f, 30.0f});
            } else if (tile == kSlidingTile) {
                // The track starts as the spawn column and grows each way. With walls in columns 0
                // and 5 and the platform in column 2, it becomes 1 to 4. The inside test is what
                // ends the scan at the border, since at() gives Air off the map. Solid jars end a
                // track too, so jarsSolid can change its length.
                SlidingTrack track{row, column, column};
                while (world.inside(track.first - 1, row) && !stopsPlatform(world.at(track.first - 1, row)))
                    --track.first;
                while (world.inside(track.last + 1, row) && !stopsPlatform(world.at(track.last + 1, row)))
                    ++track.last;
                world.tracks.push_back(track);
            } else if (tile == kRotatingTile) {
                // Frame 98 x 20 spawned at (48c - 25, 48r + 14): the lowest point
                // of a circle turning counter-clockwise on screen.
                RotatingPlatform platform{column, row, {}, Box{0.0f, 0.0f, 0.0f, 0.0f}};
                const float r = MapEnvelope::kRotatingRadius;
                // Steps of 30 degrees: k = 0 is the spawn position at the bottom, k = 3 lies r
                // right and r up, k = 6 is 2r above the start.
                for (int k = 0; k < 12; ++k) {
                    float angle = static_cast<float>(k) * 3.14159265f / 6.0f;
                    platform.points.push_back(Box{x - 25.0f + r * std::sin(angle),
                                                  y + 14.0f - r * (1.0f - std::cos(angle)), 98.0f, 20.0f});
                }
                // x1 and y1 start at the first box's left and top edges; the loop includes that
                // box again and so brings in its width and height.
                float x0 = platform.points[0].x, y0 = platform.points[0].y, x1 = x0, y1 = y0;
                for (const Box& b : platform.points) {
                    x0 = std::min(x0, b.x);
                    y0 = std::min(y0, b.y);
                    x1 = std::max(x1, b.x + b.w);
                    y1 = std::max(y1, b.y + b.h);
                }
                platform.bounds = Box{x0, y0, x1 - x0, y1 - y0};
                world.rotating.push_back(platform);
            }
        }
    }
    return world;
}

}  // namespace MapModel
