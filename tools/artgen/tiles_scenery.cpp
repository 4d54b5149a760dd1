// Scenery that the player walks past: grass, flowers, bushes, signs, fences,
// trees, vines, rocks, the dark walls behind warp rooms and caves. All stand
// on the bottom of their cell unless they hang from the top.
#include <cmath>

#include "noise.h"
#include "palette.h"
#include "text.h"
#include "tiles.h"

namespace {

using namespace TilePalette;
// Each painter fills a fresh 48 x 48 image by laying shapes over one another, so a later paint
// call covers an earlier one and the order of the calls matters. drawSceneryTile picks the painter
// by tile id and passes it the sizes, colours or variant number that set similar tiles apart.
// Nothing is kept between calls: the irregular shapes come from hashUnit and noise calls fed with
// loop indices, positions and fixed seeds. y grows downward, so y = 48 is the foot of the cell and
// a height h is written as 48 - h. The looks shared by several painters stand first.
const Look kLeaf = look(pal::kGrass, pal::kGrassDark, pal::kGrassLight, pal::kForest, 1.2f);
const Look kWoodLook = look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk, 1.3f);
const Look kBark = look(pal::kWoodDark, pal::kEarthDeep, pal::kWood, pal::kInk, 1.3f);

// Spreads the blades evenly about x = 24 and leans each one outward in proportion to its distance
// from the middle. With 5 blades the first has the offset -2, so it stands at 17.6 and its tip
// ends at 13.2, while the middle blade is upright.
Image tuft(int blades, float height, uint32_t color) {
    Image img(48, 48);
    for (int i = 0; i < blades; ++i) {
        float x = 24 + (i - (blades - 1) / 2.0f) * 3.2f;
        float lean = (i - (blades - 1) / 2.0f) * 2.2f;
        float h = height * (0.7f + hashUnit(i, blades, 5) * 0.3f);
        // The wider dark stroke goes down first along the same line, so the narrower coloured one
        // leaves a rim of it as the outline.
        paint(img, shape::taper(x, 48, x + lean, 48 - h, 2.3f, 0.6f), rgb(pal::kForest));
        paint(img, shape::taper(x, 48, x + lean, 48 - h, 1.4f, 0.2f), rgb(color));
    }
    return img;
}

Image flower(uint32_t petal, float height, int count = 1) {
    Image img(48, 48);
    for (int k = 0; k < count; ++k) {
        // A single flower stands in the middle; with three they stand at 12, 24 and 36, and the
        // odd one is 6 px shorter. A fourth would land on the cell edge at 48.
        float x = count == 1 ? 24 : 12 + k * 12, h = height - (k % 2) * 6;
        paint(img, shape::capsule(x, 48, x + 1, 48 - h, 1.2f), rgb(pal::kForest));
        paint(img, shape::capsule(x, 48, x + 1, 48 - h, 0.6f), rgb(pal::kGrass));
        paintLit(img, shape::ellipse(x - 3, 44 - h * 0.3f, 3, 1.4f), kLeaf);
        Look petals = look(petal, petal, pal::kWhite, pal::kInk, 1.0f);
        // look() is given palette values here, so the shaded petal tone is computed and written
        // over the dark entry afterwards. This lets any petal colour work without a dark partner
        // in the palette.
        petals.dark = scale(rgb(petal), 0.7f);
        for (int p = 0; p < 6; ++p) {
            // The petals sit 60 degrees apart, 3.2 px from the centre. Neighbouring centres are
            // therefore also 3.2 px apart, and with a radius of 2.4 the petals overlap into a
            // closed ring; the gold heart is painted last, over their inner ends.
            float a = p * kPi / 3;
            paintLit(img, shape::circle(x + 1 + std::cos(a) * 3.2f, 48 - h + std::sin(a) * 3.2f, 2.4f), petals);
        }
        paintLit(img, shape::circle(x + 1, 48 - h, 2),
                 look(pal::kGold, pal::kOrange, pal::kGoldLight, pal::kInk, 1.0f));
    }
    return img;
}

