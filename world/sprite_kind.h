// The one number space of sprite definitions and actors.
#pragma once
#include <cstdint>

namespace SpriteKind {
// The values are written out, so a new kind does not renumber the others. Monsters must stay one
// unbroken run, because isMonster tests a range.
enum : int32_t {
    Coin = 1,
    Key = 2,
    ExtraLife = 3,
    PlayerSprite = 4,
    Spring = 5,
    SlidingPlatform = 6,
    RotatingPlatform = 7,
    JarDebris = 8,
    BigCoin = 9,
    BumpEffect = 10,
    // The monsters: kinds 11 to 25.
    Caterpillar = 11,
    Scorpion1 = 12,
    Scorpion2 = 13,
    Scorpion3 = 14,
    Scorpion4 = 15,
    BigWalker1 = 16,
    BigWalker2 = 17,
    BigWalker3 = 18,
    BeeSwayX = 19,
    BeeSwayY = 20,
    BeeChaser = 21,
    BeeCircle = 22,
    Ghost = 23,
    Pig1 = 24,
    Pig2 = 25,
    // Weapon pickups.
    GunPickup = 26,
    RocketPickup = 27,
    HomingPickup = 28,
    RailPickup = 29,
    GrenadePickup = 30,
    // Effects and shots.
    Splash = 31,
    Puff = 32,
    GunShot = 33,
    RocketShot = 34,
    HomingShot = 35,
    Spark = 36,
    GrenadeShot = 37,
    Explosion = 38,
};

constexpr int32_t kFirstMonster = Caterpillar;
constexpr int32_t kLastMonster = Pig2;

// Both ends count: Caterpillar (11) and Pig2 (25) are monsters, BumpEffect (10) and GunPickup (26)
// are not. Move the bounds when a monster is added outside them.
inline bool isMonster(int32_t kind) {
    return kind >= kFirstMonster && kind <= kLastMonster;
}
}  // namespace SpriteKind
