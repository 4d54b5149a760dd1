// Doors, the 2 x 2 gates (closed, opened, their openers), the jars and the
// editor markers of the spawn cells. Doors stand on the floor: drawn from the
// bottom of their cell.
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "text.h"
#include "tiles.h"

namespace {

using namespace TilePalette;
// Shared by the warp doors' frame and the gate's frame, so both get the same light, shadow and
// outline; the brick pattern itself comes from stoneAt, passed as a fill.
const Look kStoneLook = look(pal::kStone, pal::kStoneDark, pal::kStoneLight, pal::kInk, 1.4f);
const Look kWoodLook = look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk, 1.3f);

// The fill runs from white at the top of the ink to the given colour at its bottom. The ink
// outline keeps small letters readable on any tint, and the shadow stays off because TextLook
// defaults it to alpha 0.
TextLook smallLabel(uint32_t color) {
    TextLook t;
    t.top = rgb(pal::kWhite);
    t.bottom = rgb(color);
    t.line = rgb(pal::kInk);
    t.lineWidth = 1.2f;
    return t;
}

// Fills the shape with three upright boards of equal width between x0 and x1. The two values
// should be the shape's own left and right edges, or the boards come out uneven: 11 and 37 give
// boards of 8.67 px with seams at 11, 19.67 and 28.33.
void planks(Image& img, const Shape& door, float x0, float x1) {
    paintLit(img, door, kWoodLook, [&](float x, float y) {
        float w = (x1 - x0) / 3;
        // fmod keeps the sign of its first argument, so thirty whole board widths are added first.
        // That keeps the result positive for points a little left of x0 without moving the seams.
        float bx = std::fmod(x - x0 + 30 * w, w);
        Color c = rgb(pal::kWood);
        // The seam returns before the grain test, so it keeps one even dark tone from top to
        // bottom.
        if (bx < 1) return rgb(pal::kWoodDark);
        // Grain streaks come about every 7 rows (2 pi / 0.9). The board's index shifts the phase
        // by 2, so streaks on neighbouring boards do not line up.
        if (std::sin(y * 0.9f + std::floor((x - x0) / w) * 2) > 0.85f) c = scale(c, 0.88f);
        return c;
    });
}

