// "shop.png": the shop screen with every label and price, leaving clear the
// places where the game draws numbers, badges, the pointer, the ornament and
// the player's figure:
//   digits from (412, 189) and (622, 189); half-size level digits in the
//   cells at (332 / 362, 412 / 441 / 474); badges at (332-333, 299 + 30 k)
//   and (679-680, 283 + 29 k); the figure's frame at (472, 494); the
//   ornament at (493, 673), hanging from a nail on the counter.
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "screen_style.h"
#include "shapes.h"
#include "weapon_art.h"

namespace {

Look lit(uint32_t base, uint32_t dark, uint32_t light, float line = 1.0f) {
    return look(base, dark, light, pal::kInk, line);
}

Look bold(uint32_t base, uint32_t dark, uint32_t light) { return lit(base, dark, light, 1.7f); }

// The marks of the weapon upgrades, on a badge beside the weapon's muzzle
// (right of its 48-px cell).
enum class Mark { Bigger, Faster, Three };

void upgradeMark(Image& img, Mark mark) {
    const float cx = 52, cy = 35, r = 9.5f;
    if (mark == Mark::Bigger) {
        // A big gun shot.
        paint(img, shape::circle(cx, cy, r + 1.5f), rgb(pal::kSky, 0.5f));
        paintLit(img, shape::circle(cx, cy, r), bold(pal::kSkyLight, pal::kSky, pal::kWhite));
        paint(img, shape::circle(cx + 1.5f, cy - 0.5f, 4.5f), rgb(pal::kWhite));
        return;
    }
    paintLit(img, shape::circle(cx, cy, r), bold(pal::kGold, pal::kGoldDark, pal::kGoldLight));
    if (mark == Mark::Faster) {
        for (float dx : {-3.2f, 2.8f})
            paint(img,
                  shape::unite(shape::capsule(cx + dx - 2.5f, cy - 4.5f, cx + dx + 2, cy, 1.5f),
                               shape::capsule(cx + dx + 2, cy, cx + dx - 2.5f, cy + 4.5f, 1.5f)),
                  rgb(pal::kInk));
    } else {
        TextLook t;
        t.top = rgb(pal::kWhite);
        t.bottom = rgb(pal::kCream);
        t.line = rgb(pal::kInk);
        t.lineWidth = 1.6f;
        paintTextCentered(img, "3", FontStyle::Bold, 15, cx, cy, t);
    }
}

// The picture of a skill point upgrade, in the 48-px cell of the weapons.
Image upgradePicture(int item) {
    Image img(62, 52);
    switch (item) {
    case 0: {  // jump: a red shoe springing up under a green arrow
        paintLit(img, shape::polygon({{13, 19}, {24, 5}, {35, 19}, {29, 19}, {29, 24.5f}, {19, 24.5f}, {19, 19}}),
                 bold(pal::kGrassLight, pal::kGrass, pal::kWhite));
        Shape shoe = shape::unite(shape::ellipse(27.5f, 33, 11.5f, 7), shape::roundRect(10, 30, 38, 41, 2.5f));
        paintLit(img, shoe, bold(pal::kRed, pal::kRedDark, pal::kRedLight));
        paint(img, shape::roundRect(11, 37.5f, 37, 40.5f, 1), rgb(pal::kCream));
        paint(img, shape::ellipse(24, 30, 5, 1.6f), rgb(pal::kRedLight, 0.8f));
        break;
    }
    case 1:  // strength: a dumbbell
        paintLit(img, shape::roundRect(12, 21.5f, 36, 27, 2), bold(pal::kStoneLight, pal::kGreyDark, pal::kWhite));
        for (float x : {11.0f, 37.0f}) {
            paintLit(img, shape::roundRect(x - 6, 10, x + 6, 38.5f, 3.5f), bold(pal::kGreyDark, pal::kInk, pal::kGrey));
            paint(img, shape::roundRect(x - 3.6f, 13, x - 1.6f, 35.5f, 0.9f), rgb(pal::kGrey, 0.9f));
        }
        break;
    default: {  // armour: a shield with a star
        Shape shield = shape::smoothUnite(shape::roundRect(10, 6, 38, 24, 4),
                                          shape::triangle({10, 22}, {38, 22}, {24, 43}), 3.0f);
        paintLit(img, shield, bold(pal::kSky, pal::kNavy, pal::kSkyLight));
        paint(img, shape::ring(shape::grow(shield, -3.4f), 1.2f), rgb(pal::kGold));
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5;
            float r = i % 2 ? 3.2f : 7.6f;
            star.push_back({24 + std::cos(a) * r, 20 + std::sin(a) * r});
        }
        paintLit(img, shape::polygon(star), lit(pal::kGoldLight, pal::kGold, pal::kWhite, 1.4f));
        break;
    }
    }
    return img;
}

