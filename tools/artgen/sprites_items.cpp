// Things to pick up or stand on: coins, keys, hearts, the spring, the
// platform, jar shards, the weapon pickups, the shots and the spinning grenade.
#include <cmath>

#include "sprite_kit.h"
#include "weapon_art.h"

namespace {

const Look kGoldLook = look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk);
const Look kMetal = look(pal::kStoneLight, pal::kGreyDark, pal::kWhite, pal::kInk);

// A coin turned by `angle` about its upright axis (0 face on): the face
// squeezed to cos(angle), the milled rim showing beside it as the coin
// turns, the star on the front and a ring on the back.
void coin(Image& img, float cx, float cy, float r, float angle, bool big) {
    float c = std::cos(angle), sn = std::sin(angle);
    float rx = std::max(0.6f, r * std::fabs(c));
    const float thick = big ? 3.0f : 3.4f;
    // The face turned toward the viewer and its twin on the far side.
    float side = c >= 0 ? 1.0f : -1.0f;
    float near = cx + side * thick * 0.5f * sn, far = cx - side * thick * 0.5f * sn;
    Look rimLook = look(pal::kGoldDark, 0x7a4a0a, pal::kGold, pal::kInk);
    rimLook.depth = 2;
    Shape rim = shape::unite(shape::unite(shape::ellipse(near, cy, rx, r), shape::ellipse(far, cy, rx, r)),
                             shape::rect(std::min(near, far), cy - r, std::max(near, far), cy + r));
    paintLit(img, rim, rimLook);
    if (std::fabs(far - near) > 1.2f) {
        // Milling across the rim band.
        Shape band = shape::subtract(rim, shape::ellipse(near, cy, rx, r));
        for (float y = cy - r + 2; y < cy + r - 1; y += 2.5f)
            paint(img, shape::intersect(band, shape::rect(cx - r - 2, y, cx + r + 2, y + 0.8f)), rgb(0x7a4a0a, 0.7f));
    }
    if (rx < 1.0f) return;
    Look lk = kGoldLook;
    lk.depth = 4;
    lk.lineWidth = rx < 2.5f ? 0.7f : 1.2f;
    paintLit(img, shape::ellipse(near, cy, rx, r), lk);
    paint(img, shape::ring(shape::ellipse(near, cy, rx * 0.72f, r * 0.72f), 0.6f), rgb(pal::kGoldDark, 0.9f));
    if (c >= 0) {
        // A star stamped in the middle, squeezed with the turn.
        std::vector<Vec2> star;
        float s = big ? r * 0.5f : r * 0.45f;
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5;
            float rr = i % 2 ? s * 0.45f : s;
            star.push_back({near + std::cos(a) * rr * std::fabs(c), cy + std::sin(a) * rr});
        }
        paint(img, shape::move(shape::polygon(star), 0.6f, 0.6f), rgb(pal::kGoldDark));
        paint(img, shape::polygon(star), rgb(pal::kGoldLight));
    } else {
        // The back: a raised dot in a ring.
        paint(img, shape::ellipse(near + 0.5f, cy + 0.5f, rx * 0.32f, r * 0.32f), rgb(pal::kGoldDark));
        paint(img, shape::ellipse(near, cy, rx * 0.32f, r * 0.32f), rgb(pal::kGoldLight));
    }
    // Glint.
    paint(img, shape::ellipse(near - rx * 0.45f, cy - r * 0.5f, std::max(0.6f, rx * 0.18f), r * 0.16f),
          rgb(pal::kWhite, 0.9f));
}

Image key(int w, int h) {
    Image img(w, h);
    float s = std::min(w, h) / 32.0f;
    auto K = [&](float v) { return v * s; };
    Shape bow = shape::subtract(shape::circle(K(9), K(11), K(7.5f)), shape::circle(K(9), K(11), K(3.2f)));
    Shape shaft = shape::roundRect(K(14), K(9), K(29), K(13.5f), K(1.5f));
    Shape bits = shape::unite(shape::rect(K(22), K(13), K(25), K(19)), shape::rect(K(26.5f), K(13), K(29), K(17)));
    Shape all = shape::rotate(shape::unite(shape::unite(bow, shaft), bits), 0.55f, K(16), K(16));
    paintLit(img, shape::move(all, 0, K(2)), kGoldLook);
    return img;
}