// cx may lie on a cell edge, which is how one bush spans two tiles. The left tile uses cx = 48 and
// the right one cx = 0, both with w = 72, and the lumps and berries depend only on cx, w and the
// index. The two halves therefore meet at the seam; changing w for just one of them would break
// the join.
Image bush(float cx, float w, bool cutLeft, bool cutRight) {
    Image img(48, 48);
    for (int i = 0; i < 6; ++i) {
        float x = cx - w / 2 + (i + 0.5f) * w / 6, r = 8 + hashUnit(i, 0, 17) * 4;
        // Even lumps reach down to y = 50, below the cell, and odd ones are raised by 6 to make
        // the top uneven. The rounded block painted next closes the gaps near the ground.
        float y = 48 - r + 2 - (i % 2) * 6;
        paintLit(img, shape::circle(x, y, r), kLeaf);
    }
    paintLit(img, shape::roundRect(cx - w / 2, 34, cx + w / 2, 49, 6), kLeaf);
    for (int i = 0; i < 4; ++i)
        paint(img, shape::circle(cx - w / 3 + i * w / 4.5f, 30 + (i % 2) * 6, 1.3f), rgb(pal::kRedLight));
    if (cutLeft || cutRight) img.mask([&](int x, int) { return (!cutLeft || x >= 0) && (!cutRight || x < 48); });
    return img;
}

Image sign(int kind) {
    Image img(48, 48);
    // The post goes first so that the board hides its top end.
    paintLit(img, shape::roundRect(21, 22, 27, 48, 1.5f), kBark);
    // Kind 0 points right, kind 1 is the same outline mirrored by x -> 48 - x, and any other kind
    // gets the plain board.
    Shape board = kind == 0   ? shape::polygon({{6, 8}, {34, 8}, {43, 17}, {34, 26}, {6, 26}})
                  : kind == 1 ? shape::polygon({{42, 8}, {14, 8}, {5, 17}, {14, 26}, {42, 26}})
                              : shape::roundRect(8, 6, 40, 28, 3);
    paintLit(img, board, kWoodLook);
    TextLook t;
    t.top = rgb(pal::kWoodDark);
    t.bottom = rgb(pal::kEarthDeep);
    if (kind == 2)
        paintTextCentered(img, "!", FontStyle::Bold, 16, 24, 17, t);
    else
        paint(img, shape::rect(12, 15.5f, 36, 18.5f), rgb(pal::kWoodDark));
    return img;
}

Image fence(bool end) {
    Image img(48, 48);
    // The rails start at -2 and run on to 50, which puts their end outlines outside the cell so
    // that neighbouring fences join. The end piece stops them at 40 instead.
    paintLit(img, shape::rect(-2, 30, end ? 40.0f : 50.0f, 35), kWoodLook);
    paintLit(img, shape::rect(-2, 40, end ? 40.0f : 50.0f, 44), kWoodLook);
    for (float x : {12.0f, 36.0f}) {
        // x is a copy, so only this post moves, from 36 to 38. It then covers 34 to 42 and hides
        // the rail ends at 40.
        if (end && x > 30) x = 38;
        paintLit(img, shape::polygon({{x - 4, 48}, {x - 4, 26}, {x, 21}, {x + 4, 26}, {x + 4, 48}}), kWoodLook);
    }
    return img;
}

Image trunk(bool roots) {
    Image img(48, 48);
    // Running from -2 to 50 keeps the top and bottom outlines out of the cell, so stacked trunk
    // cells show no line between them.
    paintLit(img, shape::rect(16, -2, 32, 50), kBark, [](float x, float y) {
        float n = std::sin(x * 1.1f + std::sin(y * 0.25f) * 2);
        return n > 0.5f ? rgb(pal::kEarthDark) : rgb(pal::kWoodDark);
    });
    if (roots) {
        paintLit(img, shape::polygon({{16, 30}, {6, 48}, {20, 46}}), kBark);
        paintLit(img, shape::polygon({{32, 30}, {42, 48}, {28, 46}}), kBark);
    }
    return img;
}

