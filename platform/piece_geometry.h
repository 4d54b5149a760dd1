// Where a piece of a picture lands on the canvas: the source rectangle
// clipped to the picture, the destination moved with the clipped part, zoom
// and angle about the piece's centre (plus the pivot offsets).
#pragma once

struct PieceRequest {
    float sx1, sy1, sx2, sy2;  // source corners in picture pixels, x2 and y2 exclusive
    int dx, dy;                // top-left corner at zoom 1, taken as signed 16-bit
    float angle;               // degrees, counter-clockwise on the screen
    float zoom;
    bool flipX, flipY;
    float pivotOffsetX, pivotOffsetY;  // turning point, from the piece's centre
};

struct PiecePlacement {
    bool visible;
    int srcX, srcY, srcW, srcH;    // the clipped source rectangle
    float dstX, dstY, dstW, dstH;  // its place on the canvas before turning
    float centreX, centreY;        // the turning point, from (dstX, dstY)
    double clockwiseAngle;         // the angle as SDL takes it
};

// Pieces wider or higher than this on the canvas are not drawn.
constexpr float kLargestPiece = 16384.0f;

PiecePlacement placePiece(const PieceRequest& request, int pictureW, int pictureH);

// Cuts an unscaled placement down to the part of its source from (x1, y1)
// to (x2, y2) (picture pixels inside the placement's source), moving the
// destination with it: on the mirrored side for a flipped axis. Every pixel
// of the part lands where it did before.
void trimPlacement(PiecePlacement& placement, int x1, int y1, int x2, int y2, bool flipX,
                   bool flipY);
