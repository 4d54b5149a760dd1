/*
 * Sets up the lettering styles and paints the panel behind them, so that pages built from these
 * helpers share one look.
 */
#include "screen_style.h"

#include "shapes.h"

TextLook heading(uint32_t top, uint32_t bottom, float line) {
    TextLook t;
    t.top = rgb(top);
    t.bottom = rgb(bottom);
    t.line = rgb(pal::kInk);
    t.lineWidth = line;
    t.shadow = rgb(pal::kInk, 0.5f);
    t.shadowX = 2;
    t.shadowY = 4;
    return t;
}

TextLook body(uint32_t color) {
    TextLook t;
    t.top = rgb(color);
    // White text runs down to cream; another colour stays flat.
    t.bottom = rgb(color == pal::kWhite ? pal::kCream : color);
    t.line = rgb(pal::kInk, 0.9f);
    t.lineWidth = 1.5f;
    return t;
}

void board(Image& img, float x0, float y0, float x1, float y1, float alpha) {
    Shape s = shape::roundRect(x0, y0, x1, y1, 18);
    // Painted back to front: offset shadow, gradient fill, gold ring 6 px inside, ink edge last.
    // The gradient divides by the height, so y1 must differ from y0.
    paint(img, shape::move(s, 4, 6), rgb(pal::kInk, 0.35f));
    paint(img, s,
          [&](float, float y) { return mix(rgb(pal::kNavy, alpha), rgb(0x141e44, alpha), (y - y0) / (y1 - y0)); });
    paint(img, shape::ring(shape::roundRect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, 13), 1.2f), rgb(pal::kGold, 0.9f));
    paint(img, shape::ring(s, 1.2f), rgb(pal::kInk));
}

void text(Image& img, const std::string& s, float size, int x, int baseline, const TextLook& lk, FontStyle style) {
    paintTextAt(img, s, style, size, x, baseline, lk);
}
