// The monsters: caterpillar, scorpion, big walker, bee, pig and ghost. Each is
// drawn facing left; the right-facing strips are the same drawing mirrored
// (lit from the same side).
#include <cmath>

#include "sprite_kit.h"

namespace {

void eye(Image& img, const Facing& f, float x, float y, float r, float lookX = -0.6f) {
    paint(img, f(shape::circle(x, y, r + 0.9f)), rgb(pal::kInk));
    paint(img, f(shape::circle(x, y, r)), rgb(pal::kWhite));
    paint(img, f(shape::circle(x + lookX * r * 0.45f, y + r * 0.1f, r * 0.52f)), rgb(pal::kInk));
    paint(img, f(shape::circle(x + lookX * r * 0.45f - r * 0.2f, y - r * 0.25f, r * 0.18f)), rgb(pal::kWhite));
}

// Caterpillar: a row of green balls rippling forward, a round head with
// antennae at the front (left).
Image caterpillar(int k, int dir) {
    Image img(48, 40);
    Facing f{dir, 24};
    const Look skin = look(pal::kGrass, pal::kGrassDark, pal::kGrassLight, pal::kInk);
    const Look belly = look(pal::kGrassLight, pal::kGrass, pal::kWhite, pal::kInk);
    float phase = 2 * kPi * k / 4.0f;
    // Segments from the tail (right) to the head (left).
    for (int i = 4; i >= 1; --i) {
        float x = 11 + i * 7.2f;
        float lift = std::max(0.0f, std::sin(phase + i * 1.3f)) * 3.5f;
        float y = 28 - lift;
        // Little feet.
        paintLit(img, f(shape::ellipse(x, 33.5f, 2.4f, 1.6f)),
                 look(pal::kGrassDark, pal::kForest, pal::kGrass, pal::kInk));
        paintLit(img, f(shape::circle(x, y, 6.2f)), (i % 2) ? skin : belly);
        paint(img, f(shape::circle(x - 1.5f, y - 2.5f, 1.2f)), rgb(pal::kGoldLight, 0.8f));
    }
    float hy = 22 - std::max(0.0f, std::sin(phase)) * 2;
    // Antennae.
    for (int a = 0; a < 2; ++a) {
        float ax = 8 + a * 6, tipX = 4 + a * 9, tipY = 6 + std::sin(phase + a) * 1.5f;
        paint(img, f(shape::capsule(ax, hy - 6, tipX, tipY, 0.8f)), rgb(pal::kInk));
        paintLit(img, f(shape::circle(tipX, tipY, 2.0f)), look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    }
    paintLit(img, f(shape::circle(11, hy, 8.5f)), skin);
    eye(img, f, 7.5f, hy - 1.5f, 2.6f);
    eye(img, f, 13.0f, hy - 1.8f, 2.4f);
    paint(img,
          f(shape::intersect(shape::ring(shape::circle(9, hy + 2.5f, 2.8f), 0.55f),
                             shape::rect(5, hy + 3.5f, 13, hy + 7))),
          rgb(pal::kInk));
    paint(img, f(shape::circle(14.5f, hy + 3.5f, 1.5f)), rgb(pal::kPink, 0.8f));
    return img;
}

// Scorpion: an orange-red body low to the ground, claws ahead, tail curled
// over its back with a stinger.
Image scorpion(int k, int dir) {
    Image img(50, 36);
    Facing f{dir, 25};
    const Look shell = look(pal::kOrange, pal::kRedDark, pal::kGoldLight, pal::kInk);
    const Look dark = look(pal::kRed, pal::kRedDark, pal::kOrange, pal::kInk);
    float phase = 2 * kPi * k / 3.0f;
    // Legs, alternating.
    for (int i = 0; i < 4; ++i) {
        float x = 17 + i * 5.5f;
        float swing = std::sin(phase + i * kPi / 2) * 2.0f;
        float lift = std::max(0.0f, std::cos(phase + i * kPi / 2)) * 1.2f;
        paint(img, f(shape::capsule(x, 22, x - 2.5f + swing, 28 - lift, 1.5f)), rgb(pal::kInk));
        paint(img, f(shape::capsule(x, 22, x - 2.5f + swing, 27.6f - lift, 0.75f)), rgb(pal::kOrangeDark));
    }
    // Tail: a chain of beads arching up and forward.
    float sway = std::sin(phase) * 1.2f;
    const Vec2 tail[6] = {{38, 20}, {43, 15}, {44.5f, 9}, {42, 4.5f}, {37, 3}, {33, 5}};
    for (int i = 0; i < 6; ++i)
        paintLit(img, f(shape::circle(tail[i].x + sway * i / 5, tail[i].y, 3.6f - i * 0.3f)), i % 2 ? shell : dark);
    paintLit(img, f(shape::triangle({30.5f + sway, 5}, {34 + sway, 3.5f}, {31 + sway, 10})),
             look(pal::kCream, pal::kGrey, pal::kWhite, pal::kInk));
    // Body.
    paintLit(img, f(shape::ellipse(26, 20, 13, 5.5f)), shell);
    for (int i = 0; i < 3; ++i)
        paint(img, f(shape::intersect(shape::ellipse(26, 20, 13, 5.5f), shape::rect(24 + i * 5, 14, 25 + i * 5, 26))),
              rgb(pal::kRedDark, 0.7f));
    // Claws.
    float pinch = k == 1 ? 1.5f : 0;
    for (int c = 0; c < 2; ++c) {
        float y = 17 + c * 6;
        paintLit(img, f(shape::capsule(15, y, 9, y - 1, 1.8f)), dark);
        paintLit(img, f(shape::circle(6, y - 1.5f, 3.6f)), shell);
        paint(img, f(shape::triangle({1.5f, y - 1.5f - pinch}, {4.5f, y - 1.2f}, {1.5f, y + 0.2f + pinch})), Color{});
    }
    // Clear the claw's mouth properly (the triangle above only blends nothing):
    // cut it out of the drawn pixels.
    for (int c = 0; c < 2; ++c) {
        float y = 17 + c * 6;
        Shape cut = f(shape::triangle({0.5f, y - 2.2f - pinch}, {5.0f, y - 1.3f}, {0.5f, y + 0.6f + pinch}));
        img.mask([&](int x, int yy) { return cut(x + 0.5f, yy + 0.5f) > 0.3f; });
    }
    // Eyes on short stalks above the head, under a cross brow.
    for (const Vec2& e : {Vec2{15.0f, 10.5f}, Vec2{20.5f, 10.0f}})
        paint(img, f(shape::capsule(e.x + 0.5f, e.y + 1, e.x + 1.5f, 15.5f, 1.1f)), rgb(pal::kRedDark));
    eye(img, f, 15.0f, 10.5f, 2.5f);
    eye(img, f, 20.5f, 10.0f, 2.4f);
    paint(img, f(shape::capsule(12.5f, 7.0f, 17.5f, 8.6f, 0.7f)), rgb(pal::kInk));
    paint(img, f(shape::capsule(18.5f, 8.2f, 23.0f, 6.8f, 0.7f)), rgb(pal::kInk));
    return img;
}

// Big walker: a heavy purple beast with a horned brow, walking on four stubby
// legs.
Image walker(int k, int dir) {
    Image img(71, 57);
    Facing f{dir, 35.5f};
    const Look hide = look(pal::kPurple, pal::kPurpleDark, pal::kPurpleLight, pal::kInk, 1.3f);
    const Look hideBack = look(pal::kPurpleDark, 0x2c1858, pal::kPurple, pal::kInk, 1.3f);
    const Look horn = look(pal::kCream, pal::kGrey, pal::kWhite, pal::kInk, 1.2f);
    const Look belly = look(pal::kPurpleLight, pal::kPurple, pal::kWhite, pal::kInk, 1.2f);
    float phase = 2 * kPi * k / 7.0f;
    float bob = std::fabs(std::sin(phase)) * 1.5f;
    // Legs: back pair darker, feet swinging.
    for (int i = 0; i < 4; ++i) {
        bool back = i % 2 == 1;
        float baseX = i < 2 ? 22 : 46;
        baseX += back ? 4 : 0;
        float s = std::sin(phase + (i == 0 || i == 3 ? 0 : kPi));
        float footX = baseX + s * 5, footY = 48 - std::max(0.0f, -std::cos(phase + (i == 0 || i == 3 ? 0 : kPi))) * 3;
        if (!back) continue;
        paintLit(img, f(shape::capsule(baseX, 36 - bob, footX, footY - 3, 4.5f)), hideBack);
        paintLit(img, f(shape::roundRect(footX - 5, footY - 4, footX + 5, footY, 2)), horn);
    }
    // Back plates.
    for (int i = 0; i < 4; ++i) {
        float x = 30 + i * 8;
        paintLit(img,
                 f(shape::triangle({x - 4, 17 - bob + i * 0.6f}, {x + 1, 8 - bob + i * 1.2f}, {x + 4, 17 - bob + i})),
                 look(pal::kPink, pal::kPinkDark, pal::kPinkLight, pal::kInk));
    }
    paintLit(img, f(shape::ellipse(37, 29 - bob, 24, 15)), hide);
    paintLit(img, f(shape::intersect(shape::ellipse(37, 29 - bob, 24, 15), shape::ellipse(37, 43 - bob, 20, 8))),
             belly);
    for (int i = 0; i < 4; ++i) {
        bool back = i % 2 == 1;
        if (back) continue;
        float baseX = i < 2 ? 22 : 46;
        float s = std::sin(phase + (i == 0 || i == 3 ? 0 : kPi));
        float footX = baseX + s * 5, footY = 48 - std::max(0.0f, -std::cos(phase + (i == 0 || i == 3 ? 0 : kPi))) * 3;
        paintLit(img, f(shape::capsule(baseX, 36 - bob, footX, footY - 3, 5.0f)), hide);
        paintLit(img, f(shape::roundRect(footX - 5.5f, footY - 4, footX + 5.5f, footY, 2)), horn);
    }
    // Head at the front with a horn and a grumpy brow.
    float hy = 27 - bob;
    paintLit(img, f(shape::ellipse(15, hy, 11, 10)), hide);
    paintLit(img, f(shape::ellipse(9, hy + 4, 6.5f, 4.5f)), belly);  // muzzle
    paint(img, f(shape::circle(6.5f, hy + 3.5f, 1.0f)), rgb(pal::kInk));
    paint(img, f(shape::circle(10.5f, hy + 3.8f, 1.0f)), rgb(pal::kInk));
    paintLit(img, f(shape::polygon({{10, hy - 7}, {4, hy - 19}, {16, hy - 9}})), horn);
    paintLit(img, f(shape::polygon({{19, hy - 8}, {22, hy - 17}, {24, hy - 6}})), horn);
    eye(img, f, 14, hy - 3, 2.8f);
    paint(img, f(shape::capsule(10.5f, hy - 7.5f, 17.5f, hy - 5.5f, 1.1f)), rgb(pal::kInk));
    // Teeth.
    paint(img, f(shape::triangle({6, hy + 8}, {8, hy + 8}, {7, hy + 10.5f})), rgb(pal::kWhite));
    paint(img, f(shape::triangle({10, hy + 8.3f}, {12, hy + 8.3f}, {11, hy + 10.8f})), rgb(pal::kWhite));
    return img;
}

// Bee: a striped round body, glassy wings up (frame 0) and down (frame 1).
Image bee(int k, int dir) {
    Image img(60, 40);
    Facing f{dir, 30};
    const Look body = look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk);
    Color wing = rgb(pal::kSkyLight, 0.75f);
    // Up: both wings raised over the back. Down: swept back and below the
    // body, behind it, with a blur of the stroke above.
    Shape wingBack = k == 0 ? shape::rotate(shape::ellipse(33, 9, 5, 8), 0.35f, 33, 15)
                            : shape::rotate(shape::ellipse(40, 27, 8, 3.6f), 0.5f, 40, 27);
    Shape wingFront = k == 0 ? shape::rotate(shape::ellipse(29, 8, 6, 9), -0.2f, 29, 16)
                             : shape::rotate(shape::ellipse(35, 29, 9, 4.0f), 0.42f, 35, 29);
    paint(img, f(shape::grow(wingBack, 1)), rgb(pal::kInk, 0.8f));
    paint(img, f(wingBack), wing);
    if (k == 1) {
        paint(img, f(shape::grow(wingFront, 1)), rgb(pal::kInk, 0.8f));
        paint(img, f(wingFront), wing);
        for (int i = 0; i < 3; ++i)
            paint(img, f(shape::capsule(25 + i * 4.0f, 9.5f - i * 0.6f, 29 + i * 4.0f, 8.5f - i * 0.6f, 0.6f)),
                  rgb(pal::kWhite, 0.55f));
    }
    Shape torso = shape::ellipse(31, 21, 12, 8.5f);
    // Stinger at the back (right).
    paintLit(img, f(shape::triangle({41, 18.5f}, {48, 23}, {41, 25})),
             look(pal::kGreyDark, pal::kInk, pal::kGrey, pal::kInk));
    paintLit(img, f(torso), body);
    for (int i = 0; i < 3; ++i)
        paint(img, f(shape::intersect(torso, shape::rect(27 + i * 5.5f, 10, 30 + i * 5.5f, 32))),
              rgb(pal::kInk, 0.92f));
    paintLit(img, f(shape::circle(19, 19, 6.5f)), body);
    eye(img, f, 16.5f, 17.5f, 2.5f);
    paint(img, f(shape::intersect(shape::ring(shape::circle(16.5f, 21, 2.3f), 0.5f), shape::rect(13, 22, 20, 25))),
          rgb(pal::kInk));
    paint(img, f(shape::capsule(19, 13, 15, 7, 0.7f)), rgb(pal::kInk));
    paint(img, f(shape::circle(15, 7, 1.4f)), rgb(pal::kInk));
    if (k == 0) {
        paint(img, f(shape::grow(wingFront, 1)), rgb(pal::kInk, 0.8f));
        paint(img, f(wingFront), wing);
        paint(img, f(shape::ellipse(28, 5, 2, 1.2f)), rgb(pal::kWhite, 0.9f));
    }
    return img;
}

// Pig: a plump, cheerful piglet caught mid-trot, nose first: a big round
// head with a wide snout and one bright eye under a cocky brow, a floppy ear,
// a pale belly, rosy cheeks, stubby legs on dark split hooves and a curly
// tail. One frame per direction, so the pose carries the movement.
Image pig(int dir) {
    Image img(68, 44);
    Facing f{dir, 34};
    const Look skin = look(pal::kPink, pal::kPinkDark, pal::kPinkLight, pal::kInk, 1.3f);
    const Look skinFar = look(0xd8729a, 0x8a3a5c, pal::kPink, pal::kInk, 1.3f);
    const Look snout = look(pal::kPinkLight, pal::kPink, pal::kWhite, pal::kInk, 1.2f);
    const Look hoof = look(0x5a3428, pal::kEarthDeep, pal::kEarth, pal::kInk, 1.0f);
    auto legAt = [&](float x, float footX, const Look& lk) {
        paintLit(img, f(shape::taper(x, 27, footX, 33, 3.6f, 2.8f)), lk);
        paintLit(img, f(shape::roundRect(footX - 3.0f, 32.0f, footX + 3.0f, 37, 1.3f)), hoof);
        paint(img, f(shape::rect(footX - 0.35f, 34.2f, footX + 0.35f, 37)), rgb(pal::kInk));
    };
    // Far legs first, a step apart from the near ones (a trot).
    legAt(21, 16.5f, skinFar);
    legAt(50, 54, skinFar);
    // The curly tail: a spiral at the rump.
    {
        Shape tail = shape::capsule(55.5f, 19, 59.5f, 16.5f, 1.3f);
        const float cx = 61, cy = 14.5f;
        for (int i = 0; i < 7; ++i) {
            float a0 = 2.6f - i * 0.9f, a1 = 2.6f - (i + 1) * 0.9f;
            float r0 = 3.2f - i * 0.33f, r1 = 3.2f - (i + 1) * 0.33f;
            tail = shape::unite(tail, shape::capsule(cx + std::cos(a0) * r0, cy + std::sin(a0) * r0,
                                                     cx + std::cos(a1) * r1, cy + std::sin(a1) * r1, 1.2f));
        }
        paintLit(img, f(tail), skin);
    }
    // Body: round and plump, a paler belly, a darker patch on the back.
    Shape body = shape::ellipse(38, 22, 19.5f, 12.5f);
    paintLit(img, f(body), skin);
    paint(img, f(shape::intersect(shape::grow(body, -1.2f), shape::ellipse(37, 32.5f, 15, 6))),
          rgb(pal::kPinkLight, 0.75f));
    paint(img, f(shape::intersect(shape::grow(body, -1.5f), shape::ellipse(46, 14.5f, 6, 4.2f))),
          rgb(pal::kPinkDark, 0.45f));
    // Near legs.
    legAt(27, 28, skin);
    legAt(44, 42, skin);
    // Far ear, behind the head.
    paintLit(img, f(shape::triangle({25, 9}, {33, 2.5f}, {32.5f, 12})), skinFar);
    // Head.
    paintLit(img, f(shape::circle(21, 18, 11.5f)), skin);
    // Snout: a wide disc at the front with two nostrils and a glint.
    paintLit(img, f(shape::ellipse(9.2f, 21.5f, 5.0f, 5.4f)), snout);
    paint(img, f(shape::ellipse(7.7f, 22.0f, 0.95f, 1.7f)), rgb(pal::kPinkDark));
    paint(img, f(shape::ellipse(11.0f, 22.0f, 0.95f, 1.7f)), rgb(pal::kPinkDark));
    paint(img, f(shape::ellipse(8.6f, 18.3f, 1.8f, 0.9f)), rgb(pal::kWhite, 0.8f));
    // Grin under the snout, with a little tusk.
    Shape grin = shape::intersect(shape::circle(15.5f, 22.2f, 6.2f), shape::rect(10.5f, 26.2f, 21.5f, 30));
    paint(img, f(shape::grow(grin, 0.6f)), rgb(pal::kInk));
    paint(img, f(grin), rgb(0x7a2440));
    paint(img, f(shape::intersect(grin, shape::ellipse(16.5f, 29.2f, 3.2f, 1.6f))), rgb(pal::kRedLight));
    paintLit(img, f(shape::triangle({12.4f, 26.2f}, {14.8f, 26.2f}, {13.2f, 29.4f})),
             look(pal::kWhite, pal::kCream, pal::kWhite, pal::kInk, 0.7f));
    // Rosy cheek.
    paint(img, f(shape::ellipse(22.5f, 23.5f, 3.2f, 2.1f)), rgb(pal::kRed, 0.3f));
    // The eye: big and round, looking ahead, under a cocky brow.
    paint(img, f(shape::ellipse(17.6f, 14.6f, 3.5f, 4.2f)), rgb(pal::kInk));
    paint(img, f(shape::ellipse(17.6f, 14.6f, 2.7f, 3.4f)), rgb(pal::kWhite));
    paint(img, f(shape::ellipse(16.5f, 15.1f, 1.75f, 2.3f)), rgb(0x1a1638));
    paint(img, f(shape::circle(16.0f, 14.0f, 0.75f)), rgb(pal::kWhite));
    paint(img, f(shape::capsule(13.8f, 9.4f, 20.8f, 10.2f, 0.9f)), rgb(pal::kInk));
    // Near ear: floppy, its tip folded forward, pink inside.
    Shape ear = shape::polygon({{22, 8.5f}, {29, 2.5f}, {31, 6}, {27.5f, 12.5f}});
    paintLit(img, f(ear), skin);
    paint(img, f(shape::polygon({{24.2f, 8.6f}, {28.6f, 5.0f}, {26.8f, 10.6f}})), rgb(pal::kPinkDark, 0.55f));
    return img;
}

// Ghost: a pale, wavering sheet with a wavy hem, little arms and a round
// open mouth; the hem ripples and the body sways over ten frames.
Image ghost(int k) {
    Image img(85, 92);
    float phase = 2 * kPi * k / 10.0f;
    float sway = std::sin(phase) * 2.0f, bob = std::sin(phase * 2) * 0.0f + std::cos(phase) * 1.5f;
    float cx = 42 + sway * 0.5f, top = 12 + bob;
    Shape dome = shape::circle(cx, top + 24, 24);
    Shape skirt = shape::roundRect(cx - 24, top + 24, cx + 24 + sway * 0.3f, top + 68, 2);
    Shape body = shape::unite(dome, skirt);
    // Wavy hem: cut scallops out of the bottom.
    Shape hem = body;
    for (int i = -2; i <= 2; ++i) {
        float x = cx + i * 12 + std::sin(phase + i) * 2.5f;
        hem = shape::subtract(hem, shape::circle(x + 6, top + 72 + std::cos(phase + i * 1.7f) * 2, 6.5f));
    }
    const Look sheetLook = look(pal::kWhite, pal::kSkyDeep, pal::kWhite, pal::kNavy, 1.4f);
    Look lk = sheetLook;
    lk.dark = rgb(0x9cc4ea);
    lk.depth = 14;
    // Arms reaching forward (left).
    paintLit(img, shape::taper(cx - 14, top + 36, cx - 29, top + 30 + sway, 5, 3.5f), lk);
    paintLit(img, shape::taper(cx + 16, top + 38, cx + 28, top + 44 - sway, 5, 3.5f), lk);
    Image layer(85, 92);
    paintLit(layer, hem, lk);
    img.draw(layer, 0, 0);
    // Face.
    for (int i = 0; i < 2; ++i) {
        float ex = cx - 9 + i * 11, ey = top + 22;
        paint(img, shape::ellipse(ex, ey, 4, 5.5f), rgb(pal::kNavy));
        paint(img, shape::circle(ex - 1.5f, ey - 2, 1.4f), rgb(pal::kWhite));
    }
    paint(img, shape::ellipse(cx - 4, top + 35 + std::sin(phase) * 0.8f, 4.5f, 5.5f + std::sin(phase) * 1.0f),
          rgb(pal::kNavy));
    paint(img, shape::ellipse(cx - 4, top + 37 + std::sin(phase) * 0.8f, 2.5f, 2.5f), rgb(pal::kPink));
    paint(img, shape::circle(cx - 16, top + 29, 2.5f), rgb(pal::kPink, 0.6f));
    paint(img, shape::circle(cx + 9, top + 29, 2.5f), rgb(pal::kPink, 0.6f));
    // Slightly see-through.
    img.fade(0.92f);
    return img;
}

}  // namespace

