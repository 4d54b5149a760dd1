// Effects: water splash, dust puff, explosion, hit spark and the flash of a
// struck jar. The one-shot strips end on an empty frame.
#include <cmath>

#include "noise.h"
#include "sprite_kit.h"

namespace {

// Splash: droplets thrown up from the water line (the frame's bottom) that
// rise, spread and fall back.
Image splash(int k, int frames) {
  Image img(30, 30);
  if (k == frames - 1) return img;
  float t = k / static_cast<float>(frames - 1);
  float fadeA = 1 - t * 0.8f;
  Color water = rgb(pal::kSkyLight, fadeA), deep = rgb(pal::kWater, fadeA);
  // A crown of water at the base.
  float crownH = 14 * std::sin(t * kPi) + 2;
  for (int i = -2; i <= 2; ++i) {
    float x = 15 + i * (3 + t * 3);
    float h = crownH * (1 - std::fabs(i) * 0.25f);
    Shape drop = shape::taper(x, 30, x + i * t * 2, 30 - h, 2.6f - std::fabs(i) * 0.3f, 1.2f);
    paint(img, shape::grow(drop, 0.8f), deep);
    paint(img, drop, water);
  }
  // Flying drops.
  for (int i = 0; i < 6; ++i) {
    float dir = (i - 2.5f) * 0.45f;
    float x = 15 + std::sin(dir) * 18 * t;
    float y = 28 - (std::cos(dir) * 26 * t - 30 * t * t);
    float r = 1.8f - t;
    if (r > 0.3f && y < 30) {
      paint(img, shape::circle(x, y, r + 0.7f), deep);
      paint(img, shape::circle(x, y, r), rgb(pal::kWhite, fadeA));
    }
  }
  return img;
}

// A soft round cloud of dust made of a few lit balls, growing and fading.
void dustCloud(Image& img, float cx, float cy, float r, float alpha, uint32_t base, uint32_t dark, int seed) {
  Image layer(img.width(), img.height());
  Look lk = look(base, dark, pal::kWhite, pal::kInkSoft, 0.0f);
  lk.depth = r;
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * kPi / 5 + hashUnit(i, 0, seed) * 1.0f;
    float d = r * 0.45f;
    float rr = r * (0.55f + hashUnit(i, 1, seed) * 0.2f);
    paintLit(layer, shape::circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, rr), lk);
  }
  paintLit(layer, shape::circle(cx, cy, r * 0.6f), lk);
  img.draw(layer, 0, 0, alpha);
}

Image puff(int k, int frames) {
  Image img(16, 16);
  if (k == frames - 1) return img;
  float t = k / static_cast<float>(frames - 1);
  dustCloud(img, 8, 9 - t * 2, 3 + t * 4.5f, 1 - t * 0.85f, pal::kCream, pal::kGreyLight, 7);
  return img;
}

// Explosion: a white-hot core blooming into orange fire and dark smoke, then
// drifting away to nothing.
Image explosion(int k, int frames) {
  Image img(64, 64);
  if (k == frames - 1) return img;
  float t = k / static_cast<float>(frames - 1);
  float grow = 1 - (1 - t) * (1 - t);
  float r = 8 + 22 * std::sqrt(t * 1.6f > 1 ? 1 : t * 1.6f);
  // Smoke ring behind, later.
  if (t > 0.25f) dustCloud(img, 32, 30 - t * 6, r * 0.95f, (1 - t) * 0.9f, pal::kGreyDark, pal::kInk, 3);
  // Fire body: noisy edge.
  float fire = std::max(0.0f, 1 - t * 1.4f);
  if (fire > 0) {
    Image layer(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float dx = x + 0.5f - 32, dy = y + 0.5f - 32 + t * 4;
        float d = std::sqrt(dx * dx + dy * dy);
        float n = fractalNoise(x + k * 3.0f, y - k * 2.0f, 8, 3, 11);
        float edge = r * (0.75f + n * 0.5f) * (0.6f + 0.4f * fire);
        if (d > edge + 1) continue;
        float cov = std::clamp(edge + 0.5f - d, 0.0f, 1.0f);
        float heat = std::clamp(1 - d / edge, 0.0f, 1.0f) * fire + (1 - grow) * 0.3f;
        Color c = heat > 0.7f ? rgb(pal::kWhite) : heat > 0.45f ? rgb(pal::kGoldLight) : heat > 0.25f ? rgb(pal::kGold)
                  : heat > 0.1f ? rgb(pal::kOrange) : rgb(pal::kRedDark);
        layer.blend(x, y, c, cov);
      }
    img.draw(layer, 0, 0, std::min(1.0f, fire * 2));
  }
  // Sparks flying out early on.
  if (t < 0.6f)
    for (int i = 0; i < 8; ++i) {
      float a = i * kPi / 4 + 0.3f;
      float d = 10 + t * 40;
      paint(img, shape::capsule(32 + std::cos(a) * d, 32 + std::sin(a) * d, 32 + std::cos(a) * (d - 5),
                                32 + std::sin(a) * (d - 5), 1.2f * (1 - t)),
            rgb(pal::kGoldLight, 1 - t));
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
  for (int k = 0; k < sheet::kSplash.frames; ++k) putFrame(sheetImg, sheet::kSplash, k, splash(k, sheet::kSplash.frames));
  for (int k = 0; k < sheet::kPuff.frames; ++k) putFrame(sheetImg, sheet::kPuff, k, puff(k, sheet::kPuff.frames));
  for (int k = 0; k < sheet::kExplosion.frames; ++k)
    putFrame(sheetImg, sheet::kExplosion, k, explosion(k, sheet::kExplosion.frames));
  putPiece(sheetImg, sheet::kSpark, spark());
  putPiece(sheetImg, sheet::kBump, bump());
}
