// Loading pictures from PNG files of every kind and size, their textures
// across renderers, and the kit-call log of the drawing operations.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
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

class Pictures : public HeadlessTest {};

// The two marked corners are the first and last pixels, so a draw that is shifted, flipped or
// cropped misses at least one of them. The top-left test runs first, so a 1 x 1 picture would be
// red.
std::vector<uint32_t> corners(int w, int h) {
    return paintPixels(w, h, [w, h](int x, int y) {
        if (x == 0 && y == 0) return packRgba(255, 0, 0);
        if (x == w - 1 && y == h - 1) return packRgba(0, 0, 255);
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
    // The name is the file's own name, without the directory that pathIn put before it.
    EXPECT_STREQ("corners.png", g->Name());

    g->DrawRegion(0, 0, 30, 17, 500, 400, false, false);
    present();
    // The last pixel of the 30 x 17 picture lands at 500 + 30 - 1 = 529 and 400 + 17 - 1 = 416.
    // Between the corners, alpha 40 over black leaves 10 * 40 / 255, about 2, and likewise about 3
    // and 5 for green and blue.
    const auto& frame = headless::lastFrame();
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 500, 400), 0));
    EXPECT_TRUE(nearColour(Rgba{0, 0, 255, 255}, pixelAt(frame, 529, 416), 0));
    // The picture's own alpha 40 over black.
    EXPECT_TRUE(nearColour(Rgba{2, 3, 5, 255}, pixelAt(frame, 510, 405)));
}

TEST_F(Pictures, FilesThatAreNotPicturesFailAndDrawNothing) {
    struct Case {
        const char* name;
        // Tells a missing file from an empty one, since both have empty content.
        bool exists;
        std::string content;
    };
    // The last case gives its length because the text holds zero bytes, at which a plain C string
    // would end. Its 16 bytes are the 8-byte PNG signature, a 4-byte chunk length and the type
    // IHDR, so the file stops just before the width and height.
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
        // The capture spans the load, both draws and the present, so the count of one line below
        // also shows that drawing a picture that failed to load adds no message.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(g->LoadImageFile(path.c_str(), true, true)) << c.name;
        EXPECT_FALSE(g->Loaded()) << c.name;
        EXPECT_EQ(0, g->Width()) << c.name;
        window()->SetViewTransform(0, 0, 0, 1, true);
        g->DrawRegion(0, 0, 100, 100, 0, 0, false, false);
        g->DrawRegionTransformed(0, 0, 100, 100, 0, 0, 30, 2, 1, false, false, 0, 0);
        present();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(nearColour(Rgba{0, 0, 0, 255}, pixelAt(headless::lastFrame(), 50, 50), 0)) << c.name;
        // One line, at the load: the file and the reason.
        const std::string line = "PELMOX: cannot load picture " + path + ": ";
        EXPECT_EQ(0u, log.find(line)) << log;
        // The prefix and its newline alone would be exactly line.size() + 1 long, so anything
        // longer means that some reason stands between them.
        EXPECT_GT(log.size(), line.size() + 1) << log;
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
    }
}

// Two pictures cross the closing of the kit: one that already had a texture, and one loaded while
// there is no window. Both must draw in the window opened afterwards, which shows that loading
// needs no renderer and that a texture is not the only source of a picture's pixels.
TEST_F(Pictures, ALoadedPictureSurvivesANewRenderer) {
    std::unique_ptr<KGraphic> g(makeTestPicture(corners(8, 8), 8, 8));
    g->DrawRegion(0, 0, 8, 8, 10, 10, false, false);  // makes its texture
    present();
    // The kit closes and opens again (the texture went with the old
    // renderer); the picture is uploaded afresh on its next draw.
    ShutdownKit();
    g->DrawRegion(0, 0, 8, 8, 10, 10, false, false);  // no canvas: nothing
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
    // Both marked corners of the 8 x 8 picture are checked, the far one at 10 + 8 - 1 = 17, so the
    // fresh upload has to be complete and not merely present.
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 10, 10), 0));
    EXPECT_TRUE(nearColour(Rgba{0, 0, 255, 255}, pixelAt(frame, 17, 17), 0));
    EXPECT_TRUE(nearColour(Rgba{255, 0, 0, 255}, pixelAt(frame, 30, 10), 0));
}

