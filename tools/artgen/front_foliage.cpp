// The foliage in front of the play (parallax layer 0, "w1paralax1.png"). The
// game draws it over the tiles and the actors with its row 0 at screen y 40,
// so its row 727 is the screen's bottom row and rows 728 to 767 are never
// seen. It must never hide what the player is about to land on: a few low
// clumps of ferns, leaves, grass and flowers along the bottom edge with wide
// empty gaps between them, half see-through, lighter and more open toward
// their tops. Repeats every 1024 px.
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "shapes.h"

namespace {

constexpr int W = 1024;
constexpr int kSeenRows = 728;  // rows 0 to 727 reach the screen
constexpr float kRoot = 742;    // stems start below the seen edge
constexpr int kTopRow = 660;    // nothing is drawn above this row

enum class Kind { Fern, Leaves, Grass, Flowers };

// One clump: where it stands, what it is, how big (0 to 1) and its seed.
struct Clump {
    float x;
    Kind kind;
    float size;
    int seed;
};

// Laid out by hand, with wide gaps between the clumps and columns 0 and 1023
// bare, so that the wrap never cuts one.
const Clump kClumps[] = {
    {95, Kind::Fern, 0.5f, 1},  {275, Kind::Grass, 0.7f, 2},  {440, Kind::Flowers, 0.8f, 4},
    {640, Kind::Fern, 0.9f, 5}, {850, Kind::Leaves, 0.6f, 3},
};

const Color kFoot = rgb(pal::kForest);
const Color kBody = rgb(pal::kGrassDark);
const Color kTop = rgb(pal::kGrass);

Look leafLook() {
    Look lk = look(pal::kGrassDark, pal::kForest, pal::kGrassLight, pal::kForest, 0.0f);
    lk.depth = 5;
    lk.gloss = 0.35f;
    return lk;
}

// A pointed leaf from base b, length len, at angle a (radians, 0 to the right,
// negative up).
Shape leaf(Vec2 b, float a, float len, float width) {
    // A lens along x, two circles' overlap, turned onto the leaf's angle.
    float r = (len * len / 4 + width * width / 4) / width;
    float cx = b.x + std::cos(a) * len / 2, cy = b.y + std::sin(a) * len / 2;
    Shape lens = shape::intersect(shape::circle(cx, cy + (r - width / 2), r),
                                  shape::circle(cx, cy - (r - width / 2), r));
    return shape::rotate(lens, a, cx, cy);
}

// A blade of grass bending as it rises: three tapering segments.
void blade(Image& img, Vec2 root, float height, float lean, float width, Color foot, Color tip) {
    Vec2 p = root;
    for (int k = 0; k < 3; ++k) {
        float t0 = k / 3.0f, t1 = (k + 1) / 3.0f;
        Vec2 q{root.x + lean * t1 * t1, root.y - height * t1};
        float w0 = width * (1 - t0 * 0.8f), w1 = width * (1 - t1 * 0.8f);
        Color c0 = mix(foot, tip, t0), c1 = mix(foot, tip, t1);
        Vec2 a = p;
        paint(img, shape::taper(a.x, a.y, q.x, q.y, w0, w1), [=](float, float y) {
            float t = std::clamp((a.y - y) / std::max(1.0f, a.y - q.y), 0.0f, 1.0f);
            return mix(c0, c1, t);
        });
        p = q;
    }
}

// A fern frond: a spine rising from the root and arching over, leaflets on
// both sides of it, shorter toward the tip.
void frond(Image& img, Vec2 root, float angle, float bend, float len, int seed) {
    const Look lk = leafLook();
    const int steps = 12;
    Vec2 p = root;
    float a = angle;
    for (int i = 0; i < steps; ++i) {
        float t = (i + 1.0f) / steps;
        Vec2 q{p.x + std::cos(a) * len / steps, p.y + std::sin(a) * len / steps};
        paint(img, shape::taper(p.x, p.y, q.x, q.y, 1.6f - t, 1.5f - t), kBody);
        if (i >= 2) {
            float l = len * 0.22f * (1.15f - t) + hashUnit(i, 0, seed) * 2;
            for (int side : {-1, 1}) paintLit(img, leaf(q, a + side * (1.0f - t * 0.3f), l, l * 0.42f), lk);
        }
        a += bend / steps;
        p = q;
    }
}

// Fronds fanned out to both sides, the outer ones longer and lower.
void fern(Image& img, float x, float size, int seed) {
    const float spread[5] = {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        float s = spread[i] + (hashUnit(i, 0, seed) - 0.5f) * 0.2f;
        float len = (42 + size * 30) * (0.75f + 0.35f * std::fabs(s));
        frond(img, {x + s * 8, kRoot}, -kPi / 2 + s * 0.65f, s * 0.85f + (i == 2 ? 0.3f : 0.0f), len, seed * 7 + i);
    }
}

// Broad leaves on short stalks, lying open like a hand.
void broadLeaves(Image& img, float x, float size, int seed) {
    const Look lk = leafLook();
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        float u = (i + 0.5f) / n;
        float a = -kPi * (0.1f + 0.8f * u) + (hashUnit(i, 0, seed) - 0.5f) * 0.2f;
        float len = (32 + size * 14) * (0.8f + 0.25f * std::sin(u * kPi));
        Vec2 b{x + (u - 0.5f) * 12, kRoot - 6};
        paint(img, shape::taper(x, kRoot + 4, b.x, b.y, 2, 1.5f), kBody);
        paintLit(img, leaf(b, a, len, len * 0.5f), lk);
        // The midrib and a few side veins, lighter.
        float ex = b.x + std::cos(a) * len * 0.9f, ey = b.y + std::sin(a) * len * 0.9f;
        paint(img, shape::taper(b.x, b.y, ex, ey, 0.9f, 0.3f), rgb(pal::kGrass, 0.85f));
        for (int k = 1; k <= 3; ++k) {
            float t = k / 4.5f;
            Vec2 m{b.x + std::cos(a) * len * t, b.y + std::sin(a) * len * t};
            for (int side : {-1, 1}) {
                float va = a + side * 0.8f, vl = len * 0.18f * (1.1f - t);
                paint(img, shape::taper(m.x, m.y, m.x + std::cos(va) * vl, m.y + std::sin(va) * vl, 0.5f, 0.2f),
                      rgb(pal::kGrass, 0.6f));
            }
        }
    }
}

