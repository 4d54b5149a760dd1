// Checks of the generated pictures in the program folder (the working
// directory of this test program): sizes, the pieces of the sprite sheet, the
// glyph cells, and where the walkable surfaces of the tiles lie.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/common/program_files.h"
#include "tools/common/sheet_layout.h"
#include "tools/common/tile_palette.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  int alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  // Opaque and bright: the fill of a glyph, not its dark outline.
  bool lightInk(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return p[3] >= 128 && p[0] + p[1] + p[2] >= 3 * 160;
  }
};

// Each file read once per run with libpng's simplified reader.
const Picture& picture(const std::string& name) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, name.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
      p.width = static_cast<int>(image.width);
      p.height = static_cast<int>(image.height);
    } else {
      p.rgba.clear();
    }
  }
  png_image_free(&image);
  return cache.emplace(name, std::move(p)).first->second;
}

int opaqueCount(const Picture& p, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += p.alpha(x, y) > 0;
  return n;
}

// Every picture of the program folder's list is there, at the size the
// game is laid out for.
TEST(Pictures, EveryFileHasItsSize) {
  for (const PictureFileSpec& s : kPictureFiles) {
    const Picture& p = picture(s.name);
    EXPECT_EQ(p.width, s.width) << s.name;
    EXPECT_EQ(p.height, s.height) << s.name;
  }
}

// The sheet's pieces all lie on a sprite sheet of the listed size.
TEST(Pictures, TheSheetsPiecesFitTheSheetsSize) {
  const PictureFileSpec& sheetFile = kPictureFiles[PictureFile::Sprites];
  for (const SheetRect& s : sheet::kPieces) {
    if (s.art == SheetArt::Unpainted) continue;
    EXPECT_LE(s.right(), sheetFile.width) << s.name;
    EXPECT_LE(s.bottom(), sheetFile.height) << s.name;
  }
}

// Every piece that the sheet's table lays out (the game draws only from
// those) lies on the sheet and holds art in every frame; a strip played once
// ends on an empty frame.
TEST(Pictures, EverySheetFrameLiesOnTheSheetAndHoldsArt) {
  const Picture& p = picture("sprites.png");
  ASSERT_GT(p.width, 0) << "sprites.png does not read";
  for (const SheetRect& s : sheet::kPieces) {
    if (s.art == SheetArt::Unpainted) continue;
    ASSERT_LE(s.right(), p.width) << s.name;
    ASSERT_LE(s.bottom(), p.height) << s.name;
    for (int f = 0; f < s.frames; ++f) {
      int n = opaqueCount(p, s.frameX(f), s.y, s.frameX(f + 1), s.bottom());
      if (s.art == SheetArt::EndsEmpty && f == s.frames - 1)
        EXPECT_EQ(n, 0) << s.name << ": a one-shot strip ends on an empty frame";
      else
        EXPECT_GT(n, 0) << s.name << " frame " << f << " is empty";
    }
  }
}

