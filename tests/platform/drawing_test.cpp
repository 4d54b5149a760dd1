// Drawing pieces of pictures, boxes and segments, checked on the pixels of
// the headless frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

// These tests draw through KGraphic and the window, present, and then compare chosen pixels of the
// headless frame with expected colours. Tests that use runCases hand it a list of cases, and it
// gives each one a cleared, untransformed view, the shared picture, a present and its probes. The
// order matters because the probes read the last presented frame. The parallax and map test has
// its own loop, since its picture changes from case to case and its pixels must match exactly.
// Expected rectangles include their left and top edges and leave out the right and bottom ones.
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// Coordinates are frame pixels after any view transform, counted from the top-left, so the corners
// are (0, 0) and (1023, 767).
struct Probe {
    int x, y;
    Rgba expected;
};

// The draw function gets the picture the whole list shares and may also use things it captured.
// The name only serves the failure message.
struct DrawCase {
    const char* name;
    std::function<void(KGraphic&)> draw;
    std::vector<Probe> probes;
};

// 40 x 40: red top-left, blue top-right, green bottom-left, white
// bottom-right quadrant.
std::unique_ptr<KGraphic> quadrants() {
    // Four different colours make a flip or a quarter turn visible: a mirrored or turned picture
    // puts another colour in each corner, which a plain or two-coloured picture could not show.
    auto pixels = paintPixels(40, 40, [](int x, int y) {
        if (y < 20) return x < 20 ? packRgba(255, 0, 0) : packRgba(0, 0, 255);
        return x < 20 ? packRgba(0, 255, 0) : packRgba(255, 255, 255);
    });
    return std::unique_ptr<KGraphic>(makeTestPicture(pixels, 40, 40, "quadrants.png"));
}

class Drawing : public HeadlessTest {
protected:
    // Call this after present, because it reads the last finished frame. The checks are EXPECT, so
    // one wrong pixel does not hide the results of the remaining probes.
    void expectProbes(const char* name, const std::vector<Probe>& probes) {
        const std::vector<uint32_t>& frame = headless::lastFrame();
        for (const Probe& p : probes) {
            const Rgba got = pixelAt(frame, p.x, p.y);
            // Without the third argument the comparison uses its default tolerance. Blended values
            // need that: half of 255 is 127.5, and the cases write it as 128.
            EXPECT_TRUE(nearColour(got, p.expected))
                << name << ": pixel (" << p.x << ", " << p.y << ") is " << got << ", expected "
                << p.expected;
        }
    }

    void runCases(KGraphic& picture, const std::vector<DrawCase>& cases) {
        for (const DrawCase& c : cases) {
            // Puts offset, angle and zoom back to neutral and clears the frame. Without it, pixels
            // and transforms of the previous case would leak into this one and the probes that
            // expect black would fail.
            window()->SetViewTransform(0, 0, 0, 1, true);
            c.draw(picture);
            present();
            expectProbes(c.name, c.probes);
        }
    }
};

// Every case draws the quadrant picture's whole 40 x 40 at (100, 100) in
// some way.
void piece(KGraphic& g, float angle, float zoom, float alpha, bool flipX, bool flipY,
           float pivotX = 0, float pivotY = 0) {
    // The piece's centre lies at (120, 120), which is 100 + 40 / 2, and the pivot is an offset
    // from there. With pivot (20, 20) the turn is about (140, 140), so at 180 degrees the red
    // point (105, 105) lands on (175, 175).
    g.DrawRegionTransformed(0, 0, 40, 40, 100, 100, angle, zoom, alpha, flipX, flipY, pivotX,
                            pivotY);
}

