// The full-screen pictures drawn over the backdrops: the title overlay with
// the logo, the help page and the credits; and the debug symbols of the
// tile properties.
#include <algorithm>
#include <cmath>
#include <string>

#include "noise.h"
#include "palette.h"
#include "pictures.h"
#include "screen_style.h"
#include "shapes.h"
#include "text.h"

// One letter of the logo: a dark outer outline and a cream inner one round
// a warm gradient, a glossy band across its upper half and a drop shadow.
void logoLetter(Image& img, const TextMask& m, int x, int baseline, float size = 150) {
    float k = size / 150;
    TextLook outer = heading(pal::kGoldLight, pal::kOrange, 8.0f * k);
    outer.shadowX = static_cast<int>(std::lround(4 * k));
    outer.shadowY = static_cast<int>(std::lround(10 * k));
    outer.shadow = rgb(pal::kInk, 0.45f);
    paintText(img, m, x, baseline, outer);
    // The second pass goes over the first with a narrower line, so the dark rim stays visible
    // outside the cream one. Its shadow is fully transparent, since another one would fall on the
    // outer pass.
    TextLook inner = heading(pal::kGold, 0xe8501a, 3.5f * k);
    inner.line = rgb(pal::kCream);
    inner.shadow = rgb(0, 0);
    paintText(img, m, x, baseline, inner);
    // The gloss: a light band over the top of the fill.
    int top = m.inkTop(), bottom = m.inkBottom();
    // Maps mask pixels to picture pixels: the mask's origin column and baseline row land on x and
    // baseline.
    int ox = x - m.originX, oy = baseline - m.baseline;
    for (int my = top; my < bottom; ++my) {
        float t = (my - top) / static_cast<float>(bottom - top);
        if (t > 0.36f) break;
        float a = t < 0.06f ? 0.0f : 0.32f;
        for (int mx = 0; mx < m.width; ++mx) {
            // Only well inside the letter, so that the gloss keeps off the rims.
            int e = std::max(1, static_cast<int>(std::lround(3 * k)));
            // The product is above zero only where the pixel and its neighbours left, right and
            // below are inked; at full size those lie 3, 3 and 4 px away. Nothing above is
            // sampled, because the first 6% of the height gets no gloss anyway.
            float c = m.at(mx, my) * m.at(mx, my + e + 1) * m.at(mx - e, my) * m.at(mx + e, my);
            if (c > 0) img.blend(ox + mx, oy + my, rgb(pal::kWhite), a * c);
        }
    }
}

Image drawTitleOverlay() {
    Image img(1024, 768);
    // The logo: chunky letters bouncing up and down along the line.
    const char* letters = "PELMOX";
    // Each letter is rendered once and measured before anything is drawn, because the centred
    // start depends on the summed ink widths plus the five 8 px gaps.
    TextMask masks[6];
    float total = 0;
    for (int i = 0; i < 6; ++i) {
        masks[i] = renderText(std::string(1, letters[i]), FontStyle::Bold, 150);
        total += masks[i].inkRight() - masks[i].inkLeft() + (i ? 8 : 0);
    }
    float x = 512 - total / 2;
    // Offsets to the baseline; y grows downward, so 6 puts the first letter at 268 and -12 lifts
    // the fourth to 250.
    static const int bounce[6] = {6, -10, 2, -12, 4, -6};
    for (int i = 0; i < 6; ++i) {
        // Subtracting the distance from origin to ink puts the visible left edge at x, so side
        // bearings don't disturb the spacing.
        logoLetter(img, masks[i], static_cast<int>(x) - (masks[i].inkLeft() - masks[i].originX), 262 + bounce[i]);
        x += masks[i].inkRight() - masks[i].inkLeft() + 8;
    }
    TextLook sub = body(pal::kWhite);
    sub.lineWidth = 2.2f;
    sub.shadow = rgb(pal::kInk, 0.4f);
    sub.shadowY = 2;
    paintTextCentered(img, "a jump and run adventure", FontStyle::Bold, 26, 512, 318, sub);
    // Frame for the menu: the items are drawn over it by the game.
    board(img, 408, 398, 616, 546, 0.85f);
    paintTextCentered(img, "Up / Down and Return", FontStyle::Bold, 16, 512, 575, sub);
    return img;
}

