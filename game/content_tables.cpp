/*
 * Holds the game's fixed content as constant tables, plus one function that copies the master
 * collision values into a profile. The tables lean on each other by number: a tile kind pairs an
 * id with a property, a sprite definition names a tile kind to get its spawn property, and the
 * master profile's codes are the property values that mean ground, water, doors and so on. The
 * special tiles and the codes are found by position instead, so their entries must stay in the
 * order of their slot enumerations. The arrays are const, so nothing here changes at run time.
 */
#include "game/content_tables.h"

#include "world/actor.h"
#include "world/sprite_kind.h"

// The index is the SpecialTile slot, so a new entry has to go in at the same place here and in the
// enumeration. The fourth bottom-right corner stands before the first three, and the bomb and
// orange jars come last although their ids are low, so neither run can be sorted. In doors.cpp a
// switch uses the three common corners and OpenBottomRight1: its 2 x 2 block becomes 248 and 258
// above 249 and 246.
const TileId specialTileValues[SpecialTile::Count] = {
    0,                                   // EmptyTile
    248, 258, 249,                       // OpenTopLeft, OpenTopRight, OpenBottomLeft
    259, 246, 256, 247,                  // OpenBottomRight4, 1, 2, 3
    JarKind::JarInv,   JarKind::JarPow,    JarKind::JarStd,  JarKind::JarGold,   JarKind::JarFruit1,
    JarKind::JarFruit2, JarKind::JarLife,  JarKind::JarEnigma, JarKind::JarBomb, JarKind::JarOrange,
    8, 18, 28, 38, 48,                   // Gun, Rocket, Homing, Rail, Grenade tiles
};

// The ids run from 1 to 59 without a gap, so id n stands at index n - 1, and 0 is free to mean no
// kind in the sprite definitions. The 31 properties listed in masterProfile.codes also appear
// here, 10 and 50 among them, and a value changed in one table must change in the other. Most of
// the remaining numbers are spawn properties: the Coin definition names kind 26 and so gets 80,
// while both Caterpillar definitions name kind 51 and share 113.
const TileKind tileKindTable[kTileKindCount] = {
    {1, TileProperty::Empty},        {2, TileProperty::Solid},         {3, 10},
    {4, TileProperty::ProbeGroundA}, {5, TileProperty::ProbeGroundB},  {6, 50},
    {7, TileProperty::SolidSunken},  {8, TileProperty::OneWay},        {9, TileProperty::SlopeUpRight},
    {10, TileProperty::SlopeUpLeft}, {11, TileProperty::Ledge},        {12, TileProperty::HorizontalRope},
    {13, TileProperty::VerticalRope}, {14, 60},                        {15, 81},
    {16, 70},                        {17, TileProperty::TileSwitch},   {18, TileProperty::LevelExit},
    {19, TileProperty::ShopDoor},    {20, TileProperty::KeyDoor1},     {21, TileProperty::KeyDoor2},
    {22, TileProperty::KeyDoor3},    {23, TileProperty::KeyDoor4},     {24, TileProperty::KeyDoor5},
    {25, TileProperty::KeyDoor6},    {26, 80},                         {27, 82},
    {28, 94},                        {29, 64},                         {30, TileProperty::Water},
    {31, TileProperty::SoftFloor},   {32, 63},                         {33, 73},
    {34, TileProperty::Spikes},      {35, 62},                         {36, 72},
    {37, 104},                       {38, 90},                         {39, 100},
    {40, 110},                       {41, 91},                         {42, 101},
    {43, 111},                       {44, 121},                        {45, 92},
    {46, 93},                        {47, 102},                        {48, 112},
    {49, 122},                       {50, 103},                        {51, 113},
    {52, 98},                        {53, 84},                         {54, TileProperty::WarpDoor1},
    {55, TileProperty::WarpDoor2},   {56, TileProperty::WarpDoor3},    {57, TileProperty::WarpExit1},
    {58, TileProperty::WarpExit2},   {59, TileProperty::WarpExit3},
};

