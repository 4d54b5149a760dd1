// The tile collision scan: which map tiles a collision box touches, recorded
// by the codes of an actor's collision profile; the small rectangle and edge
// tests that the collision rules decide contact with; and the reading and
// writing of the single cell under a pixel.
//
// World pixels, y down; a cell is 48 x 48 px. A pixel maps to its cell by
// integer division by 48 truncated toward zero, so -47 to -1 fall in
// column (or row) 0.
#pragma once
#include <cstdint>

struct CollisionProfile;
struct LevelHolder;

constexpr int kMaxHits = 64;

// The tiles found by one query, and the contact flags of the actor that
// owns it. Entry n of the five arrays describes hit n; hits are in scan
// order (rows top to bottom, columns left to right in each row).
struct HitRecord {
    int32_t tile[kMaxHits];      // tile id
    int32_t cell[kMaxHits];      // width * row + column
    int32_t property[kMaxHits];  // the tile id's property, 0 without a table
    int32_t tileX[kMaxHits];     // column * 48
    int32_t tileY[kMaxHits];     // row * 48
    int32_t count = 0;
    // Set by the scan: a water or spikes tile overlaps the box.
    bool touchedWater = false;
    bool touchedSpikes = false;
    // Set by this step's collision resolution.
    bool blockedLeft = false;
    bool blockedRight = false;
    bool hitCeiling = false;
    bool onGround = false;
};

struct Rect {
    float x;
    float y;
    float w;
    float h;
};

// A profile slot holding -1 matches nothing; otherwise code == property.
bool codeMatches(int code, int property);

// Appends to hits (from its count) every cell near the box (x, y, w, h)
// whose property is one of the profile's recorded codes, and sets the water
// and spikes flags. True when this scan recorded at least one hit. False,
// changing nothing, without a level, a map, a profile or a record.
bool scanTiles(LevelHolder* holder, float x, float y, int w, int h, CollisionProfile* profile,
               HitRecord* hits);

// Fills entry 0 of hits with the cell under the pixel and sets count to 1;
// the flags stay. False, changing nothing, off the map, without a record,
// a holder, a level or a map.
bool getTileAtPixel(LevelHolder* holder, HitRecord* hits, int px, int py);
// Writes the tile id into the cell under the pixel; false, changing
// nothing, in the same cases as getTileAtPixel.
bool setTileAtPixel(LevelHolder* holder, int px, int py, int tile);

// The point lies in the closed rectangle: both far edges count as inside.
bool pointInRect(int px, int py, float rx, float ry, float rw, float rh);
// The closed rectangles overlap; rectangles that only touch overlap.
bool rectsOverlap(Rect a, Rect b);

// A vertical edge at x = edge lies in the tile's columns while the box and
// the tile share more than one pixel row.
bool edgeInSpanX(int edge, Rect box, Rect tile);
// A horizontal edge at y = edge lies in the tile's rows while the box and
// the tile share more than one pixel column.
bool edgeInSpanY(int edge, Rect box, Rect tile);
bool rightEdgeInTile(Rect box, Rect tile);   // edge box.x + box.w
bool leftEdgeInTile(Rect box, Rect tile);    // edge box.x - 1
bool bottomEdgeInTile(Rect box, Rect tile);  // edge box.y + box.h
bool topEdgeInTile(Rect box, Rect tile);     // edge box.y - 1
