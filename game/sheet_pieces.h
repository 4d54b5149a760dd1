// Drawing pieces of the sprite sheet "sprites.png". Where each piece lies is
// written once, in tools/common/sheet_layout.def; the game turns those
// rectangles into the corners the kit draws from.
#pragma once

#include "tools/common/sheet_layout.h"

class KGraphic;

// A rectangle of the sheet by its corners, in sheet pixels.
struct SheetPiece {
    float x1, y1, x2, y2;
};

// Frame `frame` of a strip of the sheet (a single piece has only frame 0).
constexpr SheetPiece pieceOf(const SheetRect& rect, int frame = 0) {
    return {static_cast<float>(rect.frameX(frame)), static_cast<float>(rect.y),
            static_cast<float>(rect.frameX(frame + 1)), static_cast<float>(rect.bottom())};
}

// The piece with its top-left corner at (x, y), scaled by zoom about its
// centre, at the alpha; angle 0, no flips. Nothing without a sheet.
void drawPiece(KGraphic* sheet, const SheetPiece& piece, int x, int y, float zoom = 1.0f,
               float alpha = 1.0f);