// The picture of a coin item: the weapon it improves with the upgrade's mark.
Image weaponItemPicture(int item) {
    struct Art {
        WeaponArt weapon;
        Mark mark;
    };
    static const Art kArt[7] = {{WeaponArt::Gun, Mark::Bigger},   {WeaponArt::Gun, Mark::Faster},
                                {WeaponArt::Gun, Mark::Three},    {WeaponArt::Grenade, Mark::Faster},
                                {WeaponArt::Rocket, Mark::Three}, {WeaponArt::Homing, Mark::Three},
                                {WeaponArt::Rail, Mark::Faster}};
    Image img(62, 52);
    drawWeapon(img, kArt[item - 3].weapon);
    upgradeMark(img, kArt[item - 3].mark);
    return img;
}

// The picture beside each item's name, its 48-px cell shrunk and centred on
// (x, y) over a soft glow that lifts it off the board.
void itemIcon(Image& img, int item, float x, float y) {
    constexpr float kShrink = 0.8f;
    for (int py = static_cast<int>(y - 18); py < y + 18; ++py)
        for (int px = static_cast<int>(x - 18); px < x + 18; ++px) {
            float d = std::hypot(px + 0.5f - x, py + 0.5f - y) / 17.0f;
            if (d < 1) img.blend(px, py, rgb(pal::kSkyLight, 0.16f * (1 - d) * (1 - d)));
        }
    Image big = item < 3 ? upgradePicture(item) : weaponItemPicture(item);
    Image small = big.resized(static_cast<int>(std::lround(62 * kShrink)), static_cast<int>(std::lround(52 * kShrink)));
    img.draw(small, static_cast<int>(std::lround(x - 24 * kShrink)), static_cast<int>(std::lround(y - 24 * kShrink)));
}

}  // namespace

