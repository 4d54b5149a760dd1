// The pieces of the screens: HUD strip and icons, health bar frame, dialog
// box and buttons, menu items, pointer, map node, banners, shop badges and the
// ornament.
#include <cmath>
#include <string>

#include "sprite_kit.h"
#include "text.h"

namespace {

// The shared lettering style: a two-colour fill, an ink outline 1.6 wide and a half-transparent
// shadow set 1 right and 2 down. button() and banner() use it as it comes. It is returned by
// value, so xpIcon() can alter its own copy without touching the other labels.
TextLook bannerText(uint32_t top, uint32_t bottom) {
    TextLook t;
    t.top = rgb(top);
    t.bottom = rgb(bottom);
    t.line = rgb(pal::kInk);
    t.lineWidth = 1.6f;
    t.shadow = rgb(pal::kInk, 0.55f);
    t.shadowX = 1;
    t.shadowY = 2;
    return t;
}

// A rounded panel with a bevel: light top-left edge, dark bottom-right.
void panel(Image& img, float x0, float y0, float x1, float y1, float r, uint32_t base, uint32_t dark, uint32_t light,
           float alpha = 1.0f) {
    // The half-pixel inset here and the shrink by 1 below add up, so the lit shape's edge lies 1.5
    // pixels inside the given rectangle: a span of 0 to 110 becomes 1.5 to 108.5.
    Shape s = shape::roundRect(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, r);
    Look lk = look(base, dark, light, pal::kInk, 1.0f);
    lk.depth = 4;
    // paintLit() is given no alpha, so the panel is painted whole on its own layer and faded once
    // as it is drawn over. The layer has the size of img, which keeps the coordinates the same in
    // both.
    Image layer(img.width(), img.height());
    paintLit(layer, shape::grow(s, -1.0f), lk);
    img.draw(layer, 0, 0, alpha);
}

// Painted back to front: panel, then a faint white gloss on the upper part, then the label, so
// that the gloss does not tint the letters. The label's centre, 55 and 12.5, is half of the fixed
// 110 x 25 size.
Image button(const std::string& label, uint32_t base, uint32_t dark, uint32_t light) {
    Image img(110, 25);
    panel(img, 0, 0, 110, 25, 8, base, dark, light);
    paint(img, shape::roundRect(6, 3, 104, 8, 3), rgb(pal::kWhite, 0.25f));
    paintTextCentered(img, label, FontStyle::Bold, 15, 55, 12.5f, bannerText(pal::kWhite, pal::kCream));
    return img;
}

// Without a plate, only the lettering is painted on the blank picture. The text is centred from w
// and h, but its size is not fitted to them, so a longer label needs a wider banner or a smaller
// size.
Image banner(int w, int h, const std::string& label, float size, uint32_t top, uint32_t bottom, bool plate) {
    Image img(w, h);
    if (plate) {
        panel(img, 0, 0, w, h, h / 2.5f, pal::kNavy, 0x141e44, pal::kSkyDeep, 0.85f);
        // The gold line runs 3 pixels inside the edge and takes a tighter corner than the plate:
        // at h = 41 its radius is about 13.7 against 16.4.
        paint(img, shape::ring(shape::roundRect(3, 3, w - 3, h - 3, h / 3.0f), 0.6f), rgb(pal::kGold, 0.7f));
    }
    paintTextCentered(img, label, FontStyle::Bold, size, w / 2.0f, h / 2.0f, bannerText(top, bottom));
    return img;
}

Image xpIcon() {
    Image img(37, 23);
    std::vector<Vec2> star;
    // Ten points 36 degrees apart alternate between tips (8.6) and notches (3.7). Starting at -90
    // degrees puts the first tip straight up, at (11, 3.9), since y grows downward.
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 ? 3.7f : 8.6f;
        star.push_back({11.0f + std::cos(a) * r, 12.5f + std::sin(a) * r});
    }
    paintLit(img, shape::polygon(star), look(pal::kPurpleLight, pal::kPurple, pal::kWhite, pal::kInk, 1.4f));
    TextLook t = bannerText(pal::kGoldLight, pal::kGold);
    t.lineWidth = 1.4f;
    t.shadow = {};
    paintTextCentered(img, "XP", FontStyle::Bold, 12.5f, 27.0f, 12, t);
    // A soft dark backing, as the other HUD icons have.
    img.halo(rgb(pal::kInk, 0.6f), 2.5f);
    return img;
}

