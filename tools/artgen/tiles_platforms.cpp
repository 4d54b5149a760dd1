// Thin pieces: wooden bridges, stone slabs and logs (one-way, plank top at
// row 15), ledges, leafy soft floors, water (surface at row 20), spikes (tips
// at row 20) and the ropes.
#include <cmath>

#include "noise.h"
#include "palette.h"
#include "tiles.h"

namespace {

using namespace TilePalette;
// All walkable pieces here hang from this one height, so their tops line up when different kinds
// stand side by side. Depths below are written as offsets from it.
constexpr float kTop = kSurfaceSunken;
const Look kWoodLook = look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk, 1.3f);

// Builds from back to front: prop, stringer, planks, lashings, end posts. The flags only add posts
// and trim the boards beside them, so all variants join at the same heights.
Image bridge(bool postLeft, bool postRight, bool postMiddle) {
    Image img(48, 48);
    const Look beam = look(pal::kWoodDark, pal::kEarthDeep, pal::kWood, pal::kInk, 1.2f);
    auto post = [&](float x) {
        // With x at 4 or 44 the post covers 0.5 to 7.5 or 40.5 to 47.5 and stays inside its cell.
        paintLit(img, shape::roundRect(x - 3.5f, kTop - 9, x + 3.5f, 44, 2), beam);
        paintLit(img, shape::circle(x, kTop - 9, 3.5f), kWoodLook);
    };
    if (postMiddle)  // a prop under the middle of the span
        paintLit(img, shape::roundRect(20.5f, kTop + 6, 27.5f, 48, 2), beam);
    // A stringer under the planks the whole way along.
    paintLit(img, shape::rect(-4, kTop + 8, 52, kTop + 12), beam);
    // Planks: three boards per cell, each a little different.
    for (int i = 0; i < 3; ++i) {
        float x0 = i * 16.0f, x1 = x0 + 16;
        // Beside a post the outer board is drawn in by 1.5 px. Elsewhere it reaches half a pixel
        // past its 16 px, so boards touch without a gap, also across cells.
        float inset0 = (postLeft && i == 0) ? 1.5f : 0.0f, inset1 = (postRight && i == 2) ? 1.5f : 0.0f;
        Look lk = kWoodLook;
        // The shade depends only on the board's index, so the three tones are the same in every
        // bridge cell.
        lk.base = scale(rgb(pal::kWood), 0.92f + hashUnit(i, 0, 3) * 0.16f);
        paintLit(img, shape::roundRect(x0 + inset0 - 0.5f, kTop, x1 - inset1 + 0.5f, kTop + 9, 1.5f), lk);
        paint(img, shape::capsule(x0 + 4, kTop + 3.5f, x1 - 5, kTop + 3.5f, 0.45f), rgb(pal::kWoodDark, 0.6f));
        paint(img, shape::circle(x0 + 3, kTop + 5.5f, 0.9f), rgb(pal::kWoodDark));
        paint(img, shape::circle(x1 - 3, kTop + 5.5f, 0.9f), rgb(pal::kWoodDark));
    }
    // Rope lashings round plank and stringer.
    for (float x : {8.0f, 40.0f}) {
        // The lashing at 8 would stick out from behind the left post, whose edge is at 7.5, and
        // the one at 40 from behind the right post, so each is left out there.
        if ((postLeft && x < 10) || (postRight && x > 38)) continue;
        // The ink shape is about half a pixel larger all round than the tan one painted over it,
        // which serves as the outline.
        paint(img, shape::roundRect(x - 1.6f, kTop + 6, x + 1.6f, kTop + 13, 0.8f), rgb(pal::kInk));
        paint(img, shape::roundRect(x - 1.0f, kTop + 6.5f, x + 1.0f, kTop + 12.5f, 0.5f), rgb(0xcf9a5c));
    }
    // The posts come last because they have to cover the plank ends.
    if (postLeft) post(4);
    if (postRight) post(44);
    return img;
}

