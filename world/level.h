// The tile world of one built map: the grid of tile ids, the property of
// every tile id, the camera and parallax scroll, the per-cell draw offsets,
// the level's tile kinds and render tweaks and the special tile ids.
#pragma once
#include <cstdint>
#include <vector>

class KGraphic;
class Font;

// The value of one map cell: 0 to 129 a tile of the first tile set (0 is the
// empty cell), 130 to 259 a tile of the second.
using TileId = int32_t;
// A kind number, 1 to 59; the level's tile kinds pair each with a property.
using TileKindId = int32_t;

constexpr int kTileSize = 48;
constexpr int kTileIdCount = 260;
constexpr int kMaxTileKinds = 1024;
constexpr int kMaxRenderTweaks = 1024;

// The property codes of tile ids that the game's rules act on. Any other code
// has no effect.
namespace TileProperty {
enum : int32_t {
    Empty = 0,
    OneWay = 11,
    Solid = 20,
    SolidSunken = 21,
    ProbeGroundA = 30,
    SlopeUpRight = 31,
    ProbeGroundB = 40,
    SlopeUpLeft = 41,
    Ledge = 51,
    SoftFloor = 55,
    Spikes = 61,
    Water = 65,
    WarpDoor1 = 66,
    WarpExit1 = 67,
    HorizontalRope = 68,
    KeyDoor1 = 69,
    TileSwitch = 74,
    LevelExit = 75,
    WarpDoor2 = 76,
    WarpExit2 = 77,
    VerticalRope = 78,
    KeyDoor2 = 79,
    ShopDoor = 85,
    WarpDoor3 = 86,
    WarpExit3 = 87,
    KeyDoor3 = 89,
    KeyDoor4 = 99,
    KeyDoor5 = 109,
    KeyDoor6 = 119,
};
}

// The slots of Level::specialTiles, in order.
namespace SpecialTile {
enum : int32_t {
    EmptyTile,
    // The tiles that an opened door or switch leaves.
    OpenTopLeft,
    OpenTopRight,
    OpenBottomLeft,
    OpenBottomRight4,
    OpenBottomRight1,
    OpenBottomRight2,
    OpenBottomRight3,
    // The jar tiles, each slot named after its jar kind.
    JarInv,
    JarPow,
    JarStd,
    JarGold,
    JarFruit1,
    JarFruit2,
    JarLife,
    JarEnigma,
    JarBomb,
    JarOrange,
    // The weapon tiles that the level builder turns into pickups.
    GunTile,
    RocketTile,
    HomingTile,
    RailTile,
    GrenadeTile,
    Count
};
}

// What Level::drawLayer is asked to draw.
namespace LayerCode {
enum : int32_t {
    FrontParallax = -3,       // parallax layer 0 alone
    BackParallax = -2,        // parallax layers 1 and 2, no tiles
    BackAndOpaqueTiles = 0,   // layers 1 and 2, then the tiles of alpha 1.0
    FrontTiles = 1,           // the tiles of alpha other than 1.0
    FrontLayer = 2,           // parallax layer 0 alone
    AllTiles = 3,             // every tile, no parallax
};
}

// The six pictures a level draws with, lent by the game.
namespace LevelPicture {
enum : int32_t { PropertyPicture, Tileset1, Tileset2, Parallax1, Parallax2, TopStrip, Count };
}

struct TileKind {
    TileKindId kind;
    int32_t property;
};

// A drawing alpha for a kind or a tile id: 1.0 behind the actors, below 1.0
// in front of them, 0.0 not drawn (and passed sideways and from above).
struct RenderTweak {
    TileKindId kind;  // -1 for none
    TileId tile;      // -1 for none
    float alpha;
};

struct CellOffset {
    float dx;
    float dy;
};

class Level {
public:
    Level();

    KGraphic* pictures[LevelPicture::Count];

    // The tile property table, indexed by tile id: 260 entries once parsed,
    // empty before.
    std::vector<int32_t> properties;

    // The map, row by row: the cell of column c and row r is entry
    // r * width + c. Empty until a map is parsed. Holds at least
    // width * height entries once parsed, even from a short text.
    std::vector<TileId> cells;
    // Number of three-character groups in the map text, header included.
    int32_t valueCount;
    int32_t theme;
    int32_t width;
    int32_t height;

    // The screen's top-left corner shows the map point
    // (cameraX, cameraY - topMargin).
    float cameraX;
    float cameraY;
    float cameraVx;
    float cameraVy;
    // Horizontal scroll of parallax layers 0, 1 and 2.
    float parallaxX[3];

    Font* font;  // lent; the debug overlay writes with it

    // In the order added, at most 1024 each.
    std::vector<TileKind> tileKinds;
    std::vector<RenderTweak> renderTweaks;

    // Added to the drawing position of the cell with the same index (the
    // wobble of a bumped jar). Same length as cells.
    std::vector<CellOffset> cellOffsets;

    // Set each frame while E is held: every tile shows its id and property.
    bool debugOverlay;

    // A map lower than the 16 rows of the screen is drawn lowered by this
    // many pixels, so that its bottom row meets the screen's bottom.
    int32_t topMargin;

    TileId specialTiles[SpecialTile::Count];

    // --- The map texts --------------------------------------------------
    // Fills the property table from the built-in text (another text only in
    // tests).
    void parsePropertyTable(const char* text = nullptr);
    void parseMap(const char* text);

    // The first render tweak whose kind (not -1) equals kind or whose tile
    // (not -1) equals tile; null when none does.
    const RenderTweak* findRenderTweak(int32_t kind, int32_t tile) const;

    // Adds a record while the list holds fewer than 1024; false when full.
    bool addTileKind(TileKindId kind, int32_t property);
    bool addRenderTweak(TileKindId kind, TileId tile, float alpha);

    // The property of a tile id: 0 for an id outside 0..259 or without a
    // table.
    int32_t propertyOf(TileId tile) const;
    // The tile id of a cell, by column and row; 0 off the map.
    TileId tileAt(int32_t column, int32_t row) const;
    bool hasMap() const { return !cells.empty(); }

    // --- Drawing and camera ---------------------------------------------
    void drawLayer(int32_t code);
    void drawParallax(int32_t layer);
    void drawTile(KGraphic* picture, int32_t index, int32_t cell, float alpha, int32_t x, int32_t y);
    void updateCamera(float dt, bool noClamp);

    KGraphic* propertyPicture() const { return pictures[LevelPicture::PropertyPicture]; }
    KGraphic* tileset1() const { return pictures[LevelPicture::Tileset1]; }
    KGraphic* tileset2() const { return pictures[LevelPicture::Tileset2]; }
    KGraphic* parallax1() const { return pictures[LevelPicture::Parallax1]; }
    KGraphic* parallax2() const { return pictures[LevelPicture::Parallax2]; }
    KGraphic* topStrip() const { return pictures[LevelPicture::TopStrip]; }

private:
    float tileAlpha(TileId tile, int32_t property) const;
};

// The one record that points at the current Level, shared by the sprite
// bank, the game and the monsters, so that a new level is seen everywhere.
struct LevelHolder {
    Level* level = nullptr;
};

// The built-in tile property table: 260 groups of three hexadecimal digits.
extern const char* const propertyTableText;
