/*
 * Divides a picture into a grid of 16 by 16 blocks once, then answers from that grid which parts
 * of a piece need drawing and which need no blending. Building scans the pixels row by row, widens
 * each block's box of visible pixels, and gathers those boxes into the bounds of the whole
 * picture. The queries read only the grid and the bounds, so both must be rebuilt when the pixels
 * change. A failed or cleared build leaves no blocks and empty bounds, for which no part is
 * reported visible or opaque.
 */
#include "platform/picture_coverage.h"

#include <algorithm>
#include <cstdint>

namespace {

// The alpha byte of a pixel whose bytes are R, G, B, A in memory, read as a
// little-endian word (as everywhere in the kit).
constexpr uint32_t kAlphaMask = 0xff000000u;

// Boxes that don't meet give an inverted box, not a zero one: columns 0 to 4 with 10 to 12 give x1
// = 10 and x2 = 4. Callers therefore test empty() before using the result.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
            std::min(a.y2, b.y2)};
}

}  // namespace

void PictureCoverage::clear() {
    columns_ = rows_ = 0;
    bounds_ = {0, 0, 0, 0};
    blocks_.clear();
}

void PictureCoverage::build(const std::vector<uint32_t>& rgba, int width, int height) {
    clear();
    // The product is taken in size_t so that large sides don't overflow int. Refused input leaves
    // the cleared state from the line above.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) {
        return;
    }
    // Rounded up so that a partial block at the edge gets its own column: a width of 20 gives 35 /
    // 16 = 2 columns.
    columns_ = (width + kBlock - 1) / kBlock;
    rows_ = (height + kBlock - 1) / kBlock;
    // Each block starts with an inverted box and opaque set. The pixels can then only widen the
    // box and only take the opaque flag away, and x2 stays 0 if nothing visible turns up.
    blocks_.assign(static_cast<size_t>(columns_) * rows_, Block{kBlock, kBlock, 0, 0, true});
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &rgba[static_cast<size_t>(y) * width];
        Block* blockRow = &blocks_[static_cast<size_t>(y / kBlock) * columns_];
        const uint8_t inY = static_cast<uint8_t>(y % kBlock);
        for (int x0 = 0; x0 < width; x0 += kBlock) {
            const int n = std::min(kBlock, width - x0);
            const uint32_t* p = row + x0;
            // `any` collects the alpha bits set in at least one pixel, `all` those set in every
            // pixel. Alphas 255 and 128 leave 0x80 in the top byte of `all`, so the block is not
            // opaque.
            uint32_t any = 0, all = kAlphaMask;
            for (int i = 0; i < n; ++i) {
                any |= p[i] & kAlphaMask;
                all &= p[i] | ~kAlphaMask;
            }
            Block& b = blockRow[x0 / kBlock];
            if (all != kAlphaMask) {
                b.opaque = false;
            }
            if (any == 0) {
                continue;
            }
            // Some pixel of this run has a non-zero alpha, so both searches stop inside the run
            // without a bounds test.
            int first = 0, last = n - 1;
            while ((p[first] & kAlphaMask) == 0) ++first;
            while ((p[last] & kAlphaMask) == 0) --last;
            b.x1 = std::min<uint8_t>(b.x1, static_cast<uint8_t>(first));
            b.x2 = std::max<uint8_t>(b.x2, static_cast<uint8_t>(last + 1));
            b.y1 = std::min(b.y1, inY);
            b.y2 = std::max<uint8_t>(b.y2, static_cast<uint8_t>(inY + 1));
        }
    }
    // A block cut by the picture's right or bottom edge is opaque only by
    // the pixels it has; the bounds gather every block's box.
    bounds_ = {width, height, 0, 0};
    for (int by = 0; by < rows_; ++by) {
        for (int bx = 0; bx < columns_; ++bx) {
            const Block& b = blocks_[static_cast<size_t>(by) * columns_ + bx];
            if (b.x2 == 0) {
                continue;
            }
            // Block boxes are relative to their block: column 2 with b.x1 = 3 stands for picture
            // column 2 * 16 + 3 = 35.
            bounds_.x1 = std::min(bounds_.x1, bx * kBlock + b.x1);
            bounds_.y1 = std::min(bounds_.y1, by * kBlock + b.y1);
            bounds_.x2 = std::max(bounds_.x2, bx * kBlock + b.x2);
            bounds_.y2 = std::max(bounds_.y2, by * kBlock + b.y2);
        }
    }
    // The starting box is still inverted when no block had a visible pixel; it is made the plain
    // empty box.
    if (bounds_.empty()) {
        bounds_ = {0, 0, 0, 0};
    }
}

