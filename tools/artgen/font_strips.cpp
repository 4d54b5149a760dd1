// "fonte.png": the proportional glyph strip, '0' to 'z' in the fixed cells of
// the game's glyph table (12 px high, from x = 1); slot 13 holds the minus.
// "numbers.png": ten bold digits centred in 27 x 21 cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "palette.h"
#include "pictures.h"
#include "shapes.h"
#include "text.h"

namespace {

// Left edge of each glyph slot, relative to x = 1; the 76th value closes slot 74.
const int kGlyphX[76] = {0,   7,   12,  18,  24,  31,  37,  44,  50,  57,  64,  67,  70,  75,  81,  86,  93,  103, 113,
                         122, 131, 140, 149, 158, 167, 176, 179, 185, 194, 203, 214, 223, 232, 241, 250, 259, 268, 277,
                         286, 296, 307, 315, 322, 328, 333, 340, 345, 353, 357, 357, 364, 371, 377, 384, 391, 397, 404,
                         411, 414, 418, 425, 428, 439, 446, 453, 460, 467, 473, 480, 486, 493, 500, 511, 518, 525, 532};
constexpr int kMinusSlot = 13;
constexpr int kBaseline = 9;

// Each glyph is white with a dark outline, so that text reads over any art
// (the damage numbers float over the level). The outline takes the cell's
// spacing column on the right and, where the glyph leaves room, its first
// column; between two letters the two outlines meet.
void glyphInto(Image& img, int slot) {
    int x0 = 1 + kGlyphX[slot], width = kGlyphX[slot + 1] - kGlyphX[slot];
    if (width <= 0) return;
    int room = std::max(1, width - 1);  // one column of spacing on the right
    Image cell(width, 12);
    Color ink = rgb(pal::kWhite);
    if (slot == kMinusSlot) {
        for (int x = 1; x < room; ++x)
            for (int y = 6; y < 8; ++y) cell.at(x, y) = ink;
    } else {
        std::string ch(1, static_cast<char>(48 + slot));
        TextMask m = renderText(ch, FontStyle::Bold, 10.5f);
        int inkW = m.inkRight() - m.inkLeft();
        if (inkW > room) m = renderText(ch, FontStyle::Bold, 10.5f, room / static_cast<float>(inkW) * 0.98f);
        inkW = m.inkRight() - m.inkLeft();
        int left = inkW < room ? std::max(1, (room - inkW + 1) / 2) : 0;
        TextLook lk;
        lk.top = rgb(pal::kWhite);
        lk.bottom = rgb(pal::kCream);
        paintText(cell, m, left - (m.inkLeft() - m.originX), kBaseline, lk);
    }
    cell.outline(rgb(pal::kInk), 1.2f);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < width; ++x) img.at(x0 + x, y) = cell.at(x, y);
}

}  // namespace

Image drawGlyphStrip() {
    Image img(534, 12);
    for (int slot = 0; slot < 75; ++slot) glyphInto(img, slot);
    return img;
}

// The digits stand over whatever the screen shows behind the HUD (canopy,
// earth, stone, the night sky), so each has a firm outline and a soft dark
// backing instead of a drop shadow.
Image drawDigitStrip() {
    Image img(270, 21);
    TextLook lk;
    lk.top = rgb(pal::kGoldLight);
    lk.bottom = rgb(pal::kOrange);
    lk.line = rgb(pal::kInk);
    lk.lineWidth = 1.7f;
    const float size = 18;
    // One baseline for all: the digits sit level in a row of numbers, the
    // row centred on the cell's middle by the ink of "0".
    TextMask zero = renderText("0", FontStyle::Bold, size);
    int baseline = static_cast<int>(
        std::lround(10.5f + (zero.baseline - zero.inkTop() - (zero.inkBottom() - zero.inkTop()) / 2.0f)));
    for (int d = 0; d < 10; ++d) {
        Image cell(27, 21);
        TextMask m = renderText(std::to_string(d), FontStyle::Bold, size);
        float inkCx = (m.inkLeft() + m.inkRight()) / 2.0f - m.originX;
        paintText(cell, m, static_cast<int>(std::lround(13.5f - inkCx)), baseline, lk);
        cell.halo(rgb(pal::kInk, 0.6f), 2.5f);
        img.draw(cell, 27 * d, 0);
    }
    return img;
}
