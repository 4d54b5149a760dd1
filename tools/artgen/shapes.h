// Shapes as signed distance fields (negative inside, in px) with a bounding
// box, and the painters that turn them into anti-aliased, shaded pixels.
#pragma once

#include <functional>
#include <vector>

#include "image.h"

constexpr float kPi = 3.14159265f;

struct Vec2 {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
    std::function<float(float, float)> d;
    Box box;
    float operator()(float x, float y) const { return d(x, y); }
};

namespace shape {
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x0, float y0, float x1, float y1, float radius);
Shape rect(float x0, float y0, float x1, float y1);
// A line segment with round caps of radius r.
Shape capsule(float ax, float ay, float bx, float by, float r);
// A segment whose radius goes from ra at a to rb at b.
Shape taper(float ax, float ay, float bx, float by, float ra, float rb);
Shape polygon(std::vector<Vec2> points);
Shape triangle(Vec2 a, Vec2 b, Vec2 c);
// A ring (annulus sector not supported): the band |d| < half of a shape.
Shape ring(const Shape& s, float halfWidth);
Shape unite(const Shape& a, const Shape& b);
Shape smoothUnite(const Shape& a, const Shape& b, float k);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape grow(const Shape& s, float by);
// Turns a shape by angle (radians, clockwise on screen) about (px, py).
Shape rotate(const Shape& s, float angle, float px, float py);
Shape move(const Shape& s, float dx, float dy);
Shape mirrorX(const Shape& s, float axis);
}  // namespace shape

// How a solid form is lit: light from the top left, a dark rim, an outline.
struct Look {
    Color base;
    Color dark;   // colour of the side turned away from the light
    Color light;  // highlight colour
    Color line;   // outline colour
    float lineWidth = 1.2f;
    float depth = 6.0f;  // px over which the form rounds off from its edge
    float gloss = 0.5f;  // strength of the highlight
};

Look look(uint32_t base, uint32_t dark, uint32_t light, uint32_t line, float lineWidth = 1.2f);

// Anti-aliased flat fill.
void paint(Image& img, const Shape& s, Color c);
// Fill with a colour per pixel.
void paint(Image& img, const Shape& s, const std::function<Color(float, float)>& shader);
// A rounded, lit form with its outline.
void paintLit(Image& img, const Shape& s, const Look& look);
// As paintLit, the colour before lighting taken per pixel (textures).
void paintLit(Image& img, const Shape& s, const Look& look, const std::function<Color(float, float)>& base);
// Just the outline band of a shape.
void paintLine(Image& img, const Shape& s, Color c, float width);
// The lighting factor used by paintLit at a point: 0 dark side, 1 lit side.
float litAmount(const Shape& s, float x, float y, float depth);

// Soft shadow under a form: a dark blurred ellipse.
void paintShadow(Image& img, float cx, float cy, float rx, float ry, float alpha);