TEST_F(Pictures, TheLogHoldsEveryCallAsMadeEvenThoseThatDrawNothing) {
    std::unique_ptr<KGraphic> sheet(makeTestPicture(corners(8, 8), 8, 8, "sprites.png"));
    std::unique_ptr<KGraphic> unloaded(MakePicture());
    // Recording starts after the pictures are made, and the exact count of calls below relies on
    // nothing else being logged in between.
    headless::recordCalls(true);
    window()->SetViewTransform(0, 0, 0, 1, true);
    // The y of 70000 lies far below the canvas and does not fit in 16 bits; a log that narrowed it
    // would hold 70000 - 65536 = 4464 instead.
    sheet->DrawRegion(1, 2, 3, 4, -5, 70000, true, false);
    // The zeros among the region and scale arguments leave nothing to see, yet the call has to be
    // logged with its arguments unchanged.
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
    // Flags are logged as 1 or 0. Arguments are compared exactly as doubles, so values such as
    // 0.85f keep their suffix: the float widened to double differs from the double 0.85. 0.75 is
    // exact in both types and needs none.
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
    // This must be an ASSERT, because the loop indexes expected by the number of recorded calls
    // and would run past its end if there were more.
    ASSERT_EQ(std::size(expected), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(expected[i].op, calls[i].op) << i;
        EXPECT_EQ(expected[i].picture, calls[i].picture) << i;
        EXPECT_EQ(expected[i].args, calls[i].args) << i << " " << calls[i].op;
    }
    // Stopping the recording kept the calls readable; emptying the log is a separate step.
    headless::clearCalls();
    EXPECT_TRUE(headless::calls().empty());
}

