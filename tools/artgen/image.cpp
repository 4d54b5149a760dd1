/*
 * Pixel store and compositor for the generated pictures: float RGBA with straight, not
 * premultiplied, alpha, written out at the end as 8-bit PNG. Drawing goes through blend, which
 * clips to the picture and does the "over" arithmetic; fillRect and draw are loops around it.
 * Outline and halo work on finished art: they copy the picture, measure in the copy how strongly
 * nearby alpha reaches each pixel, and slip a colour beneath what is there. Both therefore belong
 * after the drawing they are to surround.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

Color rgb(uint32_t hex, float alpha) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

// Since t is clamped, callers may pass a ratio that runs past 1, as the mountain gradient does.
// Alpha is interpolated along with the colour.
Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 this darkens toward black; above 1 it moves toward white by the excess, so no channel
// overshoots. A channel of 0.4 scaled by 1.15 becomes 0.4 + 0.6 * 0.15 = 0.49, and a factor of 2
// or more gives white.
Color scale(Color c, float f) {
    if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Image::Image(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}

// The weighted colours are divided by the resulting alpha because they are stored straight. Over a
// pixel of alpha 0, k is 0, so the new colour arrives unchanged and the hidden old one cannot tint
// it.
void Image::blend(int x, int y, Color c, float coverage) {
    if (!inside(x, y)) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Color& d = at(x, y);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    float k = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * k) / oa;
    d.g = (c.g * sa + d.g * k) / oa;
    d.b = (c.b * sa + d.b * k) / oa;
    d.a = oa;
}

void Image::fill(Color c) { std::fill(px_.begin(), px_.end(), c); }

void Image::fillRect(int x, int y, int w, int h, Color c) {
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) blend(xx, yy, c);
}

void Image::draw(const Image& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) blend(dx + x, dy + y, src.at(x, y), alpha);
}

// The window may hang over the picture's border; pixels out there keep their initial value.
Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (inside(x + xx, y + yy)) out.at(xx, yy) = at(x + xx, y + yy);
    return out;
}

Image Image::flippedX() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.at(w_ - 1 - x, y) = at(x, y);
    return out;
}

// Averages the source area under each target pixel. Going from 3 columns to 2, sx is 1.5, so
// target column 0 takes column 0 with weight 1 and column 1 with weight 0.5.
Image Image::resized(int w, int h) const {
    Image out(w, h);
    const float sx = static_cast<float>(w_) / w, sy = static_cast<float>(h_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int yy = static_cast<int>(y0); yy < y1 && yy < h_; ++yy)
                for (int xx = static_cast<int>(x0); xx < x1 && xx < w_; ++xx) {
                    float wx = std::min(x1, xx + 1.0f) - std::max(x0, static_cast<float>(xx));
                    float wy = std::min(y1, yy + 1.0f) - std::max(y0, static_cast<float>(yy));
                    float k = std::max(0.0f, wx) * std::max(0.0f, wy);
                    const Color& c = at(xx, yy);
                    // Weighting by alpha keeps the colour of transparent pixels out of soft edges.
                    // One opaque red and one clear pixel average to pure red at alpha 0.5.
                    r += c.r * c.a * k;
                    g += c.g * c.a * k;
                    b += c.b * c.a * k;
                    a += c.a * k;
                    area += k;
                }
            if (a > 0) out.at(x, y) = {r / a, g / a, b / a, a / area};
        }
    return out;
}

void Image::fade(float f) {
    for (Color& c : px_) c.a *= f;
}

namespace {

// The strongest alpha of src within r px of (x, y), each neighbour's alpha
// weighted by weight(distance).
template <class F>
float reach(const Image& src, int x, int y, int r, F weight) {
    float cover = 0;
    for (int oy = -r; oy <= r; ++oy)
        for (int ox = -r; ox <= r; ++ox) {
            if (!src.inside(x + ox, y + oy)) continue;
            float dist = std::sqrt(static_cast<float>(ox * ox + oy * oy));
            cover = std::max(cover, src.at(x + ox, y + oy).a * weight(dist));
        }
    return cover;
}

}  // namespace

// Pixels already at least as opaque as c stay untouched, so solid art keeps its colour. (x, y)
// must lie inside the picture, as at() is used before blend's check.
void Image::putUnder(int x, int y, Color c) {
    Color& d = at(x, y);
    if (c.a <= d.a) return;
    Color top = d;
    d = c;
    blend(x, y, top);
}

void Image::outline(Color c, float width) {
    // Measured on a copy, or pixels just outlined would count as art and the outline would creep
    // onward.
    const Image src = *this;
    int r = static_cast<int>(std::ceil(width));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // With width 1.2 a direct neighbour gets 0.7, a diagonal one about 0.29, and distance
            // 2 nothing.
            float cover = reach(src, x, y, r, [&](float dist) { return std::clamp(width + 0.5f - dist, 0.0f, 1.0f); });
            putUnder(x, y, withAlpha(c, cover * c.a));
        }
}

void Image::halo(Color c, float radius) {
    const Image src = *this;
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cover = reach(src, x, y, r, [&](float dist) {
                // Smoothstep falloff: for radius 2.5, distance 1 gives about 0.74 and distance 2
                // about 0.26.
                float t = std::clamp(1.0f - dist / (radius + 0.5f), 0.0f, 1.0f);
                return t * t * (3 - 2 * t);
            });
            // Faded out toward the picture's edges, so that it never ends in a cut.
            float edge = std::min(std::min(x + 0.5f, w_ - x - 0.5f), std::min(y + 0.5f, h_ - y - 0.5f));
            putUnder(x, y, withAlpha(c, cover * std::clamp(edge / 2.0f, 0.0f, 1.0f) * c.a));
        }
}

bool Image::savePng(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later png call
    // lands in this cleanup branch.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "artgen: PNG error while writing %s\n", path.c_str());
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(w_) * 4);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Color& c = at(x, y);
            unsigned char a = byte(c.a);
            // Alpha that rounds to 0 also zeroes the colour bytes, so invisible pixels come out
            // identical.
            row[x * 4 + 0] = a ? byte(c.r) : 0;
            row[x * 4 + 1] = a ? byte(c.g) : 0;
            row[x * 4 + 2] = a ? byte(c.b) : 0;
            row[x * 4 + 3] = a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may only show up here.
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot finish %s\n", path.c_str());
    return ok;
}
