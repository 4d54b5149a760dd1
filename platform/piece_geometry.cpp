/*
 * Turns a request to draw a piece of a picture into a clipped source rectangle, a destination and
 * a turning point, and can later narrow that placement to a smaller source part. Both steps shift
 * the destination by what was cut off and the turning point by the opposite amount, so the
 * remaining pixels stay where they were.
 */
#include "platform/piece_geometry.h"

#include <cmath>
#include <cstdint>

namespace {

// A source corner as a whole pixel; false for NaN or infinity.
bool toPixel(float v, long& out) {
    if (!std::isfinite(v)) {
        return false;
    }
    // Limited before rounding, so that the result and the difference of two corners fit a long
    // even where it has 32 bits.
    if (v < -1.0e7f) v = -1.0e7f;
    if (v > 1.0e7f) v = 1.0e7f;
    out = std::lround(v);
    return true;
}

// Keeps the low 16 bits as a signed value: 65535 becomes -1 and 40000 becomes -25536.
int asInt16(int v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned>(v)));
}

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

PiecePlacement placePiece(const PieceRequest& r, int pictureW, int pictureH) {
    PiecePlacement p{};
    p.visible = false;
    // Written as negated comparisons so that NaN is refused as well; an infinite zoom passes `> 0`
    // and needs its own test.
    if (!(r.sx2 > r.sx1) || !(r.sy2 > r.sy1) || !(r.zoom > 0.0f) || !std::isfinite(r.zoom)) {
        return p;
    }
    long x1, y1, x2, y2;
    if (!toPixel(r.sx1, x1) || !toPixel(r.sy1, y1) || !toPixel(r.sx2, x2) || !toPixel(r.sy2, y2)) {
        return p;
    }
    // Corners in the right order can still round to the same pixel, as 1.1 and 1.4 do.
    if (x2 <= x1 || y2 <= y1) {
        return p;
    }
    const float w = static_cast<float>(x2 - x1);
    const float h = static_cast<float>(y2 - y1);
    if (w * r.zoom > kLargestPiece || h * r.zoom > kLargestPiece) {
        return p;
    }

    // The part of the source inside the picture.
    long cx1 = x1 > 0 ? x1 : 0;
    long cy1 = y1 > 0 ? y1 : 0;
    long cx2 = x2 < pictureW ? x2 : pictureW;
    long cy2 = y2 < pictureH ? y2 : pictureH;
    if (cx2 <= cx1 || cy2 <= cy1) {
        return p;
    }

    // The whole piece at zoom 1 has its top-left corner at (dx, dy); zoom
    // and angle act about its centre moved by the pivot offsets.
    const float left = static_cast<float>(asInt16(r.dx));
    const float top = static_cast<float>(asInt16(r.dy));
    const float pivotX = left + w * 0.5f + finiteOr(r.pivotOffsetX, 0.0f);
    const float pivotY = top + h * 0.5f + finiteOr(r.pivotOffsetY, 0.0f);
    // Scales the corner's distance from the pivot: left 100, width 40 and no offset give a pivot
    // of 120, and zoom 2 gives 120 + 2 * (100 - 120) = 80.
    const float wholeX = pivotX + r.zoom * (left - pivotX);
    const float wholeY = pivotY + r.zoom * (top - pivotY);

    // A flipped piece shows its clipped part on the mirrored side.
    const float offX = static_cast<float>(r.flipX ? x2 - cx2 : cx1 - x1);
    // Source rows 90 to 110 of a picture 100 high lose their last 10. Flipped, those come first on
    // the canvas, so the offset is 10; unflipped it is 0.
    const float offY = static_cast<float>(r.flipY ? y2 - cy2 : cy1 - y1);

    p.visible = true;
    p.srcX = static_cast<int>(cx1);
    p.srcY = static_cast<int>(cy1);
    p.srcW = static_cast<int>(cx2 - cx1);
    p.srcH = static_cast<int>(cy2 - cy1);
    p.dstX = wholeX + r.zoom * offX;
    p.dstY = wholeY + r.zoom * offY;
    p.dstW = r.zoom * static_cast<float>(p.srcW);
    p.dstH = r.zoom * static_cast<float>(p.srcH);
    // Measured from the clipped corner, so a clipped piece still turns about the whole piece's
    // pivot.
    p.centreX = pivotX - p.dstX;
    p.centreY = pivotY - p.dstY;
    p.clockwiseAngle = -static_cast<double>(finiteOr(r.angle, 0.0f));
    return p;
}

void trimPlacement(PiecePlacement& p, int x1, int y1, int x2, int y2, bool flipX, bool flipY) {
    // Uses the old source rectangle, so it must come before srcX and srcW are replaced. With srcX
    // 10, srcW 20 and a part from 12 to 25, the offset is 2, or 5 when flipped. It is added
    // without a zoom factor, which is right only at zoom 1.
    const int offX = flipX ? p.srcX + p.srcW - x2 : x1 - p.srcX;
    const int offY = flipY ? p.srcY + p.srcH - y2 : y1 - p.srcY;
    p.dstX += static_cast<float>(offX);
    p.dstY += static_cast<float>(offY);
    p.centreX -= static_cast<float>(offX);
    p.centreY -= static_cast<float>(offY);
    p.srcX = x1;
    p.srcY = y1;
    p.srcW = x2 - x1;
    p.srcH = y2 - y1;
    p.dstW = static_cast<float>(p.srcW);
    p.dstH = static_cast<float>(p.srcH);
}
