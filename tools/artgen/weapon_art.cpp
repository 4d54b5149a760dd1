// The weapons as the player finds them: each on a big dark disc rimmed in
// the weapon's colour, drawn large and boldly outlined. The same pictures are
// the pickups, the HUD's weapon icons (at half size) and, shrunk, the shop's
// weapon items.
#include "weapon_art.h"

#include <cmath>

#include "palette.h"
#include "shapes.h"

namespace {

constexpr float kPickupLine = 1.7f;

Look bold(uint32_t base, uint32_t dark, uint32_t light) { return look(base, dark, light, pal::kInk, kPickupLine); }

// A rocket laid along the token's diagonal, nose up to the right, fins at
// the lower left.
void bigRocket(Image& img, bool homing) {
    const float a = -0.72f, cx = 24, cy = 24.5f;
    auto turn = [&](const Shape& sh) { return shape::rotate(sh, a, cx, cy); };
    const Look fin = bold(pal::kRed, pal::kRedDark, pal::kRedLight);
    const Look body = homing ? bold(pal::kPurpleLight, pal::kPurple, pal::kWhite)
                             : bold(pal::kStoneLight, pal::kGrey, pal::kWhite);
    const Look nose = homing ? bold(pal::kGold, pal::kGoldDark, pal::kGoldLight)
                             : bold(pal::kRed, pal::kRedDark, pal::kRedLight);
    // Flame, fins, body, nose.
    paint(img, turn(shape::taper(cx - 21, cy, cx - 14, cy, 1.0f, 3.6f)), rgb(pal::kOrange, 0.9f));
    paint(img, turn(shape::taper(cx - 19, cy, cx - 14, cy, 0.6f, 2.0f)), rgb(pal::kGoldLight));
    paintLit(img, turn(shape::polygon({{cx - 14, cy - 9}, {cx - 5, cy - 3}, {cx - 5, cy + 3}, {cx - 14, cy + 9}})),
             fin);
    paintLit(img, turn(shape::roundRect(cx - 15, cy - 4.6f, cx + 9, cy + 4.6f, 4.0f)), body);
    paintLit(img, turn(shape::polygon({{cx + 7, cy - 4.6f}, {cx + 17, cy}, {cx + 7, cy + 4.6f}})), nose);
    paint(img, turn(shape::rect(cx - 3, cy - 4.4f, cx - 1, cy + 4.4f)),
          rgb(homing ? pal::kPurpleDark : pal::kGreyDark));
    paint(img, turn(shape::roundRect(cx - 12, cy - 2.8f, cx + 6, cy - 1.4f, 0.6f)), rgb(pal::kWhite, 0.7f));
}

}  // namespace

void token(Image& img, uint32_t color) {
    Color c = rgb(color);
    Look disc;
    disc.base = mix(c, rgb(pal::kInk), 0.62f);
    disc.dark = mix(c, rgb(pal::kInk), 0.8f);
    disc.light = mix(c, rgb(pal::kInk), 0.35f);
    disc.line = rgb(pal::kInk);
    disc.lineWidth = 1.8f;
    disc.depth = 10;
    disc.gloss = 0.6f;
    paintLit(img, shape::circle(24, 24, 21.6f), disc);
    Look rim = look(color, pal::kInk, pal::kWhite, pal::kInk, 0.0f);
    rim.base = c;
    rim.dark = mix(c, rgb(pal::kInk), 0.45f);
    rim.depth = 2.5f;
    paintLit(img, shape::ring(shape::circle(24, 24, 19.6f), 1.6f), rim);
}

void grenadeBall(Image& img, float cx, float cy, float r, float angle, float line) {
    const Look shell = look(pal::kGrassDark, pal::kForest, pal::kGrassLight, pal::kInk, line);
    paintLit(img, shape::circle(cx, cy, r), shell);
    // Ribs that turn with the spin.
    for (int i = 0; i < 2; ++i) {
        float a = angle + i * kPi / 2;
        float dx = std::cos(a) * r * 0.9f, dy = std::sin(a) * r * 0.9f;
        paint(img,
              shape::intersect(shape::circle(cx, cy, r - 0.3f),
                               shape::capsule(cx - dx, cy - dy, cx + dx, cy + dy, 0.45f)),
              rgb(pal::kForest, 0.9f));
    }
    // The fuse cap goes round the ball.
    float fx = cx + std::cos(angle - kPi / 2) * r * 0.95f, fy = cy + std::sin(angle - kPi / 2) * r * 0.95f;
    Look cap = look(pal::kStoneLight, pal::kGreyDark, pal::kWhite, pal::kInk);
    cap.lineWidth = line;
    paintLit(img, shape::circle(fx, fy, r * 0.36f), cap);
    paint(img, shape::circle(cx - r * 0.35f, cy - r * 0.4f, r * 0.2f), rgb(pal::kWhite, 0.8f));
}

