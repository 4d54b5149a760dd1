// Vectors and segments, with the game's pi.
#include <gtest/gtest.h>

#include <cmath>

#include "world/geometry.h"

namespace {

// Two points and the angle in degrees from the first to the second. A tolerance above 0 also
// demands that the result is not the exact value.
struct AngleCase {
    float ax, ay, bx, by;
    float expected;
    float tolerance;  // 0: exactly
};

class AngleBetween : public testing::TestWithParam<AngleCase> {};

// The y axis points down, so a point straight below gives 90 and one straight above 270. Every
// result has to lie in [0, 360).
TEST_P(AngleBetween, TurnsClockwiseOnTheScreen) {
    const AngleCase& c = GetParam();
    const float angle = angleBetween(c.ax, c.ay, c.bx, c.by);
    // The horizontal directions and equal points come out exact. The others carry the short pi and
    // must miss the round number slightly.
    if (c.tolerance == 0.0f) {
        EXPECT_EQ(angle, c.expected);
    } else {
        EXPECT_NEAR(angle, c.expected, c.tolerance);
        EXPECT_NE(angle, c.expected) << "the game's pi is 3.14159, not the full value";
    }
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
}

// Equal points have no direction, yet the answer is fixed at 180. Callers can count on a number
// there and not a NaN.
INSTANTIATE_TEST_SUITE_P(Directions, AngleBetween,
                         testing::Values(AngleCase{0, 0, 1, 0, 0.0f, 0.0f},
                                         AngleCase{0, 0, -1, 0, 180.0f, 0.0f},
                                         AngleCase{5, 5, 5, 5, 180.0f, 0.0f},  // equal points
                                         AngleCase{0, 0, 1, 1, 45.0f, 1e-4f},
                                         AngleCase{0, 0, 0, 1, 90.0f, 1e-4f},
                                         AngleCase{0, 0, 0, -1, 270.0f, 1e-4f},
                                         AngleCase{0, 0, 1, -1, 315.0f, 1e-4f}));

// A right angle in radians, 1.5707963, times 180 / 3.14159 is about 90.00008. Taken from 180 that
// gives 89.99992, and added to 180 about 270.00008. The tolerance of 2e-5 is tight enough to
// reject a result computed with the full pi.
TEST(AngleBetweenValues, CarryTheGamesPi) {
    EXPECT_NEAR(angleBetween(0, 0, 0, 1), 89.99992f, 2e-5f);
    EXPECT_NEAR(angleBetween(0, 0, 0, -1), 270.00009f, 2e-5f);
}

TEST(AngleBetweenValues, RoundingPastOneNeverGivesNaN) {
    // The square root of a tiny square comes out shorter than the side, so
    // the sine's quotient lands a little above 1.
    const float angle = angleBetween(0.0f, 0.0f, 0.0f, 1e-22f);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    // The same overshoot on the negative side, a little below -1.
    EXPECT_NEAR(angleBetween(0.0f, 0.0f, 0.0f, -1e-22f), 270.0f, 1e-4f);
}

// The turn runs against the sense of angleBetween: (1, 0) turned by 90 points up the screen, while
// angleBetween calls the downward direction 90. The short pi leaves an error of about 1e-6, hence
// the tolerance. A turn by 0 must change nothing, not even the last bit.
TEST(RotateVector, PositiveAnglesTurnCounterClockwiseOnTheScreen) {
    Vec2 right(1.0f, 0.0f);
    rotateVector(right, 90.0f);
    EXPECT_NEAR(right.x, 0.0f, 1e-5f);
    EXPECT_NEAR(right.y, -1.0f, 1e-5f);

    Vec2 down(0.0f, 1.0f);
    rotateVector(down, 90.0f);
    EXPECT_NEAR(down.x, 1.0f, 1e-5f);
    EXPECT_NEAR(down.y, 0.0f, 1e-5f);

    Vec2 same(3.5f, -2.25f);
    rotateVector(same, 0.0f);
    EXPECT_EQ(same.x, 3.5f);
    EXPECT_EQ(same.y, -2.25f);
}

TEST(VectorLength, NormalizeAndSetLengthKeepZeroVectors) {
    Vec2 v(3.0f, 4.0f);
    normalizeVector(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    Vec2 w(3.0f, 4.0f);
    // The length is 5, so both parts are scaled by 10 / 5 = 2. A negative length, as below, turns
    // the vector round.
    setVectorLength(w, 10.0f);
    EXPECT_FLOAT_EQ(w.x, 6.0f);
    EXPECT_FLOAT_EQ(w.y, 8.0f);

    Vec2 back(3.0f, 4.0f);
    setVectorLength(back, -5.0f);
    EXPECT_FLOAT_EQ(back.x, -3.0f);
    EXPECT_FLOAT_EQ(back.y, -4.0f);

    Vec2 zero;
    // A zero vector has no direction, and dividing by its length would give NaN. Both functions
    // must leave it as it is, including the default w of 1.
    normalizeVector(zero);
    setVectorLength(zero, 10.0f);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.w, 1.0f);
}

TEST(PointDistance, IsEuclidean) {
    EXPECT_FLOAT_EQ(pointDistance(Vec2(1, 2), Vec2(4, 6)), 5.0f);
    EXPECT_EQ(pointDistance(Vec2(7, 7), Vec2(7, 7)), 0.0f);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must not repeat within the list.
struct SegmentCase {
    const char* name;
    Vec2 a, b, c, d;
    bool crosses;
};

class SegmentsIntersect : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentsIntersect, Cases) {
    const SegmentCase& s = GetParam();
    EXPECT_EQ(segmentsIntersect(s.a, s.b, s.c, s.d), s.crosses);
    // Swapping the two segments must not change the answer.
    EXPECT_EQ(segmentsIntersect(s.c, s.d, s.a, s.b), s.crosses) << "either order";
}

// Touching counts as crossing, whether at two ends or with an end on the other segment. Parallel,
// overlapping and zero-length segments do not count, even where they share points: (3, 3) lies on
// the diagonal and still gives false. In linesCrossBeyondOne the lines meet at (5, 5), past the
// first segment's end at (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentsIntersect,
    testing::Values(
        SegmentCase{"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        SegmentCase{"meetAtEnds", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        SegmentCase{"endOnTheOther", {5, -5}, {5, 0}, {0, 0}, {10, 0}, true},
        SegmentCase{"linesCrossBeyondOne", {0, 0}, {1, 1}, {0, 10}, {10, 0}, false},
        SegmentCase{"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        SegmentCase{"collinearOverlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        SegmentCase{"zeroLength", {3, 3}, {3, 3}, {0, 0}, {10, 10}, false}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

struct RectCase {
    const char* name;
    float x1, y1, x2, y2;
    bool hits;
};

class SegmentHitsRect : public testing::TestWithParam<RectCase> {};

// The rectangle (10, 10) of 20 x 20.
TEST_P(SegmentHitsRect, Cases) {
    const RectCase& s = GetParam();
    // The edges lie at 10 and 30 in both directions.
    EXPECT_EQ(segmentHitsRect(s.x1, s.y1, s.x2, s.y2, 10.0f, 10.0f, 20, 20), s.hits);
}

// What counts is meeting an edge, so a segment wholly inside gives false. The one along the top
// overlaps that edge, which alone would not count as a crossing, but it also meets the left and
// right edges at their corners (10, 10) and (30, 10).
INSTANTIATE_TEST_SUITE_P(
    Rectangle, SegmentHitsRect,
    testing::Values(RectCase{"throughTheMiddle", 0, 20, 40, 20, true},
                    RectCase{"whollyInside", 15, 15, 25, 25, false},
                    RectCase{"endsOnTheLeftEdge", 0, 20, 10, 20, true},
                    RectCase{"alongTheTopBeyondBothCorners", 0, 10, 40, 10, true},
                    RectCase{"downThroughTheBottom", 20, 25, 20, 45, true},
                    RectCase{"passesAbove", 0, 0, 40, 0, false},
                    RectCase{"pastTheCorner", 0, 5, 6, -1, false}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

}  // namespace
