// The pieces of the sprite sheet "sprites.png" as named constants
// (sheet::kCoin, sheet::kPointer, ...) and as one list (sheet::kPieces), all
// from the lines of sheet_layout.def.
#pragma once

// How the picture generator paints a piece (see sheet_layout.def).
enum class SheetArt { Frames, EndsEmpty, Unpainted };

// One piece or strip of frames of the sheet.
struct SheetRect {
    int x, y;    // the first frame's top-left corner, sheet px
    int w, h;    // one frame
    int frames;  // side by side, left to right
    SheetArt art;
    const char* name;

    // Frame f's left edge, and the strip's right edge (exclusive).
    constexpr int frameX(int f) const { return x + f * w; }
    constexpr int right() const { return x + frames * w; }
    constexpr int bottom() const { return y + h; }
};

namespace sheet {

#define PELMOX_SHEET_PIECE(name, x, y, w, h, frames, art) \
    constexpr SheetRect name{x, y, w, h, frames, SheetArt::art, #name};
#include "tools/common/sheet_layout.def"

constexpr SheetRect kPieces[] = {
#define PELMOX_SHEET_PIECE(name, x, y, w, h, frames, art) name,
#include "tools/common/sheet_layout.def"
};

}  // namespace sheet