// The first numbers of the first five rows are the ids that tileKindTable pairs with Water,
// SoftFloor and the three warp exits, so renumbering those kinds means changing these rows too.
const RenderTweak renderTweakTable[kRenderTweakCount] = {
    {30, -1, 0.5f},  // water, half transparent in front of the actors
    {31, -1, 0.5f},  // soft floors likewise
    {57, -1, 0.0f},  // the warp exits are invisible
    {58, -1, 0.0f},
    {59, -1, 0.0f},
    {-1, -1, 0.0f},  // the invisible jar (tile from its slot)
};

// The values are matched to the fields by position: gravity, then four dampings and four
// accelerations, each in the order ground, air, water, rope. They are all floats, so two swapped
// numbers would still compile. The codes follow ProfileSlot, not the tile kinds: Water and
// SoftFloor stand before the ropes here, and the warp doors before the key doors. A code in the
// wrong place would make a test such as the LevelExit rule in doors.cpp answer to another tile.
const MasterProfileValues masterProfile = {
    0.03f,
    0.85f, 0.98f, 0.74f, 0.8f,
    0.0032f, 0.001f, 0.0025f, 0.003f,
    {
        TileProperty::Empty,        TileProperty::Solid,        10,
        TileProperty::ProbeGroundA, TileProperty::ProbeGroundB, 50,
        TileProperty::SolidSunken,  TileProperty::OneWay,       TileProperty::SlopeUpRight,
        TileProperty::SlopeUpLeft,  TileProperty::Ledge,        TileProperty::Water,
        TileProperty::SoftFloor,    TileProperty::HorizontalRope, TileProperty::VerticalRope,
        TileProperty::Spikes,       TileProperty::TileSwitch,   TileProperty::LevelExit,
        TileProperty::ShopDoor,     TileProperty::WarpDoor1,    TileProperty::WarpDoor2,
        TileProperty::WarpDoor3,    TileProperty::WarpExit1,    TileProperty::WarpExit2,
        TileProperty::WarpExit3,    TileProperty::KeyDoor1,     TileProperty::KeyDoor2,
        TileProperty::KeyDoor3,     TileProperty::KeyDoor4,     TileProperty::KeyDoor5,
        TileProperty::KeyDoor6,
    },
};

// Overwrites the listed fields whatever they held, so a second call on the same profile brings the
// master values back.
void fillMasterProfile(CollisionProfile& profile) {
    profile.gravity = masterProfile.gravity;
    profile.dampGround = masterProfile.dampGround;
    profile.dampAir = masterProfile.dampAir;
    profile.dampWater = masterProfile.dampWater;
    profile.dampRope = masterProfile.dampRope;
    profile.accelGround = masterProfile.accelGround;
    profile.accelAir = masterProfile.accelAir;
    profile.accelWater = masterProfile.accelWater;
    profile.accelRope = masterProfile.accelRope;
    // Position i means the same slot on both sides. ProfileSlot::Count must not exceed 31, the
    // length of the master's codes, or the loop would read past them; a new slot needs a longer
    // array and a code at its place.
    for (int i = 0; i < ProfileSlot::Count; ++i) profile.codes[i] = masterProfile.codes[i];
}

namespace {
// Five rows have no holder, and each of them names a tile kind. Their slot of 0 is only a filler
// and says nothing.
constexpr DefHolder N = DefHolder::Nobody;
// Eighteen rows fill slots 0 to 17 once each, but not in table order: BigCoin in slot 2 comes well
// before JarDebris in slot 1. ExtraLife has two rows, one without a holder that takes its property
// from kind 28, and one held here in slot 4 with no kind.
constexpr DefHolder G = DefHolder::Game;
// Eight rows fill slots 0 to 7. Only the two idle rows name a tile kind, and walk right (3) is
// listed before walk left (2), so the slot must be read from the row and not from its position.
constexpr DefHolder P = DefHolder::Player;
// Thirty rows fill slots 0 to 29 in pairs, the left-facing strip in the even slot and the
// right-facing one in the odd slot after it, as with Ghost in 28 and 29. With the 5, 18 and 8 rows
// of the other holders they make up the 61 of the table.
constexpr DefHolder M = DefHolder::Monsters;
using namespace SpriteKind;
}  // namespace

