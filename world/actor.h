// The live sprites of the world and what they are made of: the animation
// strip (SpriteDef), the physics constants and tile rules of one actor
// (CollisionProfile with its move states), and the Actor itself with its
// steps, animation, life timer, area clamp and box overlap test.
#pragma once
#include <cstdint>
#include <memory>

#include "world/geometry.h"
#include "world/tile_collision.h"

class KGraphic;
struct LevelHolder;

// The movement state of a profile: it picks the damping factor and whether
// gravity acts.
enum class MoveState : int32_t {
    NoState = 0,           // no damping, gravity
    Standing = 1,          // ground damping, no gravity with physics
    OnSlope = 2,           // ground damping, no gravity with physics
    Swimming = 3,          // water damping, gravity
    Airborne = 4,          // air damping, gravity
    OnHorizontalRope = 5,  // rope damping, gravity
    PassingRope = 6,       // air damping, gravity
    OnVerticalRope = 7,    // rope damping, never gravity
    OnSpikes = 8,          // air damping, gravity
    OnPlatform = 9,        // ground damping, no gravity with physics
};

// The 31 slots of CollisionProfile::codes. Each holds the property code of
// the tile property it is named after; the rules compare a tile's property
// with the slot, never with a literal.
namespace ProfileSlot {
enum : int32_t {
    Empty,
    Solid,
    Code10,  // a code no rule acts on
    ProbeGroundA,
    ProbeGroundB,
    Code50,  // a code no rule acts on
    SolidSunken,
    OneWay,
    SlopeUpRight,
    SlopeUpLeft,
    Ledge,
    Water,
    SoftFloor,
    HorizontalRope,
    VerticalRope,
    Spikes,
    TileSwitch,
    LevelExit,
    ShopDoor,
    WarpDoor1,
    WarpDoor2,
    WarpDoor3,
    WarpExit1,
    WarpExit2,
    WarpExit3,
    KeyDoor1,
    KeyDoor2,
    KeyDoor3,
    KeyDoor4,
    KeyDoor5,
    KeyDoor6,
    Count
};
}

// The bits that Actor::clampToArea returns.
namespace EdgeFlag {
enum : uint32_t {
    Above = 1,  // the frame's top is above the area (not moved)
    Below = 2,  // the frame's top passed the area's bottom (clamped there)
    Left = 4,   // clamped at the left edge
    Right = 8,  // clamped at the right edge
};
}

// The physics constants and tile rules of one actor. Every actor has its
// own copy of the sprite bank's master profile.
struct CollisionProfile {
    CollisionProfile();

    float gravity;  // added to vy once a frame, not scaled by the frame time
    float dampGround;
    float dampAir;
    float dampWater;
    float dampRope;
    // Accelerations of the player's control.
    float accelGround;
    float accelAir;
    float accelWater;
    float accelRope;
    int32_t codes[ProfileSlot::Count];  // -1: the slot holds no code
    MoveState state;         // in effect for the current step
    MoveState pendingState;  // what the next step takes over

    // Copies the nine floats and the codes; other's states stay. A null
    // other is ignored.
    void copyTo(CollisionProfile* other) const;
    // The property is one of the eight standable codes (Solid, SolidSunken,
    // OneWay, the two probe grounds, both slopes, Ledge).
    bool isSolidCode(int property) const;
    // The property matches the code in the slot (codeMatches).
    bool matches(int slot, int property) const { return codeMatches(codes[slot], property); }
};

// One animation strip of the sprite sheet with its collision box. The
// sprite bank holds the masters; every actor animates its own clone.
struct SpriteDef {
    KGraphic* sheet = nullptr;  // lent: the game's sprite sheet
    int32_t kind = 0;           // SpriteKind
    int32_t index = 0;          // place in the bank's table
    int32_t property = -1;      // spawn property, -1 for none
    int32_t frameDelay = 0;     // game ms per frame
    int32_t frameCount = 1;     // at least 1
    int32_t sheetX = 0;         // frame n starts at sheetX + n * frameWidth
    int32_t sheetY = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t boxOffsetX = 0;     // the box inside the frame, from its top-left
    int32_t boxOffsetY = 0;
    int32_t frame = 0;
    float frameTimer = 0.0f;    // game ms spent on the current frame
    int32_t loops = -1;         // -1 for ever, n > 0 n more passes, 0 stop at the end
    int32_t dieAtEnd = 0;       // 1: the actor expires when the strip ends
    bool visible = true;
    bool paused = false;

    // A copy starting afresh: frameTimer 0, frame 0 for a strip that stops
    // (loops 0), else a random frame (gameRand() % frameCount).
    std::unique_ptr<SpriteDef> clone() const;
};