Image stoneSlab() {
    Image img(48, 48);
    // Runs 4 px past both sides of the cell, so the outline of the short ends falls outside the
    // picture and slabs in a row look like one piece. The log, the ledge and the stringer do the
    // same.
    Shape s = shape::rect(-4, kTop, 52, kTop + 10);
    paintLit(img, s, look(pal::kStoneLight, pal::kStoneDark, pal::kWhite, pal::kInk, 1.3f),
             [](float x, float y) { return stoneAt(x, y, 0); });
    // A soft shadow under the slab, at 0.35 so that whatever lies behind still shows.
    paint(img, shape::rect(0, kTop + 10, 48, kTop + 12), rgb(pal::kInk, 0.35f));
    return img;
}

Image logPlatform() {
    Image img(48, 48);
    Look bark = look(pal::kWoodDark, pal::kEarthDeep, pal::kWood, pal::kInk, 1.3f);
    paintLit(img, shape::rect(-4, kTop, 52, kTop + 12), bark, [](float x, float y) {
        // Upright bark stripes about 9 px apart (2 pi / 0.7), bent sideways by the inner sine so
        // they do not look ruled.
        float n = std::sin(x * 0.7f + std::sin(y * 1.3f) * 2);
        return n > 0.6f ? rgb(pal::kEarthDark) : rgb(pal::kWoodDark);
    });
    paint(img, shape::rect(0, kTop + 0.5f, 48, kTop + 2), rgb(pal::kWood));
    return img;
}

Image ledge(bool moss) {
    Image img(48, 48);
    // A stone shelf jutting from the wall: a lit top face, a rounded front
    // edge, a shadowed underside and a few chips; no brackets, so that nothing
    // under it looks sharp.
    Shape shelf = shape::rect(-4, kTop, 52, kTop + 10);
    paintLit(img, shelf, look(pal::kStone, pal::kStoneDark, pal::kStoneLight, pal::kInk, 1.3f), [](float x, float y) {
        float n = fractalNoise(x, y, 6, 2, 3, 48, 48);
        Color c = mix(rgb(pal::kStone), rgb(pal::kStoneLight), n * 0.6f);
        // The first 3 px are brightened as the lit top face and everything below 7 px is darkened,
        // which gives the flat shelf its rounded look.
        if (y < kTop + 3) c = mix(c, rgb(pal::kWhite), 0.25f);
        if (y > kTop + 7) c = scale(c, 0.8f);
        return c;
    });
    paint(img, shape::rect(-1, kTop + 10, 49, kTop + 13), rgb(pal::kInk, 0.3f));
    // Each chip is a small triangle with its base on the lower edge and its tip 3 px higher, like
    // a piece broken out of the front.
    for (float x : {9.0f, 27.0f, 41.0f})
        paint(img, shape::triangle({x - 2, kTop + 10.5f}, {x + 2.5f, kTop + 10.5f}, {x + 0.5f, kTop + 7.5f}),
              rgb(pal::kStoneDark));
    if (moss) {
        for (int x = 0; x < 48; ++x) {
            // The moss hangs in bumps 8 px wide. Six of them fit the cell exactly, so the curve is
            // back at its low point at the border and meets the next cell. The base of 2 keeps
            // rows 15 and 16 covered in every column.
            float h = 2 + std::fabs(std::sin(x * kPi / 8)) * 3 + hashUnit(x % 48, 0, 4) * 2;
            for (int y = static_cast<int>(kTop); y < kTop + h; ++y)
                img.blend(x, y, rgb(y < kTop + 1.5f ? pal::kGrassLight : pal::kGrass));
        }
        // A few strands hanging over the front.
        for (float x : {6.0f, 20.0f, 33.0f})
            paint(img, shape::taper(x, kTop + 4, x + 1, kTop + 15, 1.2f, 0.4f), rgb(pal::kGrassDark));
    }
    return img;
}