void drawCreatureSprites(Image& sheetImg) {
    for (int k = 0; k < 4; ++k) {
        putFrame(sheetImg, sheet::kCaterpillarLeft, k, caterpillar(k, 1));
        putFrame(sheetImg, sheet::kCaterpillarRight, k, caterpillar(k, -1));
    }
    for (int k = 0; k < 3; ++k) {
        putFrame(sheetImg, sheet::kScorpionLeft, k, scorpion(k, 1));
        putFrame(sheetImg, sheet::kScorpionRight, k, scorpion(k, -1));
    }
    for (int k = 0; k < 7; ++k) {
        putFrame(sheetImg, sheet::kWalkerLeft, k, walker(k, 1));
        putFrame(sheetImg, sheet::kWalkerRight, k, walker(k, -1));
    }
    for (int k = 0; k < 2; ++k) {
        putFrame(sheetImg, sheet::kBeeLeft, k, bee(k, 1));
        putFrame(sheetImg, sheet::kBeeRight, k, bee(k, -1));
    }
    putFrame(sheetImg, sheet::kPigLeft, 0, pig(1));
    putFrame(sheetImg, sheet::kPigRight, 0, pig(-1));
    for (int k = 0; k < 10; ++k) putFrame(sheetImg, sheet::kGhostLeft, k, ghost(k));
}