PixelBox PictureCoverage::visiblePart(const PixelBox& piece) const {
    const PixelBox area = intersect(piece, bounds_);
    // Starts inside out, so the first part found sets all four sides; if none is found it stays
    // empty and the last line returns zeros.
    PixelBox seen{area.x2, area.y2, area.x1, area.y1};
    if (area.empty()) {
        return {0, 0, 0, 0};
    }
    // The far edge is exclusive, hence the - 1: an area from 0 to 16 touches block 0 alone, one
    // from 0 to 17 touches blocks 0 and 1.
    for (int by = area.y1 / kBlock; by <= (area.y2 - 1) / kBlock; ++by) {
        for (int bx = area.x1 / kBlock; bx <= (area.x2 - 1) / kBlock; ++bx) {
            const Block& b = blocks_[static_cast<size_t>(by) * columns_ + bx];
            if (b.x2 == 0) {
                continue;
            }
            const PixelBox part = intersect(
                area, {bx * kBlock + b.x1, by * kBlock + b.y1, bx * kBlock + b.x2, by * kBlock + b.y2});
            // The area can overlap a block and still miss the visible box inside it.
            if (part.empty()) {
                continue;
            }
            seen.x1 = std::min(seen.x1, part.x1);
            seen.y1 = std::min(seen.y1, part.y1);
            seen.x2 = std::max(seen.x2, part.x2);
            seen.y2 = std::max(seen.y2, part.y2);
        }
    }
    return seen.empty() ? PixelBox{0, 0, 0, 0} : seen;
}

bool PictureCoverage::opaque(const PixelBox& piece) const {
    if (piece.empty() || blocks_.empty()) {
        return false;
    }
    // This keeps the block indices in range. The limit is the grid, not the picture: at width 20
    // it is 32, so keeping the piece inside the picture is up to the caller.
    if (piece.x1 < 0 || piece.y1 < 0 || piece.x2 > columns_ * kBlock || piece.y2 > rows_ * kBlock) {
        return false;
    }
    for (int by = piece.y1 / kBlock; by <= (piece.y2 - 1) / kBlock; ++by) {
        for (int bx = piece.x1 / kBlock; bx <= (piece.x2 - 1) / kBlock; ++bx) {
            if (!blocks_[static_cast<size_t>(by) * columns_ + bx].opaque) {
                return false;
            }
        }
    }
    return true;
}

void PictureCoverage::split(const PixelBox& piece, std::vector<CoveredPart>& parts) const {
    parts.clear();
    // Trimming to the bounds also keeps every block index below inside the grid.
    const PixelBox area = intersect(piece, bounds_);
    if (area.empty()) {
        return;
    }
    // The parts that end where the next band starts, which it may lengthen.
    std::vector<size_t> open, lengthened;
    const int lastColumn = (area.x2 - 1) / kBlock;
    for (int by = area.y1 / kBlock; by <= (area.y2 - 1) / kBlock; ++by) {
        const int top = std::max(area.y1, by * kBlock);
        const int bottom = std::min(area.y2, (by + 1) * kBlock);
        const Block* row = &blocks_[static_cast<size_t>(by) * columns_];
        lengthened.clear();
        int bx = area.x1 / kBlock;
        while (bx <= lastColumn) {
            if (row[bx].x2 == 0) {
                ++bx;
                continue;
            }
            // A run of blocks of one kind: the opaque ones whole, the others
            // from the first one's left edge to the last one's right edge.
            const bool opaque = row[bx].opaque;
            int end = bx;
            while (end < lastColumn && row[end + 1].x2 != 0 && row[end + 1].opaque == opaque) {
                ++end;
            }
            // Whole opaque blocks may reach past the picture's edge or the piece; cutting to the
            // area brings them back.
            const PixelBox box = intersect(
                {bx * kBlock + (opaque ? 0 : row[bx].x1), top,
                 end * kBlock + (opaque ? kBlock : row[end].x2), bottom},
                area);
            bx = end + 1;
            // Happens when the piece starts to the right of the run's visible pixels: a run ending
            // at column 6 and an area starting at 10.
            if (box.empty()) {
                continue;
            }
            size_t index = parts.size();
            // A run joins a part of the band above only with the same kind and the same left and
            // right edges. Opaque boxes from 0 to 32 in rows 0 to 16 and 16 to 32 become one box
            // of 32 rows.
            for (size_t& candidate : open) {
                if (candidate == SIZE_MAX) continue;
                const CoveredPart& above = parts[candidate];
                if (above.opaque == opaque && above.box.x1 == box.x1 && above.box.x2 == box.x2 &&
                    above.box.y2 == top) {
                    index = candidate;
                    candidate = SIZE_MAX;  // lengthened once only
                    break;
                }
            }
            if (index == parts.size()) {
                parts.push_back({box, opaque});
            } else {
                parts[index].box.y2 = bottom;
            }
            // Indices are kept rather than pointers, because push_back may move the parts.
            lengthened.push_back(index);
        }
        open.swap(lengthened);
    }
}