// The 3 x 2 crown drawn whole, then cut into its cells.
Image crown(int cx, int cy) {
    // The whole crown is painted again on each call, and cx and cy are used only in the final
    // crop. The six cells fit together because nothing painted here depends on them; cx is the
    // column 0 to 2 and cy the row 0 to 1, so crown(2, 1) is cut from (96, 48).
    Image whole(144, 96);
    const Look dark = look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kForest, 1.3f);
    for (int i = 0; i < 14; ++i) {
        // Fourteen lumps follow an ellipse around the middle, alternating light and dark. The
        // large ellipse painted afterwards covers their inner parts and leaves the outer ones as a
        // bumpy rim.
        float a = i * 2 * kPi / 14;
        float x = 72 + std::cos(a) * 46, y = 50 + std::sin(a) * 28;
        paintLit(whole, shape::circle(x, y, 18 + hashUnit(i, 0, 3) * 6), i % 2 ? kLeaf : dark);
    }
    paintLit(whole, shape::ellipse(72, 48, 52, 34), kLeaf);
    // The second hashUnit argument differs between x and y, and again for the fruit below, so that
    // the coordinates do not follow one another along a line.
    for (int i = 0; i < 10; ++i)
        paintLit(whole, shape::circle(40 + hashUnit(i, 1, 3) * 64, 24 + hashUnit(i, 2, 3) * 44, 7),
                 i % 3 ? kLeaf : dark);
    for (int i = 0; i < 6; ++i)
        paintLit(whole, shape::circle(36 + hashUnit(i, 4, 3) * 72, 30 + hashUnit(i, 5, 3) * 40, 2.6f),
                 look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    return whole.crop(cx * 48, cy * 48, 48, 48);
}

Image backWall(int kind) {
    Image img(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            Color c;
            if (kind == 0) {
                // The last two arguments give the noise a period of 48 px, so the wall repeats
                // without a seam.
                float n = fractalNoise(x, y, 16, 3, 61, 48, 48);
                c = mix(rgb(0x2a2440), rgb(0x3e3658), n);
                if (fractalNoise(x, y, 8, 2, 67, 48, 48) < 0.3f) c = rgb(0x221c34);
            } else {
                // This samples the same brick pattern as the stone blocks, at the pixel centre.
                // Scaling to 0.42 and mixing in a quarter of navy sets it back behind them: a
                // channel of 200 drops to 84, and 63 of that remains before the navy is added. A
                // change to stoneAt shows here too.
                c = scale(stoneAt(x + 0.5f, y + 0.5f, 0), 0.42f);
                c = mix(c, rgb(pal::kNavy), 0.25f);
            }
            img.at(x, y) = c;
        }
    if (kind == 2) {  // a lit window
        paint(img, shape::roundRect(14, 10, 34, 36, 8), rgb(pal::kInk));
        // The gradient is tied to the pane: (y - 12) / 22 is 0 at its top edge, 12, and 1 at its
        // bottom edge, 34. Moving the pane means changing both numbers.
        paint(img, shape::roundRect(16, 12, 32, 34, 7),
              [](float, float y) { return mix(rgb(pal::kGoldLight), rgb(pal::kOrange), (y - 12) / 22); });
        paint(img, shape::rect(23.2f, 12, 24.8f, 34), rgb(pal::kInk));
        paint(img, shape::rect(16, 22.2f, 32, 23.8f), rgb(pal::kInk));
    } else if (kind == 3) {  // a torch
        // The faint glow comes first so that it lies behind the holder and the flame.
        paint(img, shape::circle(24, 16, 14), rgb(pal::kOrange, 0.18f));
        paintLit(img, shape::polygon({{20, 22}, {28, 22}, {26, 36}, {22, 36}}), kBark);
        // The triangle's base is as wide as the circle, 24 - 4.5 to 24 + 4.5, so the two merge
        // into one drop shape. The inner flame is built the same way with 2.5.
        paint(img, shape::unite(shape::circle(24, 17, 4.5f), shape::triangle({19.5f, 17}, {28.5f, 17}, {24, 5})),
              rgb(pal::kOrange));
        paint(img, shape::unite(shape::circle(24, 18, 2.5f), shape::triangle({21.5f, 18}, {26.5f, 18}, {24, 10})),
              rgb(pal::kGoldLight));
    }
    return img;
}

