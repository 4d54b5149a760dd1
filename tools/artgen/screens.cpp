// The full-screen pictures drawn over the backdrops: the title overlay with
// the logo, the help page, the credits and the shop (with every label and
// price, leaving clear the places where the game draws numbers and badges).
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "shapes.h"
#include "text.h"

namespace {

TextLook heading(uint32_t top, uint32_t bottom, float line = 3.0f) {
  TextLook t;
  t.top = rgb(top);
  t.bottom = rgb(bottom);
  t.line = rgb(pal::kInk);
  t.lineWidth = line;
  t.shadow = rgb(pal::kInk, 0.5f);
  t.shadowX = 2;
  t.shadowY = 4;
  return t;
}

TextLook body(uint32_t color = pal::kWhite) {
  TextLook t;
  t.top = rgb(color);
  t.bottom = rgb(color == pal::kWhite ? pal::kCream : color);
  t.line = rgb(pal::kInk, 0.9f);
  t.lineWidth = 1.5f;
  return t;
}

// A translucent board with a gold rim.
void board(Image& img, float x0, float y0, float x1, float y1, float alpha = 0.82f) {
  Shape s = shape::roundRect(x0, y0, x1, y1, 18);
  paint(img, shape::move(s, 4, 6), rgb(pal::kInk, 0.35f));
  paint(img, s, [&](float, float y) { return mix(rgb(pal::kNavy, alpha), rgb(0x141e44, alpha), (y - y0) / (y1 - y0)); });
  paint(img, shape::ring(shape::roundRect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, 13), 1.2f), rgb(pal::kGold, 0.9f));
  paint(img, shape::ring(s, 1.2f), rgb(pal::kInk));
}

void text(Image& img, const std::string& s, float size, int x, int baseline, const TextLook& lk,
          FontStyle style = FontStyle::Bold) {
  paintTextAt(img, s, style, size, x, baseline, lk);
}

}  // namespace

Image drawTitleOverlay() {
  Image img(1024, 768);
  // The logo: chunky letters with a warm gradient, bouncing a little.
  const char* letters = "PELMOX";
  TextMask masks[6];
  float total = 0;
  for (int i = 0; i < 6; ++i) {
    masks[i] = renderText(std::string(1, letters[i]), FontStyle::Bold, 150);
    total += masks[i].inkRight() - masks[i].inkLeft() + (i ? 10 : 0);
  }
  float x = 512 - total / 2;
  for (int i = 0; i < 6; ++i) {
    TextLook lk = heading(pal::kGoldLight, pal::kOrange, 6.0f);
    lk.shadowY = 9;
    lk.shadowX = 4;
    int baseline = 260 + (i % 2 ? -12 : 6);
    paintText(img, masks[i], static_cast<int>(x) - (masks[i].inkLeft() - masks[i].originX), baseline, lk);
    x += masks[i].inkRight() - masks[i].inkLeft() + 10;
  }
  paintTextCentered(img, "a jump and run adventure", FontStyle::Bold, 26, 512, 312, body(pal::kSkyLight));
  // Frame for the menu: the items are drawn over it by the game.
  board(img, 408, 398, 616, 546, 0.55f);
  paintTextCentered(img, "Up / Down and Return", FontStyle::Bold, 16, 512, 575, body(pal::kCream));
  return img;
}

Image drawHelpPage() {
  Image img(1024, 768);
  board(img, 112, 60, 912, 720);
  paintTextCentered(img, "How to play", FontStyle::Bold, 52, 512, 118, heading(pal::kGoldLight, pal::kOrange));
  struct Row {
    const char* keys;
    const char* what;
  };
  const Row rows[] = {
      {"Left / Right", "walk, and move along a rope you hang from"},
      {"Up", "aim up, climb a rope, go through doors and exits"},
      {"Down", "crouch, climb down, let go of a rope"},
      {"Space", "jump (hold it to jump higher, or to swim up)"},
      {"Shift", "fire your weapon"},
      {"P", "pause"},
      {"Escape", "quit the game"},
      {"Return", "confirm"},
  };
  int y = 200;
  for (const Row& r : rows) {
    text(img, r.keys, 24, 170, y, body(pal::kGoldLight));
    text(img, r.what, 22, 390, y, body());
    y += 50;
  }
  paintTextCentered(img, "Title: Up / Down and Return     Map: Left / Right and Return", FontStyle::Bold, 20, 512, 610,
                    body(pal::kSkyLight));
  paintTextCentered(img, "Shop: arrows, Return to buy, Space to leave", FontStyle::Bold, 20, 512, 645, body(pal::kSkyLight));
  paintTextCentered(img, "Return: back to the title", FontStyle::Bold, 18, 512, 690, body(pal::kCream));
  return img;
}