TEST_F(Drawing, PiecesTurnZoomFlipAndFadeAboutTheirCentre) {
    auto picture = quadrants();
    // Probes sit just inside and just outside the expected edges. Zoom 2 about (120, 120) covers
    // 80 to 160, so 81 and 158 are coloured while 79 and 160 are black; zoom 0.5 covers 110 to
    // 130. At angle 90 the top-right blue point (135, 105) moves to (105, 105). For the 16-bit
    // destinations, 65636 - 65536 gives 100, and 32868 - 65536 gives -32668, far off the canvas.
    const std::vector<DrawCase> cases = {
        {"plain", [](KGraphic& g) { g.DrawRegion(0, 0, 40, 40, 100, 100, false, false); },
         {{100, 100, kRed}, {139, 100, kBlue}, {100, 139, kGreen}, {139, 139, kWhite},
          {99, 100, kBlack}, {140, 139, kBlack}, {120, 99, kBlack}, {120, 140, kBlack}}},
        {"transformed at zoom 1 lands like the plain draw",
         [](KGraphic& g) { piece(g, 0, 1, 1, false, false); },
         {{100, 100, kRed}, {139, 139, kWhite}, {99, 99, kBlack}, {140, 140, kBlack}}},
        {"flip x", [](KGraphic& g) { piece(g, 0, 1, 1, true, false); },
         {{105, 105, kBlue}, {135, 105, kRed}, {105, 135, kWhite}, {135, 135, kGreen}}},
        {"flip y", [](KGraphic& g) { piece(g, 0, 1, 1, false, true); },
         {{105, 105, kGreen}, {135, 105, kWhite}, {105, 135, kRed}, {135, 135, kBlue}}},
        {"DrawRegion flips too", [](KGraphic& g) { g.DrawRegion(0, 0, 40, 40, 100, 100, true, true); },
         {{105, 105, kWhite}, {135, 135, kRed}}},
        // Counter-clockwise on the screen: the right edge turns to the top.
        {"angle 90 turns counter-clockwise", [](KGraphic& g) { piece(g, 90, 1, 1, false, false); },
         {{105, 105, kBlue}, {135, 105, kWhite}, {105, 135, kRed}, {135, 135, kGreen}}},
        {"angle -90 turns clockwise", [](KGraphic& g) { piece(g, -90, 1, 1, false, false); },
         {{105, 105, kGreen}, {135, 105, kRed}, {105, 135, kWhite}, {135, 135, kBlue}}},
        {"zoom 2 about the centre", [](KGraphic& g) { piece(g, 0, 2, 1, false, false); },
         {{81, 81, kRed}, {158, 81, kBlue}, {81, 158, kGreen}, {158, 158, kWhite},
          {79, 120, kBlack}, {160, 120, kBlack}, {120, 79, kBlack}, {120, 160, kBlack}}},
        {"zoom 0.5 about the centre", [](KGraphic& g) { piece(g, 0, 0.5f, 1, false, false); },
         {{111, 111, kRed}, {128, 128, kWhite}, {109, 120, kBlack}, {131, 120, kBlack},
          {100, 100, kBlack}}},
        {"zoom 0 draws nothing", [](KGraphic& g) { piece(g, 0, 0, 1, false, false); },
         {{120, 120, kBlack}, {100, 100, kBlack}}},
        {"negative zoom draws nothing", [](KGraphic& g) { piece(g, 0, -1, 1, false, false); },
         {{120, 120, kBlack}, {140, 140, kBlack}, {90, 90, kBlack}}},
        // The pivot moved to the piece's bottom-right corner (140, 140).
        {"pivot offsets move the turning point", [](KGraphic& g) { piece(g, 180, 1, 1, false, false, 20, 20); },
         {{175, 175, kRed}, {145, 145, kWhite}, {145, 175, kBlue}, {120, 120, kBlack}}},
        {"alpha 0.5 blends half", [](KGraphic& g) { piece(g, 0, 1, 0.5f, false, false); },
         {{105, 105, {128, 0, 0, 255}}, {135, 135, {128, 128, 128, 255}}}},
        {"alpha above 1 is clamped", [](KGraphic& g) { piece(g, 0, 1, 7.0f, false, false); },
         {{105, 105, kRed}, {135, 135, kWhite}}},
        {"alpha below 0 draws nothing", [](KGraphic& g) { piece(g, 0, 1, -0.5f, false, false); },
         {{105, 105, kBlack}}},
        {"x2 <= x1 draws nothing", [](KGraphic& g) { g.DrawRegion(40, 0, 0, 40, 100, 100, false, false); },
         {{105, 105, kBlack}, {75, 105, kBlack}}},
        {"y2 <= y1 draws nothing", [](KGraphic& g) { g.DrawRegion(0, 20, 40, 20, 100, 100, false, false); },
         {{105, 100, kBlack}, {105, 105, kBlack}}},
        // Destinations are signed 16-bit values.
        {"dx 65636 is 100", [](KGraphic& g) { g.DrawRegion(0, 0, 40, 40, 65536 + 100, 100, false, false); },
         {{105, 105, kRed}, {135, 135, kWhite}}},
        {"dy 32868 is -32668", [](KGraphic& g) { g.DrawRegion(0, 0, 40, 40, 100, 32768 + 100, false, false); },
         {{105, 105, kBlack}, {135, 135, kBlack}}},
        {"negative destination", [](KGraphic& g) { g.DrawRegion(0, 0, 40, 40, -20, -20, false, false); },
         {{5, 5, kWhite}, {19, 19, kWhite}, {20, 5, kBlack}}},
    };
    runCases(*picture, cases);
}

