// The kit's pictures: a PNG decoded into memory, drawn by pieces.
//
// Coordinates: source rectangles are given by their corners (x1, y1) to
// (x2, y2) in the picture's pixels, x2 and y2 exclusive. Destinations are the
// top-left corner of the piece on the canvas, taken as signed 16-bit values.
// A zoom or an angle acts about the piece's centre, so (dx, dy) is the
// top-left corner at zoom 1.0. Angles are degrees turning counter-clockwise
// on the screen. A source rectangle reaching outside the picture is clipped
// to it and the destination moves with it. Out-of-range values draw nothing
// or are clamped quietly: alpha is clamped to 0..1, zoom <= 0 draws nothing,
// x2 <= x1 or y2 <= y1 draws nothing, a picture that failed to load draws
// nothing. Pieces are sampled without filtering (nearest texel), zoomed or
// turned alike, so that no neighbouring piece of a sheet bleeds in.
//
// What cannot be seen is not drawn: a piece whose pixels are all fully
// transparent draws nothing, an unscaled and unturned piece is trimmed to
// the part of it that is not fully transparent, and a fully opaque one is
// copied without blending; the canvas shows the same pixels either way.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/picture_coverage.h"
#include "platform/picture_reuse.h"

struct PieceRequest;
struct PiecePlacement;
struct PictureDecode;

class KGraphic {
public:
    // Loads a PNG (with its alpha channel) into memory: its header at once,
    // its pixels on a worker thread meanwhile, which the first draw that
    // shows any of the picture waits for. False (and a line on the standard
    // error) when the file is missing, is not a readable PNG or is refused
    // for its size; a picture whose pixels then turn out not to decode
    // draws nothing, and the kit says so at that first draw. The texture is
    // made when the picture is first drawn, so pictures load without a
    // window; a picture loaded from a file then keeps its pixels in the
    // texture alone (and reads the file again should another renderer need
    // them).
    bool LoadImageFile(const char* path, bool highQuality, bool withAlpha);

    // The piece unscaled with its top-left corner at (dx, dy), blended.
    void DrawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                    bool flipX, bool flipY);

    // The piece turned by angle and scaled by zoom about its centre (moved by
    // the pivot offsets), at the given alpha.
    void DrawRegionTransformed(float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                               float angle, float zoom, float alpha, bool flipX, bool flipY,
                               float pivotOffsetX, float pivotOffsetY);

    // An untextured filled box from corner (x1, y1) to corner (x2, y2),
    // blended; drawn whether or not the picture loaded.
    void FillBox(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    // The width of the lines that DrawSegment draws.
    void SetSegmentWidth(float width);

    // A straight untextured line of the set width from (x1, y1) to (x2, y2),
    // with flat ends, blended; drawn whether or not the picture loaded. Its
    // opacity is alpha alone; the fourth colour value is not used.
    void DrawSegment(int x1, int y1, int x2, int y2, float r, float g, float b, float a,
                     float alpha);

    // The size from the file's header; 0 x 0 when the picture is not loaded.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Loaded, and its pixels not found damaged (yet: a decode still
    // running counts as loaded).
    bool Loaded() const { return !pixels_.empty() || pixelsInTexture_ || decode_ != nullptr; }
    // The file name (without folder) the picture was loaded from, for the
    // kit-call log.
    const char* Name() const { return name_; }

    ~KGraphic();

private:
    friend KGraphic* MakePicture();
    friend struct GraphicAccess;
    KGraphic() = default;
    void drawPiece(const PieceRequest& request, float alpha);
    // An unscaled, unturned piece drawn as the parts that can be seen.
    void drawInParts(void* texture, const PiecePlacement& whole, const PixelBox& seen,
                     bool fullAlpha);
    // Pieces with at least this many pixels to show are drawn in parts.
    static constexpr long kSplitArea = 128 * 128;
    void* currentTexture();  // the texture for the renderer in use, made when missing
    void releaseTexture();
    // Waits for the decode that reads the pixels, if one runs; a picture
    // whose pixels did not decode is not loaded from then on.
    void finishDecode();
    bool rereadPixels();  // the file again, for a new renderer
    const PictureCoverage& coverage();  // worked out by the decode, or at the first draw
    std::vector<uint32_t> pixels_;  // RGBA, row by row
    std::shared_ptr<PictureDecode> decode_;  // reading pixels_, until they are taken
    PictureCoverage coverage_;
    bool coverageKnown_ = false;
    PictureSource source_;  // the file it was loaded from
    bool pixelsInTexture_ = false;  // pixels_ let go: they live in the texture
    int width_ = 0;
    int height_ = 0;
    float segmentWidth_ = 1.0f;
    void* texture_ = nullptr;        // SDL_Texture, made on first draw
    unsigned textureGeneration_ = 0; // renderer the texture belongs to
    unsigned failedGeneration_ = 0;  // renderer that could not take the picture
    char name_[64] = {0};
};

// Makes an empty picture object.
KGraphic* MakePicture();