// A heart filling w x h, or scaled by `fit` about the picture's middle.
Image heart(int w, int h, float fit = 1.0f) {
    Image img(w, h);
    float cx = w / 2.0f, s = std::min(w / 23.0f, h / 20.0f) * fit;
    float top = (h - 20 * s) / 2 * (fit < 1 ? 1.0f : 0.0f);
    Shape lobes = shape::unite(shape::circle(cx - 5 * s, top + 7 * s, 5.2f * s),
                               shape::circle(cx + 5 * s, top + 7 * s, 5.2f * s));
    Shape point = shape::polygon({{cx - 10 * s, top + 8.5f * s}, {cx + 10 * s, top + 8.5f * s}, {cx, top + 18.5f * s}});
    Shape hs = shape::smoothUnite(lobes, point, 1.5f);
    Look lk = look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk, fit < 1 ? 1.4f : 1.2f);
    paintLit(img, hs, lk);
    paint(img, shape::ellipse(cx - 5.5f * s, top + 5.5f * s, 2 * s, 1.4f * s), rgb(pal::kWhite, 0.85f));
    return img;
}

// The HUD shows its icons over whatever lies at the top of the screen: each
// gets a soft dark backing inside its own rectangle.
Image hudIcon(Image img) {
    img.halo(rgb(pal::kInk, 0.6f), 2.5f);
    return img;
}

// Spring: a coiled spring on a base with a red pad on top; frames 0 and 9 at
// rest, squeezed in the first half, stretched in the second.
Image spring(int k) {
    Image img(48, 72);
    static const float heights[10] = {22, 12, 8, 12, 26, 34, 30, 25, 23, 22};
    float h = heights[k];
    float baseTop = 54, top = baseTop - h;
    // Base on the floor at frame y 60.
    paintLit(img, shape::roundRect(6, 54, 42, 60, 2), look(pal::kStone, pal::kStoneDark, pal::kStoneLight, pal::kInk));
    int coils = 4;
    for (int i = 0; i < coils; ++i) {
        float y = baseTop - (i + 0.5f) * h / coils;
        paintLit(img, shape::capsule(12, y + h / coils * 0.3f, 36, y - h / coils * 0.3f, 2.2f), kMetal);
    }
    paintLit(img, shape::roundRect(5, top - 7, 43, top + 1, 3),
             look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    paint(img, shape::roundRect(9, top - 5.5f, 39, top - 4, 1), rgb(pal::kRedLight, 0.8f));
    return img;
}

Image platform() {
    Image img(98, 20);
    const Look wood = look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk);
    paintLit(img, shape::roundRect(1, 3, 97, 15, 4), wood);
    for (int i = 1; i < 6; ++i) paint(img, shape::rect(i * 16.0f, 4, i * 16.0f + 1, 14), rgb(pal::kWoodDark));
    // Metal caps and bolts.
    paintLit(img, shape::roundRect(1, 2, 9, 16, 3), kMetal);
    paintLit(img, shape::roundRect(89, 2, 97, 16, 3), kMetal);
    for (float x : {5.0f, 93.0f}) paint(img, shape::circle(x, 9, 1.3f), rgb(pal::kGreyDark));
    // Grass strip on top where the player stands (frame y 5).
    paint(img, shape::rect(9, 4, 89, 5.5f), rgb(pal::kWoodLight));
    return img;
}

Image jarShard() {
    Image img(17, 17);
    Shape s = shape::polygon({{2, 6}, {9, 1.5f}, {15, 5}, {13, 14}, {6, 15}});
    paintLit(img, s, look(pal::kOrange, pal::kOrangeDark, pal::kGoldLight, pal::kInk));
    paint(img, shape::capsule(4, 8, 12, 6, 0.8f), rgb(pal::kEarthDark));
    return img;
}

