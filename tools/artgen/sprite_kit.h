// Helpers shared by the sprite drawings: frames drawn one by one into their
// own picture and put in place on the sheet.
#pragma once

#include <cmath>

#include "image.h"
#include "palette.h"
#include "shapes.h"
#include "sheet_layout.h"


// Puts a drawn frame into the sheet at (x, y); the areas of the pieces never
// overlap, so the frame replaces what is there.
void put(Image& sheetImg, const Image& frame, int x, int y);
void putFrame(Image& sheetImg, const Strip& s, int index, const Image& frame);
inline void putPiece(Image& sheetImg, const Piece& p, const Image& frame) { put(sheetImg, frame, p.x, p.y); }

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
