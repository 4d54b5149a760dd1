// The game's text and number drawing: a proportional glyph strip
// ("fonte.png", glyphs 12 px high from x = 1) and a strip of ten 27 x 21
// digit cells ("numbers.png").
#pragma once
#include <cstdint>

class KGraphic;

class Font {
public:
    Font() = default;
    // Releases the two pictures (the game keeps its one font for the run).
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    KGraphic* glyphs = nullptr;  // owned; null when its load failed
    KGraphic* digits = nullptr;  // owned; null when its load failed
    int32_t stripX = 1;
    int32_t stripY = 0;
    int32_t glyphHeight = 12;
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;

    bool loadGlyphs(const char* path);
    bool loadDigits(const char* path);

    // Formats printf-style into 256 bytes (a longer text is cut at 255
    // characters) and draws it with the first glyph's top-left at (x, y).
    void drawText(int32_t x, int32_t y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Draws the formatted text centred across the screen at the given alpha.
    void drawTextCentered(int32_t y, float alpha, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // Draws n in decimal, the first digit's cell at (x, y); every digit
    // advances 27 px whatever the zoom.
    void drawNumber(int32_t n, int32_t x, float zoom, int32_t y);

    // The width in pixels of a text as drawn (no formatting).
    int32_t measure(const char* text) const;
};

// The built-in table of glyph columns: slot g covers stripX + glyphX[g] up to
// stripX + glyphX[g + 1]. 76 values, the last one closing slot 74.
extern const int32_t glyphX[76];

// The glyph slot of a character, or -1 for a character without one (it then
// advances the pen like a space).
int32_t glyphSlot(unsigned char c);
