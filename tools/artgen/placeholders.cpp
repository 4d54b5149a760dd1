// Stand-in pictures: a flat tint with the grid of the picture's pieces, so
// that the game starts before the real art of a picture is drawn.
#include "pictures.h"
#include "sheet_layout.h"

namespace {

// A grid step of 0 switches off the lines in that direction and also keeps the modulo from
// dividing by zero. Lines take the first pixel column or row of each cell, with the same alpha as
// the tint.
Image tinted(int w, int h, uint32_t tint, int gridW, int gridH, float alpha = 1.0f) {
  Image img(w, h);
  img.fill(rgb(tint, alpha));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((gridW && x % gridW == 0) || (gridH && y % gridH == 0)) img.at(x, y) = rgb(0x24142c, alpha);
  return img;
}

// Frames lie side by side, s.w apart. Each is filled dark and then refilled one pixel smaller on
// every side, which leaves a one pixel border.
void stripBox(Image& img, const Strip& s, uint32_t tint) {
  for (int f = 0; f < s.frames; ++f) {
    img.fillRect(s.x + f * s.w, s.y, s.w, s.h, rgb(0x24142c));
    img.fillRect(s.x + f * s.w + 1, s.y + 1, s.w - 2, s.h - 2, rgb(tint));
  }
}

void pieceBox(Image& img, const Piece& p, uint32_t tint) { stripBox(img, Strip{p.x, p.y, p.w, p.h, 1}, tint); }

}  // namespace

Image placeholderSprites() {
  Image img(sheet::kWidth, sheet::kHeight);
  for (const Strip& s : {sheet::kSpring, sheet::kCoin, sheet::kCaterpillarLeft, sheet::kCaterpillarRight,
                         sheet::kScorpionLeft, sheet::kScorpionRight, sheet::kWalkerLeft, sheet::kWalkerRight,
                         sheet::kBeeLeft, sheet::kBeeRight, sheet::kPigLeft, sheet::kPigRight, sheet::kGhostLeft,
                         sheet::kIdleLeft, sheet::kIdleRight, sheet::kWalkRight, sheet::kWalkLeft, sheet::kClimbLeft,
                         sheet::kClimbRight, sheet::kHangLeft, sheet::kHangRight, sheet::kGrenade})
    stripBox(img, s, 0x7ccaf6);
  for (const Strip& s : {sheet::kSplash, sheet::kPuff, sheet::kExplosion}) {
    stripBox(img, s, 0xf8c62a);
    // Covers only the last frame: with 5 frames it starts 4 widths in. Color{} has zero alpha.
    img.fillRect(s.x + (s.frames - 1) * s.w, s.y, s.w, s.h, Color{});
  }
  for (const Piece& p : {sheet::kGunShot, sheet::kRocketShot, sheet::kHomingShot, sheet::kSpark, sheet::kBump,
                         sheet::kJarDebris, sheet::kBigCoin, sheet::kKey, sheet::kExtraLife, sheet::kPlatform,
                         sheet::kGunPickup, sheet::kRocketPickup, sheet::kHomingPickup, sheet::kRailPickup,
                         sheet::kGrenadePickup, sheet::kCoinIcon, sheet::kXpIcon, sheet::kKeyIcon, sheet::kLifeIcon,
                         sheet::kHudPanel, sheet::kHealthFrame, sheet::kDialogBox, sheet::kButtonYes, sheet::kButtonNo,
                         sheet::kButtonOk, sheet::kMenuPlay, sheet::kMenuHelp, sheet::kMenuQuit, sheet::kPointer,
                         sheet::kLevelNode, sheet::kLevelFinished, sheet::kDoorHint, sheet::kPause, sheet::kGameOver,
                         sheet::kBadgeBought, sheet::kBadgeTooDear, sheet::kOrnament, sheet::kPosedLeft,
                         sheet::kPosedRight, sheet::kCrouchRight, sheet::kCrouchLeft, sheet::kGunLeft, sheet::kGunRight})
    pieceBox(img, p, 0xf692b2);
  // The arms are strips with several possible frames, so they go through stripBox directly, in the
  // tint of the single pieces.
  stripBox(img, sheet::kArmLeft, 0xf692b2);
  stripBox(img, sheet::kArmRight, 0xf692b2);
  return img;
}

// 624 x 480 in 48 px cells makes 13 columns by 10 rows. The first cell is filled with the
// zero-alpha colour.
Image placeholderTiles(uint32_t tint) {
  Image img = tinted(624, 480, tint, 48, 48);
  img.fillRect(0, 0, 48, 48, Color{});
  return img;
}


// These define functions declared in pictures.h that level_map.cpp and screens.cpp define too, so
// linking this file together with either gives duplicate symbols. When a picture gets its real
// routine, its line here has to go. An alpha below 1 keeps the picture translucent where it lies
// over a backdrop.
Image drawTitleOverlay() { return tinted(1024, 768, 0xf8c62a, 256, 192, 0.25f); }
Image drawLevelMap() { return tinted(640, 480, 0x5eba3c, 64, 48); }
Image drawHelpPage() { return tinted(1024, 768, 0xcdc8dc, 128, 96, 0.5f); }
Image drawCreditsPage() { return tinted(1024, 768, 0xcaa2f2, 128, 96, 0.5f); }
Image drawShopPage() { return tinted(1024, 768, 0xb4743a, 128, 96); }
Image drawPropertyTable() { return placeholderTiles(0xff8c7c); }
