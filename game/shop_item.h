// The ten items of the shop, by the value the shop's selection takes: three
// upgrades bought with skill points up to level 3, and seven items bought
// once with coins (their flags are Player::owned[item - FirstOwned]).
#pragma once
#include <cstdint>

namespace ShopItem {
enum : int32_t {
    Jump = 0,
    Strength = 1,
    Armour = 2,
    BigGunShots = 3,
    FastGun = 4,
    TripleGun = 5,
    FastGrenade = 6,
    TripleRocket = 7,
    TripleHoming = 8,
    FastRail = 9,
    Count = 10,
    FirstOwned = BigGunShots,
};
}

// The highest level of each upgrade.
constexpr int32_t kUpgradeLimit = 3;
