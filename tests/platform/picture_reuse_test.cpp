// Pictures are decoded once: a picture released and loaded again from the
// same unchanged file within a frame takes the pixels (or the texture) of
// the released one, and a picture whose pixels live in its texture reads
// its file again only for a new renderer.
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

class PictureReuse : public HeadlessTest {
protected:
    std::string writePicture(const std::string& name, int size, int red) {
        const std::string path = pathIn(name);
        writeFixturePng(path, paintPixels(size, size, [red](int, int) { return packRgba(red, 40, 50); }),
                        size, size);
        return path;
    }

    static std::unique_ptr<KGraphic> load(const std::string& path, bool withAlpha = true) {
        std::unique_ptr<KGraphic> g(MakePicture());
        EXPECT_TRUE(g->LoadImageFile(path.c_str(), true, withAlpha)) << path;
        return g;
    }

    // The red of the pixel at (x, y) after drawing the picture at (x, y).
    static int redDrawnAt(KGraphic& g, int x, int y) {
        window()->SetViewTransform(0, 0, 0, 1, true);
        g.DrawRegion(0, 0, 8, 8, x, y, false, false);
        return pixelAt(headless::canvas(), x + 1, y + 1).r;
    }
};

TEST_F(PictureReuse, ReleasedAndLoadedAgainInOneFrameIsDecodedOnce) {
    const std::string path = writePicture("w1bg.png", 8, 200);
    const uint64_t before = headless::pictureDecodes();
    auto first = load(path);
    EXPECT_EQ(before + 1, headless::pictureDecodes());
    first.reset();
    auto again = load(path);
    EXPECT_EQ(before + 1, headless::pictureDecodes()) << "decoded a second time";
    EXPECT_EQ(8, again->Width());
    EXPECT_EQ(200, redDrawnAt(*again, 10, 10));

    // Drawn, its pixels live in its texture: the texture goes over.
    again.reset();
    auto third = load(path);
    EXPECT_EQ(before + 1, headless::pictureDecodes());
    EXPECT_TRUE(third->Loaded());
    EXPECT_EQ(200, redDrawnAt(*third, 30, 10));
}

TEST_F(PictureReuse, APresentAChangedFileOrAnotherFileMeansADecode) {
    const std::string path = writePicture("a.png", 8, 100);
    const std::string other = writePicture("b.png", 8, 150);
    const uint64_t start = headless::pictureDecodes();

    load(path);  // released at once
    present();
    auto afterPresent = load(path);
    EXPECT_EQ(start + 2, headless::pictureDecodes()) << "kept across a present";
    afterPresent.reset();

    auto otherFile = load(other);
    EXPECT_EQ(start + 3, headless::pictureDecodes());
    EXPECT_EQ(150, redDrawnAt(*otherFile, 10, 10));
    otherFile.reset();

    auto withoutAlpha = load(other, false);
    EXPECT_EQ(start + 4, headless::pictureDecodes()) << "taken for a load without alpha";
    withoutAlpha.reset();
    load(other).reset();
    EXPECT_EQ(start + 5, headless::pictureDecodes());

    writePicture("b.png", 16, 250);  // the same name, new content
    auto changed = load(other);
    EXPECT_EQ(start + 6, headless::pictureDecodes());
    EXPECT_EQ(16, changed->Width());
    EXPECT_EQ(250, redDrawnAt(*changed, 10, 10));
}

TEST_F(PictureReuse, PixelsInTheTextureAreReadAgainForANewRenderer) {
    const std::string path = writePicture("kept.png", 8, 220);
    const std::string gone = writePicture("gone.png", 8, 90);
    auto kept = load(path);
    auto vanishing = load(gone);
    EXPECT_EQ(220, redDrawnAt(*kept, 10, 10));
    EXPECT_EQ(90, redDrawnAt(*vanishing, 10, 10));
    const uint64_t drawn = headless::pictureDecodes();
    std::remove(gone.c_str());

    ShutdownKit();
    ASSERT_TRUE(window()->OpenWindow(1024, 768, -1, false, "PELMOX"));
    EXPECT_EQ(220, redDrawnAt(*kept, 40, 40));
    EXPECT_EQ(drawn + 1, headless::pictureDecodes());
    // Its file is gone: nothing is drawn, and the kit says so once.
    EXPECT_EQ(0, redDrawnAt(*vanishing, 60, 60));
    EXPECT_EQ(0, redDrawnAt(*vanishing, 60, 60));
    EXPECT_EQ(drawn + 2, headless::pictureDecodes());
}

}  // namespace
