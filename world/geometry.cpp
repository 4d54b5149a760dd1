/*
 * Turns, scales and measures vectors and tests segments for crossings, without any shared state.
 * The vector functions change their argument in place, while the others only return a result. The
 * rectangle test tries the four edges one by one with the segment test, which in turn relies on
 * point distances.
 */
#include "world/geometry.h"

#include <cmath>

void rotateVector(Vec2& v, float degrees) {
    const float a = static_cast<float>(degrees * kDegreesToRadians);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Both results are computed before either is stored, since y still needs the old v.x.
    const float x = v.x * c + v.y * s;
    const float y = v.y * c - v.x * s;
    v.x = x;
    v.y = y;
}

void normalizeVector(Vec2& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len == 0.0f) return;
    v.x = v.x / len;
    v.y = v.y / len;
}

void setVectorLength(Vec2& v, float length) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len == 0.0f) return;
    const float qx = v.x / len;
    const float qy = v.y / len;
    v.x = qx * length;
    v.y = length * qy;
}

float angleBetween(float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    float len = std::sqrt(dy * dy + dx * dx);
    if (len == 0.0f) len = 1.0f;
    float s = dy / len;
    // Rounding can carry the quotient a hair past 1; asin would give NaN.
    if (s > 1.0f) s = 1.0f;
    if (s < -1.0f) s = -1.0f;
    const float arc = std::asin(s);
    // asin covers only the right half, -90 to 90 degrees, so a target to the left or straight
    // above or below is mirrored through pi: straight up has arc -90 and becomes 270.
    const float r = dx > 0.0f ? arc : static_cast<float>(kGamePi - arc);
    const float deg = static_cast<float>(r * kRadiansToDegrees);
    if (deg < 0.0f) return deg + 360.0f;
    if (deg >= 360.0f) return deg - 360.0f;
    return deg;
}

bool segmentsIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    // Each line as the cross product of its two points taken as (x, y, 1).
    const float a1 = a.y - b.y;
    const float b1 = b.x - a.x;
    const float c1 = a.x * b.y - b.x * a.y;
    const float a2 = c.y - d.y;
    const float b2 = d.x - c.x;
    const float c2 = c.x * d.y - d.x * c.y;
    const float det = b2 * a1 - a2 * b1;
    if (det == 0.0f) return false;

    // Solves the two line equations for their common point: (0,0)-(4,4) and (0,4)-(4,0) give det =
    // -32 and p = (2, 2). Parallel lines have det 0 and must return before this division.
    const Vec2 p((c2 * b1 - b2 * c1) / det, (c1 * a2 - c2 * a1) / det);
    // The crossing lies on a segment when neither end is farther from it
    // than the segment is long.
    const float ab = pointDistance(a, b);
    if (ab < pointDistance(a, p)) return false;
    if (ab < pointDistance(b, p)) return false;
    const float cd = pointDistance(c, d);
    if (cd < pointDistance(c, p)) return false;
    if (cd < pointDistance(d, p)) return false;
    return true;
}

bool segmentHitsRect(float x1, float y1, float x2, float y2, float rx, float ry, int rw, int rh) {
    const Vec2 from(x1, y1);
    const Vec2 to(x2, y2);
    const float right = rx + static_cast<float>(rw);
    const float bottom = ry + static_cast<float>(rh);
    if (segmentsIntersect(from, to, Vec2(rx, ry), Vec2(right, ry))) return true;
    if (segmentsIntersect(from, to, Vec2(rx, bottom), Vec2(right, bottom))) return true;
    if (segmentsIntersect(from, to, Vec2(rx, ry), Vec2(rx, bottom))) return true;
    if (segmentsIntersect(from, to, Vec2(right, ry), Vec2(right, bottom))) return true;
    return false;
}

float pointDistance(const Vec2& p, const Vec2& q) {
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}
