// A small scene of every kind of drawing, saved as a PNG to look at: set
// PELMOX_SCENE_PNG to the file to write (the game itself reads no
// environment variable; this test does, to keep its picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

class Scene : public HeadlessTest {};

// A 96 x 48 sheet: a 48-px crate with a dark frame and a cross, and a
// 48-px arrow pointing right on a transparent ground.
uint32_t sheetColour(int x, int y) {
    if (x < 48) {
        const bool frame = x < 3 || y < 3 || x > 44 || y > 44;
        const bool cross = std::abs(x - y) < 3 || std::abs(x + y - 47) < 3;
        if (frame) return packRgba(90, 50, 20);
        return cross ? packRgba(150, 90, 40) : packRgba(200, 140, 70);
    }
    const int ax = x - 48;
    const bool shaft = ax >= 4 && ax < 30 && y >= 20 && y < 28;
    const bool head = ax >= 30 && ax < 46 && std::abs(y - 24) <= (46 - ax) * 3 / 4;
    return (shaft || head) ? packRgba(250, 220, 40) : packRgba(0, 0, 0, 0);
}

TEST_F(Scene, EveryKindOfDrawingInOneFrame) {
    std::unique_ptr<KGraphic> sky(makeTestPicture(
        paintPixels(1024, 768, [](int, int y) { return packRgba(40, 60 + y / 8, 120 + y / 8); }),
        1024, 768, "w1bg.png"));
    std::unique_ptr<KGraphic> sheet(makeTestPicture(paintPixels(96, 48, sheetColour), 96, 48, "sprites.png"));

    window()->SetViewTransform(0, 0, 0, 1, true);
    sky->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);
    for (int i = 0; i < 8; ++i) {
        sheet->DrawRegion(0, 0, 48, 48, 100 + 48 * i, 600, false, false);  // a floor of crates
    }
    sheet->DrawRegionTransformed(0, 0, 48, 48, 300, 300, 0, 2.0f, 1, false, false, 0, 0);
    sheet->DrawRegionTransformed(0, 0, 48, 48, 450, 300, 0, 1, 0.5f, false, false, 0, 0);
    // A star of arrows turned counter-clockwise about (680, 224), a point
    // 44 px left of the piece's centre.
    for (int angle = 0; angle < 360; angle += 45) {
        sheet->DrawRegionTransformed(48, 0, 96, 48, 700, 200, float(angle), 1, 1, false, false, -44, 0);
    }
    sheet->DrawRegion(48, 0, 96, 48, 100, 100, true, false);  // pointing left
    sheet->FillBox(600, 500, 900, 540, 1, 0, 0, 0.6f);
    sheet->SetSegmentWidth(8);
    sheet->DrawSegment(100, 500, 500, 420, 0.85f, 0.6f, 0.1f, 1, 1);
    sheet->DrawSegment(100, 530, 500, 450, 0, 1, 0, 1, 0.6f);
    window()->PresentFrame(true, true);

    const auto& frame = headless::lastFrame();
    EXPECT_TRUE(nearColour(Rgba{90, 50, 20, 255}, pixelAt(frame, 100, 600), 0));  // crate frame
    EXPECT_TRUE(nearColour(Rgba{250, 220, 40, 255}, pixelAt(frame, 740, 224), 0))
        << "the arrow at angle 0 points right";
    EXPECT_TRUE(nearColour(Rgba{250, 220, 40, 255}, pixelAt(frame, 680, 164)))
        << "the arrow at angle 90 points up";
    EXPECT_TRUE(nearColour(Rgba{250, 220, 40, 255}, pixelAt(frame, 100 + 8, 124)))
        << "the flipped arrow's head on the left";

    if (const char* out = std::getenv("PELMOX_SCENE_PNG")) {
        EXPECT_TRUE(headless::saveLastFrame(out));
    }
    const std::string kept = pathIn("scene.png");
    EXPECT_TRUE(headless::saveLastFrame(kept));
}

}  // namespace