constexpr int kMaxSpriteDefs = 1024;

// The sprite bank's table of master definitions. Actors borrow it to switch
// strips; an index outside 0..count-1 names no definition.
struct SpriteDefTable {
    SpriteDef entries[kMaxSpriteDefs];
    int32_t count = 0;

    // Null for an index outside 0..count-1.
    const SpriteDef* find(int index) const {
        return index >= 0 && index < count ? &entries[index] : nullptr;
    }
    SpriteDef& operator[](int index) { return entries[index]; }
    const SpriteDef& operator[](int index) const { return entries[index]; }
};

// One live sprite.
//
// Ownership: the actor owns its definition clone (def), its three Vec2s and,
// as plain members, its profile and its hit record; deleting the actor
// releases them all. The Vec2 pointers are fixed for the actor's life, so
// other records may keep them while the actor lives. defs is lent by the
// sprite bank. The bank owns the actors and links them through next.
class Actor {
public:
    // def is a clone of the definition defIndex of defs; null when there is
    // no table or the index names no definition in it.
    Actor(int defIndex, const SpriteDefTable* defs, int kind, float x, float y, float vx,
          float vy);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    int32_t defIndex;
    const SpriteDefTable* defs;  // lent
    std::unique_ptr<SpriteDef> def;
    int32_t kind;  // SpriteKind
    Vec2* const position;       // top-left corner of the frame, world px
    Vec2* const spawnPosition;  // the position given at creation
    Vec2* const velocity;       // px per game ms
    float angle;  // drawing angle, degrees counter-clockwise
    float spin;   // direction angle of a moving platform
    float scale;  // drawing zoom; above 1.0 it also grows the boxes in overlaps
    float alpha;
    uint32_t edgeFlags;  // EdgeFlag bits of the last area clamp
    bool ownerDrawn;     // draw skips it; its owner draws it
    bool physics;        // tile collision, move states and damping apply
    bool forceCeilingTest;
    bool forceGroundTest;
    bool forceLeftTest;
    bool forceRightTest;
    bool gravity;  // the profile's gravity acts
    bool bounce;   // walls and floors reverse the velocity instead of stopping it
    // Game ms left to live when positive; at 0 or below it keeps counting
    // down, so that minus its value is the actor's age.
    float lifeTimer;
    CollisionProfile profile;
    HitRecord hits;
    Actor* next;
    bool usesRopes;  // rope tiles act on the actor
    bool holdsRope;  // a horizontal rope holds it instead of letting it pass
    bool hitBounds;  // the last area clamp raised a flag
    bool expired;    // the life timer ran out or a die-at-end strip ended
    bool dead;       // drawn upside down, no tile resolution, no water or spikes
    bool collected;
    bool gone;       // fell out of the bottom of the map
    bool puffRequest;
    bool splashRequest;
    int32_t ceilingCell;  // the cell struck from below in this step, -1 for none
    float phase;          // radians
    int32_t mode;
    float hp;
    float barTimer;
    float trailTimer;
    float turnTimer;
    float stompCooldown;

    bool isSwimming() const;
    // Standing, on a slope or on a platform, with physics.
    bool isOnGround() const;

    // Draws the current frame at the position plus the offset.
    void draw(float offsetX, float offsetY) const;
    // Draws the current frame as if the actor stood at (x, y).
    void drawAt(float x, float y, float offsetX, float offsetY) const;
    // One horizontal or vertical step of dt game ms: speed cap, move,
    // damping (and gravity first in the vertical step).
    void stepX(float dt);
    void stepY(float dt);
    // The life timer, then the animation.
    void updateAnimation(float dt);
    // Keeps the actor in the area and returns the EdgeFlag bits, also kept
    // in edgeFlags.
    uint32_t clampToArea(int minX, int minY, int extentX, int extentY);
    // Switches to another strip of the table; -1, no table, an index that
    // names no definition or the current index change nothing.
    void setSpriteDef(int index);

    // The field of def, 0 without one.
    int frameWidth() const;
    int frameHeight() const;
    int boxWidth() const;
    int boxHeight() const;
    int boxOffsetX() const;
    int boxOffsetY() const;

    // The collision boxes meet (edges count); this actor's scale above 1.0
    // grows both boxes about their centres.
    bool overlaps(const Actor* other) const;
    void resetToSpawn();
    // Clears the hit record and scans the tiles under the collision box.
    bool collideWithMap(LevelHolder* holder);

private:
    float dampingFactor() const;
    void capSpeed();
};
