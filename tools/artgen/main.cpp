// artgen OUTPUT_FOLDER FONT_FOLDER PICTURE...
// Draws each named picture of the game and writes it into the output folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "pictures.h"
#include "text.h"

namespace {

struct Entry {
  const char* name;
  Image (*draw)();
};

// Each name is both the key matched against the command line, case included, and the file name
// written into the output folder.
const Entry kPictures[] = {
    {"sprites.png", drawSprites},         {"fonte.png", drawGlyphStrip},
    {"numbers.png", drawDigitStrip},      {"w1bg.png", drawDayBackground},
    {"w1bg2.png", drawDuskBackground},    {"pres_layer.png", drawTitleOverlay},
    {"map.png", drawLevelMap},            {"help.png", drawHelpPage},
    {"credit.png", drawCreditsPage},      {"shop.png", drawShopPage},
    {"table_prop.png", drawPropertyTable}, {"w1tileset1.png", drawTileset1},
    {"w1tileset2.png", drawTileset2},     {"w1paralax1.png", drawFrontParallax},
    {"w1paralax2.png", drawFarParallax},  {"w1toper.png", drawTopStrip},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER FONT_FOLDER PICTURE...\n");
    return 2;
  }
  // Set before the first draw routine runs, because those routines render text.
  setFontFolder(argv[2]);
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const Entry* found = nullptr;
    for (const Entry& e : kPictures)
      if (std::strcmp(e.name, argv[i]) == 0) found = &e;
    // An unknown name counts as a failure but does not stop the loop, so the pictures after it are
    // still drawn and saved.
    if (!found) {
      std::fprintf(stderr, "artgen: no picture named %s\n", argv[i]);
      ++failures;
      continue;
    }
    Image img = found->draw();
    if (!img.savePng(std::string(argv[1]) + "/" + found->name)) ++failures;
  }
  // Callers can tell the cases apart: 2 is wrong usage, 1 means at least one picture was unknown
  // or not saved, 0 means every one was written.
  return failures ? 1 : 0;
}
