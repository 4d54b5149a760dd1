#include "tools/mapc/terrain_tiles.h"

#include "tools/common/tile_palette.h"

namespace mapc {

namespace P = TilePalette;

namespace {

constexpr int kSlopeUpRightTile = P::kSlopeUpRight;
constexpr int kSlopeUpLeftTile = P::kSlopeUpLeft;

// A small fixed scatter, so that the variant pieces (flowers, pebbles,
// cracks) fall at the same places on every build.
bool scatter(int column, int row, int oneIn) {
    unsigned h = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % static_cast<unsigned>(oneIn) == 0;
}

bool isSlope(int tile) { return tile == kSlopeUpRightTile || tile == kSlopeUpLeftTile; }

bool isGround(Terrain t) { return t == Terrain::Earth || t == Terrain::Stone || t == Terrain::Sunken; }

// Off the map every side counts as more of the same, so walls and floors run
// into the map's edges without a border.
struct Neighbours {
    const TerrainGrid& grid;
    int column;
    int row;

    bool offMap(int dc, int dr) const {
        int c = column + dc, r = row + dr;
        return c < 0 || r < 0 || c >= grid.width || r >= grid.height;
    }
    Terrain terrain(int dc, int dr) const { return grid.terrainAt(column + dc, row + dr); }
    int tile(int dc, int dr) const { return grid.tileAt(column + dc, row + dr); }
};

// Earth and stone: a neighbour joins when it is the same terrain; a sunken
// floor or a slope above is a top that sits on this cell, and a sunken floor
// beside it continues the floor a little lower.
bool joins(const Neighbours& n, Terrain self, int dc, int dr) {
    if (n.offMap(dc, dr)) return true;
    Terrain t = n.terrain(dc, dr);
    if (t == self) return true;
    if (dr < 0 && (t == Terrain::Sunken || isSlope(n.tile(dc, dr)))) return true;
    // Stone set on earth (a doorstep) rests on the dirt: no grass under it.
    if (dr < 0 && self == Terrain::Earth && t == Terrain::Stone) return true;
    if (dr == 0 && t == Terrain::Sunken) return true;
    // A slope's filled half faces the cell on its low side.
    if (dr == 0 && dc < 0 && n.tile(dc, 0) == kSlopeUpRightTile) return true;
    if (dr == 0 && dc > 0 && n.tile(dc, 0) == kSlopeUpLeftTile) return true;
    return false;
}

int earthPiece(const Neighbours& n) {
    // The cell under a slope carries the slope's line on down through its
    // corner: to the sunken floor beside it at the ramp's low end, or to the
    // slope below it where slopes are stacked along a ramp.
    if (n.tile(0, -1) == kSlopeUpRightTile) return P::kSlopeUpRightFoot;
    if (n.tile(0, -1) == kSlopeUpLeftTile) return P::kSlopeUpLeftFoot;

    bool up = joins(n, Terrain::Earth, 0, -1), down = joins(n, Terrain::Earth, 0, 1);
    bool left = joins(n, Terrain::Earth, -1, 0), right = joins(n, Terrain::Earth, 1, 0);
    if (!up && !down) {
        if (!left && !right) return P::kEarthSingle;
        if (!left) return P::kEarthStripLeft;
        if (!right) return P::kEarthStripRight;
        return P::kEarthStrip;
    }
    if (!up) {
        if (!left && !right) return P::kEarthColumnTop;
        if (!left) return P::kEarthTopLeft;
        if (!right) return P::kEarthTopRight;
        return scatter(n.column, n.row, 9) ? P::kEarthTopFlowers : P::kEarthTop;
    }
    if (!down) {
        if (!left && !right) return P::kEarthColumnBottom;
        if (!left) return P::kEarthBottomLeft;
        if (!right) return P::kEarthBottomRight;
        return P::kEarthBottom;
    }
    if (!left && !right) return P::kEarthColumn;
    if (!left) return P::kEarthLeft;
    if (!right) return P::kEarthRight;
    // Under a ramp the corner lies on the slope's line: no lip there.
    bool underSlope = isSlope(n.tile(-1, 0)) || isSlope(n.tile(1, 0));
    if (!underSlope && !joins(n, Terrain::Earth, -1, -1)) return P::kEarthInnerTopLeft;
    if (!underSlope && !joins(n, Terrain::Earth, 1, -1)) return P::kEarthInnerTopRight;
    if (!joins(n, Terrain::Earth, -1, 1)) return P::kEarthInnerBottomLeft;
    if (!joins(n, Terrain::Earth, 1, 1)) return P::kEarthInnerBottomRight;
    return scatter(n.column, n.row, 7) ? P::kEarthFillStones : P::kEarthFill;
}

int stonePiece(const Neighbours& n) {
    bool up = joins(n, Terrain::Stone, 0, -1), down = joins(n, Terrain::Stone, 0, 1);
    bool left = joins(n, Terrain::Stone, -1, 0), right = joins(n, Terrain::Stone, 1, 0);
    if (!left && !right) return P::kStoneSingle;
    if (!up) return !left ? P::kStoneTopLeft : !right ? P::kStoneTopRight : P::kStoneTop;
    if (!down) return !left ? P::kStoneBottomLeft : !right ? P::kStoneBottomRight : P::kStoneBottom;
    if (!left) return P::kStoneLeft;
    if (!right) return P::kStoneRight;
    return scatter(n.column, n.row, 11) ? P::kStoneFillCracked : P::kStoneFill;
}

// A sunken floor shows a wall face on a side where no ground or slope
// continues it.
int sunkenPiece(const Neighbours& n) {
    auto open = [&](int dc) {
        if (n.offMap(dc, 0)) return false;
        return !isGround(n.terrain(dc, 0)) && !isSlope(n.tile(dc, 0));
    };
    bool leftOpen = open(-1), rightOpen = open(1);
    if (n.terrain(0, 1) == Terrain::Stone) {
        if (leftOpen && rightOpen) return P::kStoneSunkenSingle;
        if (leftOpen) return P::kStoneSunkenLeft;
        if (rightOpen) return P::kStoneSunkenRight;
        return P::kStoneSunken;
    }
    if (leftOpen && rightOpen) return P::kSunkenSingle;
    if (leftOpen) return P::kSunkenLeft;
    if (rightOpen) return P::kSunkenRight;
    if (scatter(n.column, n.row, 8)) return P::kSunkenFlowers;
    if (scatter(n.column, n.row, 13)) return P::kSunkenTuft;
    return P::kSunken;
}

// A row piece: left end, middle, right end, or the piece for a lone cell.
int rowPiece(const Neighbours& n, Terrain self, int single, int left, int middle, int right) {
    bool l = n.terrain(-1, 0) == self, r = n.terrain(1, 0) == self;
    if (!l && !r) return single;
    if (!l) return left;
    if (!r) return right;
    return middle;
}

int piece(const Neighbours& n, Terrain terrain) {
    switch (terrain) {
    case Terrain::Earth:
        return earthPiece(n);
    case Terrain::Stone:
        return stonePiece(n);
    case Terrain::Sunken:
        return sunkenPiece(n);
    case Terrain::Bridge:
        return rowPiece(n, terrain, P::kBridgeSingle, P::kBridgeLeft,
                        scatter(n.column, n.row, 5) ? P::kBridgePost : P::kBridge, P::kBridgeRight);
    case Terrain::Hedge:
        return rowPiece(n, terrain, P::kSoftFloor, P::kSoftFloorLeft, P::kSoftFloor, P::kSoftFloorRight);
    case Terrain::Spikes:
        return rowPiece(n, terrain, P::kSpikes, P::kSpikesLeft, P::kSpikes, P::kSpikesRight);
    case Terrain::RopeH:
        return rowPiece(n, terrain, P::kRope, P::kRopeLeft, P::kRope, P::kRopeRight);
    case Terrain::Water:
        // The surface line only under open air (or a bridge, a spawn cell):
        // under rock the water reaches the cell's top, so that a lip or an
        // overhang leaves no dry strip in the pool.
        if (n.terrain(0, -1) == Terrain::Water || isGround(n.terrain(0, -1))) return P::kWater;
        return n.column % 2 == 0 ? P::kWaterSurface : P::kWaterSurfaceAlt;
    case Terrain::RopeV:
        return n.terrain(0, 1) == Terrain::RopeV ? P::kRopeVertical : P::kRopeVerticalEnd;
    case Terrain::None:
        break;
    }
    return P::kEmpty;
}

struct TerrainPieces {
    Terrain terrain;
    std::vector<int> tiles;
};

const std::vector<TerrainPieces>& terrainPieces() {
    static const std::vector<TerrainPieces> pieces = {
        {Terrain::Earth,
         {P::kEarthTopLeft,
          P::kEarthTop,
          P::kEarthTopRight,
          P::kEarthLeft,
          P::kEarthFill,
          P::kEarthRight,
          P::kEarthBottomLeft,
          P::kEarthBottom,
          P::kEarthBottomRight,
          P::kEarthInnerTopLeft,
          P::kEarthInnerTopRight,
          P::kEarthInnerBottomLeft,
          P::kEarthInnerBottomRight,
          P::kEarthColumnTop,
          P::kEarthColumn,
          P::kEarthColumnBottom,
          P::kEarthStripLeft,
          P::kEarthStrip,
          P::kEarthStripRight,
          P::kEarthSingle,
          P::kEarthFillStones,
          P::kEarthTopFlowers,
          P::kSlopeUpRightFoot,
          P::kSlopeUpLeftFoot}},
        {Terrain::Stone,
         {P::kStoneTopLeft, P::kStoneTop, P::kStoneTopRight, P::kStoneLeft, P::kStoneFill, P::kStoneRight,
          P::kStoneBottomLeft, P::kStoneBottom, P::kStoneBottomRight, P::kStoneSingle, P::kStoneFillCracked}},
        {Terrain::Sunken,
         {P::kSunkenLeft, P::kSunken, P::kSunkenRight, P::kSunkenFlowers, P::kSunkenTuft, P::kSunkenSingle,
          P::kStoneSunkenLeft, P::kStoneSunken, P::kStoneSunkenRight, P::kStoneSunkenSingle}},
        {Terrain::Bridge, {P::kBridgeLeft, P::kBridge, P::kBridgeRight, P::kBridgeSingle, P::kBridgePost}},
        {Terrain::Hedge, {P::kSoftFloorLeft, P::kSoftFloor, P::kSoftFloorRight}},
        {Terrain::Water, {P::kWaterSurface, P::kWaterSurfaceAlt, P::kWater}},
        {Terrain::Spikes, {P::kSpikes, P::kSpikesLeft, P::kSpikesRight}},
        {Terrain::RopeV, {P::kRopeVertical, P::kRopeVerticalEnd}},
        {Terrain::RopeH, {P::kRopeLeft, P::kRope, P::kRopeRight}},
    };
    return pieces;
}

}  // namespace

Terrain TerrainGrid::terrainAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return Terrain::None;
    return terrain[static_cast<size_t>(row) * width + column];
}

int TerrainGrid::tileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return P::kEmpty;
    return tiles[static_cast<size_t>(row) * width + column];
}

void tileTerrain(TerrainGrid& grid) {
    // Pieces depend only on the terrain around a cell and on the fixed slope
    // tiles, never on pieces chosen in this pass, so the order is free.
    std::vector<int> chosen = grid.tiles;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            size_t index = static_cast<size_t>(row) * grid.width + column;
            if (grid.tiles[index] >= 0) continue;
            chosen[index] = piece(Neighbours{grid, column, row}, grid.terrain[index]);
        }
    }
    grid.tiles = chosen;
}

Terrain terrainOfTile(int tile) {
    for (const TerrainPieces& family : terrainPieces())
        for (int piece : family.tiles)
            if (piece == tile) return family.terrain;
    return Terrain::None;
}

}  // namespace mapc
