// The full-screen pictures drawn over the backdrops: the title overlay with
// the logo, the help page and the credits; and the debug symbols of the
// tile properties.
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "shapes.h"
#include "screen_style.h"
#include "text.h"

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
