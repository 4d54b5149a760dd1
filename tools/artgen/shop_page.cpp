// "shop.png": the shop screen with every label and price, leaving clear the
// places where the game draws numbers, badges, the pointer, the ornament and
// the player's figure:
//   digits from (412, 189) and (622, 189); half-size level digits in the
//   cells at (332 / 362, 412 / 441 / 474); badges at (332-333, 299 + 30 k)
//   and (679-680, 283 + 29 k); the figure's frame at (472, 494); the
//   ornament at (493, 673), hanging from a nail on the counter.
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "screen_style.h"
#include "shapes.h"

namespace {

Look lit(uint32_t base, uint32_t dark, uint32_t light, float line = 1.0f) { return look(base, dark, light, pal::kInk, line); }

// Speed lines trailing to the left of a point.
void speedLines(Image& img, float x, float y) {
  for (int i = -1; i <= 1; ++i)
    paint(img, shape::capsule(x - 11 + std::abs(i) * 2.0f, y + i * 4.0f, x - 4, y + i * 4.0f, 0.9f), rgb(pal::kWhite, 0.85f));
}

void shot(Image& img, float x, float y, float r) {
  paint(img, shape::circle(x, y, r + 1.2f), rgb(pal::kSky, 0.5f));
  paintLit(img, shape::circle(x, y, r), lit(pal::kSkyLight, pal::kSky, pal::kWhite));
}

void rocket(Image& img, float x, float y, bool homing) {
  // Pointing up and to the right.
  Shape body = shape::rotate(shape::roundRect(x - 7, y - 2.2f, x + 5, y + 2.2f, 2.0f), -0.6f, x, y);
  Shape nose = shape::rotate(shape::triangle({x + 4.5f, y - 2.2f}, {x + 8.5f, y}, {x + 4.5f, y + 2.2f}), -0.6f, x, y);
  Shape fin = shape::rotate(shape::triangle({x - 8, y - 4}, {x - 4, y}, {x - 8, y + 4}), -0.6f, x, y);
  paintLit(img, fin, lit(pal::kRed, pal::kRedDark, pal::kRedLight));
  paintLit(img, body, homing ? lit(pal::kPurpleLight, pal::kPurple, pal::kWhite) : lit(pal::kStoneLight, pal::kGrey, pal::kWhite));
  paintLit(img, nose, homing ? lit(pal::kGold, pal::kGoldDark, pal::kGoldLight) : lit(pal::kRed, pal::kRedDark, pal::kRedLight));
}

void grenade(Image& img, float x, float y) {
  paintLit(img, shape::circle(x, y, 6.5f), lit(pal::kGrassDark, pal::kForest, pal::kGrassLight));
  paintLit(img, shape::circle(x + 2.5f, y - 5.5f, 2.2f), lit(pal::kStoneLight, pal::kGreyDark, pal::kWhite));
  paint(img, shape::circle(x - 2.2f, y - 2.4f, 1.4f), rgb(pal::kWhite, 0.8f));
}

// The picture beside each item's name, centred on (x, y).
void itemIcon(Image& img, int item, float x, float y) {
  switch (item) {
    case 0: {  // jump: a red shoe springing up
      Shape shoe = shape::unite(shape::ellipse(x + 2, y + 3, 7, 4), shape::roundRect(x - 6, y + 1, x + 9, y + 7, 1.5f));
      paintLit(img, shoe, lit(pal::kRed, pal::kRedDark, pal::kRedLight));
      paint(img, shape::roundRect(x - 5.6f, y + 5, x + 8.6f, y + 7, 0.8f), rgb(pal::kCream));
      paintLit(img, shape::polygon({{x - 4, y - 4}, {x + 1, y - 11}, {x + 6, y - 4}, {x + 3, y - 4}, {x + 3, y - 1}, {x - 1, y - 1},
                                    {x - 1, y - 4}}),
               lit(pal::kGrassLight, pal::kGrass, pal::kWhite));
      break;
    }
    case 1:  // strength: a dumbbell
      paintLit(img, shape::roundRect(x - 9, y - 1.5f, x + 9, y + 1.5f, 1.2f), lit(pal::kStoneLight, pal::kGreyDark, pal::kWhite));
      for (float s : {-1.0f, 1.0f})
        paintLit(img, shape::roundRect(x + s * 9 - 3, y - 7, x + s * 9 + 3, y + 7, 2.0f), lit(pal::kGreyDark, pal::kInk, pal::kGrey));
      break;
    case 2: {  // armour: a shield with a star
      Shape shield = shape::smoothUnite(shape::roundRect(x - 8, y - 9, x + 8, y + 1, 2.5f),
                                        shape::triangle({x - 8, y}, {x + 8, y}, {x, y + 10}), 2.0f);
      paintLit(img, shield, lit(pal::kSkyDeep, pal::kNavy, pal::kSky, 1.2f));
      paint(img, shape::ring(shape::grow(shield, -2.2f), 0.7f), rgb(pal::kGold));
      std::vector<Vec2> star;
      for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 ? 1.8f : 4.2f;
        star.push_back({x + std::cos(a) * r, y - 1 + std::sin(a) * r});
      }
      paint(img, shape::polygon(star), rgb(pal::kGoldLight));
      break;
    }
    case 3:  // bigger gun shots
      shot(img, x, y, 6.5f);
      paint(img, shape::circle(x + 1, y, 3), rgb(pal::kWhite));
      break;
    case 4:  // faster gun
      speedLines(img, x + 1, y);
      shot(img, x + 4, y, 4.0f);
      break;
    case 5:  // three gun shots
      for (int i = -1; i <= 1; ++i) shot(img, x + 4 - std::abs(i) * 3.0f, y + i * 6.0f, 3.0f);
      break;
    case 6:  // faster grenades
      speedLines(img, x - 1, y + 1);
      grenade(img, x + 3, y + 1);
      break;
    case 7:  // three rockets
    case 8:  // three homing rockets
      for (int i = 0; i < 3; ++i) rocket(img, x - 6 + i * 6.0f, y + 5 - i * 5.0f, item == 8);
      break;
    case 9:  // faster red rail
      paint(img, shape::capsule(x - 11, y, x + 11, y, 2.6f), rgb(pal::kRed, 0.6f));
      paint(img, shape::capsule(x - 11, y, x + 11, y, 1.3f), rgb(pal::kRedLight));
      paint(img, shape::capsule(x - 11, y, x + 11, y, 0.5f), rgb(pal::kWhite));
      for (int i = -1; i <= 1; i += 2)
        paint(img, shape::capsule(x - 9, y + i * 5.0f, x + 3, y + i * 5.0f, 0.8f), rgb(pal::kWhite, 0.8f));
      break;
  }
}

}  // namespace

