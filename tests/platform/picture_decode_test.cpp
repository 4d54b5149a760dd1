// A picture's pixels are decoded beside the game: LoadImageFile answers from
// the file's header, a worker reads the pixels, and the first draw waits for
// them. These tests hold the promises of that split: what is drawn is what
// the file holds, a file whose pixels are damaged loads, draws nothing and
// says so once, and many pictures loaded at once (drawn in any order,
// released early, loaded again) all come out right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/png_io.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/png_kinds.h"
#include "support/test_pictures.h"

namespace {

class PictureDecoding : public HeadlessTest {
protected:
    // A picture whose pixels differ from one another and from `seed` to
    // seed, partly transparent where `withHoles`, and fully opaque elsewhere.
    static std::vector<uint32_t> noise(int width, int height, int seed, bool withHoles) {
        return paintPixels(width, height, [=](int x, int y) {
            const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ (uint32_t(seed) * 83492791u);
            const int alpha = !withHoles ? 255 : (x / 8 + y / 8) % 3 == 0 ? 0 : (h >> 24) | 1;
            return packRgba(h & 0xff, (h >> 8) & 0xff, (h >> 16) & 0xff, alpha);
        });
    }

    std::string writePicture(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height) {
        const std::string path = pathIn(name);
        writeFixturePng(path, pixels, width, height);
        return path;
    }

