// Helpers shared by the sprite drawings: frames drawn one by one into their
// own picture and put in place on the sheet.
#pragma once

#include <cmath>

#include "image.h"
#include "palette.h"
#include "shapes.h"
#include "tools/common/sheet_layout.h"

// Puts frame `index` of a strip, or a single piece, in its place on the
// sheet; the areas of the pieces never overlap, so the frame replaces what is
// there. Stops the generator when the drawing's size is not the piece's.
void putFrame(Image& sheetImg, const SheetRect& s, int index, const Image& frame);
inline void putPiece(Image& sheetImg, const SheetRect& p, const Image& frame) { putFrame(sheetImg, p, 0, frame); }

// Draws shapes facing right; a figure facing left is mirrored about axis x.
struct Facing {
    int dir = 1;  // 1 right, -1 left
    float axis = 30;
    Shape operator()(const Shape& s) const { return dir > 0 ? s : shape::mirrorX(s, axis); }
};

// The sprite groups, each in its own file.
void drawPlayerSprites(Image& sheetImg);
void drawCreatureSprites(Image& sheetImg);
void drawItemSprites(Image& sheetImg);
void drawEffectSprites(Image& sheetImg);
void drawInterfaceSprites(Image& sheetImg);
