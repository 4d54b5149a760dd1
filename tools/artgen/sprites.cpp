// "sprites.png": every strip and piece on one 1024 x 1024 sheet, transparent
// where nothing is defined.
#include <cstdio>
#include <cstdlib>

#include "pictures.h"
#include "sprite_kit.h"
#include "tools/common/program_files.h"

namespace {

// A drawing that does not fit its place on the sheet would overlap its
// neighbours or leave part of its piece empty: the build stops instead.
void checkFits(const SheetRect& s, int index, const Image& frame) {
    if (s.art == SheetArt::Unpainted || index < 0 || index >= s.frames || frame.width() != s.w ||
        frame.height() != s.h) {
        std::fprintf(stderr, "artgen: sprites.png: frame %d of %s is %d x %d; the sheet has %d frames of %d x %d\n",
                     index, s.name, frame.width(), frame.height(), s.frames, s.w, s.h);
        std::exit(1);
    }
}

void put(Image& sheetImg, const Image& frame, int x, int y) {
    for (int yy = 0; yy < frame.height(); ++yy)
        for (int xx = 0; xx < frame.width(); ++xx)
            if (sheetImg.inside(x + xx, y + yy)) sheetImg.at(x + xx, y + yy) = frame.at(xx, yy);
}

}  // namespace

void putFrame(Image& sheetImg, const SheetRect& s, int index, const Image& frame) {
    checkFits(s, index, frame);
    put(sheetImg, frame, s.frameX(index), s.y);
}

Image drawSprites() {
    const PictureFileSpec& file = kPictureFiles[PictureFile::Sprites];
    Image img(file.width, file.height);
    drawPlayerSprites(img);
    drawCreatureSprites(img);
    drawItemSprites(img);
    drawEffectSprites(img);
    drawInterfaceSprites(img);
    return img;
}