Image drawShopPage() {
    Image img(1024, 768);
    // Wooden walls behind, a counter in front.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            float plank = std::fmod(x, 64.0f);
            Color c = mix(rgb(pal::kWood), rgb(pal::kWoodDark), fractalNoise(x * 0.3f, y, 24, 3, 40) * 0.6f);
            if (plank < 2) c = rgb(pal::kWoodDark);
            if (plank >= 2 && plank < 3) c = mix(c, rgb(pal::kWoodLight), 0.5f);
            if (y >= 610) {
                // The counter's front: panels framed by darker rails.
                float grain = fractalNoise(x * 0.25f, y * 1.5f, 20, 3, 41);
                c = mix(rgb(pal::kEarth), rgb(pal::kEarthDark), grain * 0.7f);
                float px = std::fmod(x + 64.0f, 128.0f);
                if (px < 8 || y > 752) c = rgb(pal::kEarthDark);
                if (px >= 8 && px < 10) c = mix(c, rgb(pal::kEarthLight), 0.5f);
            }
            img.at(x, y) = c;
        }
    // The counter top with its lit front edge.
    paintLit(img, shape::rect(-4, 604, 1028, 622), lit(pal::kWoodLight, pal::kWood, pal::kCream, 1.2f));
    paint(img, shape::rect(0, 622, 1024, 626), rgb(pal::kInk, 0.35f));
    // The nail and cord the ornament hangs from.
    paint(img, shape::capsule(515.5f, 640, 515.5f, 675, 0.9f), rgb(pal::kInk));
    paintLit(img, shape::circle(515.5f, 639, 2.6f), lit(pal::kGold, pal::kGoldDark, pal::kGoldLight));

    board(img, 80, 40, 944, 600, 0.9f);
    paintTextCentered(img, "SHOP", FontStyle::Bold, 56, 512, 95, heading(pal::kGoldLight, pal::kOrange));
    // Counters: the game draws the digits after the labels.
    text(img, "skill points:", 22, 232, 207, body(pal::kGoldLight));
    text(img, "coins:", 22, 530, 207, body(pal::kGoldLight));
    text(img, "upgrades", 24, 130, 270, body(pal::kSkyLight));
    text(img, "(skill points)", 16, 262, 270, body(pal::kCream), FontStyle::Condensed);
    text(img, "items (coins)", 24, 446, 262, body(pal::kSkyLight));
    struct Item {
        const char* name;
        const char* price;
    };
    const Item left[] = {{"jump", "2"}, {"strength", "3"}, {"armour", "3"}};
    for (int k = 0; k < 3; ++k) {
        int y = 299 + 30 * k + 18;
        itemIcon(img, k, 107, y - 7);
        text(img, left[k].name, 20, 130, y, body());
        text(img, left[k].price, 20, 290, y, body(pal::kGoldLight));
    }
    const Item right[] = {{"bigger gun shots", "50"}, {"faster gun", "100"},    {"three gun shots", "200"},
                          {"faster grenades", "300"}, {"three rockets", "400"}, {"three homing rockets", "450"},
                          {"faster red rail", "500"}};
    for (int k = 0; k < 7; ++k) {
        int y = 283 + 29 * k + 18;
        itemIcon(img, k + 3, 410, y - 6);
        text(img, right[k].name, 17, 446, y, body(), FontStyle::CondensedBold);
        text(img, right[k].price, 18, 638, y, body(pal::kGoldLight));
    }
    // Upgrade levels: "n / 3" on a dark plate, the digits drawn by the game at
    // half size in the cells at x 332 and 362.
    const char* levels[] = {"jump level", "strength level", "armour level"};
    const int rows[] = {412, 441, 474};
    for (int k = 0; k < 3; ++k) {
        Shape plate = shape::roundRect(333, rows[k] + 2.5f, 389, rows[k] + 18.5f, 6);
        paint(img, plate, rgb(0x0e1636, 0.8f));
        paint(img, shape::ring(plate, 0.6f), rgb(pal::kSkyDeep, 0.9f));
        text(img, levels[k], 18, 130, rows[k] + 16, body(pal::kCream));
        text(img, "/", 18, 356, rows[k] + 16, body(pal::kCream));
    }
    // A little stage with a spotlight for the figure (feet at y 549).
    for (int y = 470; y < 556; ++y)
        for (int x = 440; x < 566; ++x) {
            float d = std::hypot((x + 0.5f - 502) / 60.0f, (y + 0.5f - 530) / 62.0f);
            if (d < 1) img.blend(x, y, rgb(pal::kGoldLight, 0.22f * (1 - d) * (1 - d)));
        }
    paintLit(img, shape::ellipse(502, 553, 34, 7.5f), lit(pal::kStone, pal::kStoneDark, pal::kStoneLight, 1.2f));
    paint(img, shape::ellipse(502, 551.5f, 27, 4.5f), rgb(pal::kStoneLight, 0.8f));
    paintTextCentered(img, "Return: buy     Space: leave", FontStyle::Bold, 20, 512, 580, body(pal::kSkyLight));
    return img;
}