// A single-cell door with a coloured plate and a number.
Image warpDoor(int number) {
    // Painted from back to front: stone frame, door leaf, iron bands, number plate, knob. Later
    // parts cover earlier ones, so the order matters.
    Image img(48, 48);
    // The number indexes both colour tables directly and must be a valid entry in each; callers
    // here pass 1 to 3.
    uint32_t col = pal::kDoorColor[number], dark = pal::kDoorColorDark[number];
    // Sampling the bricks at 0.7 of the position enlarges them by about 1.4, which suits a frame
    // only 6 px wide at the sides.
    paintLit(img, shape::unite(shape::rect(5, 14, 43, 48), shape::circle(24, 14, 19)), kStoneLook,
             [](float x, float y) { return stoneAt(x * 0.7f, y * 0.7f, 0); });
    // The same arch form as the frame, 6 px further in on each side: 11 to 37 inside 5 to 43.
    Shape door = shape::unite(shape::rect(11, 16, 37, 48), shape::circle(24, 16, 13));
    planks(img, door, 11, 37);
    paint(img, shape::rect(11, 27, 37, 29), rgb(pal::kGreyDark));
    paint(img, shape::rect(11, 39, 37, 41), rgb(pal::kGreyDark));
    paintLit(img, shape::circle(24, 13, 7), look(col, dark, pal::kWhite, pal::kInk, 1.2f));
    // Centring goes by the ink and not by the pen advance, so a narrow digit such as 1 also sits
    // in the middle of the plate.
    paintTextCentered(img, std::to_string(number), FontStyle::Bold, 11, 24, 13, smallLabel(pal::kCream));
    paintLit(img, shape::circle(32, 34, 1.8f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    return img;
}

Image shopDoor() {
    Image img(48, 48);
    // Cladding with a dark line every 6 rows; the wall starts at row 12, a multiple of 6, so a
    // line falls right on its top edge.
    paintLit(img, shape::rect(6, 12, 42, 48), kWoodLook,
             [](float, float y) { return std::fmod(y, 6.0f) < 1 ? rgb(pal::kWoodDark) : rgb(pal::kWoodLight); });
    Shape door = shape::roundRect(12, 20, 36, 48, 3);
    // A width of 24 px gives boards of exactly 8 px. The awning and the coin come afterwards
    // because they overlap the wall and the door.
    planks(img, door, 12, 36);
    // Striped awning.
    paintLit(img, shape::polygon({{2, 12}, {46, 12}, {42, 4}, {6, 4}}),
             look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk),
             [](float x, float) { return std::fmod(x, 8.0f) < 4 ? rgb(pal::kRed) : rgb(pal::kWhite); });
    // Coin sign.
    paintLit(img, shape::circle(24, 28, 6), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    paint(img, shape::rect(23, 24.5f, 25, 31.5f), rgb(pal::kGoldDark));
    paintLit(img, shape::circle(31, 38, 1.6f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    return img;
}

enum class GateState { Closed, Open };
// In the tile switch below, KeyLock and Switch go with closed gates, Warp and Exit with open ones,
// and None with both. Only KeyLock and Warp show the number and its colour.
enum class GateMark { None, KeyLock, Switch, Warp, Exit };

// The whole 96 x 96 gate; the cells are its quarters. Everything that tells
// the variants apart lies in the bottom-right quarter.
Image gate(GateState state, GateMark mark, int number) {
    // Drawn in one piece so that frame, arch and boards run unbroken across the cell borders at
    // 48. A new mark must stay at x and y of 48 or more: the other three cells are taken from the
    // unmarked gate and would not show the rest of it.
    Image img(96, 96);
    // Stone frame: two pillars and an arch.
    Shape frame = shape::unite(shape::rect(2, 20, 94, 96), shape::roundRect(2, 2, 94, 40, 30));
    paintLit(img, frame, kStoneLook, [](float x, float y) { return stoneAt(x, y, 0); });
    // The rectangle and the circle share their side edges: a radius of 32 round x = 48 spans 16 to
    // 80, just like the rectangle, so the arch flows into the straight sides. The frame keeps
    // pillars of 14 px.
    Shape opening = shape::unite(shape::rect(16, 34, 80, 96), shape::circle(48, 38, 32));
    opening = shape::intersect(opening, shape::rect(16, 6, 80, 96));
    if (state == GateState::Closed) {
        planks(img, opening, 16, 80);
        // The gap between the two leaves straddles x = 48, so the left and the right cells each
        // get one pixel of it. The cross bands are painted later and run over it.
        paint(img, shape::rect(47, 8, 49, 96), rgb(pal::kWoodDark));
        for (float y : {40.0f, 72.0f})
            paintLit(img, shape::rect(16, y, 80, y + 4), look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk, 1.0f));
    } else {
        // The grown shape goes down first and the doorway covers its middle, which leaves a 1.2 px
        // ink rim.
        paint(img, shape::grow(opening, 1.2f), rgb(pal::kInk));
        paint(img, opening, [](float, float y) {
            // The clamp holds the dark tone above row 20. At the floor, row 96, the mix has
            // reached 76 / 90, about 0.84, so the navy is never quite pure.
            return mix(rgb(0x0e0a1c), rgb(pal::kNavy), std::clamp((y - 20) / 90, 0.0f, 1.0f));
        });
        // Steps of light on the floor of the doorway.
        paint(img, shape::intersect(opening, shape::ellipse(48, 96, 30, 8)), rgb(pal::kSkyDeep, 0.5f));
    }
    // Keystone.
    paintLit(img, shape::polygon({{42, 1}, {54, 1}, {52, 10}, {44, 10}}),
             look(pal::kStoneLight, pal::kStone, pal::kWhite, pal::kInk, 1.3f));
    // Looked up for every mark, also those that show no colour, so entry 0 must exist in both
    // tables: plain, switch and exit gates pass 0.
    uint32_t col = pal::kDoorColor[number], dark = pal::kDoorColorDark[number];
    switch (mark) {
    case GateMark::None:
        break;
    case GateMark::KeyLock: {
        // A coloured lock plate with a keyhole on the right leaf.
        paintLit(img, shape::roundRect(58, 54, 76, 78, 4), look(col, dark, pal::kWhite, pal::kInk, 1.3f));
        // The round hole and the triangle under it overlap, as the tip lies at the circle's centre
        // (67, 62), so together they read as one keyhole.
        paint(img, shape::circle(67, 62, 2.8f), rgb(pal::kInk));
        paint(img, shape::triangle({64.5f, 72}, {69.5f, 72}, {67, 62}), rgb(pal::kInk));
        // The badge sits on the right pillar, x 80 to 94, clear of the doorway. Warp gates use the
        // same place, which keeps numbers easy to find on both kinds.
        paintLit(img, shape::circle(88, 58, 4), look(col, dark, pal::kWhite, pal::kInk));
        paintTextCentered(img, std::to_string(number), FontStyle::Bold, 9, 88, 58, smallLabel(pal::kCream));
        break;
    }
    case GateMark::Switch: {
        // A pressure plate on the floor and an arrow pointing down to it.
        paintLit(img, shape::roundRect(52, 88, 78, 95, 2), look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
        // The arrow's tip is at row 82, leaving 6 px above the plate at row 88.
        paintLit(img, shape::polygon({{60, 64}, {70, 64}, {70, 72}, {75, 72}, {65, 82}, {55, 72}, {60, 72}}),
                 look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
        break;
    }
    // The three rings grow from 9 x 12 to 19 x 24 and fade from 0.8 to 0.4. The largest reaches x
    // = 83, past the doorway's edge at 80, so each is cut to the opening and does not run onto the
    // pillar.
    case GateMark::Warp: {
        // A swirl of the door's colour in the doorway and its gem on the pillar.
        for (int i = 0; i < 3; ++i)
            paint(img, shape::intersect(opening, shape::ring(shape::ellipse(64, 74, 9 + i * 5, 12 + i * 6), 1.2f)),
                  rgb(col, 0.8f - i * 0.2f));
        paint(img, shape::ellipse(64, 74, 5, 7), rgb(pal::kWhite, 0.8f));
        paintLit(img, shape::circle(88, 58, 4), look(col, dark, pal::kWhite, pal::kInk));
        paintTextCentered(img, std::to_string(number), FontStyle::Bold, 9, 88, 58, smallLabel(pal::kCream));
        break;
    }
    case GateMark::Exit: {
        // A shining way out in the doorway: a golden glow with rays and a
        // star in its heart, kept inside the bottom-right quarter; a golden
        // star on the pillar.
        Shape quarterCell = shape::intersect(opening, shape::rect(49, 49, 80, 96));
        paint(img, shape::intersect(quarterCell, shape::ellipse(64, 74, 15, 21)), [](float x, float y) {
            // Distance scaled by the ellipse's radii: 0 at the centre, 1 on its rim in every
            // direction. Squaring keeps the heart bright, as halfway out the mix is only 0.25, and
            // the rim ends at alpha 0 without a visible edge.
            float r = std::hypot((x - 64) / 15, (y - 74) / 21);
            return mix(rgb(pal::kWhite), rgb(pal::kGold, 0.0f), std::clamp(r * r, 0.0f, 1.0f));
        });
        for (int i = 0; i < 8; ++i) {
            // Eight rays 45 degrees apart; the extra 0.2 radians keeps them off the exact
            // horizontal and vertical. The ray for i = 4 ends near x = 48.3, so the clip to
            // quarterCell is needed.
            float a = i * kPi / 4 + 0.2f;
            Shape ray = shape::taper(64, 74, 64 + std::cos(a) * 16, 74 + std::sin(a) * 21, 2.2f, 0.3f);
            paint(img, shape::intersect(quarterCell, ray), rgb(pal::kGoldLight, 0.85f));
        }
        std::vector<Vec2> heart;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart take the outer and the inner radius in turn, which
            // makes five points. The first angle is -90 degrees, straight up since y grows
            // downwards: corner 0 is (64, 67.5), corner 5 the notch at (64, 76.6).
            float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 2.6f : 6.5f;
            heart.push_back({64 + std::cos(a) * r, 74 + std::sin(a) * r});
        }
        paintLit(img, shape::polygon(heart), look(pal::kWhite, pal::kGoldLight, pal::kWhite, pal::kGold, 1.0f));
        // Takes the place of the number badge at (88, 58), as an exit has no number.
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 2.4f : 5.5f;
            star.push_back({88 + std::cos(a) * r, 58 + std::sin(a) * r});
        }
        paintLit(img, shape::polygon(star), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
        break;
    }
    }
    return img;
}

// qx and qy are 0 or 1, column then row: (1, 1) takes the 48 x 48 cell whose corner is at (48,
// 48).
Image quarter(const Image& g, int qx, int qy) { return g.crop(qx * 48, qy * 48, 48, 48); }

// Clay jars: a round body, a neck and a rim, filling the cell (they are
// Solid blocks struck from below).
Image jar(uint32_t base, uint32_t dark, uint32_t light, int emblem, float alpha = 1.0f) {
    Image img(48, 48);
    Look lk = look(base, dark, light, pal::kInk, 1.4f);
    lk.depth = 10;
    // The smooth union blends neck and belly with a soft shoulder where a plain union would leave
    // a hard crease.
    Shape body = shape::smoothUnite(shape::ellipse(24, 29, 20, 17), shape::rect(14, 6, 34, 20), 5);
    // Both handles are painted before the body so that it hides their inner parts; the rim comes
    // after it and covers the top of the neck.
    paintLit(img, shape::capsule(6, 20, 9, 32, 2.2f), lk);
    paintLit(img, shape::capsule(42, 20, 39, 32, 2.2f), lk);
    paintLit(img, body, lk);
    paintLit(img, shape::roundRect(11, 1, 37, 8, 3), lk);
    // Cutting the band to the body makes it end exactly at the curved sides.
    paint(img, shape::intersect(body, shape::rect(4, 30, 44, 33)), rgb(dark, 0.8f));
    // Any emblem value other than 1 and 2 falls through to a row of five dots at x = 12, 18, 24,
    // 30 and 36.
    if (emblem == 1) {  // checkpoint: a star
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 3.6f : 8.2f;
            star.push_back({24 + std::cos(a) * r, 28 + std::sin(a) * r});
        }
        paintLit(img, shape::polygon(star), look(pal::kWhite, pal::kGoldLight, pal::kWhite, pal::kGoldDark, 1.0f));
    } else if (emblem == 2) {  // power: a lightning bolt
        paintLit(img, shape::polygon({{27, 14}, {17, 30}, {23, 30}, {20, 42}, {31, 25}, {25, 25}}),
                 look(pal::kGoldLight, pal::kGold, pal::kWhite, pal::kInk, 1.0f));
    } else {
        for (int i = 0; i < 5; ++i) paint(img, shape::circle(12 + i * 6, 22, 1.4f), rgb(light, 0.9f));
    }
    // Fading comes last so that outline, emblem and body thin out together. Fading the parts one
    // by one would let the handles show through the body.
    img.fade(alpha);
    return img;
}

// Editor marker: a tinted square with a short label; never seen in play.
Image marker(const char* label, uint32_t tint) {
    // The frame takes the full tint over a fill at 0.45, so the cell border stays clear while the
    // inside remains see-through. The condensed face leaves room for labels of up to four letters,
    // such as "rail".
    Image img(48, 48);
    paint(img, shape::roundRect(3, 3, 45, 45, 6), rgb(tint, 0.45f));
    paint(img, shape::ring(shape::roundRect(3, 3, 45, 45, 6), 0.8f), rgb(tint));
    paintTextCentered(img, label, FontStyle::CondensedBold, 14, 24, 24, smallLabel(pal::kCream));
    return img;
}

Image jarWithLetter(const char* letter) {
    Image img = jar(pal::kOrange, pal::kOrangeDark, pal::kGoldLight, 0);
    // The letter goes in the bottom-right corner, on top of the finished jar, and leaves the dots
    // visible. Case matters: "c" and "C" mark two different jars.
    paintTextCentered(img, letter, FontStyle::Bold, 12, 38, 40, smallLabel(pal::kGold));
    return img;
}

}  // namespace

// Nothing is kept between calls: each gate cell draws the whole gate again and cuts out its part.
// Tiles with text load a font, so the font folder has to be set before the first call.
Image drawObjectTile(int id) {
    switch (id) {
    case kWarpDoor1:
        return warpDoor(1);
    case kWarpDoor2:
        return warpDoor(2);
    case kWarpDoor3:
        return warpDoor(3);
    case kShopDoor:
        return shopDoor();
    case kGateClosedTopLeft:
        return quarter(gate(GateState::Closed, GateMark::None, 0), 0, 0);
    case kGateClosedTopRight:
        return quarter(gate(GateState::Closed, GateMark::None, 0), 1, 0);
    case kGateClosedBottomLeft:
        return quarter(gate(GateState::Closed, GateMark::None, 0), 0, 1);
    case kGateClosedBottomRight:
        return quarter(gate(GateState::Closed, GateMark::None, 0), 1, 1);
    // Key doors exist only as bottom-right cells and are completed by the three plain closed cells
    // above. The same goes for the switch.
    case kKeyDoor1:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 1), 1, 1);
    case kKeyDoor2:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 2), 1, 1);
    case kKeyDoor3:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 3), 1, 1);
    case kKeyDoor4:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 4), 1, 1);
    case kKeyDoor5:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 5), 1, 1);
    case kKeyDoor6:
        return quarter(gate(GateState::Closed, GateMark::KeyLock, 6), 1, 1);
    case kSwitch:
        return quarter(gate(GateState::Closed, GateMark::Switch, 0), 1, 1);
    // An open gate has no plain bottom-right cell; that place is filled by one of the warp cells
    // or the exit.
    case kGateOpenTopLeft:
        return quarter(gate(GateState::Open, GateMark::None, 0), 0, 0);
    case kGateOpenTopRight:
        return quarter(gate(GateState::Open, GateMark::None, 0), 1, 0);
    case kGateOpenBottomLeft:
        return quarter(gate(GateState::Open, GateMark::None, 0), 0, 1);
    case kGateOpenWarp1:
        return quarter(gate(GateState::Open, GateMark::Warp, 1), 1, 1);
    case kGateOpenWarp2:
        return quarter(gate(GateState::Open, GateMark::Warp, 2), 1, 1);
    case kGateOpenWarp3:
        return quarter(gate(GateState::Open, GateMark::Warp, 3), 1, 1);
    case kGateOpenExit:
        return quarter(gate(GateState::Open, GateMark::Exit, 0), 1, 1);
    case kJarPlain:
        return jar(pal::kOrange, pal::kOrangeDark, pal::kGoldLight, 0);
    case kJarGold:
        return jar(pal::kGold, pal::kGoldDark, pal::kGoldLight, 1);
    case kJarPower:
        return jar(pal::kRed, pal::kRedDark, pal::kRedLight, 2);
    // The only jar drawn with an alpha below 1: at 0.35 it shows as a faint ghost of the plain
    // shape.
    case kJarInvisible:
        return jar(pal::kSkyLight, pal::kSky, pal::kWhite, 0, 0.35f);
    case kJarOrange:
        return jarWithLetter("o");
    case kJarBomb:
        return jarWithLetter("b");
    case kJarCoins:
        return jarWithLetter("c");
    case kJarBigCoin:
        return jarWithLetter("C");
    case kJarLife:
        return jarWithLetter("L");
    case kJarEnigma:
        return jarWithLetter("?");
    case kStartRight:
        return marker("P>", pal::kSkyDeep);
    case kStartLeft:
        return marker("<P", pal::kSkyDeep);
    case kSpawnCoin:
        return marker("c", pal::kGold);
    case kSpawnBigCoin:
        return marker("C", pal::kGold);
    case kSpawnKey:
        return marker("key", pal::kGold);
    case kSpawnExtraLife:
        return marker("1up", pal::kRed);
    case kSpawnSpring:
        return marker("spr", pal::kGrey);
    case kSpawnRotatingPlatform:
        return marker("rot", pal::kWood);
    case kSpawnSlidingPlatform:
        return marker("sld", pal::kWood);
    case kSpawnCaterpillar:
        return marker("cat", pal::kGrass);
    case kSpawnBeeSwayX:
        return marker("bx", pal::kGoldDark);
    case kSpawnBeeSwayY:
        return marker("by", pal::kGoldDark);
    case kSpawnBeeCircle:
        return marker("bo", pal::kGoldDark);
    case kSpawnBeeChaser:
        return marker("b!", pal::kGoldDark);
    case kSpawnPig1:
        return marker("pg1", pal::kPink);
    case kSpawnPig2:
        return marker("pg2", pal::kPink);
    case kSpawnBigWalker1:
        return marker("W1", pal::kPurple);
    case kSpawnBigWalker2:
        return marker("W2", pal::kPurple);
    case kSpawnBigWalker3:
        return marker("W3", pal::kPurple);
    case kSpawnScorpion1:
        return marker("S1", pal::kOrange);
    case kSpawnScorpion2:
        return marker("S2", pal::kOrange);
    case kSpawnScorpion3:
        return marker("S3", pal::kOrange);
    case kSpawnScorpion4:
        return marker("S4", pal::kOrange);
    case kSpawnGhost:
        return marker("gh", pal::kSkyLight);
    case kSpawnGun:
        return marker("gun", pal::kTeal);
    case kSpawnRocket:
        return marker("rkt", pal::kTeal);
    case kSpawnHoming:
        return marker("hom", pal::kTeal);
    case kSpawnRail:
        return marker("rail", pal::kTeal);
    case kSpawnGrenade:
        return marker("gre", pal::kTeal);
    // Tinted from the same table as the warp doors, so an exit marker matches the door of its
    // number.
    case kWarpExit1:
        return marker("x1", pal::kDoorColor[1]);
    case kWarpExit2:
        return marker("x2", pal::kDoorColor[2]);
    case kWarpExit3:
        return marker("x3", pal::kDoorColor[3]);
    // Ids not handled here go on to the scenery, so a new object needs its case above or it ends
    // up there.
    default:
        return drawSceneryTile(id);
    }
}