void drawWeapon(Image& img, WeaponArt weapon) {
    switch (weapon) {
    case WeaponArt::Gun: {
        // The blaster of the posed figure, big: a long barrel to the right,
        // the grip raked back under the body, a trigger in its guard.
        const Look metal = bold(pal::kGreyLight, pal::kGreyDark, pal::kWhite);
        paintLit(img, shape::roundRect(20, 18, 39.5f, 23.5f, 2), metal);
        paintLit(img, shape::roundRect(37, 16, 42.5f, 25.5f, 1.8f), metal);
        paint(img, shape::ring(shape::roundRect(17.5f, 23, 24, 30, 2.5f), 0.9f), rgb(pal::kInk));
        paintLit(img, shape::polygon({{9.5f, 23}, {18, 23}, {16.5f, 36}, {8, 35}}),
                 bold(pal::kWood, pal::kWoodDark, pal::kWoodLight));
        paintLit(img, shape::roundRect(6, 15, 26, 26, 4), bold(pal::kTeal, pal::kTealDark, pal::kSkyLight));
        paintLit(img, shape::roundRect(13, 11.5f, 17, 16, 1), metal);
        paint(img, shape::roundRect(9.5f, 17.8f, 22.5f, 19.8f, 1), rgb(pal::kSkyLight, 0.9f));
        paint(img, shape::circle(22.5f, 22.5f, 1.8f), rgb(pal::kGoldLight));
        break;
    }
    case WeaponArt::Rocket:
    case WeaponArt::Homing:
        bigRocket(img, weapon == WeaponArt::Homing);
        if (weapon == WeaponArt::Homing) {
            // The homing eye: a gold target ring at the top left.
            paint(img, shape::ring(shape::circle(14, 14, 5.2f), 1.9f), rgb(pal::kInk));
            paint(img, shape::ring(shape::circle(14, 14, 5.2f), 1.0f), rgb(pal::kGoldLight));
            paint(img, shape::circle(14, 14, 2.2f), rgb(pal::kInk));
            paint(img, shape::circle(14, 14, 1.3f), rgb(pal::kGoldLight));
        }
        break;
    case WeaponArt::Rail:
        // A rail gun: a stock, a dark barrel wound with metal coils round its
        // red core, and the red beam out of its muzzle.
        paint(img, shape::capsule(34, 23, 45, 23, 2.8f), rgb(pal::kRed, 0.75f));
        paint(img, shape::capsule(34, 23, 45, 23, 1.2f), rgb(pal::kWhite));
        paintLit(img, shape::polygon({{5, 21}, {13, 19.5f}, {14, 28}, {6, 32}}),
                 bold(pal::kWood, pal::kWoodDark, pal::kWoodLight));
        paintLit(img, shape::roundRect(11, 19.5f, 37, 27, 3), bold(pal::kGreyDark, pal::kInk, pal::kGrey));
        paint(img, shape::capsule(14, 23.2f, 35, 23.2f, 1.3f), rgb(pal::kRedLight));
        for (int i = 0; i < 4; ++i) {
            float x = 15 + i * 5.5f;
            paintLit(img, shape::roundRect(x, 17.5f, x + 3, 29, 1.4f),
                     bold(pal::kStoneLight, pal::kGreyDark, pal::kWhite));
        }
        break;
    case WeaponArt::Grenade:
        grenadeBall(img, 24, 26, 13, 0.35f, kPickupLine);
        break;
    }
}

Image pickup(WeaponArt weapon) {
    static const uint32_t kRim[] = {pal::kTeal, pal::kRed, pal::kPurple, pal::kSkyDeep, pal::kGold};
    Image img(48, 48);
    token(img, kRim[static_cast<int>(weapon)]);
    drawWeapon(img, weapon);
    return img;
}
