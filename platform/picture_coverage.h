// What of a picture can be seen, worked out once when it is loaded: for
// each block of 16 x 16 pixels, the box of its pixels that are not fully
// transparent and whether all of its pixels are fully opaque. A draw trims
// its piece to the part that can be seen (a fully transparent pixel blended
// over the canvas changes nothing) and copies a fully opaque piece without
// blending (which gives the same pixels).
#pragma once
#include <cstdint>
#include <vector>

// A box of picture pixels from (x1, y1) to (x2, y2), x2 and y2 exclusive.
struct PixelBox {
    int x1, y1, x2, y2;
    bool empty() const { return x2 <= x1 || y2 <= y1; }
};

// A part of a piece and whether all of its pixels are fully opaque.
struct CoveredPart {
    PixelBox box;
    bool opaque;
};

class PictureCoverage {
public:
    static constexpr int kBlock = 16;

    // From RGBA pixels (bytes R, G, B, A), row by row.
    void build(const std::vector<uint32_t>& rgba, int width, int height);
    void clear();

    // The box of the pixels of `piece` (inside the picture) that are not
    // fully transparent; empty when there are none. It may hold some
    // transparent pixels too, never leaves a visible one out.
    PixelBox visiblePart(const PixelBox& piece) const;

    // True when every pixel of `piece` (inside the picture) is fully
    // opaque. May answer false for an opaque piece that ends inside a
    // block with other pixels; never true for one that is not.
    bool opaque(const PixelBox& piece) const;

    // Splits `piece` (inside the picture) into boxes, in bands of whole
    // blocks, that together hold every pixel of it that is not fully
    // transparent: the fully opaque blocks side by side (and the same ones
    // in the bands below) as one box, the blocks of partly transparent
    // pixels likewise, the wholly transparent blocks left out. Replaces
    // what `parts` held.
    void split(const PixelBox& piece, std::vector<CoveredPart>& parts) const;

    // The box of every pixel of the picture that is not fully transparent.
    const PixelBox& bounds() const { return bounds_; }

private:
    struct Block {
        uint8_t x1, y1, x2, y2;  // within the block; x2 == 0 when all transparent
        bool opaque;
    };
    int columns_ = 0;
    int rows_ = 0;
    PixelBox bounds_{0, 0, 0, 0};
    std::vector<Block> blocks_;
};
