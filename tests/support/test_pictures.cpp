/*
 * Makes pictures for tests from computed pixels, either directly in memory or by way of a PNG
 * file. paintPixels produces the pixel array that both ways take; makeTestPicture puts it straight
 * into a new picture's private members through GraphicAccess, while writeFixturePng saves it for a
 * later load.
 */
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/graphic.h"
#include "platform/headless.h"

// The picture's test door (declared a friend in platform/graphic.h).
struct GraphicAccess {
    static void fill(KGraphic& g, const std::vector<uint32_t>& pixels, int width, int height,
                     const std::string& name) {
        // Drops any texture of the old pixels before they are replaced.
        g.releaseTexture();
        g.pixels_ = pixels;
        g.width_ = width;
        g.height_ = height;
        // snprintf cuts a name too long for the fixed array and still terminates it.
        std::snprintf(g.name_, sizeof g.name_, "%s", name.c_str());
    }
};

std::vector<uint32_t> paintPixels(int width, int height,
                                  const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row by row from the top, the layout in which corners and frames are indexed.
            pixels[static_cast<size_t>(y) * width + x] = colour(x, y);
        }
    }
    return pixels;
}

KGraphic* makeTestPicture(const std::vector<uint32_t>& pixels, int width, int height,
                          const std::string& name) {
    KGraphic* picture = MakePicture();
    GraphicAccess::fill(*picture, pixels, width, height, name);
    return picture;
}

bool writeFixturePng(const std::string& path, const std::vector<uint32_t>& pixels, int width,
                     int height) {
    const bool ok = headless::savePng(path, pixels.data(), width, height);
    EXPECT_TRUE(ok) << "cannot write " << path;
    return ok;
}
