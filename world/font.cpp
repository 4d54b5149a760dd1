/*
 * Draws text and numbers by cutting regions out of two picture strips. Characters become slots
 * through glyphSlot, and neighbouring entries of glyphX give each slot's left edge and width;
 * measuring and drawing use the same widths, so centred text lines up. The font owns both
 * pictures, and with a picture missing the drawing calls still run but show nothing. Load the
 * glyphs before the digits, because a successful glyph load discards the digit strip.
 */
#include "world/font.h"

#include <cstdarg>
#include <cstdio>

#include "platform/graphic.h"

// Equal neighbours make an empty glyph: slot 48, the backquote, runs from 357 to 357, so it shows
// nothing and does not move the pen.
const int32_t glyphX[76] = {
    0,   7,   12,  18,  24,  31,  37,  44,  50,  57,   // '0' to '9'
    64,  67,  70,  75,  81,  86,  93,  103, 113, 122,  // ':' to 'C'
    131, 140, 149, 158, 167, 176, 179, 185, 194, 203,  // 'D' to 'M'
    214, 223, 232, 241, 250, 259, 268, 277, 286, 296,  // 'N' to 'W'
    307, 315, 322, 328, 333, 340, 345, 353, 357, 357,  // 'X' to 'a'
    364, 371, 377, 384, 391, 397, 404, 411, 414, 418,  // 'b' to 'k'
    425, 428, 439, 446, 453, 460, 467, 473, 480, 486,  // 'l' to 'u'
    493, 500, 511, 518, 525, 532,                      // 'v' to 'z', end
};

namespace {

constexpr int32_t kSpaceWidth = 6;
constexpr int32_t kDigitWidth = 27;
constexpr int32_t kDigitHeight = 21;
constexpr int kTextBytes = 256;

int32_t advanceOf(unsigned char c) {
    int32_t slot = glyphSlot(c);
    if (slot < 0) return kSpaceWidth;
    return glyphX[slot + 1] - glyphX[slot];
}

// The caller owns the returned picture. A failed load frees it and gives null, so the font never
// keeps a half-loaded picture.
KGraphic* loadPicture(const char* path) {
    KGraphic* picture = MakePicture();
    if (!picture->LoadImageFile(path, true, true)) {
        delete picture;
        return nullptr;
    }
    return picture;
}

}  // namespace

int32_t glyphSlot(unsigned char c) {
    // ')' to '/' share the glyphs of '9' to '?'; the space and every
    // character outside the strip have none.
    if (c >= ')' && c <= '/') return c - 32;
    // '0' is 48 and gives slot 0; 'z' is 122 and gives slot 74, whose right edge is the table's
    // last entry. A wider range would read past the end of glyphX.
    if (c >= '0' && c <= 'z') return c - 48;
    return -1;
}

Font::~Font() {
    delete glyphs;
    delete digits;
}

bool Font::loadGlyphs(const char* path) {
    stripX = 1;
    stripY = 0;
    glyphHeight = 12;
    screenWidth = 1024;
    screenHeight = 768;
    // The old strip goes before the new one is read, so a failed reload leaves no glyphs at all.
    delete glyphs;
    glyphs = loadPicture(path);
    if (glyphs == nullptr) return false;
    delete digits;
    digits = nullptr;
    return true;
}

bool Font::loadDigits(const char* path) {
    delete digits;
    digits = loadPicture(path);
    return digits != nullptr;
}

int32_t Font::measure(const char* text) const {
    int32_t width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        width += advanceOf(*p);
    }
    return width;
}

namespace {

void drawGlyphs(const Font& font, const char* text, int32_t x, int32_t y, float alpha) {
    int32_t pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        int32_t slot = glyphSlot(*p);
        if (slot < 0) {
            pen += kSpaceWidth;
            continue;
        }
        int32_t left = font.stripX + glyphX[slot];
        int32_t w = glyphX[slot + 1] - glyphX[slot];
        if (font.glyphs != nullptr) {
            font.glyphs->DrawRegionTransformed(static_cast<float>(left), static_cast<float>(font.stripY),
                                               static_cast<float>(left + w),
                                               static_cast<float>(font.stripY + font.glyphHeight), pen, y,
                                               0.0f, 1.0f, alpha, false, false, 0.0f, 0.0f);
        }
        pen += w;
    }
}

}  // namespace

void Font::drawText(int32_t x, int32_t y, const char* format, ...) {
    char text[kTextBytes] = {0};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawGlyphs(*this, text, x, y, 1.0f);
}

void Font::drawTextCentered(int32_t y, float alpha, const char* format, ...) {
    char text[kTextBytes] = {0};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A text 200 px wide starts at (1024 - 200) / 2 = 412; one wider than the screen starts at a
    // negative x and overhangs both sides.
    drawGlyphs(*this, text, (screenWidth - measure(text)) / 2, y, alpha);
}

void Font::drawNumber(int32_t n, int32_t x, float zoom, int32_t y) {
    int32_t count = 0;
    // Counts the decimal digits. Zero needs the special case below to show one digit, and a
    // negative n gives a count of 0 and draws nothing.
    for (int32_t rest = n; rest > 0; rest /= 10) ++count;
    if (n == 0) count = 1;
    int32_t pen = x;
    for (int32_t k = count; k >= 1; --k) {
        int32_t rest = n;
        // Dropping the last k - 1 digits leaves the wanted one in the units place: for 305, k = 3
        // gives 3, k = 2 gives 30 and so 0, and k = 1 gives 5.
        for (int32_t i = 0; i < k - 1; ++i) rest /= 10;
        int32_t digit = rest % 10;
        if (digits != nullptr) {
            digits->DrawRegionTransformed(static_cast<float>(kDigitWidth * digit), 0.0f,
                                          static_cast<float>(kDigitWidth * digit + kDigitWidth),
                                          static_cast<float>(kDigitHeight), pen, y, 0.0f, zoom, 1.0f, false,
                                          false, 0.0f, 0.0f);
        }
        pen += kDigitWidth;
    }
}
