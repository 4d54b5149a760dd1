// "map.png": the islands of the ten levels, with a clearing under every
// node and sandbanks and a trodden way under the path the game draws.
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "shapes.h"

Image drawLevelMap() {
    Image img(640, 480);
    // Sea with gentle wave marks.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            float n = fractalNoise(x, y, 32, 3, 12);
            Color c = mix(rgb(pal::kWater), rgb(pal::kWaterDark), n * 0.7f + y / 1600.0f);
            if (std::sin(x * 0.08f + y * 0.3f + n * 6) > 0.96f) c = mix(c, rgb(pal::kSkyLight), 0.5f);
            img.at(x, y) = c;
        }
    // The island: a blob around every level place.
    const Vec2 places[10] = {{103, 50},  {95, 100},  {147, 142}, {320, 95},  {440, 205},
                             {230, 245}, {219, 284}, {110, 435}, {390, 295}, {540, 385}};
    // Sandbanks under the game's path where it crosses the sea from one place
    // to the next, so that the way over the water reads as a way.
    for (int i = 0; i + 1 < 10; ++i) {
        const Vec2 a = places[i], b = places[i + 1];
        paint(img, shape::capsule(a.x, a.y, b.x, b.y, 12), rgb(pal::kSkyLight, 0.55f));
        paint(img, shape::capsule(a.x, a.y, b.x, b.y, 8.5f), rgb(pal::kGoldDark, 0.9f));
        paint(img, shape::capsule(a.x, a.y, b.x, b.y, 7.5f), rgb(pal::kCream));
    }
    Shape land = shape::circle(places[0].x, places[0].y, 60);
    for (int i = 1; i < 10; ++i) land = shape::smoothUnite(land, shape::circle(places[i].x, places[i].y, 62), 40);
    land = shape::smoothUnite(land, shape::circle(250, 170, 90), 30);
    land = shape::smoothUnite(land, shape::circle(160, 360, 70), 30);
    auto coast = [&](float x, float y) { return land(x, y) + (fractalNoise(x, y, 24, 3, 5) - 0.5f) * 22; };
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            float d = coast(x + 0.5f, y + 0.5f);
            if (d > 8) continue;
            Color c;
            if (d > 0)
                c = rgb(pal::kSkyLight, 0.7f);  // surf
            else if (d > -9)
                c = rgb(pal::kCream);  // sand
            else
                c = mix(rgb(pal::kGrass), rgb(pal::kGrassDark), fractalNoise(x, y, 16, 3, 8));
            if (d > -11 && d <= -9) c = rgb(pal::kGoldDark);
            img.blend(x, y, c, std::clamp(8 - d, 0.0f, 1.0f));
        }
    // Forests, mountains and a lake between the places.
    Look tree = look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kForest, 1.0f);
    for (int i = 0; i < 160; ++i) {
        float x = hashUnit(i, 0, 70) * 640, y = hashUnit(i, 1, 70) * 480;
        if (coast(x, y) > -18) continue;
        bool nearPlace = false;
        for (const Vec2& p : places) nearPlace |= std::hypot(p.x - x, p.y - y) < 34;
        for (int j = 0; j + 1 < 10; ++j)
            nearPlace |= shape::capsule(places[j].x, places[j].y, places[j + 1].x, places[j + 1].y, 16)(x, y) < 0;
        if (!nearPlace) paintLit(img, shape::circle(x, y, 6 + hashUnit(i, 2, 70) * 3), tree);
    }
    const Look rock = look(pal::kStone, pal::kStoneDark, pal::kWhite, pal::kInk, 1.2f);
    for (const Vec2& m : {Vec2{250, 160}, Vec2{280, 175}, Vec2{185, 195}}) {
        paintLit(img, shape::triangle({m.x - 22, m.y + 14}, {m.x, m.y - 22}, {m.x + 22, m.y + 14}), rock);
        paint(img, shape::triangle({m.x - 7, m.y - 11}, {m.x, m.y - 22}, {m.x + 7, m.y - 11}), rgb(pal::kWhite));
    }
    paintLit(img, shape::ellipse(100, 368, 24, 13),
             look(pal::kWater, pal::kWaterDark, pal::kSkyLight, pal::kInk, 1.2f));
    // A trodden way along the path over the land.
    for (int i = 0; i + 1 < 10; ++i) {
        const Vec2 a = places[i], b = places[i + 1];
        Shape way = shape::capsule(a.x, a.y, b.x, b.y, 7.5f);
        paint(img, way, [&](float x, float y) {
            return coast(x, y) < -9 ? rgb(pal::kEarthLight, 0.75f) : rgb(pal::kCream, 0.0f);
        });
    }
    // A clearing of light grass and a ring at every place, under the node.
    for (const Vec2& p : places) {
        paint(img, shape::ellipse(p.x, p.y + 2, 26, 13), rgb(pal::kGrassLight, 0.85f));
        paint(img, shape::ring(shape::ellipse(p.x, p.y + 2, 26, 13), 0.8f), rgb(pal::kGrassDark));
    }
    paint(img, shape::ring(shape::roundRect(2, 2, 638, 478, 10), 1.5f), rgb(pal::kInk));
    return img;
}
