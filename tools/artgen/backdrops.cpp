// The backdrops: the day sky ("w1bg.png"), the dusk sky ("w1bg2.png"), the
// far hills with clouds (layer 1) and the strip along the top (layer 2). The
// layers repeat every 1024 px; the foliage in front (layer 0) is in
// front_foliage.cpp.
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
        Shape c = shape::unite(shape::unite(shape::circle(x - 22 * s, cy + 4 * s, 14 * s),
                                            shape::circle(x, cy - 6 * s, 20 * s)),
                               shape::unite(shape::circle(x + 24 * s, cy + 2 * s, 16 * s),
                                            shape::roundRect(x - 36 * s, cy, x + 40 * s, cy + 16 * s, 8 * s)));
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

// Dusk: a deep violet sky warming to orange at the horizon, stars, a big
// rising moon in its glow, thin clouds lit pink from below, three ranges of
// hills fading into the haze, each rimmed by the last light, and pine
// silhouettes on the nearest one.
Image drawDuskBackground() {
    Image img(W, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < W; ++x) {
            Color c = skyGradient(y, rgb(0x161440), rgb(0x6a44b8), rgb(0xf08a4a), 700);
            img.at(x, y) = scale(c, 1.0f - bayer(x, y) * 0.015f);
        }
    // Stars in the upper sky, a few of them with a glint.
    for (int i = 0; i < 170; ++i) {
        float x = hashUnit(i, 0, 91) * W, y = hashUnit(i, 1, 91) * 400;
        float r = 0.6f + hashUnit(i, 2, 91) * 1.0f;
        float a = (0.45f + hashUnit(i, 3, 91) * 0.55f) * (1.0f - y / 520.0f);
        paint(img, shape::circle(x, y, r), rgb(pal::kWhite, a));
        if (i % 17 == 0) {
            paint(img, shape::capsule(x - 5, y, x + 5, y, 0.45f), rgb(pal::kWhite, a * 0.8f));
            paint(img, shape::capsule(x, y - 5, x, y + 5, 0.45f), rgb(pal::kWhite, a * 0.8f));
        }
    }
    // The moon: a soft glow, a lit disc and faint seas.
    for (int y = 240; y < 600; ++y)
        for (int x = 580; x < 940; ++x) {
            float d = std::hypot(x + 0.5f - 760, y + 0.5f - 420) / 180.0f;
            if (d < 1) img.blend(x, y, rgb(0xffd8c8, 0.28f * (1 - d) * (1 - d)));
        }
    Look moon = look(0xfff0b0, 0xe8b870, pal::kWhite, 0xd89c6a, 0.0f);
    moon.depth = 40;
    paintLit(img, shape::circle(760, 420, 78), moon);
    // Faint seas: soft blotches of noise inside the disc.
    for (int y = 342; y < 498; ++y)
        for (int x = 682; x < 838; ++x) {
            float d = std::hypot(x + 0.5f - 760, y + 0.5f - 420);
            if (d > 74) continue;
            float n = fractalNoise(x, y, 22, 3, 17);
            if (n > 0.58f) img.blend(x, y, rgb(0xd8a868), std::min(0.28f, (n - 0.58f) * 2.5f));
        }
    // Long thin clouds lit from below by the sunset, soft at their edges.
    for (int i = 0; i < 6; ++i) {
        float cx = hashUnit(i, 0, 61) * W, cy = 290 + hashUnit(i, 1, 61) * 190, len = 120 + hashUnit(i, 2, 61) * 160;
        float thick = 5 + hashUnit(i, 3, 61) * 4;
        for (int y = static_cast<int>(cy - thick * 3); y < cy + thick * 2; ++y)
            for (int xi = static_cast<int>(cx - len); xi < cx + len; ++xi) {
                float u = (xi + 0.5f - cx) / len;
                // A few lumps along the top, tapering at both ends.
                float topEdge = cy -
                                thick * (1.0f + 0.8f * std::sin(u * 9 + i) * std::sin(u * 4 + i * 2)) * (1 - u * u);
                float bottomEdge = cy + thick * 0.6f * (1 - u * u);
                float cov = std::clamp(std::min(y + 0.5f - topEdge, bottomEdge - y - 0.5f) / 2.5f, 0.0f, 1.0f);
                if (cov <= 0) continue;
                float t = (y - topEdge) / std::max(1.0f, bottomEdge - topEdge);
                Color c = mix(rgb(0x7a58b4), rgb(0xffa88e), t * t);
                img.blend(((xi % W) + W) % W, y, withAlpha(c, 0.8f), cov);
            }
    }
    // Hills: far ones pale in the haze, near ones dark, each lit along its top.
    const uint32_t fill[3] = {0x7a52a0, 0x4a2a6a, 0x2a1840};
    const uint32_t rim[3] = {0xc888b8, 0x9a5a8c, 0x6a3a66};
    for (int layer = 0; layer < 3; ++layer) {
        for (int x = 0; x < W; ++x) {
            float top = ridge(x, 520 + layer * 70, 70 - layer * 18, 6 + layer);
            for (int y = static_cast<int>(top); y < 768; ++y) {
                float depth = y - top;
                Color c = depth < 3 ? rgb(rim[layer])
                                    : mix(rgb(rim[layer]), rgb(fill[layer]), std::min(1.0f, depth / 14.0f));
                c = mix(c, rgb(0x1a1030), std::clamp(depth / 400.0f, 0.0f, 0.5f));
                img.blend(x, y, c,
                          std::clamp(top + 1 - y + 1, 0.0f, 1.0f) > 0 ? std::clamp(y - top + 1, 0.0f, 1.0f) : 1.0f);
            }
        }
    }
    // Pine silhouettes along the nearest ridge.
    for (int i = 0; i < 26; ++i) {
        float x = (i + hashUnit(i, 0, 44) * 0.8f) * W / 26.0f;
        float top = ridge(x, 520 + 2 * 70, 70 - 2 * 18, 8);
        float h = 26 + hashUnit(i, 1, 44) * 30;
        for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) {
            for (int tier = 0; tier < 3; ++tier) {
                float ty = top + 6 - h * (0.35f + tier * 0.3f), w = h * (0.34f - tier * 0.08f);
                paint(img, shape::triangle({x + off - w, ty + h * 0.38f}, {x + off, ty}, {x + off + w, ty + h * 0.38f}),
                      rgb(0x1e1234));
            }
            paint(img, shape::rect(x + off - 1.5f, top - 8, x + off + 1.5f, top + 6), rgb(0x1e1234));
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

// The canopy along the top of the screen. Its upper part, behind the HUD's
// icons and numbers, is the shaded inside of the foliage: dark, close-knit
// leaf clumps of little contrast. Below it the outer leaves catch the light in
// a scalloped fringe, and vines hang from it.
Image drawTopStrip() {
    Image img(W, 100);
    auto wrapped = [&](float x, auto paintAt) {
        for (float off : {0.0f, -static_cast<float>(W), static_cast<float>(W)}) paintAt(x + off);
    };
    // Where the shaded mass ends, per column: a gentle wave, deepest under
    // nothing in particular so that it repeats every 1024 px.
    auto bandBottom = [](float x) {
        return 41 + std::sin(x * 2 * kPi * 6 / W) * 3 + (fractalNoise(x, 0, 40, 3, 5, W) - 0.5f) * 8;
    };
    for (int x = 0; x < W; ++x) {
        float bottom = bandBottom(x);
        for (int y = 0; y < 100; ++y) {
            float cov = std::clamp(bottom - y, 0.0f, 1.0f);
            if (cov <= 0) break;
            float t = y / bottom;
            Color c = mix(rgb(0x0c2218), rgb(0x173e2c), t * t);
            // Faint mottling of the leaves in the shade.
            float n = fractalNoise(x, y, 9, 2, 31, W);
            c = scale(c, 0.92f + n * 0.16f);
            img.blend(x, y, c, cov);
        }
    }
    // Leaf clumps in the shade: round, low contrast, rimmed only faintly.
    Look shade = look(0x173e2c, 0x0d261b, 0x1f4e37, 0x0c2218, 0.0f);
    shade.depth = 9;
    shade.gloss = 0.15f;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 34; ++i) {
            float x = (i + row * 0.5f) * W / 34.0f + (hashUnit(i, row, 12) - 0.5f) * 12;
            float y = 8 + row * 16 + hashUnit(i, row + 2, 12) * 6, r = 9 + hashUnit(i, row + 4, 12) * 5;
            wrapped(x, [&](float px) { paintLit(img, shape::circle(px, y, r), shade); });
        }
    // The lit fringe along the band's lower edge: a row of clumps half in the
    // shade behind, then the outer ones in full light, with leaf dabs on their
    // lit side.
    Look mid = look(0x2a6a3c, 0x173e2c, pal::kGrassDark, pal::kForest, 1.0f);
    mid.depth = 9;
    mid.gloss = 0.3f;
    for (int i = 0; i < 40; ++i) {
        float x = (i + 0.5f) * W / 40.0f + (hashUnit(i, 5, 8) - 0.5f) * 14;
        float r = 7 + hashUnit(i, 6, 8) * 5;
        float y = bandBottom(x) - 1 + hashUnit(i, 7, 8) * 4;
        wrapped(x, [&](float px) { paintLit(img, shape::circle(px, y, r), mid); });
    }
    Look leaf = look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kForest, 1.2f);
    leaf.depth = 10;
    for (int i = 0; i < 44; ++i) {
        float x = i * W / 44.0f + hashUnit(i, 0, 8) * 12;
        float r = 5.5f + hashUnit(i, 2, 8) * 7.5f;
        float y = bandBottom(x) + 3 + hashUnit(i, 1, 8) * 7 - r * 0.2f;
        wrapped(x, [&](float px) {
            paintLit(img, shape::circle(px, y, r), leaf);
            for (int k = 0; k < 3; ++k) {
                float a = -2.5f + k * 0.55f + hashUnit(i, k + 10, 8) * 0.3f;
                float lx = px + std::cos(a) * r * 0.6f, ly = y + std::sin(a) * r * 0.6f;
                paint(img, shape::rotate(shape::ellipse(lx, ly, 2.4f, 1.3f), a + kPi / 2, lx, ly),
                      rgb(pal::kGrass, 0.75f));
            }
        });
    }
    // Hanging vines.
    for (int i = 0; i < 12; ++i) {
        float x = (i + 0.5f) * W / 12.0f + hashUnit(i, 3, 8) * 30, len = 60 + hashUnit(i, 4, 8) * 35;
        for (int y = 40; y < len; ++y) {
            float vx = x + std::sin(y * 0.15f) * 3;
            img.blend(static_cast<int>(vx), y, rgb(pal::kGrassDark));
            if (y % 9 == 0) paint(img, shape::ellipse(vx + ((y / 9) % 2 ? 4 : -4), y, 4, 2), rgb(pal::kGrass));
        }
    }
    return img;
}