void grass(Image& img, float x, float size, int seed) {
    int n = 7 + static_cast<int>(size * 5);
    for (int i = 0; i < n; ++i) {
        float u = (i + 0.5f) / n;
        float h = (30 + size * 20) * (0.5f + 0.5f * std::sin(u * kPi)) + hashUnit(i, 0, seed) * 8;
        float lean = (u - 0.5f) * 40 + (hashUnit(i, 1, seed) - 0.5f) * 12;
        Vec2 root{x + (u - 0.5f) * (16 + size * 12), kRoot};
        blade(img, root, h, lean, 2.6f, kFoot, i % 2 ? kTop : rgb(pal::kGrassLight));
    }
}

void blossom(Image& img, float x, float y, float r, uint32_t petal, uint32_t heart) {
    for (int k = 0; k < 5; ++k) {
        float a = -kPi / 2 + k * 2 * kPi / 5;
        paint(img, shape::circle(x + std::cos(a) * r * 0.62f, y + std::sin(a) * r * 0.62f, r * 0.5f), rgb(petal));
    }
    paint(img, shape::circle(x, y, r * 0.34f), rgb(heart));
}

// A few flowers on thin stems over a tuft of grass; the blossoms go on a
// picture of their own, as they stay brighter than the leaves.
void flowers(Image& img, Image& accents, float x, float size, int seed) {
    grass(img, x, size * 0.4f, seed);
    const uint32_t petals[3] = {pal::kWhite, pal::kGoldLight, pal::kPinkLight};
    int n = 2 + static_cast<int>(size * 1.5f);
    for (int i = 0; i < n; ++i) {
        float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0.5f;
        float fx = x + (u - 0.5f) * (24 + size * 18), fy = 686 + hashUnit(i, 2, seed) * 14;
        float sway = (hashUnit(i, 3, seed) - 0.5f) * 8;
        blade(img, {fx - sway + (u - 0.5f) * 8, kRoot}, kRoot - fy, sway, 1.4f, kFoot, kBody);
        blossom(accents, fx, fy, 4.5f + size * 1.5f, petals[(i + seed) % 3], pal::kGold);
    }
}

}  // namespace

Image drawFrontParallax() {
    // The leaves are drawn opaque first and made see-through as a whole, so
    // that where they overlap they do not pile up into dark spots.
    Image solid(W, 768), accents(W, 768);
    for (const Clump& c : kClumps)
        for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) {
            float x = c.x + off;
            switch (c.kind) {
            case Kind::Fern:
                fern(solid, x, c.size, c.seed);
                break;
            case Kind::Leaves:
                broadLeaves(solid, x, c.size, c.seed);
                break;
            case Kind::Grass:
                grass(solid, x, c.size, c.seed);
                break;
            case Kind::Flowers:
                flowers(solid, accents, x, c.size, c.seed);
                break;
            }
        }
    Image img(W, 768);
    const Color rim = rgb(pal::kGrassLight);
    for (int x = 0; x < W; ++x) {
        float depth = 0;  // px below the nearest open pixel above, in this column
        for (int y = kTopRow; y < kSeenRows; ++y) {
            Color c = solid.at(x, y);
            depth = c.a > 0.5f ? depth + 1 : 0;
            if (c.a <= 0) continue;
            // Lighter along the top edges, more open toward the top.
            c = mix(c, withAlpha(rim, c.a), 0.5f * std::clamp(1 - (depth - 1) / 3, 0.0f, 1.0f));
            float t = std::clamp((y - 690.0f) / 37.0f, 0.0f, 1.0f);
            float alpha = (0.5f + 0.22f * t) * (0.75f + 0.25f * std::clamp(depth / 5, 0.0f, 1.0f));
            img.at(x, y) = withAlpha(c, c.a * alpha);
        }
    }
    for (int y = kTopRow; y < kSeenRows; ++y)
        for (int x = 0; x < W; ++x) img.blend(x, y, accents.at(x, y), 0.85f);
    return img;
}
