/*
 * Describes shapes as signed distance functions, negative inside, each paired with a bounding box,
 * and paints them with soft edges. The combinators copy their inputs' distance functions into new
 * closures, so a shape may be built from temporaries. The paint routines have scan visit the pixel
 * centres of the box and turn distance into coverage. Too small a box cuts the drawing off, so
 * whatever widens a shape must widen its box as well.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float len(float x, float y) { return std::sqrt(x * x + y * y); }

Box join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box meet(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box pad(Box a, float by) { return {a.x0 - by, a.y0 - by, a.x1 + by, a.y1 + by}; }

// Projects the point onto the segment and clamps to its ends; h is 0 at a and 1 at b. A segment of
// no length counts as the point a, which avoids dividing by zero.
float segDist(float px, float py, float ax, float ay, float bx, float by, float* t = nullptr) {
    float dx = bx - ax, dy = by - ay;
    float l2 = dx * dx + dy * dy;
    float h = l2 > 0 ? clamp01(((px - ax) * dx + (py - ay) * dy) / l2) : 0;
    if (t) *t = h;
    return len(px - ax - dx * h, py - ay - dy * h);
}

}  // namespace

namespace shape {

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return len(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                float px = (x - cx) / rx, py = (y - cy) / ry;
                float k0 = len(px, py);
                float k1 = len(px / rx, py / ry);
                // At the centre the formula would be 0/0; the smaller radius is the true depth
                // there. Elsewhere the result is an estimate of the distance, with the right sign
                // and 0 on the outline.
                if (k1 <= 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape roundRect(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // A radius above half the shorter side is cut down: a box 10 px high gets corners of at most
    // 5.
    float r = std::min({radius, hx, hy});
    return {[=](float x, float y) {
                float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
                return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x0, y0, x1, y1}};
}

Shape rect(float x0, float y0, float x1, float y1) { return roundRect(x0, y0, x1, y1, 0); }

Shape capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](float x, float y) { return segDist(x, y, ax, ay, bx, by) - r; },
            {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

Shape taper(float ax, float ay, float bx, float by, float ra, float rb) {
    float r = std::max(ra, rb);
    return {[=](float x, float y) {
                float t;
                float d = segDist(x, y, ax, ay, bx, by, &t);
                return d - (ra + (rb - ra) * t);
            },
            {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

Shape polygon(std::vector<Vec2> v) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2& p : v) b = join(b, {p.x, p.y, p.x, p.y});
    return {[v](float x, float y) {
                size_t n = v.size();
                float d = 1e9f;
                bool in = false;
                // Starting j at the last corner closes the outline, so the first point need not be
                // repeated. With no points the loop is skipped and the inverted box gives scan
                // nothing to visit.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    d = std::min(d, segDist(x, y, v[j].x, v[j].y, v[i].x, v[i].y));
                    // Flips for each edge crossed to the right of the point. The uneven comparison
                    // counts a shared corner once and passes over level edges, whose height would
                    // be a zero divisor.
                    if ((v[i].y > y) != (v[j].y > y) &&
                        x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        in = !in;
                }
                return in ? -d : d;
            },
            b};
}

Shape triangle(Vec2 a, Vec2 b, Vec2 c) { return polygon({a, b, c}); }

// Folds the distance at the outline, giving a band that reaches half to either side; hence the
// wider box.
Shape ring(const Shape& s, float half) {
    auto d = s.d;
    return {[=](float x, float y) { return std::fabs(d(x, y)) - half; }, pad(s.box, half)};
}

Shape unite(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, join(a.box, b.box)};
}

Shape smoothUnite(const Shape& a, const Shape& b, float k) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) {
                float d1 = da(x, y), d2 = db(x, y);
                // Where the distances differ by k or more, this is the plain minimum. Closer than
                // that the join is filled: with k 40 and both distances 10, h is 0.5 and the
                // result is 10 - 40 * 0.25 = 0, so the new edge passes there. k must not be 0.
                float h = clamp01(0.5f + 0.5f * (d2 - d1) / k);
                return d2 + (d1 - d2) * h - k * h * (1 - h);
            },
            pad(join(a.box, b.box), k)};
}

Shape intersect(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, meet(a.box, b.box)};
}

Shape subtract(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.box};
}

Shape grow(const Shape& s, float by) {
    auto d = s.d;
    // A negative by shrinks the shape but leaves the box, which is then merely larger than needed.
    return {[=](float x, float y) { return d(x, y) - by; }, pad(s.box, std::max(by, 0.0f))};
}

Shape rotate(const Shape& s, float angle, float px, float py) {
    auto d = s.d;
    float c = std::cos(angle), sn = std::sin(angle);
    // Bounding box of the turned box corners.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float cx : {s.box.x0, s.box.x1})
        for (float cy : {s.box.y0, s.box.y1}) {
            float rx = px + (cx - px) * c - (cy - py) * sn;
            float ry = py + (cx - px) * sn + (cy - py) * c;
            b = join(b, {rx, ry, rx, ry});
        }
    // The sample point is turned back by the angle and looked up in the unturned shape, while the
    // corners above are turned forward. A positive angle is clockwise on screen, as y points down.
    return {[=](float x, float y) {
                float ux = px + (x - px) * c + (y - py) * sn;
                float uy = py - (x - px) * sn + (y - py) * c;
                return d(ux, uy);
            },
            b};
}

Shape move(const Shape& s, float dx, float dy) {
    auto d = s.d;
    return {[=](float x, float y) { return d(x - dx, y - dy); },
            {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

Shape mirrorX(const Shape& s, float axis) {
    auto d = s.d;
    return {[=](float x, float y) { return d(2 * axis - x, y); },
            {2 * axis - s.box.x1, s.box.y0, 2 * axis - s.box.x0, s.box.y1}};
}

}  // namespace shape

Look look(uint32_t base, uint32_t dark, uint32_t light, uint32_t line, float lineWidth) {
    Look l;
    l.base = rgb(base);
    l.dark = rgb(dark);
    l.light = rgb(light);
    l.line = rgb(line);
    l.lineWidth = lineWidth;
    return l;
}

namespace {

template <class F>
void scan(Image& img, Box b, float margin, F f) {
    // Clipping to the picture lets a shape lie partly or wholly outside it; the margin takes in
    // the soft fringe beyond the box.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - margin)));
    int x1 = std::min(img.width() - 1, static_cast<int>(std::ceil(b.x1 + margin)));
    int y1 = std::min(img.height() - 1, static_cast<int>(std::ceil(b.y1 + margin)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(x, y, x + 0.5f, y + 0.5f);
}

}  // namespace

void paint(Image& img, const Shape& s, Color c) {
    scan(img, s.box, 1.5f, [&](int x, int y, float fx, float fy) {
        // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside; a centre
        // right on the edge gets 0.5.
        float cov = clamp01(0.5f - s(fx, fy));
        if (cov > 0) img.blend(x, y, c, cov);
    });
}

void paint(Image& img, const Shape& s, const std::function<Color(float, float)>& shader) {
    scan(img, s.box, 1.5f, [&](int x, int y, float fx, float fy) {
        float cov = clamp01(0.5f - s(fx, fy));
        if (cov > 0) img.blend(x, y, shader(fx, fy), cov);
    });
}

float litAmount(const Shape& s, float x, float y, float depth) {
    const float e = 0.5f;
    float d = s(x, y);
    float gx = s(x + e, y) - s(x - e, y);
    float gy = s(x, y + e) - s(x, y - e);
    float gl = len(gx, gy);
    if (gl > 1e-6f) {
        gx /= gl;
        gy /= gl;
    }
    // Models a rounded rim: k is 1 at the edge and 0 from depth inward, where the surface faces
    // the viewer. That flat part comes out at about 0.6 * 0.75 + 0.35 = 0.8, the level at which
    // paintLit starts adding the highlight.
    float k = 1.0f - clamp01(-d / depth);
    float nx = gx * k, ny = gy * k, nz = std::sqrt(std::max(0.0f, 1 - k * k));
    const float lx = -0.5f, ly = -0.62f, lz = 0.6f;  // top left, toward the viewer
    float ll = len(len(lx, ly), lz);
    float diff = (nx * lx + ny * ly + nz * lz) / ll;
    return clamp01(diff * 0.75f + 0.35f);
}

void paintLit(Image& img, const Shape& s, const Look& lk, const std::function<Color(float, float)>& base) {
    float lw = lk.lineWidth;
    scan(img, s.box, lw + 1.5f, [&](int x, int y, float fx, float fy) {
        float d = s(fx, fy);
        // The line lies outside the shape, lw px wide, so outer covers shape and line together
        // while inner covers the shape alone.
        float outer = lw > 0 ? clamp01(0.5f - (d - lw)) : clamp01(0.5f - d);
        if (outer <= 0) return;
        float inner = clamp01(0.5f - d);
        Color c = lk.line;
        if (inner > 0) {
            float l = litAmount(s, fx, fy, lk.depth);
            Color b = base(fx, fy);
            // The dark side keeps the texture: the base scaled as the look's dark is.
            auto ratio = [](float d, float b) { return b > 0.02f ? d / b : d; };
            // With a base channel of 0.5 and a dark one of 0.25, a texture value of 0.8 becomes
            // 0.4. A base channel of 0.02 or less would blow the ratio up, so the dark value
            // itself is the factor then.
            Color dark{b.r * ratio(lk.dark.r, lk.base.r), b.g * ratio(lk.dark.g, lk.base.g),
                       b.b * ratio(lk.dark.b, lk.base.b), b.a};
            // Below 0.55 the colour sinks toward dark, up to 0.8 the base shows as it is, and
            // above that the light colour comes in, in proportion to gloss.
            Color shaded = l < 0.55f ? mix(dark, b, l / 0.55f) : b;
            if (l > 0.8f) shaded = mix(shaded, lk.light, (l - 0.8f) / 0.2f * lk.gloss * 1.6f);
            shaded.a = b.a;
            // Line and fill are mixed first and blended once, so the background doesn't show
            // through the seam between them.
            c = lw > 0 ? mix(lk.line, shaded, inner) : shaded;
            if (lw <= 0) {
                img.blend(x, y, shaded, inner);
                return;
            }
        }
        img.blend(x, y, c, outer);
    });
}

void paintLit(Image& img, const Shape& s, const Look& lk) {
    Color b = lk.base;
    paintLit(img, s, lk, [b](float, float) { return b; });
}

void paintLine(Image& img, const Shape& s, Color c, float width) { paint(img, shape::ring(s, width / 2), c); }

void paintShadow(Image& img, float cx, float cy, float rx, float ry, float alpha) {
    Shape e = shape::ellipse(cx, cy, rx, ry);
    scan(img, e.box, 2, [&](int x, int y, float fx, float fy) {
        // r is the squared relative distance, so the shadow keeps 75% of its alpha halfway out and
        // fades to 0 at the rim. The ellipse serves only for its box.
        float px = (fx - cx) / rx, py = (fy - cy) / ry;
        float r = px * px + py * py;
        if (r < 1) img.blend(x, y, rgb(0x1a1028, alpha * (1 - r)));
    });
}
