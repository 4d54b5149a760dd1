// Terrain tiles: grass-topped earth, stone bricks, sunken floors, slopes,
// bridges, ledges, hedges, water, spikes and ropes. Textures repeat every
// 48 px so that neighbouring cells join without a seam; each walkable line
// lies where the collision puts it.
#include "tiles.h"

#include <cmath>

#include "noise.h"
#include "palette.h"
#include "shapes.h"

namespace {

constexpr int S = 48;
constexpr float kGrassDepth = 9.0f;

float wrapNoise(float x, float y, float cell, int seed) { return fractalNoise(x, y, cell, 3, seed, S, S); }

// Earth colour at a cell position: warm brown with darker veins and pebbles.
Color earthAt(float x, float y, int variant) {
    // Soft clods of lighter earth and small dark specks rather than a few big
    // marks, so that the repeat from cell to cell does not catch the eye.
    float n = wrapNoise(x, y, 12, 5);
    float v = fractalNoise(x, y, 4, 2, 9, S, S);
    Color c = mix(rgb(pal::kEarth), rgb(pal::kEarthLight), std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f) * 0.5f);
    if (v < 0.26f + bayer(static_cast<int>(x), static_cast<int>(y)) * 0.07f)
        c = mix(c, rgb(pal::kEarthDark), 0.85f);
    else if (v > 0.78f)
        c = mix(c, rgb(pal::kEarthLight), 0.35f);
    // Pebbles: a few per cell, kept inside the cell.
    int count = variant == 1 ? 6 : 3;
    for (int i = 0; i < count; ++i) {
        float px = 6 + hashUnit(i, variant, 31) * 36, py = 6 + hashUnit(i, variant, 37) * 36;
        float rx = 2 + hashUnit(i, 2, 41) * (variant == 1 ? 3.5f : 2), ry = rx * 0.7f;
        float dx = (x - px) / rx, dy = (y - py) / ry;
        float d = dx * dx + dy * dy;
        if (d < 1.0f) {
            Color p = variant == 1 ? rgb(pal::kStoneLight) : rgb(pal::kEarthLight);
            float lit = dx * -0.5f + dy * -0.6f;
            c = lit > 0.1f ? scale(p, 1.15f) : lit < -0.4f ? rgb(variant == 1 ? pal::kStone : pal::kEarthDark) : p;
            if (d > 0.75f) c = rgb(pal::kEarthDeep);
        }
    }
    return c;
}

// Blades hanging from the grass band: depth below the surface line at x.
float grassBlades(float x) {
    float b = std::fabs(std::sin(x * kPi / 6.0f));
    float extra = hashUnit(static_cast<int>(x / 6.0f) % 8, 0, 77) * 3;
    return kGrassDepth + b * 2.5f + extra * b;
}

Color grassAt(float x, float depth, float bladeDepth) {
    // depth: px below the surface line.
    if (depth < 1.6f) return rgb(pal::kGrassLight);
    float t = depth / bladeDepth;
    Color c = t < 0.45f ? rgb(pal::kGrass) : rgb(pal::kGrassDark);
    if (t < 0.35f && hashUnit(static_cast<int>(x), static_cast<int>(depth), 3) > 0.8f) c = rgb(pal::kGrassLight);
    return c;
}

// A terrain cell whose solid region is the inside of `region` (negative
// inside); grass grows below the line surface(x) when `grass` is set.
template <class Region, class Surface>
Image terrain(Region region, Surface surface, bool grass, int variant, bool stone) {
    Image img(S, S);
    const float lw = 1.5f;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = region(fx, fy);
            if (d > 0.5f) continue;
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            Color c;
            float depth = fy - surface(fx);
            float blade = grassBlades(fx);
            if (grass && depth < blade) {
                c = grassAt(fx, depth, blade);
                if (depth > blade - 1.2f) c = rgb(pal::kForest);
            } else if (stone) {
                c = stoneAt(fx, fy, variant);
            } else {
                c = earthAt(fx, fy, variant);
            }
            // Shade toward the open edges: lit at the top left, dark at the bottom right.
            float gx = region(fx + 0.5f, fy) - region(fx - 0.5f, fy);
            float gy = region(fx, fy + 0.5f) - region(fx, fy - 0.5f);
            float edge = std::clamp(1 + d / 6.0f, 0.0f, 1.0f);  // 1 at the edge, 0 deep inside
            float facing = -(gx * -0.6f + gy * -0.8f);          // > 0 faces away from the light
            if (!(grass && depth < blade)) c = scale(c, 1 - edge * std::clamp(facing, -0.5f, 1.0f) * 0.35f);
            if (d > -lw) c = mix(c, rgb(pal::kInk), std::clamp((d + lw) / lw, 0.0f, 1.0f) * 0.95f);
            img.blend(x, y, c, cover);
        }
    return img;
}