    // The canvas after drawing the picture whole at (x, y) over black.
    static std::vector<uint32_t> drawnAlone(KGraphic& g, int x, int y) {
        window()->SetViewTransform(0, 0, 0, 1, true);
        g.DrawRegion(0, 0, static_cast<float>(g.Width()), static_cast<float>(g.Height()), x, y, false, false);
        return headless::canvas();
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

// Every kind of draw of a picture loaded from its file gives the canvas the
// very pixels that the same draws of a picture made from the file's pixels
// give: the decode on the worker (and the coverage it works out) hands over
// exactly what the file holds.
TEST_F(PictureDecoding, ALoadedPictureDrawsExactlyAsItsPixelsDo) {
    constexpr int kW = 300, kH = 200;
    const std::vector<uint32_t> pixels = noise(kW, kH, 1, true);
    const std::string path = writePicture("sheet.png", pixels, kW, kH);
    std::unique_ptr<KGraphic> fromFile(MakePicture());
    ASSERT_TRUE(fromFile->LoadImageFile(path.c_str(), true, true));
    EXPECT_EQ(kW, fromFile->Width());
    EXPECT_EQ(kH, fromFile->Height());
    std::unique_ptr<KGraphic> fromPixels(makeTestPicture(pixels, kW, kH));

    const auto drawAll = [](KGraphic& g) {
        window()->SetViewTransform(0, 0, 0, 1, true);
        g.FillBox(0, 0, 1024, 768, 0.2f, 0.5f, 0.7f, 1);
        g.DrawRegion(0, 0, kW, kH, 10, 10, false, false);
        g.DrawRegion(40, 30, 170, 190, 400, 20, true, false);
        g.DrawRegionTransformed(0, 0, kW, kH, 500, 300, 30, 1.5f, 0.6f, false, true, 4, -3);
        g.DrawRegionTransformed(16, 16, 80, 64, 50, 500, 0, 1, 0.35f, false, false, 0, 0);
        return headless::canvas();
    };
    EXPECT_EQ(drawAll(*fromPixels), drawAll(*fromFile));
    EXPECT_EQ(drawAll(*fromPixels), drawAll(*fromFile)) << "once its texture is made";
}

// A file whose header reads well but whose pixel data is cut short or
// damaged: the load says yes (from the header), the first draw finds the
// pixels bad, draws nothing and tells the file and the reason in one line;
// later draws say nothing more.
TEST_F(PictureDecoding, DamagedPixelsLoadThenDrawNothingAndSaySoOnce) {
    constexpr int kSide = 64;
    const std::string good = writePicture("good.png", noise(kSide, kSide, 2, false), kSide, kSide);
    const std::string bytes = readFile(good);
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(std::string::npos, idat);
    const size_t data = idat + 4;  // the chunk's data, after its length and type
    const size_t length = (uint8_t(bytes[idat - 4]) << 24 | uint8_t(bytes[idat - 3]) << 16 |
                           uint8_t(bytes[idat - 2]) << 8 | uint8_t(bytes[idat - 1]));
    ASSERT_GT(length, 100u);
    std::string flipped = bytes;
    flipped[data + length / 2] = static_cast<char>(flipped[data + length / 2] ^ 0x55);

    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"cut_in_pixels.png", bytes.substr(0, data + length / 2)},
        {"flipped_byte.png", flipped},
        {"header_only.png", ""},  // written by writePngHeaderOnly below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = pathIn(c.name);
        if (c.content.empty()) {
            ASSERT_TRUE(writePngHeaderOnly(path, kSide, kSide));
        } else {
            writeFile(path, c.content);
        }
        std::unique_ptr<KGraphic> g(MakePicture());
        testing::internal::CaptureStderr();
        const bool loaded = g->LoadImageFile(path.c_str(), true, true);
        const std::string atLoad = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(loaded);
        EXPECT_EQ("", atLoad);
        EXPECT_TRUE(g->Loaded());
        EXPECT_EQ(kSide, g->Width());

        testing::internal::CaptureStderr();
        const std::vector<uint32_t> frame = drawnAlone(*g, 100, 100);
        drawnAlone(*g, 300, 100);
        g->DrawRegionTransformed(0, 0, kSide, kSide, 500, 100, 45, 2, 1, false, false, 0, 0);
        const std::string atDraw = testing::internal::GetCapturedStderr();
        const std::string line = "PELMOX: cannot load picture " + path + ": ";
        EXPECT_EQ(0u, atDraw.find(line)) << atDraw;
        EXPECT_GT(atDraw.size(), line.size() + 1) << "the reason is named";
        EXPECT_EQ(1, std::count(atDraw.begin(), atDraw.end(), '\n')) << atDraw;
        EXPECT_EQ('\n', atDraw.back());
        EXPECT_TRUE(nearColour(Rgba{0, 0, 0, 255}, pixelAt(frame, 130, 130), 0));
        EXPECT_FALSE(g->Loaded());
        EXPECT_EQ(0, g->Width());
    }
}

// Many pictures in flight at once, of several sizes, some loaded without
// alpha: drawn in the opposite order of their loads, so that some are
// waited for while workers still read others; some released before they
// were ever drawn, some loaded a second time into the same object. Each
// draws its own file's pixels.
TEST_F(PictureDecoding, ManyPicturesLoadedAtOnceAllComeOutRight) {
    constexpr int kCount = 40;
    struct Loaded {
        std::unique_ptr<KGraphic> picture;
        std::vector<uint32_t> expected;
        int width, height;
    };
    std::vector<Loaded> pictures;
    for (int i = 0; i < kCount; ++i) {
        const int w = 17 + (i * 37) % 300, h = 9 + (i * 53) % 240;
        // Loaded without alpha, a picture with holes shows them opaque.
        const bool withAlpha = i % 5 != 0;
        std::vector<uint32_t> pixels = noise(w, h, 100 + i, !withAlpha);
        const std::string path = writePicture("p" + std::to_string(i) + ".png", pixels, w, h);
        if (!withAlpha) {
            for (uint32_t& p : pixels) p |= 0xff000000u;
        }
        std::unique_ptr<KGraphic> g(MakePicture());
        if (i % 7 == 3) {
            // First another file into the same object, then this one.
            const std::string other = writePicture("other" + std::to_string(i) + ".png", noise(8, 8, i, false), 8, 8);
            ASSERT_TRUE(g->LoadImageFile(other.c_str(), true, true));
        }
        ASSERT_TRUE(g->LoadImageFile(path.c_str(), true, withAlpha)) << path;
        if (i % 6 == 1) {
            g.reset();  // released while its pixels may still be read
            continue;
        }
        pictures.push_back({std::move(g), std::move(pixels), w, h});
    }
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        const std::vector<uint32_t> canvas = drawnAlone(*it->picture, 5, 7);
        int wrong = 0;
        for (int y = 0; y < it->height; ++y) {
            for (int x = 0; x < it->width; ++x) {
                wrong += canvas[size_t(y + 7) * 1024 + (x + 5)] != it->expected[size_t(y) * it->width + x];
            }
        }
        EXPECT_EQ(0, wrong) << it->width << " x " << it->height;
        EXPECT_TRUE(it->picture->Loaded());
    }
    present();
}

}  // namespace