Image drawShopPage() {
  Image img(1024, 768);
  // Wooden walls behind, a counter in front.
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      float plank = std::fmod(x, 64.0f);
      Color c = mix(rgb(pal::kWood), rgb(pal::kWoodDark), fractalNoise(x * 0.3f, y, 24, 3, 40) * 0.6f);
      if (plank < 2) c = rgb(pal::kWoodDark);
      if (plank >= 2 && plank < 3) c = mix(c, rgb(pal::kWoodLight), 0.5f);
      if (y >= 610) {
        // The counter's front: panels framed by darker rails.
        float grain = fractalNoise(x * 0.25f, y * 1.5f, 20, 3, 41);
        c = mix(rgb(pal::kEarth), rgb(pal::kEarthDark), grain * 0.7f);
        float px = std::fmod(x + 64.0f, 128.0f);
        if (px < 8 || y > 752) c = rgb(pal::kEarthDark);
        if (px >= 8 && px < 10) c = mix(c, rgb(pal::kEarthLight), 0.5f);
      }
      img.at(x, y) = c;
    }
  // The counter top with its lit front edge.
  paintLit(img, shape::rect(-4, 604, 1028, 622), lit(pal::kWoodLight, pal::kWood, pal::kCream, 1.2f));
  paint(img, shape::rect(0, 622, 1024, 626), rgb(pal::kInk, 0.35f));
  // The nail and cord the ornament hangs from.
  paint(img, shape::capsule(515.5f, 640, 515.5f, 675, 0.9f), rgb(pal::kInk));
  paintLit(img, shape::circle(515.5f, 639, 2.6f), lit(pal::kGold, pal::kGoldDark, pal::kGoldLight));

  board(img, 80, 40, 944, 600, 0.9f);
  paintTextCentered(img, "SHOP", FontStyle::Bold, 56, 512, 95, heading(pal::kGoldLight, pal::kOrange));
  // Counters: the game draws the digits after the labels.
  text(img, "skill points:", 22, 232, 207, body(pal::kGoldLight));
  text(img, "coins:", 22, 530, 207, body(pal::kGoldLight));
  text(img, "upgrades", 24, 130, 270, body(pal::kSkyLight));
  text(img, "(skill points)", 16, 262, 270, body(pal::kCream), FontStyle::Condensed);
  text(img, "items (coins)", 24, 440, 262, body(pal::kSkyLight));
  struct Item {
    const char* name;
    const char* price;
  };
  const Item left[] = {{"jump", "2"}, {"strength", "3"}, {"armour", "3"}};
  for (int k = 0; k < 3; ++k) {
    int y = 299 + 30 * k + 18;
    itemIcon(img, k, 109, y - 7);
    text(img, left[k].name, 20, 130, y, body());
    text(img, left[k].price, 20, 290, y, body(pal::kGoldLight));
  }
  const Item right[] = {{"bigger gun shots", "50"},     {"faster gun", "100"},     {"three gun shots", "200"},
                        {"faster grenades", "300"},     {"three rockets", "400"},  {"three homing rockets", "450"},
                        {"faster red rail", "500"}};
  for (int k = 0; k < 7; ++k) {
    int y = 283 + 29 * k + 18;
    itemIcon(img, k + 3, 416, y - 6);
    text(img, right[k].name, 17, 440, y, body(), FontStyle::CondensedBold);
    text(img, right[k].price, 18, 636, y, body(pal::kGoldLight));
  }
  // Upgrade levels: "n / 3" on a dark plate, the digits drawn by the game at
  // half size in the cells at x 332 and 362.
  const char* levels[] = {"jump level", "strength level", "armour level"};
  const int rows[] = {412, 441, 474};
  for (int k = 0; k < 3; ++k) {
    Shape plate = shape::roundRect(333, rows[k] + 2.5f, 389, rows[k] + 18.5f, 6);
    paint(img, plate, rgb(0x0e1636, 0.8f));
    paint(img, shape::ring(plate, 0.6f), rgb(pal::kSkyDeep, 0.9f));
    text(img, levels[k], 18, 130, rows[k] + 16, body(pal::kCream));
    text(img, "/", 18, 356, rows[k] + 16, body(pal::kCream));
  }
  // A little stage with a spotlight for the figure (feet at y 549).
  for (int y = 470; y < 556; ++y)
    for (int x = 440; x < 566; ++x) {
      float d = std::hypot((x + 0.5f - 502) / 60.0f, (y + 0.5f - 530) / 62.0f);
      if (d < 1) img.blend(x, y, rgb(pal::kGoldLight, 0.22f * (1 - d) * (1 - d)));
    }
  paintLit(img, shape::ellipse(502, 553, 34, 7.5f), lit(pal::kStone, pal::kStoneDark, pal::kStoneLight, 1.2f));
  paint(img, shape::ellipse(502, 551.5f, 27, 4.5f), rgb(pal::kStoneLight, 0.8f));
  paintTextCentered(img, "Return: buy     Space: leave", FontStyle::Bold, 20, 512, 580, body(pal::kSkyLight));
  return img;
}
