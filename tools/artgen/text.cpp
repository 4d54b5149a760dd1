/*
 * Turns strings into antialiased coverage masks with FreeType and paints them into an Image with
 * an outline, a drop shadow and a vertical gradient. renderText() takes a cached face, places the
 * glyphs along a pen line and merges them into one TextMask; paintText() lays that mask on the
 * picture by its origin and baseline. The two paintText... helpers at the end join these steps and
 * position the text by its visible ink rather than by its pen origin. Library and faces live in
 * function statics shared by all calls, and a failure to load either ends the program.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::string gFolder = "/usr/share/fonts/truetype/dejavu";

const char* fileOf(FontStyle s) {
    switch (s) {
    case FontStyle::Regular:
        return "DejaVuSans.ttf";
    case FontStyle::Bold:
        return "DejaVuSans-Bold.ttf";
    case FontStyle::Condensed:
        return "DejaVuSansCondensed.ttf";
    case FontStyle::CondensedBold:
        return "DejaVuSansCondensed-Bold.ttf";
    case FontStyle::SerifBold:
        return "DejaVuSerif-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l;
        if (FT_Init_FreeType(&l)) {
            std::fprintf(stderr, "artgen: FreeType does not start\n");
            std::exit(1);
        }
        return l;
    }();
    return lib;
}

FT_Face face(FontStyle s) {
    // Faces stay open for the rest of the run and are keyed by style alone, so setFontFolder()
    // affects only styles not yet loaded.
    static std::map<FontStyle, FT_Face> faces;
    auto it = faces.find(s);
    if (it != faces.end()) return it->second;
    std::string path = gFolder + "/" + fileOf(s);
    FT_Face f;
    if (FT_New_Face(library(), path.c_str(), 0, &f)) {
        std::fprintf(stderr, "artgen: cannot load the font %s (install fonts-dejavu-core)\n", path.c_str());
        std::exit(1);
    }
    faces[s] = f;
    return f;
}

}  // namespace

void setFontFolder(const std::string& folder) { gFolder = folder; }

// The ink bounds skip coverage of 0.05 or less, so faint antialiased fringes don't shift the
// alignment. Right and bottom are exclusive, one past the last inked pixel; a blank mask gives 0
// for all four.
int TextMask::inkLeft() const {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (at(x, y) > 0.05f) return x;
    return 0;
}
int TextMask::inkRight() const {
    for (int x = width - 1; x >= 0; --x)
        for (int y = 0; y < height; ++y)
            if (at(x, y) > 0.05f) return x + 1;
    return 0;
}
int TextMask::inkTop() const {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) > 0.05f) return y;
    return 0;
}
int TextMask::inkBottom() const {
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) > 0.05f) return y + 1;
    return 0;
}

TextMask renderText(const std::string& text, FontStyle style, float pixelSize, float xScale) {
    FT_Face f = face(style);
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 px becomes 800.
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
    // 16.16 fixed point: an xScale of 0.5 becomes 32768, while the height keeps its factor of 1.
    // The transform also scales each glyph's advance, so the spacing narrows with the shapes.
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(xScale * 65536)), 0, 0, 0x10000};
    FT_Set_Transform(f, &m, nullptr);

    int ascent = static_cast<int>(std::ceil(f->size->metrics.ascender / 64.0)) + 2;
    int descent = static_cast<int>(std::ceil(-f->size->metrics.descender / 64.0)) + 2;
    // First pass: the pen's extent.
    long pen = 0;
    // Starting both at 0 keeps the pen origin inside the box even when no glyph reaches it.
    int minX = 0, maxX = 0;
    struct Placed {
        int x, y, w, h;
        std::vector<unsigned char> bits;
    };
    std::vector<Placed> glyphs;
    FT_UInt previous = 0;
    // Unsigned, so bytes above 127 don't turn into negative character codes.
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(f, ch);
        if (previous && index && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        previous = index;
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) ||
            FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL))
            continue;
        FT_GlyphSlot g = f->glyph;
        Placed p;
        p.x = static_cast<int>(std::lround(pen / 64.0)) + g->bitmap_left;
        // Rows count downward from the baseline, so a glyph rising 10 px above it starts at y =
        // -10.
        p.y = -g->bitmap_top;
        p.w = static_cast<int>(g->bitmap.width);
        p.h = static_cast<int>(g->bitmap.rows);
        p.bits.resize(static_cast<size_t>(p.w) * p.h);
        // The slot's bitmap is overwritten by the next load, hence the copy. Source rows are pitch
        // bytes apart, which may be more than the width.
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.bits[static_cast<size_t>(y) * p.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x + p.w);
        ascent = std::max(ascent, -p.y + 1);
        descent = std::max(descent, p.y + p.h + 1);
        glyphs.push_back(std::move(p));
        pen += g->advance.x;
    }
    TextMask out;
    int margin = 2;
    // With minX = -1 and maxX = 40 the origin lands in column 3 and the mask is 45 wide, leaving 2
    // clear columns at each side.
    out.originX = -minX + margin;
    out.baseline = ascent;
    out.width = maxX - minX + 2 * margin;
    out.height = ascent + descent;
    out.advance = static_cast<int>(std::lround(pen / 64.0));
    out.cover.assign(static_cast<size_t>(out.width) * out.height, 0.0f);
    for (const Placed& p : glyphs)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                int mx = out.originX + p.x + x, my = out.baseline + p.y + y;
                if (mx < 0 || my < 0 || mx >= out.width || my >= out.height) continue;
                float& c = out.cover[static_cast<size_t>(my) * out.width + mx];
                // Overlapping neighbours add up, capped at full coverage.
                c = std::min(1.0f, c + p.bits[static_cast<size_t>(y) * p.w + x] / 255.0f);
            }
    // The face is cached and shared, so the transform must not leak into later use.
    FT_Set_Transform(f, nullptr, nullptr);
    return out;
}

void paintText(Image& img, const TextMask& m, int x, int baselineY, const TextLook& lk) {
    int ox = x - m.originX, oy = baselineY - m.baseline;
    // At least one row tall, so the gradient below never divides by zero on a blank mask.
    int top = m.inkTop(), bottom = std::max(m.inkBottom(), top + 1);
    int r = static_cast<int>(std::ceil(lk.lineWidth));
    // Widens the glyphs into an outline: the strongest nearby coverage, weighted by distance. With
    // a lineWidth of 1.5, neighbours at distance 1 count fully, diagonal ones about 0.59 and those
    // at distance 2 not at all. It reads beyond the mask's edges, so at() has to accept such
    // coordinates.
    auto lineCover = [&](int mx, int my) {
        float c = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                float w = std::clamp(lk.lineWidth + 0.5f - dist, 0.0f, 1.0f);
                c = std::max(c, m.at(mx + dx, my + dy) * w);
            }
        return c;
    };
    // Room for outline and shadow outside the mask.
    int pad = r + std::max(std::abs(lk.shadowX), std::abs(lk.shadowY)) + 1;
    // The shadow gets a pass of its own, so that one letter's shadow can't fall on a neighbour
    // already painted.
    for (int my = -pad; my < m.height + pad; ++my)
        for (int mx = -pad; mx < m.width + pad; ++mx) {
            int px = ox + mx, py = oy + my;
            if (!img.inside(px, py)) continue;
            if (lk.shadow.a > 0) {
                int sx = mx - lk.shadowX, sy = my - lk.shadowY;
                // The shadow is cast by the outlined shape when there is an outline, otherwise by
                // the bare glyphs.
                float sc = lk.line.a > 0 ? lineCover(sx, sy) : m.at(sx, sy);
                if (sc > 0) img.blend(px, py, lk.shadow, sc);
            }
        }
    for (int my = -pad; my < m.height + pad; ++my)
        for (int mx = -pad; mx < m.width + pad; ++mx) {
            int px = ox + mx, py = oy + my;
            if (!img.inside(px, py)) continue;
            if (lk.line.a > 0) {
                float lc = lineCover(mx, my);
                if (lc > 0) img.blend(px, py, lk.line, lc);
            }
            float c = m.at(mx, my);
            if (c > 0) {
                float t = std::clamp((my - top) / static_cast<float>(bottom - top), 0.0f, 1.0f);
                img.blend(px, py, mix(lk.top, lk.bottom, t), c);
            }
        }
}

TextMask paintTextCentered(Image& img, const std::string& text, FontStyle style, float size, float cx, float cy,
                           const TextLook& look, float xScale) {
    TextMask m = renderText(text, style, size, xScale);
    // Ink centre measured from the pen origin: ink from 4 to 24 with originX 3 gives 11, so for cx
    // = 50 the pen starts at 39 and the ink covers 40 to 60.
    float inkCx = (m.inkLeft() + m.inkRight()) / 2.0f - m.originX;
    float inkCy = (m.inkTop() + m.inkBottom()) / 2.0f - m.baseline;
    paintText(img, m, static_cast<int>(std::lround(cx - inkCx)), static_cast<int>(std::lround(cy - inkCy)), look);
    return m;
}

TextMask paintTextAt(Image& img, const std::string& text, FontStyle style, float size, int x, int baselineY,
                     const TextLook& look, float xScale) {
    TextMask m = renderText(text, style, size, xScale);
    // Cancels the first glyph's side bearing, so the ink itself begins at x.
    paintText(img, m, x - (m.inkLeft() - m.originX), baselineY, look);
    return m;
}
