// What a built map is to the moving player, cell by cell: walls, floors of
// each kind, ropes, water and spikes, plus the springs and platforms that
// its spawn cells become.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Level;

namespace MapModel {

enum class CellClass : uint8_t {
    Air,     // passable: empty, scenery, doors, spawn and weapon cells, warp exits
    Block,   // Solid, and the jars while they count as solid
    Sunken,  // SolidSunken: floor 15 px down, wall above its lowest 15 px, ceiling
    OneWay,  // floor 15 px down, caught from below
    Soft,    // SoftFloor: floor 15 px down and ceiling, no walls
    Ledge,   // the foot lands on the cell's top
    SlopeUpRight,
    SlopeUpLeft,
    RopeV,
    RopeH,
    Water,
    Spikes,
};

struct Box {
    float x, y, w, h;
};

struct SlidingTrack {
    int row;
    int first, last;  // the columns the platform can carry the player over
};

// A coin, big coin, key or extra life that the map places: taken when the
// player's box meets its box (the frame centred on its cell).
struct Reward {
    int column, row;
    int tile;
    Box box;
};
const char* rewardName(int tile);

// The 12 points of a rotating platform's circle, each the platform's box.
struct RotatingPlatform {
    int column, row;  // spawn cell
    std::vector<Box> points;
    Box bounds;  // around all the points
};

// Tile ids and properties the checks need, as the game's tables give them.
bool isJarTile(int tile);
bool isSpawnProperty(int property);
bool isMonsterProperty(int property);
bool isWeaponTile(int tile);
bool isDoorProperty(int property);  // exits, shop, warp doors, key doors, switch

struct MapWorld {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<int> tiles;
    std::vector<int> properties;  // of each cell's tile
    std::vector<CellClass> cells;
    std::vector<Box> springs;
    std::vector<SlidingTrack> tracks;
    std::vector<RotatingPlatform> rotating;
    std::vector<Reward> rewards;

    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < width && row < height; }
    int index(int column, int row) const { return row * width + column; }
    // Off the map: air above and below (the sides are walls for the mover).
    CellClass at(int column, int row) const {
        return inside(column, row) ? cells[index(column, row)] : CellClass::Air;
    }
    int tileAt(int column, int row) const { return inside(column, row) ? tiles[index(column, row)] : 0; }
    int propertyAt(int column, int row) const { return inside(column, row) ? properties[index(column, row)] : 0; }
};

// Looking left, right and up from the cell, past the cells that `passes`
// accepts (other cells that show the background), the side on which the
// first other cell is water: "left", "right" or "above"; null when there is
// none. Such a cell with water there lies in a pool or at its surface and
// leaves a hole in the water: no water tint in the cell, the background
// showing through. Water only below is the air over a surface.
template <typename Passes>
const char* waterAround(const MapWorld& world, int column, int row, Passes passes) {
    const int steps[3][2] = {{-1, 0}, {1, 0}, {0, -1}};
    const char* sides[3] = {"left", "right", "above"};
    for (int i = 0; i < 3; ++i) {
        int c = column + steps[i][0], r = row + steps[i][1];
        while (world.inside(c, r) && passes(c, r)) {
            c += steps[i][0];
            r += steps[i][1];
        }
        if (world.at(c, r) == CellClass::Water) return sides[i];
    }
    return nullptr;
}

// The map cells that show the background once the level is built: spawn
// and weapon cells, which the build empties, and jars, whose pot stands on
// a clear cell.
bool showsBackground(const MapWorld& world, int column, int row);

// waterAround for such a cell, past the others; null for any other cell.
const char* poolHoleSide(const MapWorld& world, int column, int row);

// The world of a parsed level. With jarsSolid false every jar is taken
// away, as a rocket or the player's head may have broken it; the invisible
// jar is never a floor.
MapWorld makeWorld(const Level& level, const std::string& name, bool jarsSolid);

}  // namespace MapModel
