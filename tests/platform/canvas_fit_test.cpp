// Where the 1024 x 768 canvas lands in full-screen windows of other sizes.
#include <gtest/gtest.h>

#include "platform/canvas_fit.h"

namespace {

TEST(CanvasFit, ScalesToFitKeepingTheAspectWithBarsBeside) {
    struct Case {
        int outW, outH;
        CanvasFit expected;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768, true}},
        {2048, 1536, {0, 0, 2048, 1536, true}},
        {1920, 1080, {240, 0, 1440, 1080, false}},   // bars left and right
        {1280, 1024, {0, 32, 1280, 960, false}},     // bars above and below
        {2560, 1440, {320, 0, 1920, 1440, false}},
        {3840, 2160, {480, 0, 2880, 2160, false}},
        {2048, 1600, {0, 32, 2048, 1536, true}},     // a whole 2x with bars
        {800, 600, {0, 0, 800, 600, false}},         // smaller than the canvas
    };
    for (const Case& c : cases) {
        const CanvasFit got = fitCanvas(1024, 768, c.outW, c.outH);
        EXPECT_EQ(c.expected.x, got.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(c.expected.y, got.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(c.expected.w, got.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(c.expected.h, got.h) << c.outW << "x" << c.outH;
        EXPECT_EQ(c.expected.wholeScale, got.wholeScale) << c.outW << "x" << c.outH;
    }
}

}  // namespace