// The pieces lie side by side: no two painted pieces share a pixel, so that
// the generator's drawing of one never covers another.
TEST(Pictures, NoTwoSheetPiecesOverlap) {
  for (const SheetRect& a : sheet::kPieces) {
    for (const SheetRect& b : sheet::kPieces) {
      if (&a >= &b || a.art == SheetArt::Unpainted || b.art == SheetArt::Unpainted) continue;
      const bool apart = a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

// The glyph table of the font: slot g covers columns 1 + kGlyphX[g] up to
// 1 + kGlyphX[g + 1].
const int kGlyphX[76] = {0,   7,   12,  18,  24,  31,  37,  44,  50,  57,  64,  67,  70,  75,  81,  86,  93,  103, 113,
                         122, 131, 140, 149, 158, 167, 176, 179, 185, 194, 203, 214, 223, 232, 241, 250, 259, 268, 277,
                         286, 296, 307, 315, 322, 328, 333, 340, 345, 353, 357, 357, 364, 371, 377, 384, 391, 397, 404,
                         411, 414, 418, 425, 428, 439, 446, 453, 460, 467, 473, 480, 486, 493, 500, 511, 518, 525, 532};

int textWidth(const std::string& text) {
  int w = 0;
  for (char c : text) {
    if (c == ' ') {
      w += 6;
      continue;
    }
    int slot = (c >= 41 && c <= 47) ? c - 32 : c - 48;
    w += kGlyphX[slot + 1] - kGlyphX[slot];
  }
  return w;
}

TEST(Pictures, EveryGlyphCellHoldsInk) {
  EXPECT_EQ(textWidth("Do you want to quit game ?"), 179);
  EXPECT_EQ(textWidth("-12"), 17);
  const Picture& p = picture("fonte.png");
  ASSERT_GE(p.width, 533);
  ASSERT_GE(p.height, 12);
  for (int g = 0; g < 75; ++g) {
    if (g == 48) continue;  // '`' has no width
    EXPECT_GT(opaqueCount(p, 1 + kGlyphX[g], 0, 1 + kGlyphX[g + 1], 12), 0) << "glyph slot " << g;
  }
  // The minus (slot 13, drawn for '-') is one bar in the middle rows, no
  // '=': its fill (inside the outline) takes one band of at most 3 rows.
  std::vector<int> fillRows;
  for (int y = 0; y < 12; ++y) {
    bool lit = false;
    for (int x = 77; x < 81; ++x) lit = lit || p.lightInk(x, y);
    if (lit) fillRows.push_back(y);
  }
  ASSERT_FALSE(fillRows.empty()) << "slot 13 holds no minus";
  EXPECT_LE(fillRows.size(), 3u) << "slot 13 must be drawn as a minus";
  EXPECT_EQ(fillRows.back() - fillRows.front() + 1, static_cast<int>(fillRows.size())) << "slot 13 must be one bar, not '='";
  EXPECT_GE(fillRows.front(), 4) << "the minus stands in the middle rows";
  EXPECT_LE(fillRows.back(), 8) << "the minus stands in the middle rows";
}

TEST(Pictures, DigitCellsHoldInk) {
  const Picture& p = picture("numbers.png");
  ASSERT_GE(p.width, 270);
  for (int d = 0; d < 10; ++d) EXPECT_GT(opaqueCount(p, 27 * d, 0, 27 * d + 27, 21), 0) << "digit " << d;
}

// The lowest row of a cell with firm ink (outline or fill), -1 for none.
int lowestInkRow(const Picture& p, int x1, int y1, int x2, int y2) {
  for (int y = y2 - 1; y >= y1; --y)
    for (int x = x1; x < x2; ++x)
      if (p.alpha(x, y) >= 200) return y;
  return -1;
}

// Numbers are read as a row: every digit stands on the same baseline.
TEST(Pictures, DigitsStandOnOneBaseline) {
  const Picture& p = picture("numbers.png");
  ASSERT_GE(p.width, 270);
  const int zero = lowestInkRow(p, 0, 0, 27, 21);
  ASSERT_GE(zero, 0);
  for (int d = 1; d < 10; ++d) EXPECT_EQ(lowestInkRow(p, 27 * d, 0, 27 * d + 27, 21), zero) << "digit " << d;
}

// The game centres the pointer on what it selects (a dialog button's label,
// a map node, a shop badge), so its middle must let that show through.
TEST(Pictures, PointerIsOpenInTheMiddle) {
  const Picture& p = picture("sprites.png");
  ASSERT_GT(p.width, 0);
  const int cx = sheet::kPointer.x + sheet::kPointer.w / 2, cy = sheet::kPointer.y + sheet::kPointer.h / 2;
  EXPECT_EQ(opaqueCount(p, cx - 4, cy - 4, cx + 5, cy + 5), 0);
}

// The parallax layers wrap every 1024 px, so the step from the last column
// back to the first must look like an ordinary step between two neighbouring
// columns: no seam.
TEST(Pictures, ParallaxLayersWrapWithoutASeam) {
  for (const char* file : {"w1paralax1.png", "w1paralax2.png", "w1toper.png"}) {
    const Picture& p = picture(file);
    ASSERT_EQ(p.width, 1024) << file;
    // Difference of two columns, colour weighted by alpha, summed over rows.
    auto step = [&](int a, int b) {
      long sum = 0;
      for (int y = 0; y < p.height; ++y)
        for (int c = 0; c < 4; ++c) {
          const unsigned char* pa = &p.rgba[(static_cast<size_t>(y) * p.width + a) * 4];
          const unsigned char* pb = &p.rgba[(static_cast<size_t>(y) * p.width + b) * 4];
          int va = c == 3 ? pa[3] : pa[c] * pa[3] / 255, vb = c == 3 ? pb[3] : pb[c] * pb[3] / 255;
          sum += std::abs(va - vb);
        }
      return sum;
    };
    // A shape cut at the wrap makes a step many times the usual one (the
    // median over all neighbouring columns).
    std::vector<long> steps;
    for (int x = 0; x + 1 < p.width; ++x) steps.push_back(step(x, x + 1));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const long usual = steps[steps.size() / 2];
    EXPECT_LE(step(p.width - 1, 0), 4 * usual) << file << ": the wrap from column 1023 to column 0 shows a seam";
  }
}

// The HUD's icons and numbers stand at screen y 10 to 35 over the top strip:
// there the strip is an opaque, dark and even band, so that they read.
TEST(Pictures, TopStripIsCalmAndDarkBehindTheHud) {
  const Picture& p = picture("w1toper.png");
  ASSERT_EQ(p.width, 1024);
  double sum = 0, sumSquares = 0;
  int count = 0, seeThrough = 0;
  for (int y = 10; y < 36; ++y)
    for (int x = 0; x < p.width; ++x) {
      const unsigned char* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      seeThrough += px[3] < 250;
      double luma = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
      sum += luma;
      sumSquares += luma * luma;
      ++count;
    }
  const double mean = sum / count, spread = std::sqrt(sumSquares / count - mean * mean);
  EXPECT_EQ(seeThrough, 0);
  EXPECT_LT(mean, 70.0) << "too bright behind the HUD";
  EXPECT_LT(spread, 25.0) << "too busy behind the HUD";
}

// Layer 0 is drawn over the tiles and the actors with its row 0 at screen
// y 40, so that its row 727 is the screen's bottom row. It must never hide
// what the player is about to land on: next to nothing above the last 48 rows
// seen, and there clumps no wider than a fifth of the screen with clear
// columns between them, that the play shows through.
TEST(Pictures, FrontFoliageStaysLowSparseAndSeeThrough) {
  const Picture& p = picture("w1paralax1.png");
  ASSERT_EQ(p.width, 1024);
  ASSERT_EQ(p.height, 768);
  const int low = 680, seen = 728;
  int above = 0;
  for (int y = 0; y < low; ++y)
    for (int x = 0; x < p.width; ++x) above += p.alpha(x, y) >= 32;
  EXPECT_LE(above, p.width * low / 1000) << "drawn above row " << low;

  std::vector<bool> clear(p.width, true);
  int drawn = 0, solid = 0;
  for (int x = 0; x < p.width; ++x)
    for (int y = low; y < seen; ++y) {
      const int a = p.alpha(x, y);
      if (a >= 32) clear[x] = false;
      drawn += a > 0;
      solid += a >= 224;
    }
  EXPECT_GE(std::count(clear.begin(), clear.end(), true), p.width * 2 / 5) << "too few clear columns";
  // The widest clump, counted round the wrap.
  int widest = 0;
  for (int x = 0, run = 0; x < 2 * p.width; ++x) {
    run = clear[x % p.width] ? 0 : run + 1;
    widest = std::max(widest, run);
  }
  EXPECT_LE(widest, p.width / 5) << "a hedge";
  EXPECT_LE(solid, drawn / 50) << "the foliage hides what is behind it";
}

int tileAlpha(int id, int x, int y) {
  const Picture& p = picture(id < 130 ? "w1tileset1.png" : "w1tileset2.png");
  int index = id < 130 ? id : id - 130;
  return p.alpha(48 * (index / 10) + x, 48 * (index % 10) + y);
}

TEST(Pictures, TileZeroIsFullyTransparent) {
  ASSERT_EQ(picture("w1tileset1.png").width, 624);
  int opaque = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) opaque += tileAlpha(0, x, y) > 0;
  EXPECT_EQ(opaque, 0);
}

// Where the walkable (or contact) line of each class of tile lies on the
// cell's centre column: opaque from that row down a few rows; for the classes
// below the top edge, clear above it.
struct Surface {
  const char* what;
  int row;
  std::vector<int> ids;
};

const std::vector<Surface>& surfaces() {
  static const std::vector<Surface> table = {
      // Every Solid tile that is drawn (the invisible jar, id 2, never is).
      {"Solid", 0, {3,   4,   5,   11,  21,  40,  51,  61,  71,  81,  91,  135, 136, 145, 146, 172, 173,
                    175, 176, 178, 182, 183, 185, 186, 189, 192, 193, 196, 202, 203, 204, 206, 212, 213,
                    215, 222, 223, 225, 232, 233, 235, 243, 245}},
      {"SolidSunken", 15, {150, 151, 160, 168, 170, 171, 179, 180, 188, 190}},
      // The sunken cells under a slope's low end: the slope line passes their
      // top corner, so the centre column is earth from the top.
      {"SlopeFoot", 0, {231, 241}},
      {"OneWay", 15, {133, 161, 163, 166, 181, 191, 242}},
      {"SoftFloor", 15, {132, 142, 152}},
      {"Ledge", 15, {224, 234}},
      {"Water", 20, {130, 140}},
      {"Spikes", 20, {201, 211, 221}},
      // Slopes: 15 px below the diagonal, which crosses the centre column at row 24.
      {"SlopeUpRight", 39, {214}},
      {"SlopeUpLeft", 39, {244}},
  };
  return table;
}

TEST(Pictures, TileSurfacesLieWhereTheCollisionPutsThem) {
  ASSERT_EQ(picture("w1tileset2.png").width, 624);
  for (const Surface& s : surfaces())
    for (int id : s.ids) {
      for (int y = s.row; y < s.row + 3; ++y)
        EXPECT_GE(tileAlpha(id, 24, y), 128) << s.what << " tile " << id << " row " << y;
      for (int y = 0; y + 4 < s.row; ++y)
        EXPECT_LT(tileAlpha(id, 24, y), 128) << s.what << " tile " << id << " row " << y << " above the surface";
    }
  // Deep water is water all the way up.
  EXPECT_GE(tileAlpha(TilePalette::kWater, 24, 0), 128);
}

}  // namespace