// Solid region inside the cell with open sides at the given edges.
auto boxRegion(bool openTop, bool openBottom, bool openLeft, bool openRight, float top = 0, float bottom = 46) {
    float x0 = openLeft ? 0.0f : -40.0f, x1 = openRight ? 48.0f : 88.0f;
    float y0 = openTop ? top : -40.0f, y1 = openBottom ? bottom : 88.0f;
    Shape s = shape::roundRect(x0, y0, x1, y1, 7);
    return [s](float x, float y) { return s(x, y); };
}

Image earth(bool top, bool bottom, bool left, bool right, int variant = 0, float surfaceY = 0) {
    auto region = boxRegion(top, bottom, left, right, surfaceY);
    return terrain(
        region, [surfaceY](float) { return surfaceY; }, top, variant, false);
}

Image stoneBlock(bool top, bool bottom, bool left, bool right, int variant = 0, float surfaceY = 0) {
    auto region = boxRegion(top, bottom, left, right, surfaceY, 48);
    Shape s = shape::roundRect(left ? 0.0f : -40.0f, top ? surfaceY : -40.0f, right ? 48.0f : 88.0f,
                               bottom ? 48.0f : 88.0f, 3);
    return terrain([s](float x, float y) { return s(x, y); }, [surfaceY](float) { return surfaceY; }, false, variant,
                   true);
}

// A fill cell with a grass or underside lip in one corner (inner corners).
Image innerCorner(bool topCorner, bool leftCorner) {
    Image img = earth(false, false, false, false);
    if (topCorner) {
        // The grass of the neighbour beside continues under the wall above.
        float x0 = leftCorner ? -20.0f : 42.0f, x1 = leftCorner ? 6.0f : 68.0f;
        Image lip = terrain([=](float x, float y) { return shape::roundRect(x0, 0, x1, 11, 5)(x, y); },
                            [](float) { return 0.0f; }, true, 0, false);
        img.draw(lip, 0, 0);
    } else {
        float cx = leftCorner ? 0.0f : 48.0f;
        paint(img, shape::ring(shape::circle(cx, 48, 4), 0.8f), rgb(pal::kInk));
        paint(img, shape::circle(cx, 48, 3.2f), Color{});
        img.mask([&](int x, int y) { return shape::circle(cx, 48, 3.2f)(x + 0.5f, y + 0.5f) > 0; });
    }
    return img;
}

// Slopes: solid below the line y = line(x), grass along it.
Image slope(bool upRight, bool foot) {
    auto line = [=](float x) {
        if (upRight) return foot ? 15 - x : 63 - x;
        return foot ? x - 33 : 15 + x;
    };
    auto region = [=](float x, float y) {
        float d = (line(x) - y) * 0.7071f;  // distance to the diagonal (negative below)
        // Keep the underside of the body open where a slope stands alone: the
        // cell below continues the earth, so no edge at the bottom.
        return d;
    };
    return terrain(region, line, true, 0, false);
}

}  // namespace

Color stoneAt(float x, float y, int variant) {
    // Bricks 24 x 16, every other row shifted by 12.
    int row = static_cast<int>(std::floor(y / 16));
    float ox = (row % 2) ? 12 : 0;
    float bx = std::fmod(x + ox + 48, 24.0f), by = std::fmod(y + 48, 16.0f);
    int brick = static_cast<int>(std::floor((x + ox) / 24)) + row * 7;
    float n = wrapNoise(x, y, 8, 21);
    Color base = mix(rgb(pal::kStone), rgb(pal::kStoneLight),
                     hashUnit(brick & 7, row & 3, 5) * 0.5f + (n - 0.5f) * 0.5f);
    // Some bricks a little warmer, some a little bluer.
    float hue = hashUnit(brick & 7, row & 3, 6);
    if (hue < 0.3f)
        base = mix(base, rgb(0xb4a49c), 0.35f);
    else if (hue > 0.75f)
        base = mix(base, rgb(0x8088b4), 0.3f);
    if (bx < 1.2f || by < 1.2f) return rgb(0x463f5c);         // mortar
    if (bx < 2.4f || by < 2.4f) return scale(base, 1.16f);    // lit bevel
    if (bx > 22.0f || by > 14.2f) return scale(base, 0.74f);  // shaded bevel
    if (variant == 1) {
        // A crack across the fill.
        float cx = 14 + std::sin(y * 0.4f) * 3 + y * 0.3f;
        if (std::fabs(x - cx) < 0.8f && y > 4 && y < 40) return rgb(pal::kStoneDark);
    }
    if (n < 0.3f && bayer(static_cast<int>(x), static_cast<int>(y)) > 0.5f) return scale(base, 0.9f);
    return base;
}

