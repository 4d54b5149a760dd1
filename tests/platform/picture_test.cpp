// Loading pictures from PNG files, their textures across renderers, and the
// kit-call log of the drawing operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

class Pictures : public HeadlessTest {};

// A picture whose first pixel is opaque red and whose last is opaque blue, so that a test reading
// both back proves the position, the size and the orientation of what was drawn. The red test
// comes first, so a 1 x 1 picture would be red.
std::vector<uint32_t> corners(int w, int h) {
    return paintPixels(w, h, [w, h](int x, int y) {
        if (x == 0 && y == 0) return packRgba(255, 0, 0);
        if (x == w - 1 && y == h - 1) return packRgba(0, 0, 255);
        // Alpha 40 of 255 over black leaves 10 * 40 / 255 = 1.6, 3.1 and 4.7, which is where an
        // expected colour of about (2, 3, 5) comes from.
        return packRgba(10, 20, 30, 40);
    });
}

TEST_F(Pictures, LoadReadsThePngWholeWithoutDrawing) {
    const std::string path = pathIn("corners.png");
    ASSERT_TRUE(writeFixturePng(path, corners(30, 17), 30, 17));
    std::unique_ptr<KGraphic> g(MakePicture());
    EXPECT_FALSE(g->Loaded());
    ASSERT_TRUE(g->LoadImageFile(path.c_str(), true, true));
    EXPECT_TRUE(g->Loaded());
    EXPECT_EQ(30, g->Width());
    EXPECT_EQ(17, g->Height());
    // The name is the file name without its folder; the call log identifies pictures by it.
    EXPECT_STREQ("corners.png", g->Name());

    // The 30 x 17 region lands with its top left at (500, 400), so its last pixel is at (529,
    // 416).
    g->DrawRegion(0, 0, 30, 17, 500, 400, false, false);
    present();
    const auto& frame = headless::lastFrame();
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 500, 400), 0));
    EXPECT_TRUE(nearColour(Rgba{0, 0, 255, 255}, pixelAt(frame, 529, 416), 0));
    // The picture's own alpha 40 over black.
    EXPECT_TRUE(nearColour(Rgba{2, 3, 5, 255}, pixelAt(frame, 510, 405)));
}

TEST_F(Pictures, FilesThatAreNotPicturesFailAndDrawNothing) {
    struct Case {
        const char* name;
        bool exists;
        std::string content;
    };
    // The cut file needs the explicit length 16 because its content holds zero bytes, at which a
    // plain C string would end. It stops after the 8-byte signature, the 4-byte chunk length and
    // the chunk type, before any header data.
    const Case cases[] = {
        {"missing.png", false, ""},
        {"empty.png", true, ""},
        {"text.png", true, "this is not a picture"},
        {"cut.png", true, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        const std::string path = pathIn(c.name);
        if (c.exists) {
            FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(nullptr, f);
            std::fwrite(c.content.data(), 1, c.content.size(), f);
            std::fclose(f);
        }
        std::unique_ptr<KGraphic> g(MakePicture());
        EXPECT_FALSE(g->LoadImageFile(path.c_str(), true, true)) << c.name;
        EXPECT_FALSE(g->Loaded()) << c.name;
        EXPECT_EQ(0, g->Width()) << c.name;
        window()->SetViewTransform(0, 0, 0, 1, true);
        // Both ways of drawing are tried on the picture that failed to load. The pixel checked
        // below, (50, 50), lies inside the region either would have covered, so it must stay
        // black.
        g->DrawRegion(0, 0, 100, 100, 0, 0, false, false);
        g->DrawRegionTransformed(0, 0, 100, 100, 0, 0, 30, 2, 1, false, false, 0, 0);
        present();
        EXPECT_TRUE(nearColour(Rgba{0, 0, 0, 255}, pixelAt(headless::lastFrame(), 50, 50), 0)) << c.name;
    }
}

TEST_F(Pictures, ALoadedPictureSurvivesANewRenderer) {
    std::unique_ptr<KGraphic> g(makeTestPicture(corners(8, 8), 8, 8));
    g->DrawRegion(0, 0, 8, 8, 10, 10, false, false);  // makes its texture
    present();
    // The kit closes and opens again (the texture went with the old
    // renderer); the picture is uploaded afresh on its next draw.
    ShutdownKit();
    g->DrawRegion(0, 0, 8, 8, 10, 10, false, false);  // no canvas: nothing
    // Loading is done while no renderer exists: reading the file must succeed on its own, and the
    // texture can wait for the first draw after the window is open again.
    std::unique_ptr<KGraphic> loadedMeanwhile(MakePicture());
    const std::string path = pathIn("later.png");
    ASSERT_TRUE(writeFixturePng(path, corners(4, 4), 4, 4));
    EXPECT_TRUE(loadedMeanwhile->LoadImageFile(path.c_str(), true, true));
    ASSERT_TRUE(window()->OpenWindow(1024, 768, -1, false, "PELMOX"));
    window()->SetViewTransform(0, 0, 0, 1, true);
    g->DrawRegion(0, 0, 8, 8, 10, 10, false, false);
    loadedMeanwhile->DrawRegion(0, 0, 4, 4, 30, 10, false, false);
    present();
    const auto& frame = headless::lastFrame();
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 10, 10), 0));
    // The 8 x 8 picture at (10, 10) ends at (17, 17); finding its blue corner there shows that the
    // whole picture was uploaded again, not just its start.
    EXPECT_TRUE(nearColour(Rgba{0, 0, 255, 255}, pixelAt(frame, 17, 17), 0));
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 30, 10), 0));
}

