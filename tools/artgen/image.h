// An RGBA picture in floats (straight alpha) with source-over blending, and
// its PNG output. Everything the generator draws ends up in one of these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha of its own.
Color rgb(uint32_t hex, float alpha = 1.0f);
Color mix(Color a, Color b, float t);
// Multiplies the colour by f (below 1 darker, above 1 toward white).
Color scale(Color c, float f);
Color withAlpha(Color c, float alpha);

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Color& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Color& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Source over, the colour's alpha times coverage.
    void blend(int x, int y, Color c, float coverage = 1.0f);
    void fill(Color c);
    void fillRect(int x, int y, int w, int h, Color c);
    // Draws src with its top-left corner at (dx, dy), its alpha times alpha.
    void draw(const Image& src, int dx, int dy, float alpha = 1.0f);
    Image crop(int x, int y, int w, int h) const;
    Image flippedX() const;
    // The picture shrunk (or grown) to w x h, each new pixel the area average
    // of what it covers (alpha-weighted).
    Image resized(int w, int h) const;
    // Multiplies every alpha by f.
    void fade(float f);
    // Erases everything (sets alpha 0) where keep is false.
    template <class F>
    void mask(F keep) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (!keep(x, y)) at(x, y).a = 0;
    }

    // A dark rim around the opaque shape: every transparent pixel within
    // width px of an opaque one gets colour c (a silhouette outline).
    void outline(Color c, float width = 1.0f);
    // A soft backing: every pixel within radius px of the opaque shape gets
    // colour c, strongest next to the shape and fading out, put under what is
    // there, fading out toward the picture's edges. Makes a piece read over
    // busy art.
    void halo(Color c, float radius);

    // Writes an 8-bit RGBA PNG; false (and a line on stderr) on failure.
    bool savePng(const std::string& path) const;

private:
    // Puts c under the pixel's colour where c is the more opaque.
    void putUnder(int x, int y, Color c);

    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};
