// "sprites.png": every strip and piece on one 1024 x 1024 sheet, transparent
// where nothing is defined.
#include "pictures.h"
#include "sprite_kit.h"

void put(Image& sheetImg, const Image& frame, int x, int y) {
  for (int yy = 0; yy < frame.height(); ++yy)
    for (int xx = 0; xx < frame.width(); ++xx)
      if (sheetImg.inside(x + xx, y + yy)) sheetImg.at(x + xx, y + yy) = frame.at(xx, yy);
}

void putFrame(Image& sheetImg, const Strip& s, int index, const Image& frame) {
  put(sheetImg, frame, s.x + index * s.w, s.y);
}

Image drawSprites() {
  Image img(sheet::kWidth, sheet::kHeight);
  drawPlayerSprites(img);
  drawCreatureSprites(img);
  drawItemSprites(img);
  drawEffectSprites(img);
  drawInterfaceSprites(img);
  return img;
}
