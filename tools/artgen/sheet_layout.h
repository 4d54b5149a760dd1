// Where every piece lies on "sprites.png": the strips of the sprite
// definitions (frames side by side from their first frame) and the single
// pieces of the HUD, dialogs, screens, shop and posed player.
#pragma once

struct Strip {
  int x, y;        // first frame's top-left corner
  int w, h;        // one frame
  int frames;
};

struct Piece {
  int x, y, w, h;
};

namespace sheet {
constexpr int kWidth = 1024;
constexpr int kHeight = 1024;

// Creatures and the player.
constexpr Strip kSpring{0, 69, 48, 72, 10};
constexpr Strip kCoin{0, 214, 24, 24, 10};
constexpr Strip kCaterpillarLeft{481, 57, 48, 40, 4};
constexpr Strip kCaterpillarRight{675, 57, 48, 40, 4};
constexpr Strip kScorpionLeft{151, 457, 50, 36, 3};
constexpr Strip kScorpionRight{0, 457, 50, 36, 3};
constexpr Strip kWalkerLeft{481, 98, 71, 57, 7};
constexpr Strip kWalkerRight{481, 156, 71, 57, 7};
constexpr Strip kBeeLeft{0, 280, 60, 40, 2};
constexpr Strip kBeeRight{0, 239, 60, 40, 2};  // never shown in play
constexpr Strip kPigLeft{70, 494, 68, 44, 1};
constexpr Strip kPigRight{0, 494, 68, 44, 1};
constexpr Strip kGhostLeft{0, 633, 85, 92, 10};
constexpr Strip kIdleLeft{421, 335, 60, 60, 5};
constexpr Strip kIdleRight{722, 335, 60, 60, 5};
constexpr Strip kWalkRight{241, 214, 60, 60, 13};
constexpr Strip kWalkLeft{241, 275, 60, 59, 13};  // one row shorter: figure 1 px higher
constexpr Strip kClimbLeft{0, 396, 60, 60, 7};
constexpr Strip kClimbRight{0, 335, 60, 60, 7};
constexpr Strip kHangLeft{722, 396, 60, 60, 5};
constexpr Strip kHangRight{421, 396, 60, 60, 5};

// Effects and shots.
constexpr Strip kSplash{814, 0, 30, 30, 7};
constexpr Strip kPuff{216, 33, 16, 16, 9};
constexpr Strip kGrenade{382, 457, 16, 16, 40};
constexpr Strip kExplosion{0, 727, 64, 64, 16};
constexpr Piece kGunShot{216, 51, 16, 15};
constexpr Piece kRocketShot{233, 51, 20, 9};
constexpr Piece kHomingShot{260, 51, 20, 9};
constexpr Piece kSpark{362, 28, 17, 15};
constexpr Piece kBump{380, 0, 39, 42};
constexpr Piece kJarDebris{332, 0, 17, 17};

// Pickups and objects.
constexpr Piece kBigCoin{350, 0, 29, 27};
constexpr Piece kKey{275, 0, 32, 32};
constexpr Piece kExtraLife{308, 0, 23, 20};
constexpr Piece kPlatform{177, 0, 98, 20};
constexpr Piece kGunPickup{420, 0, 48, 48};
constexpr Piece kRocketPickup{468, 0, 48, 48};
constexpr Piece kHomingPickup{516, 0, 48, 48};
constexpr Piece kRailPickup{564, 0, 48, 48};
constexpr Piece kGrenadePickup{612, 0, 48, 48};

// HUD.
constexpr Piece kCoinIcon{0, 0, 22, 30};
constexpr Piece kXpIcon{22, 0, 37, 23};
constexpr Piece kKeyIcon{60, 0, 33, 27};
constexpr Piece kLifeIcon{93, 0, 22, 26};
constexpr Piece kHudPanel{380, 798, 640, 12};
constexpr Piece kHealthFrame{380, 792, 60, 5};

// Dialogs, menus, banners.
constexpr Piece kDialogBox{0, 793, 267, 148};
constexpr Piece kButtonYes{269, 793, 110, 25};
constexpr Piece kButtonNo{269, 819, 110, 25};
constexpr Piece kButtonOk{269, 845, 110, 25};
constexpr Piece kMenuPlay{269, 870, 110, 25};
constexpr Piece kMenuHelp{269, 896, 110, 25};
constexpr Piece kMenuQuit{269, 922, 110, 25};
constexpr Piece kPointer{361, 44, 23, 21};
constexpr Piece kLevelNode{700, 0, 61, 31};
constexpr Piece kLevelFinished{380, 819, 215, 41};
constexpr Piece kDoorHint{883, 31, 141, 25};
constexpr Piece kPause{380, 861, 115, 37};
constexpr Piece kGameOver{0, 31, 215, 37};

// Shop.
constexpr Piece kBadgeBought{661, 26, 38, 25};
constexpr Piece kBadgeTooDear{661, 0, 38, 25};
constexpr Piece kOrnament{380, 934, 45, 27};

// Posed player.
constexpr Piece kPosedLeft{382, 474, 60, 60};
constexpr Piece kPosedRight{443, 474, 60, 60};
constexpr Piece kCrouchRight{669, 474, 60, 33};
constexpr Piece kCrouchLeft{730, 474, 60, 33};
constexpr Piece kGunLeft{504, 474, 41, 16};
constexpr Piece kGunRight{504, 491, 41, 16};
constexpr Strip kArmLeft{504, 508, 15, 15, 3};   // frames 0 (normal), 1 (unused), 2 (aim up)
constexpr Strip kArmRight{550, 508, 15, 15, 3};
}  // namespace sheet