TEST_F(Pictures, TheLogHoldsEveryCallAsMadeEvenThoseThatDrawNothing) {
    std::unique_ptr<KGraphic> sheet(makeTestPicture(corners(8, 8), 8, 8, "sprites.png"));
    std::unique_ptr<KGraphic> unloaded(MakePicture());
    // Recording starts after the pictures are made and stops before the last draw, so the log must
    // hold exactly the eight calls in between.
    headless::recordCalls(true);
    window()->SetViewTransform(0, 0, 0, 1, true);
    // The position is far outside the window, yet the log must keep the numbers as passed, neither
    // clipped nor wrapped.
    sheet->DrawRegion(1, 2, 3, 4, -5, 70000, true, false);
    sheet->DrawRegionTransformed(8, 0, 0, 8, 1, 2, 45, 0, 2, false, true, 3, 4);
    unloaded->DrawRegion(0, 0, 1, 1, 0, 0, false, false);
    sheet->FillBox(0, 0, 1024, 768, 0, 0, 0, 0.75f);
    sheet->SetSegmentWidth(8);
    sheet->DrawSegment(1, 2, 3, 4, 0.85f, 0.6f, 0.1f, 1, 0.6f);
    window()->PresentFrame(true, true);
    headless::recordCalls(false);
    sheet->DrawRegion(0, 0, 1, 1, 0, 0, false, false);  // not recorded

    struct Expected {
        const char* op;
        const char* picture;
        std::vector<double> args;
    };
    // Arguments are logged in call order as doubles, with booleans as 0 or 1. The picture name is
    // empty for window calls and for a picture that was never loaded. Values such as 0.85f stay
    // float literals because a float widened to double differs from the double 0.85, and the
    // comparison is exact; 0.75 is the same in both.
    const Expected expected[] = {
        {"SetViewTransform", "", {0, 0, 0, 1, 1}},
        {"DrawRegion", "sprites.png", {1, 2, 3, 4, -5, 70000, 1, 0}},
        {"DrawRegionTransformed", "sprites.png", {8, 0, 0, 8, 1, 2, 45, 0, 2, 0, 1, 3, 4}},
        {"DrawRegion", "", {0, 0, 1, 1, 0, 0, 0, 0}},
        {"FillBox", "sprites.png", {0, 0, 1024, 768, 0, 0, 0, 0.75}},
        {"SetSegmentWidth", "sprites.png", {8}},
        {"DrawSegment", "sprites.png", {1, 2, 3, 4, 0.85f, 0.6f, 0.1f, 1, 0.6f}},
        {"PresentFrame", "", {1, 1}},
    };
    const auto& calls = headless::calls();
    // This must be fatal: with more calls than expected, the loop below would read past the end of
    // the array.
    ASSERT_EQ(std::size(expected), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(expected[i].op, calls[i].op) << i;
        EXPECT_EQ(expected[i].picture, calls[i].picture) << i;
        EXPECT_EQ(expected[i].args, calls[i].args) << i << " " << calls[i].op;
    }
    headless::clearCalls();
    EXPECT_TRUE(headless::calls().empty());
}

}  // namespace
