// The game's content, built into the program: the special tile ids, the jar
// kinds, the tile kinds, the render tweaks, the master collision profile and
// the sprite definitions with the ids the game keeps of them.
#pragma once
#include <cstdint>

#include "tools/common/sheet_layout.h"
#include "world/level.h"

// The ten jar tiles, by tile id. Every jar is Solid and is struck from below.
namespace JarKind {
enum : int32_t {
    JarInv = 2,
    JarOrange = 3,
    JarBomb = 4,
    JarPow = 5,
    JarStd = 11,
    JarGold = 21,
    JarFruit1 = 51,
    JarFruit2 = 61,
    JarLife = 71,
    JarEnigma = 81,
};
}

// The tile id of each special tile slot, in slot order.
extern const TileId specialTileValues[SpecialTile::Count];

constexpr int kTileKindCount = 59;
extern const TileKind tileKindTable[kTileKindCount];

constexpr int kRenderTweakCount = 6;
// The sixth record's tile is the invisible jar's slot (-1 here, filled from
// the level's special tiles when the record is added).
extern const RenderTweak renderTweakTable[kRenderTweakCount];

// The master collision profile, copied into every actor.
struct MasterProfileValues {
    float gravity;
    float dampGround, dampAir, dampWater, dampRope;
    float accelGround, accelAir, accelWater, accelRope;
    int32_t codes[31];
};
extern const MasterProfileValues masterProfile;

struct CollisionProfile;
// Writes the master values (gravity, dampings, accelerations, codes) into a
// profile; its move states stay as they are.
void fillMasterProfile(CollisionProfile& profile);

// Who keeps the id of a sprite definition row.
enum class DefHolder : int32_t { Nobody, Game, Player, Monsters };

// One row of the sprite definition table. propertyKind names the tile kind
// whose property is the row's spawn property (0 for none: -1). The strip of
// the sheet gives the frames: their count, the first frame's corner and one
// frame's size.
struct SpriteDefRow {
    int32_t kind;
    int32_t propertyKind;
    int32_t frameDelay;
    SheetRect strip;
    int32_t boxWidth, boxHeight;
    int32_t extraX, extraY;
    int32_t loops;
    bool dieAtEnd;
    DefHolder holder;
    int32_t holderSlot;  // the field of the holder, in its field order
};

constexpr int kSpriteDefRowCount = 61;
extern const SpriteDefRow spriteDefTable[kSpriteDefRowCount];
