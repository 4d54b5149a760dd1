// The backdrops: the day sky ("w1bg.png"), the dusk sky ("w1bg2.png"), the
// far hills with clouds (layer 1), the strip along the top (layer 2) and the
// sparse foliage in front (layer 0). The layers repeat every 1024 px.
#include <cmath>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "shapes.h"

namespace {

constexpr int W = 1024;

// A ridge line that repeats every 1024 px: sum of sines of whole periods.
float ridge(float x, float base, float amp, int seed) {
  float y = base;
  for (int k = 1; k <= 4; ++k) {
    float phase = hashUnit(k, 0, seed) * 2 * kPi;
    y += amp / k * std::sin(x * 2 * kPi * (k + seed % 2) / W + phase);
  }
  return y + (fractalNoise(x, 0, 64, 3, seed, W) - 0.5f) * amp * 0.5f;
}

Color skyGradient(float y, Color top, Color mid, Color bottom, float h) {
  float t = y / h;
  return t < 0.55f ? mix(top, mid, t / 0.55f) : mix(mid, bottom, (t - 0.55f) / 0.45f);
}

void cloud(Image& img, float cx, float cy, float s, float alpha, bool wrap) {
  Look lk = look(pal::kWhite, 0xb8d8f4, pal::kWhite, 0x9cc0e6, 0.0f);
  lk.depth = 10 * s;
  Image layer(img.width(), img.height());
  for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) {
    if (!wrap && off != 0) continue;
    float x = cx + off;
    Shape c = shape::unite(shape::unite(shape::circle(x - 22 * s, cy + 4 * s, 14 * s), shape::circle(x, cy - 6 * s, 20 * s)),
                           shape::unite(shape::circle(x + 24 * s, cy + 2 * s, 16 * s), shape::roundRect(x - 36 * s, cy, x + 40 * s, cy + 16 * s, 8 * s)));
    paintLit(layer, c, lk);
  }
  img.draw(layer, 0, 0, alpha);
}

}  // namespace

Image drawDayBackground() {
  Image img(W, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < W; ++x) {
      Color c = skyGradient(y, rgb(pal::kSkyDeep), rgb(pal::kSky), rgb(pal::kSkyLight), 768);
      float d = bayer(x, y) * 0.012f;
      img.at(x, y) = scale(c, 1.0f - d);
    }
  // Sun with a soft halo, top left.
  for (int r = 90; r > 0; r -= 6) paint(img, shape::circle(170, 130, 40 + r), rgb(pal::kGoldLight, 0.035f));
  paint(img, shape::circle(170, 130, 40), rgb(pal::kGoldLight));
  paint(img, shape::circle(162, 122, 30), rgb(pal::kWhite, 0.6f));
  // Far blue mountains.
  for (int x = 0; x < W; ++x) {
    float top = ridge(x, 560, 70, 3);
    for (int y = static_cast<int>(top); y < 768; ++y) {
      float t = (y - top) / 200.0f;
      img.blend(x, y, mix(rgb(0x8fb4e4), rgb(0xb6d4f2), t), std::clamp(y - top + 1, 0.0f, 1.0f));
    }
  }
  cloud(img, 700, 160, 1.3f, 0.9f, false);
  cloud(img, 420, 260, 0.8f, 0.8f, false);
  return img;
}

Image drawDuskBackground() {
  Image img(W, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < W; ++x) img.at(x, y) = skyGradient(y, rgb(0x1c1848), rgb(pal::kPurple), rgb(pal::kOrange), 768);
  // Stars in the upper sky.
  for (int i = 0; i < 160; ++i) {
    float x = hashUnit(i, 0, 91) * W, y = hashUnit(i, 1, 91) * 380;
    float r = 0.6f + hashUnit(i, 2, 91) * 1.1f;
    paint(img, shape::circle(x, y, r), rgb(pal::kWhite, 0.5f + hashUnit(i, 3, 91) * 0.5f));
  }
  // A big low moon.
  paint(img, shape::circle(760, 420, 120), rgb(pal::kPinkLight, 0.12f));
  paint(img, shape::circle(760, 420, 80), rgb(pal::kGoldLight, 0.9f));
  paint(img, shape::circle(735, 400, 14), rgb(pal::kGold, 0.5f));
  paint(img, shape::circle(790, 450, 9), rgb(pal::kGold, 0.5f));
  // Two ranges of dark hills.
  for (int layer = 0; layer < 2; ++layer) {
    Color c = layer == 0 ? rgb(0x4a2a6a) : rgb(0x2a1840);
    for (int x = 0; x < W; ++x) {
      float top = ridge(x, 560 + layer * 90, 60 - layer * 15, 7 + layer);
      for (int y = static_cast<int>(top); y < 768; ++y) img.blend(x, y, c, std::clamp(y - top + 1, 0.0f, 1.0f));
    }
  }
  return img;
}