Image drawTerrainTile(int id) {
    using namespace TilePalette;
    const float sunk = kSurfaceSunken;
    switch (id) {
    case kEarthTopLeft:
        return earth(true, false, true, false);
    case kEarthTop:
        return earth(true, false, false, false);
    case kEarthTopRight:
        return earth(true, false, false, true);
    case kEarthLeft:
        return earth(false, false, true, false);
    case kEarthFill:
        return earth(false, false, false, false);
    case kEarthRight:
        return earth(false, false, false, true);
    case kEarthBottomLeft:
        return earth(false, true, true, false);
    case kEarthBottom:
        return earth(false, true, false, false);
    case kEarthBottomRight:
        return earth(false, true, false, true);
    case kEarthInnerTopLeft:
        return innerCorner(true, true);
    case kEarthInnerTopRight:
        return innerCorner(true, false);
    case kEarthInnerBottomLeft:
        return innerCorner(false, true);
    case kEarthInnerBottomRight:
        return innerCorner(false, false);
    case kEarthColumnTop:
        return earth(true, false, true, true);
    case kEarthColumn:
        return earth(false, false, true, true);
    case kEarthColumnBottom:
        return earth(false, true, true, true);
    case kEarthStripLeft:
        return earth(true, true, true, false);
    case kEarthStrip:
        return earth(true, true, false, false);
    case kEarthStripRight:
        return earth(true, true, false, true);
    case kEarthSingle:
        return earth(true, true, true, true);
    case kEarthFillStones:
        return earth(false, false, false, false, 1);
    case kEarthTopFlowers: {
        Image img = earth(true, false, false, false);
        for (int i = 0; i < 4; ++i) {
            float x = 5 + i * 12 + hashUnit(i, 0, 9) * 4, y = 4 + hashUnit(i, 1, 9) * 3;
            uint32_t col = i % 2 ? pal::kPinkLight : pal::kGoldLight;
            for (int p = 0; p < 5; ++p) {
                float a = p * 2 * kPi / 5;
                paint(img, shape::circle(x + std::cos(a) * 1.6f, y + std::sin(a) * 1.6f, 1.2f), rgb(col));
            }
            paint(img, shape::circle(x, y, 0.9f), rgb(pal::kOrange));
        }
        return img;
    }
    case kStoneTopLeft:
        return stoneBlock(true, false, true, false);
    case kStoneTop:
        return stoneBlock(true, false, false, false);
    case kStoneTopRight:
        return stoneBlock(true, false, false, true);
    case kStoneLeft:
        return stoneBlock(false, false, true, false);
    case kStoneFill:
        return stoneBlock(false, false, false, false);
    case kStoneRight:
        return stoneBlock(false, false, false, true);
    case kStoneBottomLeft:
        return stoneBlock(false, true, true, false);
    case kStoneBottom:
        return stoneBlock(false, true, false, false);
    case kStoneBottomRight:
        return stoneBlock(false, true, false, true);
    case kStoneSingle:
        return stoneBlock(true, true, true, true);
    case kStoneFillCracked:
        return stoneBlock(false, false, false, false, 1);
    case kSunkenLeft:
        return earth(true, false, true, false, 0, sunk);
    case kSunken:
        return earth(true, false, false, false, 0, sunk);
    case kSunkenRight:
        return earth(true, false, false, true, 0, sunk);
    case kSunkenSingle:
        return earth(true, false, true, true, 0, sunk);
    case kSunkenFlowers:
    case kSunkenTuft: {
        Image img = earth(true, false, false, false, 0, sunk);
        bool flowers = id == kSunkenFlowers;
        for (int i = 0; i < 3; ++i) {
            float x = 6 + i * 17 + (i == 1 ? 6 : 0);  // keep clear of the centre column
            if (flowers) {
                paint(img, shape::capsule(x, sunk, x, sunk - 6, 0.6f), rgb(pal::kGrassDark));
                for (int p = 0; p < 5; ++p) {
                    float a = p * 2 * kPi / 5;
                    paint(img, shape::circle(x + std::cos(a) * 1.7f, sunk - 7 + std::sin(a) * 1.7f, 1.3f),
                          rgb(i % 2 ? pal::kRedLight : pal::kWhite));
                }
                paint(img, shape::circle(x, sunk - 7, 1.0f), rgb(pal::kGold));
            } else {
                for (int b = -2; b <= 2; ++b)
                    paint(img, shape::taper(x + b, sunk + 1, x + b * 2.2f, sunk - 7 + std::fabs(b) * 1.5f, 1.1f, 0.3f),
                          rgb(pal::kGrass));
            }
        }
        return img;
    }
    case kStoneSunkenLeft:
        return stoneBlock(true, false, true, false, 0, sunk);
    case kStoneSunken:
        return stoneBlock(true, false, false, false, 0, sunk);
    case kStoneSunkenRight:
        return stoneBlock(true, false, false, true, 0, sunk);
    case kStoneSunkenSingle:
        return stoneBlock(true, false, true, true, 0, sunk);
    case kSlopeUpRight:
        return slope(true, false);
    case kSlopeUpLeft:
        return slope(false, false);
    case kSlopeUpRightFoot:
        return slope(true, true);
    case kSlopeUpLeftFoot:
        return slope(false, true);
    default:
        return drawPlatformTile(id);
    }
}