Image rocketShape(int w, int h, float len, bool homing) {
    Image img(w, h);
    float cy = h / 2.0f, x0 = (w - len) / 2;
    float r = h / 2.0f - 1;
    const Look body = homing ? look(pal::kPurpleLight, pal::kPurple, pal::kWhite, pal::kInk)
                             : look(pal::kStoneLight, pal::kGrey, pal::kWhite, pal::kInk);
    paintLit(img, shape::polygon({{x0, cy - r}, {x0 + len * 0.3f, cy}, {x0, cy + r}}),
             look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    paintLit(img, shape::roundRect(x0 + len * 0.12f, cy - r * 0.55f, x0 + len * 0.8f, cy + r * 0.55f, r * 0.5f), body);
    paintLit(img,
             shape::polygon({{x0 + len * 0.78f, cy - r * 0.55f}, {x0 + len, cy}, {x0 + len * 0.78f, cy + r * 0.55f}}),
             homing ? look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk)
                    : look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    return img;
}

Image gunShot() {
    Image img(16, 15);
    paint(img, shape::ellipse(7, 7.5f, 7, 5), rgb(pal::kSky, 0.5f));
    paint(img, shape::taper(1, 7.5f, 11, 7.5f, 1.5f, 4), rgb(pal::kSky));
    paint(img, shape::circle(11, 7.5f, 4), rgb(pal::kSkyLight));
    paint(img, shape::circle(11.5f, 7.5f, 2.3f), rgb(pal::kWhite));
    return img;
}

}  // namespace

void drawItemSprites(Image& sheetImg) {
    for (int k = 0; k < 10; ++k) {
        Image c(24, 24);
        coin(c, 12, 12, 10.0f, 2 * kPi * k / 10.0f, false);
        putFrame(sheetImg, sheet::kCoin, k, c);
    }
    {
        Image c(29, 27);
        coin(c, 14.5f, 13.5f, 12.5f, 0.0f, true);
        paint(c, shape::ring(shape::circle(14.5f, 13.5f, 13.0f), 0.5f), rgb(pal::kGoldLight, 0.5f));
        putPiece(sheetImg, sheet::kBigCoin, c);
    }
    putPiece(sheetImg, sheet::kKey, key(32, 32));
    putPiece(sheetImg, sheet::kExtraLife, heart(23, 20));
    putPiece(sheetImg, sheet::kPlatform, platform());
    putPiece(sheetImg, sheet::kJarDebris, jarShard());
    for (int k = 0; k < 10; ++k) putFrame(sheetImg, sheet::kSpring, k, spring(k));
    putPiece(sheetImg, sheet::kGunPickup, pickup(WeaponArt::Gun));
    putPiece(sheetImg, sheet::kRocketPickup, pickup(WeaponArt::Rocket));
    putPiece(sheetImg, sheet::kHomingPickup, pickup(WeaponArt::Homing));
    putPiece(sheetImg, sheet::kRailPickup, pickup(WeaponArt::Rail));
    putPiece(sheetImg, sheet::kGrenadePickup, pickup(WeaponArt::Grenade));
    putPiece(sheetImg, sheet::kGunShot, gunShot());
    putPiece(sheetImg, sheet::kRocketShot, rocketShape(20, 9, 19, false));
    putPiece(sheetImg, sheet::kHomingShot, rocketShape(20, 9, 19, true));
    for (int k = 0; k < 40; ++k) {
        Image g(16, 16);
        grenadeBall(g, 8, 8, 6.2f, 2 * kPi * k / 40.0f);
        putFrame(sheetImg, sheet::kGrenade, k, g);
    }
    // HUD icons share the drawings, a little smaller to leave room for their
    // backing.
    {
        Image c(22, 30);
        coin(c, 11, 15, 8.8f, 0.0f, false);
        putPiece(sheetImg, sheet::kCoinIcon, hudIcon(c));
    }
    {
        Image k(33, 27);
        k.draw(key(33, 27), 1, 1);
        putPiece(sheetImg, sheet::kKeyIcon, hudIcon(k));
    }
    putPiece(sheetImg, sheet::kLifeIcon, hudIcon(heart(22, 26, 0.9f)));
}