Image drawFarParallax() {
  Image img(W, 768);
  // Rolling green hills in two bands, lit from the left, with round trees.
  const uint32_t bands[2][2] = {{0x7cc47a, 0x5aa868}, {pal::kGrass, pal::kGrassDark}};
  for (int band = 0; band < 2; ++band) {
    for (int x = 0; x < W; ++x) {
      float top = ridge(x, 470 + band * 110, 55 - band * 10, 20 + band);
      float slope = ridge(x + 1, 470 + band * 110, 55 - band * 10, 20 + band) - top;
      for (int y = static_cast<int>(top); y < 768; ++y) {
        float t = std::clamp((y - top) / 160.0f, 0.0f, 1.0f);
        Color c = mix(rgb(bands[band][0]), rgb(bands[band][1]), t);
        c = scale(c, 1.0f - std::clamp(slope, -1.0f, 1.0f) * 0.06f);
        if (y - top < 2.5f) c = scale(c, 1.15f);
        img.blend(x, y, c, std::clamp(y - top + 1, 0.0f, 1.0f));
      }
    }
    // Trees along the ridge.
    Look tree = look(band ? pal::kGrassDark : 0x5aa868, pal::kForest, pal::kGrassLight, pal::kForest, 1.0f);
    tree.depth = 10;
    for (int i = 0; i < 14; ++i) {
      float x = (i + hashUnit(i, band, 55) * 0.6f) * W / 14.0f;
      float top = ridge(x, 470 + band * 110, 55 - band * 10, 20 + band);
      float r = 14 + hashUnit(i, 9, 55) * 10 - band * 2;
      for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) {
        paint(img, shape::rect(x + off - 2, top - r, x + off + 2, top + 6), rgb(pal::kWoodDark));
        paintLit(img, shape::circle(x + off, top - r - 2, r), tree);
      }
    }
  }
  for (int i = 0; i < 5; ++i) cloud(img, i * W / 5.0f + 60, 110 + (i % 3) * 70, 0.9f + (i % 2) * 0.5f, 0.85f, true);
  return img;
}

Image drawTopStrip() {
  Image img(W, 100);
  // Leafy canopy hanging from the top edge, thinning out downward.
  Look leaf = look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kForest, 1.2f);
  leaf.depth = 12;
  for (int x = 0; x < W; ++x) {
    float bottom = 26 + std::sin(x * 2 * kPi * 8 / W) * 10 + (fractalNoise(x, 0, 32, 3, 5, W) - 0.5f) * 24;
    for (int y = 0; y < bottom; ++y) img.blend(x, y, mix(rgb(pal::kForest), rgb(pal::kGrassDark), y / bottom), std::clamp(bottom - y, 0.0f, 1.0f));
  }
  for (int i = 0; i < 40; ++i) {
    float x = i * W / 40.0f + hashUnit(i, 0, 8) * 10, y = 20 + hashUnit(i, 1, 8) * 22, r = 9 + hashUnit(i, 2, 8) * 9;
    for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) paintLit(img, shape::circle(x + off, y, r), leaf);
  }
  // Hanging vines.
  for (int i = 0; i < 12; ++i) {
    float x = (i + 0.5f) * W / 12.0f + hashUnit(i, 3, 8) * 30, len = 50 + hashUnit(i, 4, 8) * 40;
    for (int y = 20; y < len; ++y) {
      float vx = x + std::sin(y * 0.15f) * 3;
      img.blend(static_cast<int>(vx), y, rgb(pal::kGrassDark));
      if (y % 9 == 0) paint(img, shape::ellipse(vx + ((y / 9) % 2 ? 4 : -4), y, 4, 2), rgb(pal::kGrass));
    }
  }
  return img;
}

Image drawFrontParallax() {
  Image img(W, 768);
  // Only at the very bottom: dark leafy bushes and tall grass standing in
  // front of the play, with wide gaps between them.
  Look leaf = look(pal::kForest, 0x0e2a1e, pal::kGrassDark, 0x0e2a1e, 1.2f);
  leaf.depth = 14;
  for (int i = 0; i < 5; ++i) {
    float cx = i * W / 5.0f + hashUnit(i, 0, 4) * 80;
    float w = 60 + hashUnit(i, 1, 4) * 60;
    for (int j = 0; j < 6; ++j) {
      float x = cx - w / 2 + j * w / 5, r = 18 + hashUnit(i * 7 + j, 2, 4) * 16;
      float y = 727 - r * 0.6f - (j % 2) * 10;
      for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) paintLit(img, shape::circle(x + off, y, r), leaf);
    }
    for (int b = 0; b < 12; ++b) {
      float x = cx - w / 2 - 20 + b * (w + 40) / 12, h = 40 + hashUnit(i * 13 + b, 5, 4) * 50;
      for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)})
        paint(img, shape::taper(x + off, 730, x + off + (b % 3 - 1) * 8, 730 - h, 3, 0.6f), rgb(0x0e2a1e));
    }
  }
  return img;
}