TEST_F(Drawing, SourceOutsideThePictureIsClippedNotStretched) {
    auto picture = quadrants();
    // The source -20 to 20 has only its right half inside the picture. That half must stay at
    // screen columns 120 to 140, leaving 100 to 120 black; stretching it over the whole
    // destination would turn (105, 105) red. Under zoom 2, screen column 122 shows picture column
    // (122 - 120) / 2 = 1. In the flipped case column 105 mirrors to source column 14, which is
    // red, and 125 mirrors to -6, which is outside.
    const std::vector<DrawCase> cases = {
        {"left half outside", [](KGraphic& g) { g.DrawRegion(-20, 0, 20, 40, 100, 100, false, false); },
         {{105, 105, kBlack}, {119, 105, kBlack}, {121, 105, kRed}, {139, 139, kGreen}, {140, 139, kBlack}}},
        {"bottom outside", [](KGraphic& g) { g.DrawRegion(0, 20, 40, 60, 100, 100, false, false); },
         {{105, 105, kGreen}, {135, 119, kWhite}, {105, 121, kBlack}, {135, 139, kBlack}}},
        {"all outside draws nothing", [](KGraphic& g) { g.DrawRegion(50, 0, 90, 40, 100, 100, false, false); },
         {{105, 105, kBlack}, {135, 135, kBlack}}},
        // The whole piece would cover 80..160 at zoom 2; its clipped left
        // half stays empty, the right half shows picture columns 0..20.
        {"clipped under zoom", [](KGraphic& g) { g.DrawRegionTransformed(-20, 0, 20, 40, 100, 100, 0, 2, 1, false, false, 0, 0); },
         {{100, 90, kBlack}, {118, 90, kBlack}, {122, 90, kRed}, {158, 90, kRed}, {122, 150, kGreen},
          {161, 120, kBlack}}},
        // Mirrored, the part inside the picture shows on the left.
        {"clipped and flipped", [](KGraphic& g) { g.DrawRegion(-20, 0, 20, 40, 100, 100, true, false); },
         {{105, 105, kRed}, {119, 135, kGreen}, {125, 105, kBlack}}},
    };
    runCases(*picture, cases);
}

// Every pixel of a picture tells where it came from: red = x mod 256,
// green = y mod 256, blue = 16 x (x / 256) + 64 x (y / 256) + 1.
uint32_t whereColour(int x, int y) {
    // The result is unique for pictures up to 1024 x 768: pixel (300, 200) gives (44, 200, 17),
    // and blue reaches at most 48 + 128 + 1 = 177. The added 1 keeps even pixel (0, 0) different
    // from the black background, which the exact comparisons rely on.
    return packRgba(x % 256, y % 256, 16 * (x / 256) + 64 * (y / 256) + 1);
}