// The pointer marks what is selected by framing it: the game centres it on a
// dialog button's label, a map node or a shop badge, pulsing, so its middle
// stays open and the label shows through.
Image pointer() {
    // The corners stand at x 3 and 20 and y 3 and 18, so they are symmetric about the picture's
    // middle (11.5, 10.5). Centring the pointer on a target depends on this.
    Image img(23, 21);
    Look lk = look(pal::kWhite, pal::kGold, pal::kWhite, pal::kInk, 1.3f);
    lk.depth = 2;
    const float arm = 5.0f, t = 1.5f;
    // A placeholder only: the first pass of the loop replaces it instead of uniting with it, so
    // this empty rectangle never becomes part of the outline.
    Shape corners = shape::rect(0, 0, 0, 0);
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            float x = cx ? 20.0f : 3.0f, y = cy ? 18.0f : 3.0f;
            // The signs turn the arms inward. On the right, an arm runs from x = 20 to 15, on the
            // left from 3 to 8, leaving 7 between their end points. The upright arms are 1
            // shorter, which gives the same 7 between y = 7 and 14.
            float sx = cx ? -1.0f : 1.0f, sy = cy ? -1.0f : 1.0f;
            Shape l = shape::unite(shape::capsule(x, y, x + sx * arm, y, t),
                                   shape::capsule(x, y, x, y + sy * (arm - 1.0f), t));
            corners = cx + cy == 0 ? l : shape::unite(corners, l);
        }
    paintLit(img, corners, lk);
    return img;
}