Image drawCreditsPage() {
  Image img(1024, 768);
  board(img, 162, 90, 862, 690);
  paintTextCentered(img, "PELMOX", FontStyle::Bold, 80, 512, 170, heading(pal::kGoldLight, pal::kOrange, 4));
  paintTextCentered(img, "You made it through all ten levels!", FontStyle::Bold, 28, 512, 270, body(pal::kGoldLight));
  const char* lines[] = {"Game, levels and code: the PELMOX team",
                         "Pictures drawn by our own picture generator",
                         "Sounds and music made by our own sound generator",
                         "Lettering: the DejaVu fonts"};
  int y = 350;
  for (const char* l : lines) {
    paintTextCentered(img, l, FontStyle::Bold, 22, 512, y, body());
    y += 55;
  }
  paintTextCentered(img, "Thanks for playing!", FontStyle::Bold, 36, 512, 610, heading(pal::kSkyLight, pal::kSky, 2.5f));
  return img;
}

Image drawShopPage() {
  Image img(1024, 768);
  // Wooden walls and a floor.
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      float plank = std::fmod(x, 64.0f);
      Color c = mix(rgb(pal::kWood), rgb(pal::kWoodDark), fractalNoise(x * 0.3f, y, 24, 3, 40) * 0.6f);
      if (plank < 2) c = rgb(pal::kWoodDark);
      if (y > 600) c = mix(rgb(pal::kEarth), rgb(pal::kEarthDark), std::fmod(y, 24.0f) < 2 ? 1.0f : 0.3f);
      img.at(x, y) = c;
    }
  board(img, 80, 40, 944, 600, 0.88f);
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
    text(img, left[k].name, 20, 130, y, body());
    text(img, left[k].price, 20, 290, y, body(pal::kGoldLight));
  }
  const Item right[] = {{"bigger gun shots", "50"},     {"faster gun", "100"},     {"three gun shots", "200"},
                        {"faster grenades", "300"},     {"three rockets", "400"},  {"three homing rockets", "450"},
                        {"faster red rail", "500"}};
  for (int k = 0; k < 7; ++k) {
    int y = 283 + 29 * k + 18;
    text(img, right[k].name, 17, 440, y, body(), FontStyle::CondensedBold);
    text(img, right[k].price, 18, 636, y, body(pal::kGoldLight));
  }
  // Upgrade levels: "n / 3", the digits drawn by the game at half size.
  const char* levels[] = {"jump level", "strength level", "armour level"};
  const int rows[] = {412, 441, 474};
  for (int k = 0; k < 3; ++k) {
    text(img, levels[k], 18, 130, rows[k] + 16, body(pal::kCream));
    text(img, "/", 18, 356, rows[k] + 16, body(pal::kCream));
  }
  paintTextCentered(img, "Return: buy     Space: leave", FontStyle::Bold, 20, 512, 575, body(pal::kSkyLight));
  return img;
}