// A keyboard key cap: a light rounded key with its label or an arrow,
// ink-left edge at x, centred on row cy; returns its right edge.
float keyCap(Image& img, float x, float cy, const std::string& label, int arrow = -1) {
    TextMask m = renderText(label, FontStyle::Bold, 17);
    // An arrow cap is fixed at 34 px whatever its label; a labelled one leaves 10 px on either
    // side of the ink and is never narrower than 34.
    float w = arrow >= 0 ? 34.0f : std::max(34.0f, m.inkRight() - m.inkLeft() + 20.0f);
    Shape cap = shape::roundRect(x, cy - 16, x + w, cy + 15, 6);
    paint(img, shape::move(cap, 0, 3), rgb(pal::kInk, 0.6f));
    paintLit(img, cap, look(pal::kStoneLight, pal::kStone, pal::kWhite, pal::kInk, 1.3f));
    paint(img, shape::roundRect(x + 4, cy - 13, x + w - 4, cy + 9, 4), rgb(pal::kWhite, 0.35f));
    TextLook ink;
    ink.top = rgb(pal::kGreyDark);
    ink.bottom = rgb(pal::kInk);
    float cx = x + w / 2;
    if (arrow >= 0) {
        // 0 left, 1 up, 2 right, 3 down: a triangle head on a stem.
        Shape a = shape::unite(shape::triangle({cx - 8, cy - 1}, {cx, cy - 10}, {cx + 8, cy - 1}),
                               shape::rect(cx - 3, cy - 2, cx + 3, cy + 8));
        // The arrow is built pointing up, so code 1 turns by 0; 0 gives -90 degrees (left), 2
        // gives 90 (right) and 3 gives 180 (down).
        a = shape::rotate(a, arrow * kPi / 2 - kPi / 2, cx, cy - 1);
        paint(img, a, rgb(pal::kGreyDark));
    } else {
        paintTextCentered(img, label, FontStyle::Bold, 17, cx, cy - 1.5f, ink);
    }
    return x + w;
}

// Paints body text at x, shrinking it until it fits into maxWidth.
void fittedText(Image& img, const std::string& s, float size, int x, int baseline, int maxWidth, const TextLook& lk) {
    while (size > 12 && renderText(s, FontStyle::Bold, size).advance > maxWidth) size -= 0.5f;
    // The shrinking stops at size 12, so a very long string can still run past maxWidth here.
    text(img, s, size, x, baseline, lk);
}

Image drawHelpPage() {
    Image img(1024, 768);
    board(img, 112, 60, 912, 720, 0.92f);
    paintTextCentered(img, "How to play", FontStyle::Bold, 52, 512, 118, heading(pal::kGoldLight, pal::kOrange));
    // One line of help: a null key means no cap in that slot, and an arrow of -1 means the cap
    // shows its text instead.
    struct Row {
        const char* keys[2];
        int arrows[2];
        const char* what;
    };
    const Row rows[] = {
        {{"", ""}, {0, 2}, "walk; move along a rope you hang from"},
        {{"", nullptr}, {1, -1}, "aim up, climb a rope, go through doors and exits"},
        {{"", nullptr}, {3, -1}, "crouch, climb down, let go of a rope"},
        {{"Space", nullptr}, {-1, -1}, "jump: hold it to jump higher, or to swim up"},
        {{"Shift", nullptr}, {-1, -1}, "fire your weapon (either Shift)"},
        {{"P", nullptr}, {-1, -1}, "pause"},
        {{"Escape", nullptr}, {-1, -1}, "quit the game"},
        {{"Return", nullptr}, {-1, -1}, "confirm"},
    };
    // Eight rows 50 px apart put the last at 538, above the hints at 605; a ninth would sit at 588
    // and crowd them.
    int y = 188;
    for (const Row& r : rows) {
        // Two arrow caps end at 236, well before the text column at 330. The text may then run to
        // 890, inside the board's edge at 912.
        float x = 160;
        for (int i = 0; i < 2; ++i)
            if (r.keys[i] != nullptr) x = keyCap(img, x, y, r.keys[i], r.arrows[i]) + 8;
        fittedText(img, r.what, 22, 330, y + 8, 560, body());
        y += 50;
    }
    paintTextCentered(img, "Title: Up / Down and Return     Map: Left / Right and Return", FontStyle::Bold, 20, 512,
                      605, body(pal::kSkyLight));
    paintTextCentered(img, "Shop: arrows, Return to buy, Space to leave", FontStyle::Bold, 20, 512, 640,
                      body(pal::kSkyLight));
    paintTextCentered(img, "Return: back to the title", FontStyle::Bold, 18, 512, 688, body(pal::kGoldLight));
    return img;
}

