// Effects: water splash, dust puff, explosion, hit spark and the flash of a
// struck jar. The one-shot strips end on an empty frame.
#include <cmath>

#include "noise.h"
#include "sprite_kit.h"

namespace {

// Splash: a crown of water thrown up from the water line (the frame's
// bottom) and drops that rise, spread and fall back; white crests with a blue
// rim so that it reads over the sky as well as over the water.
Image splash(int k, int frames) {
    Image img(30, 30);
    if (k == frames - 1) return img;
    float t = k / static_cast<float>(frames - 2);
    float fadeA = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) * 1.6f;
    Color crest = rgb(pal::kWhite, fadeA), body = rgb(pal::kSkyLight, fadeA), rim = rgb(pal::kWaterDark, fadeA);
    // The crown: tongues of water that rise and sink back.
    float crownH = 15 * std::sin(std::min(1.0f, t * 1.2f) * kPi) + 2;
    for (int i = -2; i <= 2; ++i) {
        float x = 15 + i * (3.2f + t * 3.5f);
        float h = crownH * (1 - std::fabs(static_cast<float>(i)) * 0.22f);
        Shape tongue = shape::taper(x, 30.5f, x + i * (0.8f + t * 2), 30.5f - h,
                                    2.9f - std::fabs(static_cast<float>(i)) * 0.3f, 1.3f);
        paint(img, shape::grow(tongue, 0.9f), rim);
        paint(img, tongue, body);
        paint(img, shape::intersect(tongue, shape::rect(0, 0, 30, 30.5f - h * 0.55f)), crest);
    }
    // Flying drops.
    for (int i = 0; i < 6; ++i) {
        float dir = (i - 2.5f) * 0.5f;
        float x = 15 + std::sin(dir) * 17 * t;
        float y = 27 - (std::cos(dir) * 30 * t - 30 * t * t);
        float r = 1.9f - t * 0.9f;
        if (y < 29) {
            paint(img, shape::circle(x, y, r + 0.8f), rim);
            paint(img, shape::circle(x, y, r), crest);
        }
    }
    return img;
}

// A soft round cloud: a few balls merged into one shape.
Shape cloudShape(float cx, float cy, float r, int seed, int balls) {
    Shape all = shape::circle(cx, cy, r * 0.6f);
    for (int i = 0; i < balls; ++i) {
        float a = i * 2 * kPi / balls + hashUnit(i, 0, seed) * 1.0f;
        float d = r * 0.45f;
        float rr = r * (0.55f + hashUnit(i, 1, seed) * 0.2f);
        all = shape::unite(all, shape::circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, rr));
    }
    return all;
}

// Paints a cloud lit as one rounded form with a thin outline, at an alpha.
void paintCloud(Image& img, const Shape& cloud, float depth, float alpha, const Look& lk) {
    Image layer(img.width(), img.height());
    Look l = lk;
    l.depth = depth;
    paintLit(layer, cloud, l);
    img.draw(layer, 0, 0, alpha);
}

// Dust kicked up by the feet: a dense cream puff that swells, rises a little
// and thins out.
Image puff(int k, int frames) {
    Image img(16, 16);
    if (k == frames - 1) return img;
    float t = k / static_cast<float>(frames - 2);
    Look dust = look(pal::kCream, 0xc2a47e, pal::kWhite, 0x8a6a4e, 0.8f);
    float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 1.7f;
    float r = 2.8f + t * 3.6f;
    paintCloud(img, cloudShape(8, 10 - t * 3, r, 7, 4), r, alpha, dust);
    return img;
}

