// Points and vectors of the world, and the few operations the game does on
// them: turning, normalising, giving a length, the direction from one point
// to another, segment crossings and point distances.
//
// All arithmetic is single precision, with the game's own value of pi.
#pragma once

// A point or a vector: x and y in px (or px per game millisecond), y growing
// downwards. w is the homogeneous weight, always 1.0; no operation reads it.
// The game makes them one at a time with new; whoever holds the pointer owns
// it (an actor its position, spawn position and velocity, a rail its points).
struct Vec2 {
    Vec2() = default;
    Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
};

// The game's pi and its two angle factors (3.14159/180 and 180/3.14159).
constexpr double kGamePi = 3.14159;
constexpr double kDegreesToRadians = 0.017453277777777776;
constexpr double kRadiansToDegrees = 57.295827908797776;

// Turns v in place by degrees; with y down a positive angle turns it
// counter-clockwise on the screen: (1, 0) by 90 becomes (0, -1).
void rotateVector(Vec2& v, float degrees);
// Makes v one unit long; a zero vector stays as it is.
void normalizeVector(Vec2& v);
// Gives v the length (negative reverses it); a zero vector stays as it is.
void setVectorLength(Vec2& v, float length);
// The direction from A to B in degrees, 0 up to (not including) 360, turning
// clockwise on the screen: 0 along +x, 90 down. Equal points give 180.
float angleBetween(float ax, float ay, float bx, float by);
// Whether the segments a-b and c-d cross. Meeting at an end point counts;
// parallel (or collinear) segments and zero-length segments never cross.
bool segmentsIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d);
// Whether the segment (x1, y1)-(x2, y2) crosses an edge of the rectangle at
// (rx, ry) of size rw x rh. A segment wholly inside crosses nothing.
bool segmentHitsRect(float x1, float y1, float x2, float y2, float rx, float ry, int rw, int rh);
float pointDistance(const Vec2& p, const Vec2& q);