Image drawCreditsPage() {
    Image img(1024, 768);
    board(img, 162, 90, 862, 690, 0.92f);
    {
        // The logo's lettering, smaller.
        TextMask logo = renderText("PELMOX", FontStyle::Bold, 84);
        // The ink's centre measured from the text origin, which is the point logoLetter places.
        // Subtracting it from 512 and 168 centres the visible letters there.
        float inkCx = (logo.inkLeft() + logo.inkRight()) / 2.0f - logo.originX;
        float inkCy = (logo.inkTop() + logo.inkBottom()) / 2.0f - logo.baseline;
        logoLetter(img, logo, static_cast<int>(std::lround(512 - inkCx)), static_cast<int>(std::lround(168 - inkCy)),
                   84);
    }
    // Gold stars twinkling round the board.
    const Vec2 stars[] = {{120, 70}, {930, 120}, {95, 420}, {945, 380}, {140, 720}, {900, 715}, {520, 40}, {250, 740}};
    for (int i = 0; i < 8; ++i) {
        std::vector<Vec2> star;
        // Size and tilt come from hashes of the star's index, so they vary between stars but
        // repeat on every run; the radius is 9 to 17 px.
        float r = 9 + hashUnit(i, 0, 12) * 8;
        for (int j = 0; j < 10; ++j) {
            // Ten corners 36 degrees apart, starting near the top, alternate between the full
            // radius and 0.42 of it, which makes five points. The tilt is the same for all ten, so
            // the star turns without bending.
            float a = -kPi / 2 + j * kPi / 5 + hashUnit(i, 1, 12) * 0.4f;
            float rr = j % 2 ? r * 0.42f : r;
            star.push_back({stars[i].x + std::cos(a) * rr, stars[i].y + std::sin(a) * rr});
        }
        paintLit(img, shape::polygon(star), look(pal::kGoldLight, pal::kGold, pal::kWhite, pal::kInk, 1.3f));
    }
    paintTextCentered(img, "You made it through all ten levels!", FontStyle::Bold, 28, 512, 270, body(pal::kGoldLight));
    const char* lines[] = {"Game, levels and code: the PELMOX team", "Pictures drawn by our own picture generator",
                           "Sounds and music made by our own sound generator", "Lettering: the DejaVu fonts"};
    // Rows fall at 350, 405, 460 and 515; a line shrinks in half steps until it is at most 620 px
    // wide or reaches size 14.
    int y = 350;
    for (const char* l : lines) {
        float size = 22;
        while (size > 14 && renderText(l, FontStyle::Bold, size).advance > 620) size -= 0.5f;
        paintTextCentered(img, l, FontStyle::Bold, size, 512, y, body());
        y += 55;
    }
    paintTextCentered(img, "Thanks for playing!", FontStyle::Bold, 36, 512, 610,
                      heading(pal::kSkyLight, pal::kSky, 2.5f));
    return img;
}

Image drawPropertyTable() {
    // Thirteen columns of ten 48 px cells: code 75 lands in column 7, row 5, at (336, 240). Codes
    // from 0 to 129 fit.
    Image img(624, 480);
    struct Symbol {
        int code;
        const char* label;
        uint32_t tint;
    };
    const Symbol symbols[] = {
        {11, "1way", pal::kWood},    {20, "solid", pal::kRed},     {21, "sunk", pal::kOrange},
        {30, "prbA", pal::kGrey},    {31, "/", pal::kGold},        {40, "prbB", pal::kGrey},
        {41, "\\", pal::kGold},      {51, "ledge", pal::kWood},    {55, "soft", pal::kGrass},
        {61, "spike", pal::kRed},    {65, "water", pal::kSkyDeep}, {66, "warp1", pal::kPurple},
        {67, "exit1", pal::kPurple}, {68, "hrope", pal::kWood},    {69, "key1", pal::kGold},
        {74, "switch", pal::kTeal},  {75, "EXIT", pal::kGrass},    {76, "warp2", pal::kPurple},
        {77, "exit2", pal::kPurple}, {78, "vrope", pal::kWood},    {79, "key2", pal::kGold},
        {85, "shop", pal::kTeal},    {86, "warp3", pal::kPurple},  {87, "exit3", pal::kPurple},
        {89, "key3", pal::kGold},    {99, "key4", pal::kGold},     {109, "key5", pal::kGold},
        {119, "key6", pal::kGold},
    };
    const int spawns[] = {60, 62, 63,  64,  72,  80,  81,  82,  90,  91,  92,  93,
                          94, 98, 100, 101, 102, 103, 110, 111, 112, 113, 121, 122};
    const int idle[] = {33, 43, 50, 53, 73, 96, 104};
    auto cell = [&](int code, const char* label, uint32_t tint) {
        int x = 48 * (code / 10), y = 48 * (code % 10);
        // Drawn on a tile of its own, so a label that is too wide is cut at the cell's edge
        // instead of spilling into the next code.
        Image c(48, 48);
        paint(c, shape::roundRect(1, 27, 47, 47, 4), rgb(tint, 0.45f));
        paint(c, shape::ring(shape::roundRect(1, 27, 47, 47, 4), 0.6f), rgb(tint, 0.9f));
        TextLook t = body();
        t.lineWidth = 1.0f;
        paintTextCentered(c, label, FontStyle::CondensedBold, 11, 24, 37, t);
        img.draw(c, x, y);
    };
    // A code belongs in just one of the three lists, since a later cell is drawn over an earlier
    // one.
    for (const Symbol& s : symbols) cell(s.code, s.label, s.tint);
    for (int code : spawns) cell(code, "spawn", pal::kPink);
    for (int code : idle) cell(code, "-", pal::kGreyDark);
    return img;
}
