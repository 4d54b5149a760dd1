// What of a picture can be seen: the box of its pixels that are not fully
// transparent within a piece, whether a piece is fully opaque, and the
// parts a large piece is drawn in.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/picture_coverage.h"
#include "support/headless_test.h"

namespace {

// Pixels are stored row by row, one packed value each. Neither alphaAt nor set checks its
// coordinates, so callers must stay within width and height.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    int alphaAt(int x, int y) const { return rgbaOf(pixels[static_cast<size_t>(y) * width + x]).a; }
};

Picture filled(int width, int height, int alpha) {
    return {width, height,
            std::vector<uint32_t>(static_cast<size_t>(width) * height, packRgba(90, 120, 150, alpha))};
}

void set(Picture& p, int x, int y, int alpha) {
    p.pixels[static_cast<size_t>(y) * p.width + x] = packRgba(200, 10, 10, alpha);
}

// Shared edges count as inside. Only edges are compared, so an empty box such as {5, 5, 5, 5}
// passes too; where that matters, emptiness is tested separately.
bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

// The right and bottom edges are exclusive: {37, 5, 38, 6} holds the single pixel (37, 5), and an
// empty box holds none.
bool holds(const PixelBox& b, int x, int y) {
    return x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
}

TEST(PictureCoverage, SmallPicturesOfKnownShape) {
    // One object is built again for each picture below, so every answer must come from the latest
    // build alone.
    PictureCoverage c;

    const Picture clear = filled(40, 40, 0);
    c.build(clear.pixels, clear.width, clear.height);
    EXPECT_TRUE(c.bounds().empty());
    EXPECT_TRUE(c.visiblePart({0, 0, 40, 40}).empty());
    EXPECT_FALSE(c.opaque({0, 0, 40, 40}));
    std::vector<CoveredPart> parts;
    c.split({0, 0, 40, 40}, parts);
    EXPECT_TRUE(parts.empty());

    const Picture solid = filled(40, 40, 255);
    c.build(solid.pixels, solid.width, solid.height);
    const PixelBox whole{0, 0, 40, 40};
    const PixelBox seen = c.visiblePart(whole);
    EXPECT_TRUE(seen.x1 == 0 && seen.y1 == 0 && seen.x2 == 40 && seen.y2 == 40);
    EXPECT_TRUE(c.opaque(whole));
    EXPECT_TRUE(c.opaque({3, 5, 7, 9}));  // inside a block cut by the picture's edge
    // The vector is handed in again on later calls as well, and the checks expect it to hold the
    // parts of the latest piece only.
    c.split(whole, parts);
    ASSERT_EQ(1u, parts.size());
    EXPECT_TRUE(parts[0].opaque);
    EXPECT_TRUE(parts[0].box.x1 == 0 && parts[0].box.y1 == 0 && parts[0].box.x2 == 40 &&
                parts[0].box.y2 == 40);

    // One half-transparent pixel: the box is that pixel, tight inside its block.
    Picture dot = filled(40, 40, 0);
    set(dot, 37, 5, 128);
    c.build(dot.pixels, dot.width, dot.height);
    const PixelBox d = c.visiblePart(whole);
    EXPECT_TRUE(d.x1 == 37 && d.y1 == 5 && d.x2 == 38 && d.y2 == 6)
        << d.x1 << "," << d.y1 << " " << d.x2 << "," << d.y2;
    // This piece ends just before column 37, so the dot one pixel further right must not make it
    // visible.
    EXPECT_TRUE(c.visiblePart({0, 0, 37, 40}).empty());
    // The box is tight around a visible pixel, yet alpha 128 is not opaque: visible and opaque are
    // separate answers.
    EXPECT_FALSE(c.opaque(d));

    // A tile sheet of 48-px tiles in which tile 0 is empty and tile 1 opaque.
    Picture sheet = filled(48, 96, 0);
    for (int y = 48; y < 96; ++y) {
        for (int x = 0; x < 48; ++x) set(sheet, x, y, 255);
    }
    c.build(sheet.pixels, sheet.width, sheet.height);
    EXPECT_TRUE(c.visiblePart({0, 0, 48, 48}).empty());
    EXPECT_TRUE(c.opaque({0, 48, 48, 96}));
    // Starting at row 40 takes in eight clear rows of tile 0, which is enough to rule out opaque.
    EXPECT_FALSE(c.opaque({0, 40, 48, 96}));
}

