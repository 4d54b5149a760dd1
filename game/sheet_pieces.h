// Pieces of the sprite sheet "sprites.png" that the screens, the HUD and
// the dialogs draw, by their corners in sheet pixels, and the one way they
// are drawn.
#pragma once

class KGraphic;

struct SheetPiece {
    float x1, y1, x2, y2;
};

namespace Piece {
// Shared by the level map, the HUD, the dialogs and the shop.
constexpr SheetPiece coinIcon{0, 0, 22, 30};
constexpr SheetPiece xpIcon{22, 0, 59, 23};
constexpr SheetPiece pointer{361, 44, 384, 65};
constexpr SheetPiece dialogBox{0, 793, 267, 941};
}  // namespace Piece

// The piece with its top-left corner at (x, y), scaled by zoom about its
// centre, at the alpha; angle 0, no flips. Nothing without a sheet.
void drawPiece(KGraphic* sheet, const SheetPiece& piece, int x, int y, float zoom = 1.0f,
               float alpha = 1.0f);