// Game slots follow the order of its id fields (coinDef 0 ... explosionDef
// 17), player slots idleLeft 0, idleRight 1, walkLeft 2, walkRight 3,
// climbLeft 4, climbRight 5, hangLeft 6, hangRight 7; monster slots are the
// monsterDefs entries.
const SpriteDefRow spriteDefTable[kSpriteDefRowCount] = {
    // kind, tile kind, delay, strip, box w, h, extra x, y, loops, dies
    {Spring, 32, 80, sheet::kSpring, 40, 30, 0, 20, 1, false, N, 0},
    {Coin, 26, 100, sheet::kCoin, 24, 24, 0, 0, -1, false, G, 0},
    {BigCoin, 27, 666, sheet::kBigCoin, 29, 27, 0, 0, -1, false, G, 2},
    {Key, 29, 666, sheet::kKey, 32, 32, 0, 0, -1, false, N, 0},
    {ExtraLife, 28, 666, sheet::kExtraLife, 23, 20, 0, 0, -1, false, N, 0},
    {RotatingPlatform, 36, 666, sheet::kPlatform, 98, 20, 0, 0, -1, false, N, 0},
    {SlidingPlatform, 35, 666, sheet::kPlatform, 84, 8, 2, -2, -1, false, N, 0},
    {Caterpillar, 51, 80, sheet::kCaterpillarLeft, 40, 30, 0, 0, -1, false, M, 0},
    {Caterpillar, 51, 80, sheet::kCaterpillarRight, 40, 30, 0, 0, -1, false, M, 1},
    {Scorpion1, 47, 80, sheet::kScorpionLeft, 40, 20, 0, 0, -1, false, M, 2},
    {Scorpion1, 47, 80, sheet::kScorpionRight, 40, 20, 0, 0, -1, false, M, 3},
    {Scorpion2, 48, 80, sheet::kScorpionLeft, 40, 20, 0, 0, -1, false, M, 4},
    {Scorpion2, 48, 80, sheet::kScorpionRight, 40, 20, 0, 0, -1, false, M, 5},
    {Scorpion3, 49, 80, sheet::kScorpionLeft, 40, 20, 0, 0, -1, false, M, 6},
    {Scorpion3, 49, 80, sheet::kScorpionRight, 40, 20, 0, 0, -1, false, M, 7},
    {Scorpion4, 50, 80, sheet::kScorpionLeft, 40, 20, 0, 0, -1, false, M, 8},
    {Scorpion4, 50, 80, sheet::kScorpionRight, 40, 20, 0, 0, -1, false, M, 9},
    {BigWalker1, 38, 80, sheet::kWalkerLeft, 60, 40, 0, 0, -1, false, M, 10},
    {BigWalker1, 38, 80, sheet::kWalkerRight, 60, 40, 0, 0, -1, false, M, 11},
    {BigWalker2, 39, 80, sheet::kWalkerLeft, 60, 40, 0, 0, -1, false, M, 12},
    {BigWalker2, 39, 80, sheet::kWalkerRight, 60, 40, 0, 0, -1, false, M, 13},
    {BigWalker3, 40, 80, sheet::kWalkerLeft, 60, 40, 0, 0, -1, false, M, 14},
    {BigWalker3, 40, 80, sheet::kWalkerRight, 60, 40, 0, 0, -1, false, M, 15},
    {BeeSwayX, 41, 80, sheet::kBeeLeft, 30, 20, 0, 0, -1, false, M, 16},
    {BeeSwayX, 41, 80, sheet::kBeeRight, 30, 20, 0, 0, -1, false, M, 17},
    {BeeSwayY, 42, 80, sheet::kBeeLeft, 30, 20, 0, 0, -1, false, M, 18},
    {BeeSwayY, 42, 80, sheet::kBeeRight, 30, 20, 0, 0, -1, false, M, 19},
    {BeeCircle, 43, 80, sheet::kBeeLeft, 30, 20, 0, 0, -1, false, M, 20},
    {BeeCircle, 43, 80, sheet::kBeeRight, 30, 20, 0, 0, -1, false, M, 21},
    {BeeChaser, 44, 80, sheet::kBeeLeft, 30, 20, 0, 0, -1, false, M, 22},
    {BeeChaser, 44, 80, sheet::kBeeRight, 30, 20, 0, 0, -1, false, M, 23},
    {Pig1, 45, 80, sheet::kPigLeft, 50, 30, 0, 0, -1, false, M, 24},
    {Pig1, 45, 80, sheet::kPigRight, 50, 30, 0, 0, -1, false, M, 25},
    {Pig2, 46, 80, sheet::kPigLeft, 50, 30, 0, 0, -1, false, M, 26},
    {Pig2, 46, 80, sheet::kPigRight, 50, 30, 0, 0, -1, false, M, 27},
    {Ghost, 52, 60, sheet::kGhostLeft, 60, 70, 0, 0, -1, false, M, 28},
    {Ghost, 52, 60, sheet::kGhostRight, 60, 70, 0, 0, -1, false, M, 29},
    {PlayerSprite, 15, 100, sheet::kIdleLeft, 34, 50, 0, 0, -1, false, P, 0},
    {PlayerSprite, 14, 100, sheet::kIdleRight, 34, 50, 0, 0, -1, false, P, 1},
    {JarDebris, 0, 666, sheet::kJarDebris, 17, 17, 0, 0, -1, false, G, 1},
    {BumpEffect, 0, 666, sheet::kBump, 39, 42, 0, 0, -1, false, G, 3},
    {ExtraLife, 0, 666, sheet::kExtraLife, 23, 20, 0, 0, -1, false, G, 4},
    {GunPickup, 0, 100, sheet::kGunPickup, 40, 40, 0, 0, -1, false, G, 5},
    {RocketPickup, 0, 100, sheet::kRocketPickup, 40, 40, 0, 0, -1, false, G, 6},
    {HomingPickup, 0, 100, sheet::kHomingPickup, 40, 40, 0, 0, -1, false, G, 7},
    {RailPickup, 0, 100, sheet::kRailPickup, 40, 40, 0, 0, -1, false, G, 8},
    {GrenadePickup, 0, 100, sheet::kGrenadePickup, 40, 40, 0, 0, -1, false, G, 9},
    {Splash, 0, 50, sheet::kSplash, 30, 30, 0, 0, 0, true, G, 10},
    {Puff, 0, 30, sheet::kPuff, 16, 16, 0, 0, 0, true, G, 11},
    {GunShot, 0, 666, sheet::kGunShot, 16, 15, 0, 0, -1, false, G, 12},
    {RocketShot, 0, 666, sheet::kRocketShot, 20, 10, 0, 0, -1, false, G, 13},
    {HomingShot, 0, 666, sheet::kHomingShot, 20, 10, 0, 0, -1, false, G, 14},
    {Spark, 0, 666, sheet::kSpark, 17, 15, 0, 0, -1, false, G, 15},
    {GrenadeShot, 0, 30, sheet::kGrenade, 16, 16, 0, 0, -1, false, G, 16},
    {Explosion, 0, 30, sheet::kExplosion, 64, 64, 0, 0, 0, true, G, 17},
    {PlayerSprite, 0, 100, sheet::kWalkRight, 34, 50, 0, 0, -1, false, P, 3},
    {PlayerSprite, 0, 100, sheet::kWalkLeft, 34, 50, 0, 0, -1, false, P, 2},
    {PlayerSprite, 0, 100, sheet::kClimbLeft, 34, 50, 0, 0, -1, false, P, 4},
    {PlayerSprite, 0, 100, sheet::kClimbRight, 34, 50, 0, 0, -1, false, P, 5},
    {PlayerSprite, 0, 100, sheet::kHangLeft, 34, 50, 0, 0, -1, false, P, 6},
    {PlayerSprite, 0, 100, sheet::kHangRight, 34, 50, 0, 0, -1, false, P, 7},
};
