// Drawing only what can be seen: pieces are trimmed to their pixels that
// are not fully transparent, large ones drawn in parts, fully opaque ones
// copied. None of it may change a pixel of the frame: here every pixel of
// the canvas is checked after draws of a picture with fully transparent,
// fully opaque and half-transparent patches that do not line up with the
// kit's blocks, over a backdrop of noise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

constexpr int kW = 300, kH = 200;

// Alpha by patch: transparent, opaque and half-transparent areas with
// edges at odd places; the colour says where the pixel is.
int patchAlpha(int x, int y) {
    if (y < 37 || x < 23) return 0;
    if (y < 80 && x < 150) return 255;
    if (y < 80) return (x * 7 + y) % 256;
    if (x > 270 || y > 190) return 0;
    if ((x / 41 + y / 29) % 3 == 0) return 0;
    if ((x / 41 + y / 29) % 3 == 1) return 255;
    return 1 + (x + y) % 254;
}

std::unique_ptr<KGraphic> patches() {
    auto pixels = paintPixels(kW, kH, [](int x, int y) {
        return packRgba((x * 3) % 256, (y * 5) % 256, (x + y) % 256, patchAlpha(x, y));
    });
    return std::unique_ptr<KGraphic>(makeTestPicture(pixels, kW, kH, "patches.png"));
}

class VisibleDrawing : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::mt19937 random(3);
        auto noise = paintPixels(1024, 768, [&](int, int) {
            return packRgba(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                            static_cast<int>(random() % 256));
        });
        backdrop.reset(makeTestPicture(noise, 1024, 768, "noise.png"));
    }

    // Draws the backdrop, then `draw`; checks every pixel of the canvas
    // against `source`, which gives the picture pixel that lands on a
    // canvas pixel (false where none does), blended with `alpha`.
    void check(const char* name, const std::function<void(KGraphic&)>& draw,
               const std::function<bool(int, int, int&, int&)>& source, float alpha) {
        window()->SetViewTransform(0, 0, 0, 1, true);
        backdrop->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);
        const std::vector<uint32_t> before = headless::canvas();
        draw(*picture);
        const std::vector<uint32_t> after = headless::canvas();
        const int modulation = static_cast<int>(alpha * 255.0f + 0.5f);
        int wrong = 0;
        for (int y = 0; y < 768 && wrong < 5; ++y) {
            for (int x = 0; x < 1024 && wrong < 5; ++x) {
                const Rgba under = pixelAt(before, x, y);
                const Rgba got = pixelAt(after, x, y);
                int sx = 0, sy = 0;
                Rgba want = under;
                int tolerance = 0;
                if (source(x, y, sx, sy)) {
                    const int a = patchAlpha(sx, sy) * modulation / 255;
                    const Rgba s{(sx * 3) % 256, (sy * 5) % 256, (sx + sy) % 256, 255};
                    if (a == 255) {
                        want = s;
                    } else if (a > 0) {
                        want = {under.r + (s.r - under.r) * a / 255, under.g + (s.g - under.g) * a / 255,
                                under.b + (s.b - under.b) * a / 255, 255};
                        tolerance = 4;  // SDL blends in 256ths
                    }
                }
                if (!nearColour(got, want, tolerance)) {
                    ++wrong;
                    ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << got
                                  << ", expected " << want;
                }
            }
        }
    }

    std::unique_ptr<KGraphic> backdrop;
    std::unique_ptr<KGraphic> picture = patches();
};

// Picture pixel of a plain draw of (sx1, sy1)-(sx2, sy2) at (dx, dy).
std::function<bool(int, int, int&, int&)> plain(int sx1, int sy1, int sx2, int sy2, int dx, int dy,
                                                bool flipX = false, bool flipY = false) {
    return [=](int x, int y, int& sx, int& sy) {
        const int u = x - dx, v = y - dy;
        if (u < 0 || v < 0 || u >= sx2 - sx1 || v >= sy2 - sy1) return false;
        sx = flipX ? sx2 - 1 - u : sx1 + u;
        sy = flipY ? sy2 - 1 - v : sy1 + v;
        return true;
    };
}

TEST_F(VisibleDrawing, LargePiecesInPartsGiveTheSamePixels) {
    check("whole picture", [](KGraphic& g) { g.DrawRegion(0, 0, kW, kH, 101, 57, false, false); },
          plain(0, 0, kW, kH, 101, 57), 1.0f);
    check("whole picture at half alpha",
          [](KGraphic& g) { g.DrawRegionTransformed(0, 0, kW, kH, 101, 57, 0, 1, 0.5f, false, false, 0, 0); },
          plain(0, 0, kW, kH, 101, 57), 0.5f);
    check("partly off the canvas", [](KGraphic& g) { g.DrawRegion(0, 0, kW, kH, -77, 640, false, false); },
          plain(0, 0, kW, kH, -77, 640), 1.0f);
    check("a piece cut inside blocks", [](KGraphic& g) { g.DrawRegion(19, 30, 283, 197, 400, 300, false, false); },
          plain(19, 30, 283, 197, 400, 300), 1.0f);
}

TEST_F(VisibleDrawing, SmallPiecesTrimmedFlippedOrNotGiveTheSamePixels) {
    check("small piece", [](KGraphic& g) { g.DrawRegion(10, 20, 70, 90, 500, 100, false, false); },
          plain(10, 20, 70, 90, 500, 100), 1.0f);
    check("small piece flipped across",
          [](KGraphic& g) { g.DrawRegion(10, 20, 70, 90, 500, 100, true, false); },
          plain(10, 20, 70, 90, 500, 100, true, false), 1.0f);
    check("small piece flipped both ways",
          [](KGraphic& g) { g.DrawRegionTransformed(140, 60, 200, 120, 3, 5, 0, 1, 1, true, true, 0, 0); },
          plain(140, 60, 200, 120, 3, 5, true, true), 1.0f);
    check("wholly transparent piece", [](KGraphic& g) { g.DrawRegion(0, 0, 23, 200, 600, 400, false, false); },
          plain(0, 0, 23, 200, 600, 400), 1.0f);
    check("opaque piece at a quarter alpha",
          [](KGraphic& g) { g.DrawRegionTransformed(30, 40, 140, 79, 700, 500, 0, 1, 0.25f, false, false, 0, 0); },
          plain(30, 40, 140, 79, 700, 500), 0.25f);
}

}  // namespace