// Part 0 is the top, 1 the middle and 2 the hanging end, which stops short of y = 36.
Image vine(int part) {
    Image img(48, 48);
    float y1 = part == 2 ? 36.0f : 49.0f;
    for (int y = part == 0 ? 0 : -1; y < y1; ++y) {
        // The wave has a period of 24 px, two per cell, so x is 24 at both y = 0 and y = 48 and
        // stacked parts meet. A period that does not divide 48 would break the stem at each seam.
        float x = 24 + std::sin(y * kPi / 12) * 4;
        paint(img, shape::circle(x, y, 1.8f), rgb(pal::kForest));
        paint(img, shape::circle(x, y, 1.0f), rgb(pal::kGrassDark));
    }
    for (int i = 0; i < 4; ++i) {
        float y = 6 + i * 12;
        // Leaves sit at y = 6, 18, 30 and 42. For the end part the limit is 34, so the one at 42
        // is dropped rather than left floating below the stem.
        if (y > y1 - 2) break;
        float x = 24 + std::sin(y * kPi / 12) * 4, side = i % 2 ? 1 : -1;
        paintLit(img, shape::rotate(shape::ellipse(x + side * 5, y, 5, 2.6f), side * 0.5f, x + side * 5, y), kLeaf);
    }
    if (part == 0) paint(img, shape::ellipse(24, 1, 7, 2.5f), rgb(pal::kForest));
    return img;
}

Image rock(float w, float h, uint32_t base, uint32_t dark) {
    Image img(48, 48);
    // The ellipse is centred on the foot of the cell, so w is half the width and h the full height
    // of the rock. Cutting at 47 gives it a flat base just inside the cell.
    paintLit(img, shape::intersect(shape::ellipse(24, 48, w, h), shape::rect(0, 0, 48, 47)),
             look(base, dark, pal::kWhite, pal::kInk, 1.3f));
    return img;
}

Image crystal() {
    Image img(48, 48);
    const Look c = look(pal::kTeal, pal::kTealDark, pal::kWhite, pal::kInk, 1.2f);
    // The shards share base points at x = 18 and x = 27, so they stand as one cluster without
    // gaps.
    paintLit(img, shape::polygon({{18, 48}, {16, 24}, {22, 12}, {28, 24}, {27, 48}}), c);
    paintLit(img, shape::polygon({{27, 48}, {29, 30}, {35, 22}, {38, 32}, {35, 48}}),
             look(pal::kPurpleLight, pal::kPurple, pal::kWhite, pal::kInk));
    paintLit(img, shape::polygon({{10, 48}, {11, 36}, {15, 32}, {18, 40}, {18, 48}}), c);
    return img;
}

Image stalactite() {
    Image img(48, 48);
    paintLit(img, shape::polygon({{10, 0}, {38, 0}, {30, 10}, {24, 40}, {19, 12}}),
             look(pal::kStone, pal::kStoneDark, pal::kStoneLight, pal::kInk, 1.3f));
    return img;
}

Image mushroom(bool big) {
    Image img(48, 48);
    // Every measure is multiplied by s and counted from the point (24, 48), so both sizes stand on
    // the ground and stay centred. The small cap tops out at y = 29, the big one at 17.6.
    float s = big ? 1.6f : 1.0f;
    paintLit(img, shape::roundRect(24 - 3.5f * s, 48 - 12 * s, 24 + 3.5f * s, 48, 2 * s),
             look(pal::kCream, pal::kGreyLight, pal::kWhite, pal::kInk));
    // The cut lies 1 * s below the widest line of the cap and gives it a flat underside. The stem
    // reaches 2 * s higher than the cut, so the cap covers its top.
    Shape cap = shape::intersect(shape::ellipse(24, 48 - 11 * s, 10 * s, 8 * s), shape::rect(0, 0, 48, 48 - 10 * s));
    paintLit(img, cap, look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    for (int i = 0; i < 3; ++i)
        paint(img, shape::circle(24 + (i - 1) * 5 * s, 48 - 15 * s + (i % 2) * 2 * s, 1.5f * s), rgb(pal::kWhite));
    return img;
}

Image barrel() {
    Image img(48, 48);
    // A stave seam falls wherever x passes a multiple of 6. The hoops below run from 11 to 37, the
    // full width of the ellipse.
    paintLit(img, shape::smoothUnite(shape::ellipse(24, 32, 13, 15), shape::rect(12, 18, 36, 48), 4), kWoodLook,
             [](float x, float) { return std::fmod(x, 6.0f) < 1 ? rgb(pal::kWoodDark) : rgb(pal::kWood); });
    for (float y : {22.0f, 42.0f}) paint(img, shape::rect(11, y, 37, y + 2.5f), rgb(pal::kGreyDark));
    return img;
}

Image lantern() {
    Image img(48, 48);
    paintLit(img, shape::rect(22, 14, 26, 48), look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk));
    // The glow is painted between the post and the case: it tints the post, while the case and its
    // pane stay at full strength on top.
    paint(img, shape::circle(24, 9, 11), rgb(pal::kGoldLight, 0.25f));
    paintLit(img, shape::roundRect(18, 3, 30, 16, 3), look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk));
    paint(img, shape::roundRect(20, 5, 28, 14, 2), rgb(pal::kGoldLight));
    return img;
}