// Explosion: a white flash that blooms into a cluster of fireballs, cools
// from yellow through orange to red and turns into smoke that rises and thins
// away; sparks fly out at the start.
Image explosion(int k, int frames) {
    Image img(64, 64);
    if (k == frames - 1) return img;
    float t = k / static_cast<float>(frames - 2);
    float grow = 1 - (1 - t) * (1 - t);
    auto heatLook = [](float h) {
        if (h > 0.8f) return look(pal::kWhite, pal::kGoldLight, pal::kWhite, pal::kGold, 0.0f);
        if (h > 0.6f) return look(pal::kGoldLight, pal::kGold, pal::kWhite, pal::kOrange, 0.8f);
        if (h > 0.4f) return look(pal::kGold, pal::kOrange, pal::kGoldLight, pal::kOrangeDark, 1.0f);
        if (h > 0.22f) return look(pal::kOrange, pal::kRed, pal::kGold, pal::kRedDark, 1.0f);
        return look(pal::kRed, pal::kRedDark, pal::kOrange, 0x5a1418, 1.0f);
    };
    const Look smoke = look(0x9a8a86, 0x54464e, 0xe4d8cc, 0x3a2e3e, 1.0f);
    // Smoke first (behind), rising and spreading once the fire cools.
    if (t > 0.3f) {
        float s = (t - 0.3f) / 0.7f;
        float alpha = 1.0f - 0.85f * s * s * s;
        Shape cloud = cloudShape(32, 30 - s * 12, 8 + s * 6, 20, 5);
        for (int i = 0; i < 5; ++i) {
            float a = i * 2 * kPi / 5 + 0.6f;
            float d = 8 + s * 10;
            cloud = shape::unite(cloud, cloudShape(32 + std::cos(a) * d, 30 - s * 12 + std::sin(a) * d * 0.7f,
                                                   7 + s * 5, 21 + i, 4));
        }
        paintCloud(img, cloud, 10, alpha, smoke);
    }
    // The fireball: a ring of balls merged into one cloud, cooler at the
    // rim and hotter inside, shrinking as it cools.
    float heat = 1.2f - t * 1.45f;
    for (int layer = 0; layer < 3; ++layer) {
        float h = heat + layer * 0.28f;
        if (heat <= 0.02f || h <= 0.05f || heat < 0.18f * layer) continue;
        float shrink = (1.0f - layer * 0.3f) * std::min(1.0f, heat * 2.5f + 0.2f);
        Shape fire = shape::circle(32, 32 - t * 4, (8 + 8 * std::min(1.0f, t * 2.5f)) * shrink);
        for (int i = 0; i < 6; ++i) {
            float a = i * 2 * kPi / 6 + 0.4f + layer * 0.5f;
            float d = (4 + 14 * grow) * (1.0f - layer * 0.25f) * std::min(1.0f, shrink + 0.25f);
            float r = (5 + 8 * std::min(1.0f, t * 2.5f) * (0.8f + hashUnit(i, 5 + layer, 9) * 0.4f)) * shrink;
            fire = shape::unite(fire, shape::circle(32 + std::cos(a) * d, 32 + std::sin(a) * d * 0.85f - t * 4, r));
        }
        paintLit(img, fire, heatLook(std::min(1.0f, h)));
    }
    // The core: white hot at first.
    if (t < 0.35f) {
        float r = 7 + t * 20;
        paint(img, shape::circle(32, 32, r), rgb(pal::kWhite, 1 - t / 0.35f));
    }
    // Sparks flying out early on.
    if (t < 0.55f)
        for (int i = 0; i < 9; ++i) {
            float a = i * 2 * kPi / 9 + 0.3f;
            float d = 12 + t * 42;
            Shape streak = shape::capsule(32 + std::cos(a) * d, 32 + std::sin(a) * d, 32 + std::cos(a) * (d - 6),
                                          32 + std::sin(a) * (d - 6), 1.4f * (1 - t));
            paint(img, shape::grow(streak, 0.7f), rgb(pal::kOrangeDark, 1 - t));
            paint(img, streak, rgb(pal::kGoldLight, 1 - t));
        }
    return img;
}

Image spark() {
    Image img(17, 15);
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
        float a = i * kPi / 8;
        float r = i % 2 ? 2.2f : (i % 4 == 0 ? 7.4f : 4.8f);
        star.push_back({8.5f + std::cos(a) * r, 7.5f + std::sin(a) * r * 0.92f});
    }
    Shape s = shape::polygon(star);
    paint(img, shape::grow(s, 1.0f), rgb(pal::kOrange, 0.9f));
    paint(img, s, rgb(pal::kGoldLight));
    paint(img, shape::circle(8.5f, 7.5f, 2.4f), rgb(pal::kWhite));
    return img;
}

Image bump() {
    Image img(39, 42);
    // Speed lines and a burst ring fanning up from the struck jar.
    for (int i = 0; i < 7; ++i) {
        float a = kPi + kPi * (i + 0.5f) / 7;
        float x0 = 19.5f + std::cos(a) * 9, y0 = 30 + std::sin(a) * 9;
        float x1 = 19.5f + std::cos(a) * 18, y1 = 30 + std::sin(a) * 26;
        paint(img, shape::taper(x0, y0, x1, y1, 2.2f, 0.6f), rgb(pal::kGold, 0.95f));
        paint(img, shape::taper(x0, y0, x1, y1, 1.0f, 0.3f), rgb(pal::kWhite));
    }
    paint(img, shape::ellipse(19.5f, 34, 14, 6), rgb(pal::kGoldLight, 0.5f));
    paint(img, shape::ellipse(19.5f, 34, 8, 3.5f), rgb(pal::kWhite, 0.8f));
    return img;
}

}  // namespace

void drawEffectSprites(Image& sheetImg) {
    for (int k = 0; k < sheet::kSplash.frames; ++k)
        putFrame(sheetImg, sheet::kSplash, k, splash(k, sheet::kSplash.frames));
    for (int k = 0; k < sheet::kPuff.frames; ++k) putFrame(sheetImg, sheet::kPuff, k, puff(k, sheet::kPuff.frames));
    for (int k = 0; k < sheet::kExplosion.frames; ++k)
        putFrame(sheetImg, sheet::kExplosion, k, explosion(k, sheet::kExplosion.frames));
    putPiece(sheetImg, sheet::kSpark, spark());
    putPiece(sheetImg, sheet::kBump, bump());
}