TEST_F(Drawing, WholeScreenSourcesOfSmallerPicturesKeepTheirScale) {
    struct Case {
        const char* name;
        int width, height;
        float sx1, sy1, sx2, sy2;
        int dx, dy;
        int screenOffsetX, screenOffsetY;  // screen = picture + offset
    };
    // The offset is the destination minus the source start: 192 - 0 = 192, 0 - (-40) = 40 and 0 -
    // 476 = -476. It holds only while one picture pixel covers one screen pixel, so a source
    // rectangle squeezed into the picture's real size would break it.
    const Case cases[] = {
        // The level map: a 1024 x 768 source of a 640 x 480 picture.
        {"640 x 480 map at (192, 144)", 640, 480, 0, 0, 1024, 768, 192, 144, 192, 144},
        // The front parallax layer: rows -40 to 768 of a 768-row picture.
        {"rows -40 to 768", 1024, 768, 0, -40, 1024, 768, 0, 0, 0, 40},
        {"columns 476 to 1024 at 0", 1024, 768, 476, 0, 1024, 768, 0, 0, -476, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KGraphic> g(
            makeTestPicture(paintPixels(c.width, c.height, whereColour), c.width, c.height));
        // This loop does not go through runCases, so it has to clear and reset the view itself.
        window()->SetViewTransform(0, 0, 0, 1, true);
        g->DrawRegion(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, false, false);
        present();
        const auto& frame = headless::lastFrame();
        // The samples include the first and last column and row, where a wrong scale shows the
        // largest shift. In the map case picture column 639 has to appear at screen column 831.
        for (int px : {0, 1, 300, c.width - 1}) {
            for (int py : {0, 1, 200, c.height - 1}) {
                const int sx = px + c.screenOffsetX, sy = py + c.screenOffsetY;
                // Skips samples that fall off the canvas or left of the source. In the second case
                // row 767 would land on 807, and in the third only column 1023 remains, at screen
                // column 547. No test for a negative sy is needed, as no case has a negative
                // vertical offset.
                if (sx < 0 || sx >= 1024 || sy >= 768 || px < c.sx1) continue;
                // A tolerance of 0 is needed because neighbouring pixels differ by only 1 in red
                // or green, so a looser match would accept a shift by one pixel.
                EXPECT_TRUE(nearColour(pixelAt(frame, sx, sy), rgbaOf(whereColour(px, py)), 0))
                    << c.name << ": picture pixel (" << px << ", " << py << ") at screen (" << sx
                    << ", " << sy << ") is " << pixelAt(frame, sx, sy);
            }
        }
        // These are the first column and row past the picture, for the map 832 and 624. They must
        // be black, which shows that the oversized source neither repeats nor smears the edge.
        // Edges at or beyond the canvas border are not probed.
        const int right = c.width + c.screenOffsetX, bottom = c.height + c.screenOffsetY;
        if (right < 1024) {
            EXPECT_TRUE(nearColour(pixelAt(frame, right, 300), kBlack, 0)) << c.name;
        }
        if (bottom < 768) {
            EXPECT_TRUE(nearColour(pixelAt(frame, 300, bottom), kBlack, 0)) << c.name;
        }
        // Checks the row just above the picture, 143 for the map and 39 for the layer that starts
        // at row -40.
        if (c.screenOffsetY > 0) {
            EXPECT_TRUE(nearColour(pixelAt(frame, 300, c.screenOffsetY - 1), kBlack, 0)) << c.name;
        }
    }
}

TEST_F(Drawing, PicturesBlendSourceAlphaOver) {
    auto picture = quadrants();
    // Alpha 128 is about half, so white over red keeps red at 255 and lifts green and blue to 128.
    // With a draw alpha of 0.5 on top, a quarter remains and they reach 64.
    const auto half = paintPixels(10, 10, [](int, int) { return packRgba(255, 255, 255, 128); });
    std::unique_ptr<KGraphic> veil(makeTestPicture(half, 10, 10, "veil.png"));
    // The lambdas capture veil by reference, which works because they run inside this call, while
    // it still exists. The veil covers only columns 100 to 109, so (115, 105) still shows plain
    // red.
    runCases(*picture, {
        {"half-transparent white over red", [&](KGraphic& g) {
             g.DrawRegion(0, 0, 40, 40, 100, 100, false, false);
             veil->DrawRegion(0, 0, 10, 10, 100, 100, false, false);
         },
         {{105, 105, {255, 128, 128, 255}}, {115, 105, kRed}}},
        {"its own alpha times the draw's alpha", [&](KGraphic& g) {
             g.DrawRegion(0, 0, 40, 40, 100, 100, false, false);
             veil->DrawRegionTransformed(0, 0, 10, 10, 100, 100, 0, 1, 0.5f, false, false, 0, 0);
         },
         {{105, 105, {255, 64, 64, 255}}}},
    });
}

TEST_F(Drawing, FillBoxIsABlendedUntexturedBox) {
    auto picture = quadrants();
    // The picture is here mainly to give access to FillBox; the box takes its colour from its own
    // arguments. A black veil of 0.75 leaves a quarter of what lies below, 255 x 0.25 = 64
    // rounded. In the clamping case 3, -1, 0 and 9 become 1, 0, 0 and 1, which is opaque red.
    runCases(*picture, {
        {"opaque red", [](KGraphic& g) { g.FillBox(10, 10, 20, 30, 1, 0, 0, 1); },
         {{10, 10, kRed}, {19, 29, kRed}, {20, 15, kBlack}, {15, 30, kBlack}, {9, 15, kBlack}}},
        {"half alpha", [](KGraphic& g) { g.FillBox(10, 10, 20, 30, 1, 1, 1, 0.5f); },
         {{15, 15, {128, 128, 128, 255}}}},
        {"veil over a picture", [](KGraphic& g) {
             g.DrawRegion(0, 0, 40, 40, 100, 100, false, false);
             g.FillBox(0, 0, 1024, 768, 0, 0, 0, 0.75f);
         },
         {{105, 105, {64, 0, 0, 255}}, {135, 135, {64, 64, 64, 255}}, {0, 0, kBlack}, {1023, 767, kBlack}}},
        {"values above 1 are clamped", [](KGraphic& g) { g.FillBox(10, 10, 20, 30, 3, -1, 0, 9); },
         {{15, 15, kRed}}},
        {"x2 <= x1 draws nothing", [](KGraphic& g) { g.FillBox(20, 10, 10, 30, 1, 1, 1, 1); },
         {{15, 15, kBlack}}},
        {"y2 <= y1 draws nothing", [](KGraphic& g) { g.FillBox(10, 30, 20, 30, 1, 1, 1, 1); },
         {{15, 29, kBlack}, {15, 30, kBlack}}},
        {"alpha 0 draws nothing", [](KGraphic& g) { g.FillBox(10, 10, 20, 30, 1, 1, 1, 0); },
         {{15, 15, kBlack}}},
    });
}

TEST_F(Drawing, SegmentsHaveTheSetWidthAndTheirLastArgumentAsOpacity) {
    auto picture = quadrants();
    // White at opacity 0.6 over black: 255 x 0.6 = 153. If the fourth value 0.2 were used as the
    // opacity, the pixel would be 51.
    const Rgba kAt06{153, 153, 153, 255};
    struct Segment {
        const char* name;
        float width;
        int x1, y1, x2, y2;
        float r, g, b, a, alpha;
        std::vector<Probe> probes;
    };
    // Width 8 reaches 4 pixels to either side of the line, so 197 and 202 are covered around row
    // 200 while 194 and 205 are not, and the ends do not stick out past 100 and 300. On the
    // diagonal, (150, 158) is 8 / sqrt(2) = 5.7 away and stays black. The far vertical's ends are
    // 4000000000 apart, more than a 32-bit int can hold.
    const Segment segments[] = {
        {"width 8, alpha 0.6, fourth value 0.2 unused", 8, 100, 200, 300, 200, 1, 1, 1, 0.2f, 0.6f,
         {{200, 200, kAt06}, {101, 197, kAt06}, {299, 202, kAt06}, {200, 205, kBlack},
          {200, 194, kBlack}, {97, 200, kBlack}, {303, 200, kBlack}}},
        {"fourth value 1, alpha 1", 8, 100, 200, 300, 200, 1, 0, 0, 1, 1, {{200, 200, kRed}}},
        {"width 2", 2, 100, 200, 300, 200, 1, 1, 1, 1, 1,
         {{200, 200, kWhite}, {200, 203, kBlack}, {200, 196, kBlack}}},
        {"diagonal", 8, 100, 100, 200, 200, 0, 1, 0, 1, 1,
         {{150, 150, kGreen}, {152, 149, kGreen}, {150, 158, kBlack}, {158, 150, kBlack}}},
        {"vertical, ends far off the canvas", 8, 500, -2000000000, 500, 2000000000, 0, 0, 1, 1, 1,
         {{500, 0, kBlue}, {500, 767, kBlue}, {498, 384, kBlue}, {510, 384, kBlack}}},
        {"alpha 0 draws nothing", 8, 100, 200, 300, 200, 1, 1, 1, 1, 0, {{200, 200, kBlack}}},
        {"width 0 draws nothing", 0, 100, 200, 300, 200, 1, 1, 1, 1, 1, {{200, 200, kBlack}}},
        {"a point draws nothing", 8, 200, 200, 200, 200, 1, 1, 1, 1, 1, {{200, 200, kBlack}}},
    };
    std::vector<DrawCase> cases;
    for (const Segment& s : segments) {
        // The lambda keeps its own copy of the segment, because it runs only after this loop, when
        // runCases draws.
        cases.push_back({s.name,
                         [s](KGraphic& g) {
                             // DrawSegment takes no width, so it has to be set before the draw;
                             // otherwise a case would depend on the width an earlier one left.
                             g.SetSegmentWidth(s.width);
                             g.DrawSegment(s.x1, s.y1, s.x2, s.y2, s.r, s.g, s.b, s.a, s.alpha);
                         },
                         s.probes});
    }
    runCases(*picture, cases);
}

TEST_F(Drawing, TheViewTransformClearsAndPlacesTheFrame) {
    auto picture = quadrants();
    // Set before runCases, whose clearing SetViewTransform fills the frame with this colour.
    window()->SetBackdropColour(0, 0, 1, 0);
    runCases(*picture, {
        {"cleared to blue", [](KGraphic&) {}, {{0, 0, kBlue}, {1023, 767, kBlue}}},
        {"without clear the last frame stays", [](KGraphic& g) {
             g.FillBox(0, 0, 10, 10, 1, 0, 0, 1);
             // The false keeps what is already drawn. A clear here would wipe the red box and fail
             // the probe at (5, 5).
             window()->SetViewTransform(0, 0, 0, 1, false);
         },
         {{5, 5, kRed}, {20, 20, kBlue}}},
        {"offset and zoom move and scale later draws", [](KGraphic& g) {
             // A point lands at offset + zoom x position, so the picture starts at (10 + 200, 20 +
             // 200) = (210, 220) and ends at (290, 300), while the 5 x 5 box covers 10 to 20
             // across and 20 to 30 down. The transform has to come before the draws it should
             // affect.
             window()->SetViewTransform(10, 20, 0, 2, false);
             g.DrawRegion(0, 0, 40, 40, 100, 100, false, false);
             g.FillBox(0, 0, 5, 5, 1, 1, 1, 1);
         },
         {{211, 221, kRed}, {288, 298, kWhite}, {208, 240, kBlue}, {292, 240, kBlue},
          {12, 22, kWhite}, {19, 29, kWhite}, {21, 31, kBlue}}},
    });
}

}  // namespace
