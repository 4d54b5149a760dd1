// Drawing one piece of the sprite sheet.
#include "game/sheet_pieces.h"

#include "platform/graphic.h"

void drawPiece(KGraphic* sheet, const SheetPiece& piece, int x, int y, float zoom, float alpha) {
    if (sheet == nullptr) return;
    sheet->DrawRegionTransformed(piece.x1, piece.y1, piece.x2, piece.y2, x, y, 0.0f, zoom, alpha,
                                 false, false, 0.0f, 0.0f);
}
