// The game's palette: every picture takes its colours from here, so that the
// world, the creatures and the screens belong together. Ramps run light,
// base, dark; kInk is the outline of everything.
#pragma once

#include <cstdint>

namespace pal {
constexpr uint32_t kInk = 0x24142c;      // outlines
constexpr uint32_t kInkSoft = 0x46304e;  // inner lines
constexpr uint32_t kWhite = 0xfff8ec;
constexpr uint32_t kCream = 0xf5e3bc;

constexpr uint32_t kGreyLight = 0xc4bcd4;
constexpr uint32_t kGrey = 0x857b9c;
constexpr uint32_t kGreyDark = 0x4e4466;

constexpr uint32_t kSkyLight = 0xc6ecff;
constexpr uint32_t kSky = 0x7ccaf6;
constexpr uint32_t kSkyDeep = 0x3a86d6;
constexpr uint32_t kNavy = 0x223c78;

constexpr uint32_t kGrassLight = 0xaee65c;
constexpr uint32_t kGrass = 0x5eba3c;
constexpr uint32_t kGrassDark = 0x2e7c34;
constexpr uint32_t kForest = 0x1c4a34;

constexpr uint32_t kEarthLight = 0xd08e5c;
constexpr uint32_t kEarth = 0x9c5c36;
constexpr uint32_t kEarthDark = 0x653822;
constexpr uint32_t kEarthDeep = 0x3f2318;

constexpr uint32_t kStoneLight = 0xcdc8dc;
constexpr uint32_t kStone = 0x918cac;
constexpr uint32_t kStoneDark = 0x5a5572;

constexpr uint32_t kWoodLight = 0xe6ae64;
constexpr uint32_t kWood = 0xb4743a;
constexpr uint32_t kWoodDark = 0x7a4824;

constexpr uint32_t kGoldLight = 0xfff28c;
constexpr uint32_t kGold = 0xf8c62a;
constexpr uint32_t kGoldDark = 0xbe7e12;

constexpr uint32_t kRedLight = 0xff8c7c;
constexpr uint32_t kRed = 0xe63c40;
constexpr uint32_t kRedDark = 0x961c30;

constexpr uint32_t kOrange = 0xfa8c2c;
constexpr uint32_t kOrangeDark = 0xb8541a;

constexpr uint32_t kPinkLight = 0xffcadb;
constexpr uint32_t kPink = 0xf692b2;
constexpr uint32_t kPinkDark = 0xc05882;

constexpr uint32_t kPurpleLight = 0xcaa2f2;
constexpr uint32_t kPurple = 0x8a5ad2;
constexpr uint32_t kPurpleDark = 0x4e2e8e;

constexpr uint32_t kTeal = 0x3ccab8;
constexpr uint32_t kTealDark = 0x1c8a88;

constexpr uint32_t kWater = 0x4aaaea;
constexpr uint32_t kWaterDark = 0x2a6eb8;

constexpr uint32_t kSkin = 0xffd2a2;
constexpr uint32_t kSkinDark = 0xd8946a;

// Key door colours by door number 1..6 (index 0 unused).
constexpr uint32_t kDoorColor[7] = {kGrey, kRed, kSkyDeep, kGrass, kGold, kPurple, kOrange};
constexpr uint32_t kDoorColorDark[7] = {kGreyDark, kRedDark, kNavy, kGrassDark, kGoldDark, kPurpleDark, kOrangeDark};
}  // namespace pal