Image levelNode() {
    Image img(61, 31);
    // A round stone plate with a flag on it.
    paintShadow(img, 30.5f, 25, 24, 5, 0.4f);
    paintLit(img, shape::ellipse(30.5f, 20, 24, 9),
             look(pal::kStoneLight, pal::kStoneDark, pal::kWhite, pal::kInk, 1.3f));
    // The gold disc sits 1.5 higher than the stone, so more stone shows in front (y 24 to 29) than
    // behind (11 to 13), which gives the plate its thickness.
    paintLit(img, shape::ellipse(30.5f, 18.5f, 17, 5.5f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    // The pole ends at y = 19, within the disc, so it looks planted there; the flag starts at its
    // right edge, x = 31.5.
    paint(img, shape::rect(29.5f, 2, 31.5f, 19), rgb(pal::kInk));
    paintLit(img, shape::polygon({{31.5f, 2}, {44, 6}, {31.5f, 10}}),
             look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk));
    return img;
}

// All positions are literals tied to 267 x 148: the gold line is 5 in from each side and the studs
// 13 in (254 = 267 - 13, 135 = 148 - 13). A new size has to be carried through to each of them.
Image dialogBox() {
    Image img(267, 148);
    panel(img, 0, 0, 267, 148, 16, pal::kNavy, 0x141e44, pal::kSkyDeep, 0.92f);
    paint(img, shape::ring(shape::roundRect(5, 5, 262, 143, 12), 0.8f), rgb(pal::kGold, 0.8f));
    paint(img, shape::roundRect(10, 8, 257, 30, 10), rgb(pal::kWhite, 0.07f));
    // Corner studs.
    for (float x : {13.0f, 254.0f})
        for (float y : {13.0f, 135.0f})
            paintLit(img, shape::circle(x, y, 3), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    return img;
}

Image hudPanel() {
    Image img(640, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 640; ++x) {
            // Divided by 11, not 12, so that the last row reaches exactly 1 and the full dark
            // colour.
            float t = y / 11.0f;
            Color c = mix(rgb(pal::kNavy), rgb(0x141e44), t);
            // Rounded ends.
            float ex = std::min(x + 0.5f, 640 - x - 0.5f);
            // Distances are taken from pixel centres, so just columns 0 and 639 get half cover
            // (0.5); column 1 already gives 1.5, clamped to 1.
            float cover = std::clamp(ex, 0.0f, 1.0f);
            img.blend(x, y, withAlpha(c, 0.8f), cover);
        }
    // The edge lines go over the finished gradient and leave out the two half-covered end columns.
    for (int x = 1; x < 639; ++x) {
        img.blend(x, 11, rgb(pal::kGold), 0.9f);
        img.blend(x, 0, rgb(pal::kSkyDeep), 0.6f);
    }
    return img;
}

// Pixels are set directly, not blended: a one-pixel solid border around a 58 x 3 see-through
// middle.
Image healthFrame() {
    Image img(60, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 60; ++x)
            if (x == 0 || y == 0 || x == 59 || y == 4)
                img.at(x, y) = rgb(pal::kInk);
            else
                img.at(x, y) = rgb(pal::kInk, 0.45f);
    return img;
}

Image badge(bool bought) {
    Image img(38, 25);
    uint32_t base = bought ? pal::kGrass : pal::kRed, dark = bought ? pal::kGrassDark : pal::kRedDark;
    uint32_t light = bought ? pal::kGrassLight : pal::kRedLight;
    paintLit(img, shape::roundRect(1.5f, 1.5f, 36.5f, 23.5f, 8), look(base, dark, light, pal::kInk, 1.2f));
    Look mark = look(pal::kWhite, pal::kCream, pal::kWhite, pal::kInk, 1.0f);
    // Each mark's two strokes are united before lighting, so no outline cuts across where they
    // meet. The tick's strokes join at (17, 18); the cross is centred on the badge at (19, 12.5).
    if (bought)
        paintLit(img, shape::unite(shape::capsule(12, 12.5f, 17, 18, 2.2f), shape::capsule(17, 18, 27, 6.5f, 2.2f)),
                 mark);
    else
        paintLit(img,
                 shape::unite(shape::capsule(13, 6.5f, 25, 18.5f, 2.2f), shape::capsule(25, 6.5f, 13, 18.5f, 2.2f)),
                 mark);
    return img;
}

Image ornament() {
    Image img(45, 27);
    // A small wooden sign on two cords with a coin painted on it.
    paint(img, shape::capsule(22.5f, 1.5f, 9, 10, 0.8f), rgb(pal::kInk));
    paint(img, shape::capsule(22.5f, 1.5f, 36, 10, 0.8f), rgb(pal::kInk));
    // Painted after the cords to cover the point where they meet; the board below likewise hides
    // their lower ends, which reach y = 10, one pixel past its top edge.
    paintLit(img, shape::circle(22.5f, 2, 1.6f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    paintLit(img, shape::roundRect(3, 9, 42, 26, 4), look(pal::kWood, pal::kWoodDark, pal::kWoodLight, pal::kInk));
    paintLit(img, shape::circle(22.5f, 17.5f, 5.5f), look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk));
    paint(img, shape::rect(21.7f, 14.5f, 23.3f, 20.5f), rgb(pal::kGoldDark));
    for (float x : {8.0f, 37.0f}) paint(img, shape::circle(x, 17.5f, 1.2f), rgb(pal::kWoodDark));
    return img;
}

}  // namespace

// Each piece is drawn in a picture of its own and then handed to putPiece() with its sheet entry.
// The three menu items share one set of colours and differ only in their label.
void drawInterfaceSprites(Image& sheetImg) {
    putPiece(sheetImg, sheet::kXpIcon, xpIcon());
    putPiece(sheetImg, sheet::kHudPanel, hudPanel());
    putPiece(sheetImg, sheet::kHealthFrame, healthFrame());
    putPiece(sheetImg, sheet::kDialogBox, dialogBox());
    putPiece(sheetImg, sheet::kButtonYes, button("yes", pal::kGrass, pal::kGrassDark, pal::kGrassLight));
    putPiece(sheetImg, sheet::kButtonNo, button("no", pal::kRed, pal::kRedDark, pal::kRedLight));
    putPiece(sheetImg, sheet::kButtonOk, button("ok", pal::kSkyDeep, pal::kNavy, pal::kSky));
    putPiece(sheetImg, sheet::kMenuPlay, button("play", pal::kOrange, pal::kOrangeDark, pal::kGoldLight));
    putPiece(sheetImg, sheet::kMenuHelp, button("help", pal::kOrange, pal::kOrangeDark, pal::kGoldLight));
    putPiece(sheetImg, sheet::kMenuQuit, button("quit", pal::kOrange, pal::kOrangeDark, pal::kGoldLight));
    putPiece(sheetImg, sheet::kPointer, pointer());
    putPiece(sheetImg, sheet::kLevelNode, levelNode());
    putPiece(sheetImg, sheet::kLevelFinished,
             banner(215, 41, "level finished", 24, pal::kGoldLight, pal::kOrange, true));
    putPiece(sheetImg, sheet::kDoorHint, banner(141, 25, "press UP", 16, pal::kWhite, pal::kSkyLight, true));
    putPiece(sheetImg, sheet::kPause, banner(115, 37, "pause", 24, pal::kWhite, pal::kSkyLight, true));
    putPiece(sheetImg, sheet::kGameOver, banner(215, 37, "game over", 26, pal::kRedLight, pal::kRed, true));
    putPiece(sheetImg, sheet::kBadgeBought, badge(true));
    putPiece(sheetImg, sheet::kBadgeTooDear, badge(false));
    putPiece(sheetImg, sheet::kOrnament, ornament());
}