Image flag() {
    Image img(48, 48);
    paintLit(img, shape::rect(14, 4, 18, 48), look(pal::kGreyLight, pal::kGrey, pal::kWhite, pal::kInk));
    paintLit(img, shape::polygon({{18, 6}, {40, 12}, {18, 20}}),
             look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    paintLit(img, shape::circle(16, 4, 2.5f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    return img;
}

Image arrowUp() {
    Image img(48, 48);
    paintLit(img, shape::polygon({{24, 6}, {38, 22}, {29, 22}, {29, 40}, {19, 40}, {19, 22}, {10, 22}}),
             look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk, 1.3f));
    return img;
}

Image lilyPad() {
    Image img(48, 48);
    // The wedge starts at the centre of the pad and opens to the upper right, which makes the
    // notch in the leaf.
    Shape pad = shape::subtract(shape::ellipse(24, 21, 14, 4.5f), shape::triangle({24, 21}, {34, 15}, {36, 19}));
    paintLit(img, pad, kLeaf);
    paintLit(img, shape::circle(19, 17, 3), look(pal::kPinkLight, pal::kPink, pal::kWhite, pal::kInk));
    return img;
}

Image reeds() {
    Image img(48, 48);
    for (int i = 0; i < 5; ++i) {
        float x = 12 + i * 6, h = 26 + hashUnit(i, 0, 9) * 14;
        paint(img, shape::taper(x, 48, x + (i - 2) * 1.5f, 48 - h, 1.6f, 0.5f), rgb(pal::kGrassDark));
        // Only reeds 0, 2 and 4 carry a head. It begins 3 px below the tip, so with a radius of
        // 2.2 the point of the stalk still shows above it.
        if (i % 2 == 0)
            paintLit(img, shape::capsule(x + (i - 2) * 1.2f, 48 - h + 3, x + (i - 2) * 1.3f, 48 - h + 10, 2.2f), kBark);
    }
    return img;
}

Image log() {
    Image img(48, 48);
    paintLit(img, shape::roundRect(3, 35, 45, 48, 6), kBark);
    // The cut face ends at x = 45, level with the right end of the log, and covers its rounded
    // corners.
    paintLit(img, shape::ellipse(41, 41.5f, 4, 6), look(pal::kWoodLight, pal::kWood, pal::kCream, pal::kInk));
    paint(img, shape::ring(shape::ellipse(41, 41.5f, 2, 3.4f), 0.5f), rgb(pal::kWoodDark));
    return img;
}

Image pebbles(int seed) {
    Image img(48, 48);
    for (int i = 0; i < 5; ++i) {
        float x = 8 + hashUnit(i, 0, seed) * 32, r = 2.5f + hashUnit(i, 1, seed) * 3;
        // The centre lies 0.6 r above the foot but the half height is 0.7 r, so each pebble sinks
        // slightly into the ground. With r = 5 the centre is at 45 and the lower edge at 48.5.
        paintLit(img, shape::ellipse(x, 48 - r * 0.6f, r, r * 0.7f),
                 look(pal::kStoneLight, pal::kStone, pal::kWhite, pal::kInk));
    }
    return img;
}

Image crate() {
    Image img(48, 48);
    paintLit(img, shape::roundRect(0.5f, 0.5f, 47.5f, 47.5f, 2), kWoodLook,
             [](float, float y) { return std::fmod(y, 12.0f) < 1 ? rgb(pal::kWoodDark) : rgb(pal::kWood); });
    paintLit(img, shape::capsule(6, 6, 42, 42, 2.5f), kWoodLook);
    // The inset frame is painted last so that it runs over the ends of the diagonal brace.
    paint(img, shape::ring(shape::rect(4, 4, 44, 44), 1.2f), rgb(pal::kWoodDark));
    return img;
}

Image stump() {
    Image img(48, 48);
    paintLit(img, shape::roundRect(12, 30, 36, 48, 3), kBark);
    // The top face is centred on the upper edge of the body and has the same half width, 12, so
    // the two join as a cylinder.
    paintLit(img, shape::ellipse(24, 30, 12, 4), look(pal::kWoodLight, pal::kWood, pal::kCream, pal::kInk));
    paint(img, shape::ring(shape::ellipse(24, 30, 6, 2), 0.5f), rgb(pal::kWoodDark));
    return img;
}

}  // namespace

// Maps a tile id to its painter and returns a new image by value. An id without a case gives an
// empty cell rather than an error, so a new scenery id stays blank until it is added here.
Image drawSceneryTile(int id) {
    switch (id) {
    case kGrassTuft:
        return tuft(5, 10, pal::kGrass);
    case kGrassTuftTall:
        return tuft(7, 20, pal::kGrass);
    case kFlowerRed:
        return flower(pal::kRedLight, 16);
    case kFlowerYellow:
        return flower(pal::kGoldLight, 20);
    case kFlowerBlue:
        return flower(pal::kSky, 13);
    case kMushroom:
        return mushroom(false);
    case kMushroomBig:
        return mushroom(true);
    case kRock:
        return rock(14, 10, pal::kStone, pal::kStoneDark);
    case kBushLeft:
        return bush(48, 72, false, true);
    case kBushRight:
        return bush(0, 72, true, false);
    case kBush:
        return bush(24, 34, false, false);
    case kSignRight:
        return sign(0);
    case kSignLeft:
        return sign(1);
    case kSignNotice:
        return sign(2);
    case kFence:
        return fence(false);
    case kFenceEnd:
        return fence(true);
    case kTreeTrunk:
        return trunk(false);
    case kTreeRoots:
        return trunk(true);
    case kTreeCrownTopLeft:
        return crown(0, 0);
    case kTreeCrownTop:
        return crown(1, 0);
    case kTreeCrownTopRight:
        return crown(2, 0);
    case kTreeCrownBottomLeft:
        return crown(0, 1);
    case kTreeCrownBottom:
        return crown(1, 1);
    case kTreeCrownBottomRight:
        return crown(2, 1);
    case kLog:
        return log();
    case kBackWall:
        return backWall(0);
    case kBackBrick:
        return backWall(1);
    case kBackWindow:
        return backWall(2);
    case kBackTorch:
        return backWall(3);
    case kVineTop:
        return vine(0);
    case kVine:
        return vine(1);
    case kVineBottom:
        return vine(2);
    case kCrystal:
        return crystal();
    case kStalactite:
        return stalactite();
    case kPebbles:
        return pebbles(3);
    case kReeds:
        return reeds();
    case kLilyPad:
        return lilyPad();
    case kBarrel:
        return barrel();
    case kLantern:
        return lantern();
    case kFlag:
        return flag();
    case kArrowUp:
        return arrowUp();
    case kFern:
        return tuft(6, 16, pal::kGrassDark);
    case kDaisies:
        return flower(pal::kWhite, 12, 3);
    case kTallGrass:
        return tuft(8, 26, pal::kGrassLight);
    case kStump:
        return stump();
    case kCrate:
        return crate();
    case kBlueFlowers:
        return flower(pal::kSkyDeep, 14, 3);
    case kClover:
        return tuft(4, 7, pal::kGrassLight);
    case kGravel:
        return pebbles(8);
    case kProbeGround:
    case kProbeGroundAlt:
        return tuft(3, 6, pal::kGrass);
    default:
        return Image(48, 48);  // free: nothing
    }
}