Image hedge(bool leftEnd, bool rightEnd) {
    Image img(48, 48);
    Look leaf = look(pal::kGrass, pal::kGrassDark, pal::kGrassLight, pal::kForest, 1.2f);
    // An open side runs 14 px past the cell, more than the corner radius of 10, so the rounded
    // corner stays out of sight and neighbours join flat.
    float x0 = leftEnd ? 6.0f : -14.0f, x1 = rightEnd ? 42.0f : 62.0f;
    // Body of leaves: overlapping lit balls on a band from row 15 down.
    Shape band = shape::roundRect(x0, kTop, x1, 40, 10);
    paintLit(img, band, leaf);
    for (int i = 0; i < 9; ++i) {
        // Centres start 8 px below the top and radii go up to 7, so no ball rises above the
        // walking line.
        float x = -4 + i * 7 + hashUnit(i, 0, 13) * 3, y = kTop + 8 + hashUnit(i, 1, 13) * 16;
        // Balls near or beyond an end are skipped to keep its rounded outline: with a left end at
        // 6, a ball needs x of at least 10.
        if (x < x0 + 4 || x > x1 - 4) continue;
        paintLit(img, shape::circle(x, y, 5 + hashUnit(i, 2, 13) * 2), leaf);
    }
    // Keep the top line flat at row 15 and lit.
    paint(img, shape::rect(std::max(x0 + 5, 0.0f), kTop, std::min(x1 - 5, 48.0f), kTop + 2), rgb(pal::kGrassLight));
    return img;
}

// Kinds 0 and 2 are surface cells whose waves are half a period apart; kind 1 is the full cell of
// water below them.
Image water(int kind) {
    Image img(48, 48);
    const float surface = kSurfaceWater;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float phase = kind == 2 ? kPi : 0;
            // A wave is 24 px long, two to a cell, and passes through its mean height at both
            // borders, so kinds 0 and 2 meet without a step. Kind 1 puts the top above the cell,
            // which fills every row.
            float top = kind == 1 ? -1.0f : surface + std::sin(fx * kPi / 12 + phase) * 0.8f - 0.8f;
            if (fy < top) continue;
            float depth = fy - std::max(top, 0.0f);
            // The 28 carries the darkening on from the surface cell: that one ends about 28 px
            // deep at its bottom, and the first row here starts at 28.5. From row 20 on the clamp
            // holds the darkest tone.
            float t = std::clamp((kind == 1 ? fy + 28 : depth) / 48.0f, 0.0f, 1.0f);
            Color c = mix(rgb(pal::kWater), rgb(pal::kWaterDark), t);
            // Long wavy glints that run on from cell to cell.
            float wave = fy + 2.2f * std::sin(fx * kPi / 12 + (kind == 2 ? kPi : 0)) + 1.4f * std::sin(fx * kPi / 24);
            // Adding 96, a multiple of 12, keeps fmod positive near the top without moving the
            // bands.
            float band = std::fmod(wave + 96, 12.0f);
            // Glints stay more than 5 px deep, clear of the foam, and the second sine breaks them
            // into dashes.
            if (depth > 5 && band < 1.3f && std::sin(fx * kPi / 16 + fy) > -0.2f)
                c = mix(c, rgb(pal::kSkyLight), 0.55f);
            if (kind != 1 && depth < 2.2f)
                c = rgb(pal::kWhite);
            else if (kind != 1 && depth < 4)
                c = rgb(pal::kSkyLight);
            // Coverage rises from 0.5 right at the wave line to 1 half a pixel below, which
            // smooths the edge.
            img.blend(x, y, withAlpha(c, 0.9f), std::clamp(fy - top + 0.5f, 0.0f, 1.0f));
        }
    return img;
}

Image spikes(bool leftEnd, bool rightEnd) {
    Image img(48, 48);
    const Look steel = look(pal::kStoneLight, pal::kGreyDark, pal::kWhite, pal::kInk, 1.2f);
    // Only the base plate changes at an end, stopping 1 px inside the cell; the spikes are the
    // same in all three variants.
    paintLit(img, shape::roundRect(leftEnd ? 1.0f : -4.0f, 41, rightEnd ? 47.0f : 52.0f, 48, 2),
             look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk, 1.2f));
    for (int i = 0; i < 3; ++i) {
        float cx = 8 + i * 16;
        // Centres at 8, 24 and 40 with a half width of 7 leave 2 px between spikes, also across a
        // cell border.
        paintLit(img, shape::polygon({{cx - 7, 42}, {cx, kSurfaceWater - 0.5f}, {cx + 7, 42}}), steel);
        paint(img, shape::capsule(cx - 1.2f, 26, cx - 3, 38, 0.6f), rgb(pal::kWhite, 0.7f));
    }
    return img;
}