// A picture that the kind can hold: grey kinds only the grey levels of
// their bit depth, a palette no more colours than its bit depth indexes, a
// colour key the first pixel's colour transparent wherever it is, kinds
// without alpha no other transparency.
std::vector<uint32_t> patternFor(const PngKind& kind, int width, int height) {
    // The colour bit is set for palette kinds too, so they do not count as grey. The alpha bit is
    // set only for kinds with an alpha channel; a palette's alphas depend on kind.transparency
    // instead.
    const bool grey = (kind.colourType & PNG_COLOR_MASK_COLOR) == 0;
    const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    const bool alpha = (kind.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    // Depths 1, 2 and 4 give 2, 4 and 16 levels. Depth 16 is held to 256, because the expected
    // pixels carry 8 bits a channel.
    const int levels = kind.bitDepth < 8 ? 1 << kind.bitDepth : 256;
    const auto colourAt = [&](int i) {
        if (grey) {
            // The division is exact, as 255 is a multiple of 1, 3, 15 and 255. With 2 bits, pixel
            // 3 gets level 21 % 4 = 1, which is 1 * 255 / 3 = 85. The factor 7 shares no divisor
            // with the level count, so successive pixels run through all the levels.
            const int v = (i * 7 % levels) * 255 / (levels - 1);
            return packRgba(v, v, v);
        }
        return packRgba(i * 29 % 256, 255 - i * 13 % 256, i * 71 % 256);
    };
    return paintPixels(width, height, [&](int x, int y) {
        const int i = y * width + x;
        if (palette) {
            // Alpha follows the palette index, not the pixel, because a PNG palette stores one
            // alpha per entry. Indices 0, 5, 10 and so on are fully transparent.
            static const int kAlphas[] = {0, 255, 128, 255, 40};
            const int index = i % levels;
            const Rgba c = rgbaOf(colourAt(index));
            return packRgba(c.r, c.g, c.b, kind.transparency ? kAlphas[index % 5] : 255);
        }
        const Rgba c = rgbaOf(colourAt(i));
        int a = alpha ? i * 47 % 256 : 255;
        // Keyed transparency applies to a colour, so each pixel equal to the first one vanishes
        // with it. In 2-bit grey that is every fourth pixel, as the levels repeat after 4. Kinds
        // with an alpha channel are left out because PNG forbids a colour key there.
        if (kind.transparency && !alpha && colourAt(i) == colourAt(0)) a = 0;
        return packRgba(c.r, c.g, c.b, a);
    });
}

TEST_F(Pictures, EveryColourTypeDepthAndInterlaceLoadsAsItsColoursAndAlpha) {
    // The two flags closing each entry are interlacing and then transparency.
    const PngKind kinds[] = {
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey, 2 bits, a transparent level", PNG_COLOR_TYPE_GRAY, 2, false, true},
        {"grey, 16 bits, a transparent level", PNG_COLOR_TYPE_GRAY, 16, false, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
        {"palette, 1 bit", PNG_COLOR_TYPE_PALETTE, 1, false, false},
        {"palette, 4 bits", PNG_COLOR_TYPE_PALETTE, 4, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette, 2 bits, with alphas", PNG_COLOR_TYPE_PALETTE, 2, false, true},
        {"colour", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"colour, 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"colour with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"colour and alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"colour and alpha, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"grey, interlaced", PNG_COLOR_TYPE_GRAY, 8, true, false},
        {"palette with alphas, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
        {"colour and alpha, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"colour and alpha, 16 bits, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
    };
    // Nine pixels of 1, 2 or 4 bits do not fill whole bytes, so rows end in padding. Five rows are
    // the fewest that give each of the seven interlace passes some pixels at this width, since the
    // third pass starts at row 4.
    constexpr int kWidth = 9, kHeight = 5;
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<uint32_t> expected = patternFor(kind, kWidth, kHeight);
        const std::string path = pathIn("kind.png");
        ASSERT_TRUE(writePngOfKind(path, kind, expected, kWidth, kHeight));

        std::vector<uint32_t> rgba;
        int width = 0, height = 0;
        std::string error;
        // The pixels are compared here, straight from the reader; the picture loaded from the same
        // file further down is checked only for its answer and width.
        ASSERT_TRUE(readPng(path.c_str(), rgba, width, height, error)) << error;
        ASSERT_EQ(kWidth, width);
        ASSERT_EQ(kHeight, height);
        for (size_t i = 0; i < expected.size(); ++i) {
            const Rgba want = rgbaOf(expected[i]);
            const Rgba got = rgbaOf(rgba[i]);
            if (want.a == 0) {
                EXPECT_EQ(0, got.a) << "pixel " << i;  // the colour of an unseen pixel does not matter
            } else {
                EXPECT_TRUE(nearColour(want, got, 0)) << "pixel " << i << ": " << got << " for " << want;
            }
        }
        std::unique_ptr<KGraphic> g(MakePicture());
        EXPECT_TRUE(g->LoadImageFile(path.c_str(), true, true));
        EXPECT_EQ(kWidth, g->Width());
    }
}

TEST_F(Pictures, APaletteSheetsTransparentPixelsShowWhatIsBehindThem) {
    const PngKind kind = {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true};
    // The transparent pixel is red, so if the palette's alpha were lost, red would cover the green
    // fill at x = 300. The opaque blue beside it shows that the picture was drawn at all.
    const std::vector<uint32_t> pixels = {packRgba(255, 0, 0, 0), packRgba(0, 0, 255, 255)};
    const std::string path = pathIn("sprites.png");
    ASSERT_TRUE(writePngOfKind(path, kind, pixels, 2, 1));
    std::unique_ptr<KGraphic> g(MakePicture());
    ASSERT_TRUE(g->LoadImageFile(path.c_str(), true, true));
    window()->SetViewTransform(0, 0, 0, 1, true);
    g->FillBox(0, 0, 1024, 768, 0, 1, 0, 1);
    g->DrawRegion(0, 0, 2, 1, 300, 200, false, false);
    present();
    EXPECT_TRUE(nearColour(Rgba{0, 255, 0, 255}, pixelAt(headless::lastFrame(), 300, 200), 0));
    EXPECT_TRUE(nearColour(Rgba{0, 0, 255, 255}, pixelAt(headless::lastFrame(), 301, 200), 0));
}

// One picture size and whether LoadImageFile is expected to accept it.
struct SizeCase {
    int width, height;
    bool loads;
    bool wholeFile;  // else only its header and the start of its pixels
};

TEST_F(Pictures, PicturesUpTo4096PixelsASideLoadAndLargerOnesAreRefusedFromTheirHeader) {
    // The sizes sit on both sides of the limit, with each side tested alone and then both
    // together. The largest has 10^12 pixels, a count that overflows 32 bits.
    const SizeCase cases[] = {
        {1, 1, true, true},         {4096, 1, true, true},       {1, 4096, true, true},
        {4097, 1, false, true},     {1, 4097, false, true},      {4097, 4097, false, false},
        {16384, 16384, false, false}, {1000000, 1000000, false, false},
    };
    const PngKind kind = {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Each case overwrites the same file name, so a size left over from the case before would
        // show in the width check, as when 1 x 4096 follows 4096 x 1.
        const std::string path = pathIn("sprites.png");
        if (c.wholeFile) {
            ASSERT_TRUE(writePngOfKind(path, kind, std::vector<uint32_t>(static_cast<size_t>(c.width) * c.height,
                                                                         packRgba(90, 90, 90)),
                                       c.width, c.height));
        } else {
            // With only a header and the start of the pixels on disk, the refusal must still name
            // the size and not the cut-off data, and the test need not build a huge picture.
            ASSERT_TRUE(writePngHeaderOnly(path, c.width, c.height));
        }
        std::unique_ptr<KGraphic> g(MakePicture());
        testing::internal::CaptureStderr();
        const bool loaded = g->LoadImageFile(path.c_str(), true, true);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.loads, loaded);
        EXPECT_EQ(c.loads, g->Loaded());
        EXPECT_EQ(c.loads ? c.width : 0, g->Width());
        if (c.loads) {
            EXPECT_EQ("", log);
            continue;
        }
        // One line: the file, and the size as the reason.
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        // The whole log is compared, so a second line or a different reason fails as well.
        EXPECT_EQ("PELMOX: cannot load picture " + path + ": the picture is " + size +
                      " pixels, larger than 4096 x 4096\n",
                  log);
    }
}

}  // namespace