// Random pictures of transparent, opaque and half-transparent patches; for
// random pieces every promise of the coverage is checked pixel by pixel.
TEST(PictureCoverage, KeepsEveryVisiblePixelOnRandomPictures) {
    // The fixed seed lets a failure be met again at the round and trial its message names.
    std::mt19937 random(7);
    std::vector<CoveredPart> parts;
    for (int round = 0; round < 40; ++round) {
        // Sizes run from 1 x 1 to 90 x 70, which brings in single rows and columns and widths that
        // are no round number. With no patches the picture stays fully clear.
        Picture p = filled(1 + static_cast<int>(random() % 90), 1 + static_cast<int>(random() % 70), 0);
        const int patches = static_cast<int>(random() % 6);
        for (int i = 0; i < patches; ++i) {
            const int x1 = static_cast<int>(random() % p.width), y1 = static_cast<int>(random() % p.height);
            const int x2 = std::min(p.width, x1 + 1 + static_cast<int>(random() % 40));
            const int y2 = std::min(p.height, y1 + 1 + static_cast<int>(random() % 40));
            // Kind 0 is opaque, 1 is clear, and 2 draws a new alpha from 1 to 254 for each pixel.
            // Later patches overwrite earlier ones, so a clear patch can cut a hole in an opaque
            // one.
            const int kind = static_cast<int>(random() % 3);
            for (int y = y1; y < y2; ++y) {
                for (int x = x1; x < x2; ++x) {
                    set(p, x, y, kind == 0 ? 255 : (kind == 1 ? 0 : 1 + static_cast<int>(random() % 254)));
                }
            }
        }
        PictureCoverage c;
        c.build(p.pixels, p.width, p.height);
        for (int trial = 0; trial < 20; ++trial) {
            const int x1 = static_cast<int>(random() % p.width), y1 = static_cast<int>(random() % p.height);
            // The piece is never empty and never leaves the picture. As x1 is below the width, the
            // divisor is at least 1: with width 10 and x1 = 9 it is 1, and x2 becomes 10.
            const PixelBox piece{x1, y1, x1 + 1 + static_cast<int>(random() % (p.width - x1)),
                                 y1 + 1 + static_cast<int>(random() % (p.height - y1))};
            const PixelBox seen = c.visiblePart(piece);
            const bool opaque = c.opaque(piece);
            c.split(piece, parts);
            // An empty answer has no position worth checking. If it is wrong, the visible pixel it
            // missed fails in the loop below.
            if (!seen.empty()) {
                EXPECT_TRUE(inside(seen, piece)) << round << "/" << trial;
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(inside(parts[i].box, piece) && !parts[i].box.empty()) << round << "/" << trial;
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    const PixelBox& a = parts[i].box;
                    const PixelBox& b = parts[j].box;
                    // Two boxes are apart when one ends at or before the other's start on either
                    // axis. Touching edges are allowed, since the end is exclusive.
                    EXPECT_TRUE(a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1)
                        << "parts overlap, " << round << "/" << trial;
                }
            }
            for (int y = piece.y1; y < piece.y2; ++y) {
                for (int x = piece.x1; x < piece.x2; ++x) {
                    const int a = p.alphaAt(x, y);
                    // Checked in one direction only: a yes demands alpha 255 at every pixel of the
                    // piece, while a no is accepted here whatever the pixels are.
                    if (opaque) {
                        EXPECT_EQ(255, a) << "called opaque at " << x << "," << y;
                    }
                    int inParts = 0;
                    for (const CoveredPart& part : parts) {
                        if (!holds(part.box, x, y)) continue;
                        ++inParts;
                        if (part.opaque) {
                            EXPECT_EQ(255, a) << "opaque part at " << x << "," << y;
                        }
                    }
                    // A visible pixel must lie in exactly one part: in none it would be missing
                    // from the drawing, and in two a half-transparent pixel would be blended
                    // twice. Clear pixels may lie in a part or outside all of them.
                    if (a != 0) {
                        EXPECT_TRUE(holds(seen, x, y)) << "left out " << x << "," << y << " " << round;
                        EXPECT_EQ(1, inParts) << "not in one part " << x << "," << y << " " << round;
                    }
                }
            }
        }
    }
}

}  // namespace