// Twisted rope: a tan band with diagonal strands.
Color ropeAt(float along, float across, float halfWidth) {
    // Adding the across position slants the strands. The 6 px repeat fits a cell eight times, so
    // the twist runs on into the next one.
    float strand = std::fmod(along + across * 1.2f + 96, 6.0f);
    Color c = strand < 2.2f ? rgb(pal::kWoodLight) : rgb(0xcf9a5c);
    float shade = across / halfWidth;  // -1 lit side .. 1 dark side
    // Brightness is 1.05 in the middle, 1.15 at the lit edge and 0.70 at the dark one.
    return scale(c, 1.05f - std::max(0.0f, shade) * 0.35f + std::max(0.0f, -shade) * 0.1f);
}

Image verticalRope(bool end) {
    Image img(48, 48);
    const float hw = 3.0f, cx = 24;
    // A rope that goes on runs 1 px past the cell; an end stops at 34, hidden under the knot,
    // which covers about 31.5 to 40.5.
    float bottom = end ? 34.0f : 49.0f;
    Shape band = shape::rect(cx - hw, -1, cx + hw, bottom);
    paintLit(img, band, look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk, 1.0f),
             [&](float x, float y) { return ropeAt(y, x - cx, hw); });
    if (end) {
        paintLit(img, shape::circle(cx, 36, 4.5f), look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk));
        paintLit(img, shape::taper(cx - 1, 40, cx - 2.5f, 46, 2.2f, 1.2f),
                 look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk));
        paintLit(img, shape::taper(cx + 1, 40, cx + 2.5f, 45, 2.2f, 1.2f),
                 look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk));
    }
    return img;
}

// The rope starts at 9 or stops at 39, inside the ring of its hook, and the ring is painted over
// it so that the rope seems tied on.
Image horizontalRope(bool leftEnd, bool rightEnd) {
    Image img(48, 48);
    const float hw = 3.0f, cy = 18;
    float x0 = leftEnd ? 9.0f : -1.0f, x1 = rightEnd ? 39.0f : 49.0f;
    paintLit(img, shape::rect(x0, cy - hw, x1, cy + hw),
             look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk, 1.0f),
             [&](float x, float y) { return ropeAt(x, y - cy, hw); });
    auto hook = [&](float x) {
        // An iron ring on a peg driven into the wall.
        paintLit(img, shape::roundRect(x - 3, cy - 10, x + 3, cy - 3, 1),
                 look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk));
        paintLit(img, shape::ring(shape::circle(x, cy, 5), 1.5f),
                 look(pal::kStoneLight, pal::kGreyDark, pal::kWhite, pal::kInk));
    };
    if (leftEnd) hook(6);
    if (rightEnd) hook(42);
    return img;
}

}  // namespace

// Turns ids into flags for the painters above; ids it does not know go on to the objects.
Image drawPlatformTile(int id) {
    switch (id) {
    case kBridgeLeft:
        return bridge(true, false, false);
    case kBridge:
        return bridge(false, false, false);
    case kBridgeRight:
        return bridge(false, true, false);
    case kBridgeSingle:
        return bridge(true, true, false);
    case kBridgePost:
        return bridge(false, false, true);
    case kStoneSlab:
        return stoneSlab();
    case kLogPlatform:
        return logPlatform();
    case kLedge:
        return ledge(false);
    case kLedgeMoss:
        return ledge(true);
    case kSoftFloorLeft:
        return hedge(true, false);
    case kSoftFloor:
        return hedge(false, false);
    case kSoftFloorRight:
        return hedge(false, true);
    case kWaterSurface:
        return water(0);
    case kWaterSurfaceAlt:
        return water(2);
    case kWater:
        return water(1);
    case kSpikes:
        return spikes(false, false);
    case kSpikesLeft:
        return spikes(true, false);
    case kSpikesRight:
        return spikes(false, true);
    case kRopeVertical:
        return verticalRope(false);
    case kRopeVerticalEnd:
        return verticalRope(true);
    case kRopeLeft:
        return horizontalRope(true, false);
    case kRope:
        return horizontalRope(false, false);
    case kRopeRight:
        return horizontalRope(false, true);
    default:
        return drawObjectTile(id);
    }
}
