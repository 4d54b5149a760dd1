// Linear scaling of the canvas into the window on the software path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/canvas_scale.h"

namespace {

using Pixels = std::vector<uint8_t>;  // four bytes a pixel

// Runs one scaling and hands back only the scaled pixels, packed without gaps, so tests can
// compare them directly. The checks in here fail the calling test without stopping it.
Pixels scaled(const Pixels& source, int sw, int sh, int tw, int th, int margin = 0) {
    LinearScaler scaler;
    scaler.prepare(sw, sh, tw, th);
    EXPECT_TRUE(scaler.preparedFor(sw, sh, tw, th));
    // The target sits inside a wider surface, as the canvas sits between
    // the bars; what is beside it must stay untouched.
    const int pitch = (tw + 2 * margin) * 4;
    // 77 marks bytes that nobody has written yet; the check beside the target looks for it.
    Pixels target(static_cast<size_t>(pitch) * th, 77);
    // Both strides are in bytes. The start is moved in by the margin, and the full pitch then
    // brings each row to the same column: with tw 31 and margin 3 the pitch is 148 and a row's
    // pixels fill bytes 12 to 135.
    scaler.scale(source.data(), sw * 4, target.data() + margin * 4, pitch);
    Pixels inner(static_cast<size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const uint8_t v = target[static_cast<size_t>(y) * pitch + x];
            if (x < margin * 4 || x >= (margin + tw) * 4) {
                EXPECT_EQ(77, v) << "beside the target at byte " << x << ", row " << y;
            } else {
                inner[(static_cast<size_t>(y) * tw) * 4 + (x - margin * 4)] = v;
            }
        }
    }
    return inner;
}

// Bilinear with the same pixel-centre mapping, in doubles.
double reference(const Pixels& s, int sw, int sh, int tw, int th, int x, int y, int channel) {
    // Clamps to the centres of the edge pixels, so the border colour is repeated. From 4 to 9
    // pixels, x = 0 maps to -0.28 and becomes 0, and x = 8 maps to 3.28 and becomes 3.
    auto at = [&](double p, int size) { return std::max(0.0, std::min(p, size - 1.0)); };
    const double sx = at((x + 0.5) * sw / tw - 0.5, sw), sy = at((y + 0.5) * sh / th - 0.5, sh);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    // On the last column or row the second neighbour would lie outside the source. It falls back
    // to the first one, where the fraction is 0 anyway.
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    const double fx = sx - x0, fy = sy - y0;
    auto v = [&](int px, int py) { return double(s[(static_cast<size_t>(py) * sw + px) * 4 + channel]); };
    const double top = v(x0, y0) * (1 - fx) + v(x1, y0) * fx;
    const double bottom = v(x0, y1) * (1 - fx) + v(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

Pixels randomPixels(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Pixels p(static_cast<size_t>(w) * h * 4);
    for (uint8_t& b : p) b = static_cast<uint8_t>(random());
    return p;
}

TEST(LinearScaler, TheSameSizeCopiesExactly) {
    // At equal sizes the centre mapping gives (x + 0.5) - 0.5 = x, so no blending is due and the
    // bytes must match exactly.
    const Pixels source = randomPixels(31, 17, 1);
    EXPECT_EQ(source, scaled(source, 31, 17, 31, 17, 3));
}

TEST(LinearScaler, BlendsTheNearestPixelsOfEveryChannel) {
    const struct {
        int sw, sh, tw, th;
    } cases[] = {
        {37, 23, 53, 41},      // up, not a whole multiple
        {50, 30, 31, 17},      // down
        {1024, 768, 1067, 800},  // the canvas on a 1280 x 800 screen
        {1, 1, 5, 3},
        {4, 1, 9, 2},
    };
    for (const auto& c : cases) {
        const Pixels source = randomPixels(c.sw, c.sh, static_cast<unsigned>(c.sw * 7 + c.th));
        const Pixels out = scaled(source, c.sw, c.sh, c.tw, c.th, 2);
        int worst = 0;
        for (int y = 0; y < c.th; ++y) {
            for (int x = 0; x < c.tw; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const double want = reference(source, c.sw, c.sh, c.tw, c.th, x, y, ch);
                    const int got = out[(static_cast<size_t>(y) * c.tw + x) * 4 + ch];
                    // Rounding the error up keeps the limit strict: an error of 3.2 counts as 4
                    // and fails.
                    worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(got - want))));
                }
            }
        }
        // Weights in 256ths and two blends that each drop their fraction:
        // within three steps of exact.
        EXPECT_LE(worst, 3) << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th;
    }
}

// Blending equal values must give that value back with no tolerance. Weights adding up to less
// than the whole would turn 255 into 254. Four different channel values also show a mix-up between
// channels.
TEST(LinearScaler, AnEvenColourStaysEven) {
    Pixels source(static_cast<size_t>(64) * 48 * 4);
    for (size_t i = 0; i < source.size(); i += 4) {
        source[i] = 10;
        source[i + 1] = 200;
        source[i + 2] = 255;
        source[i + 3] = 0;
    }
    const Pixels out = scaled(source, 64, 48, 67, 50);
    for (size_t i = 0; i < out.size(); i += 4) {
        ASSERT_EQ(10, out[i]) << i;
        ASSERT_EQ(200, out[i + 1]) << i;
        ASSERT_EQ(255, out[i + 2]) << i;
        ASSERT_EQ(0, out[i + 3]) << i;
    }
}

}  // namespace