Image drawLevelMap() {
  Image img(640, 480);
  // Sea with gentle wave marks.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      float n = fractalNoise(x, y, 32, 3, 12);
      Color c = mix(rgb(pal::kWater), rgb(pal::kWaterDark), n * 0.7f + y / 1600.0f);
      if (std::sin(x * 0.08f + y * 0.3f + n * 6) > 0.96f) c = mix(c, rgb(pal::kSkyLight), 0.5f);
      img.at(x, y) = c;
    }
  // The island: a blob around every level place.
  const Vec2 places[10] = {{103, 50}, {95, 100}, {147, 142}, {320, 95}, {440, 205},
                           {230, 245}, {219, 284}, {110, 435}, {390, 295}, {540, 385}};
  // Sandbanks under the game's path where it crosses the sea from one place
  // to the next, so that the way over the water reads as a way.
  for (int i = 0; i + 1 < 10; ++i) {
    const Vec2 a = places[i], b = places[i + 1];
    paint(img, shape::capsule(a.x, a.y, b.x, b.y, 12), rgb(pal::kSkyLight, 0.55f));
    paint(img, shape::capsule(a.x, a.y, b.x, b.y, 8.5f), rgb(pal::kGoldDark, 0.9f));
    paint(img, shape::capsule(a.x, a.y, b.x, b.y, 7.5f), rgb(pal::kCream));
  }
  Shape land = shape::circle(places[0].x, places[0].y, 60);
  for (int i = 1; i < 10; ++i) land = shape::smoothUnite(land, shape::circle(places[i].x, places[i].y, 62), 40);
  land = shape::smoothUnite(land, shape::circle(250, 170, 90), 30);
  land = shape::smoothUnite(land, shape::circle(160, 360, 70), 30);
  auto coast = [&](float x, float y) { return land(x, y) + (fractalNoise(x, y, 24, 3, 5) - 0.5f) * 22; };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      float d = coast(x + 0.5f, y + 0.5f);
      if (d > 8) continue;
      Color c;
      if (d > 0) c = rgb(pal::kSkyLight, 0.7f);            // surf
      else if (d > -9) c = rgb(pal::kCream);               // sand
      else c = mix(rgb(pal::kGrass), rgb(pal::kGrassDark), fractalNoise(x, y, 16, 3, 8));
      if (d > -11 && d <= -9) c = rgb(pal::kGoldDark);
      img.blend(x, y, c, std::clamp(8 - d, 0.0f, 1.0f));
    }
  // Forests, mountains and a lake between the places.
  Look tree = look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kForest, 1.0f);
  for (int i = 0; i < 160; ++i) {
    float x = hashUnit(i, 0, 70) * 640, y = hashUnit(i, 1, 70) * 480;
    if (coast(x, y) > -18) continue;
    bool nearPlace = false;
    for (const Vec2& p : places) nearPlace |= std::hypot(p.x - x, p.y - y) < 34;
    for (int j = 0; j + 1 < 10; ++j)
      nearPlace |= shape::capsule(places[j].x, places[j].y, places[j + 1].x, places[j + 1].y, 16)(x, y) < 0;
    if (!nearPlace) paintLit(img, shape::circle(x, y, 6 + hashUnit(i, 2, 70) * 3), tree);
  }
  const Look rock = look(pal::kStone, pal::kStoneDark, pal::kWhite, pal::kInk, 1.2f);
  for (const Vec2& m : {Vec2{250, 160}, Vec2{280, 175}, Vec2{185, 195}}) {
    paintLit(img, shape::triangle({m.x - 22, m.y + 14}, {m.x, m.y - 22}, {m.x + 22, m.y + 14}), rock);
    paint(img, shape::triangle({m.x - 7, m.y - 11}, {m.x, m.y - 22}, {m.x + 7, m.y - 11}), rgb(pal::kWhite));
  }
  paintLit(img, shape::ellipse(100, 368, 24, 13), look(pal::kWater, pal::kWaterDark, pal::kSkyLight, pal::kInk, 1.2f));
  // A trodden way along the path over the land.
  for (int i = 0; i + 1 < 10; ++i) {
    const Vec2 a = places[i], b = places[i + 1];
    Shape way = shape::capsule(a.x, a.y, b.x, b.y, 7.5f);
    paint(img, way, [&](float x, float y) {
      return coast(x, y) < -9 ? rgb(pal::kEarthLight, 0.75f) : rgb(pal::kCream, 0.0f);
    });
  }
  // A clearing of light grass and a ring at every place, under the node.
  for (const Vec2& p : places) {
    paint(img, shape::ellipse(p.x, p.y + 2, 26, 13), rgb(pal::kGrassLight, 0.85f));
    paint(img, shape::ring(shape::ellipse(p.x, p.y + 2, 26, 13), 0.8f), rgb(pal::kGrassDark));
  }
  paint(img, shape::ring(shape::roundRect(2, 2, 638, 478, 10), 1.5f), rgb(pal::kInk));
  return img;
}

Image drawPropertyTable() {
  Image img(624, 480);
  struct Symbol {
    int code;
    const char* label;
    uint32_t tint;
  };
  const Symbol symbols[] = {
      {11, "1way", pal::kWood},    {20, "solid", pal::kRed},   {21, "sunk", pal::kOrange}, {30, "prbA", pal::kGrey},
      {31, "/", pal::kGold},       {40, "prbB", pal::kGrey},   {41, "\\", pal::kGold},     {51, "ledge", pal::kWood},
      {55, "soft", pal::kGrass},   {61, "spike", pal::kRed},   {65, "water", pal::kSkyDeep}, {66, "warp1", pal::kPurple},
      {67, "exit1", pal::kPurple}, {68, "hrope", pal::kWood},  {69, "key1", pal::kGold},   {74, "switch", pal::kTeal},
      {75, "EXIT", pal::kGrass},   {76, "warp2", pal::kPurple}, {77, "exit2", pal::kPurple}, {78, "vrope", pal::kWood},
      {79, "key2", pal::kGold},    {85, "shop", pal::kTeal},   {86, "warp3", pal::kPurple}, {87, "exit3", pal::kPurple},
      {89, "key3", pal::kGold},    {99, "key4", pal::kGold},   {109, "key5", pal::kGold},  {119, "key6", pal::kGold},
  };
  const int spawns[] = {60, 62, 63, 64, 72, 80, 81, 82, 90, 91, 92, 93, 94, 98, 100, 101, 102, 103, 110, 111, 112, 113, 121, 122};
  const int idle[] = {33, 43, 50, 53, 73, 96, 104};
  auto cell = [&](int code, const char* label, uint32_t tint) {
    int x = 48 * (code / 10), y = 48 * (code % 10);
    Image c(48, 48);
    paint(c, shape::roundRect(1, 27, 47, 47, 4), rgb(tint, 0.45f));
    paint(c, shape::ring(shape::roundRect(1, 27, 47, 47, 4), 0.6f), rgb(tint, 0.9f));
    TextLook t = body();
    t.lineWidth = 1.0f;
    paintTextCentered(c, label, FontStyle::CondensedBold, 11, 24, 37, t);
    img.draw(c, x, y);
  };
  for (const Symbol& s : symbols) cell(s.code, s.label, s.tint);
  for (int code : spawns) cell(code, "spawn", pal::kPink);
  for (int code : idle) cell(code, "-", pal::kGreyDark);
  return img;
}
