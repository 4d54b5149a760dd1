// The kit's pictures: checked at load and decoded on a worker meanwhile,
// uploaded as a texture when first drawn, drawn by pieces onto the canvas.
#include "platform/graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit_log.h"
#include "platform/kit_state.h"
#include "platform/unit_range.h"
#include "platform/piece_geometry.h"
#include "platform/picture_decode.h"
#include "platform/png_io.h"

namespace {

// Keeps canvas coordinates where SDL's integer arithmetic is safe.
float bounded(float v) {
    // The order of the arguments settles NaN too: it compares false inside std::min, so it comes
    // out as 1.0e6, never as NaN.
    return std::max(-1.0e6f, std::min(1.0e6f, v));
}

// Positions take the zoom and then the offset, sizes the zoom alone: at viewZoom 2 and viewX 10, x
// = 5 lands at 20.
float viewX(float x) { return x * kit().viewZoom + kit().viewX; }
float viewY(float y) { return y * kit().viewZoom + kit().viewY; }

// Cuts the segment a-b to the box [lo, hi] on both axes (Liang-Barsky).
// False when nothing of it lies inside.
bool clipSegment(float& ax, float& ay, float& bx, float& by, float loX, float loY, float hiX,
                 float hiY) {
    // The part kept runs from t0 to t1 along the segment, 0 being a and 1 being b; each edge of
    // the box can only narrow it.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = bx - ax, dy = by - ay;
    // One entry for each edge: left, right, top, bottom. A negative p means the segment enters
    // across that edge, a positive one that it leaves; q is how far a lies inside the edge,
    // negative when outside.
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {ax - loX, hiX - ax, ay - loY, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, so the segment is either
        // wholly outside it or not limited by it.
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) return false;
            continue;
        }
        float t = q[i] / p[i];
        // Entering raises t0 and leaving lowers t1. From x = -10 to 30 in a box of 0 to 20, the
        // left edge gives t0 = 10/40 = 0.25 and the right one t1 = 30/40 = 0.75, so the ends
        // become 0 and 20.
        if (p[i] < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // Both new ends are measured from the old start, which the next lines overwrite.
    const float sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

// A texture of the picture in the canvas's channel order, so that drawing
// copies without converting: filled straight from the RGBA pixels (with the
// red and blue bytes swapped for the usual order of a screen).
SDL_Texture* makeTexture(SDL_Renderer* renderer, Uint32 format,
                         const std::vector<uint32_t>& rgba, int width, int height) {
    // No conversion is needed here, also when no canvas format is known (0): the pixels go up as
    // they are, with a pitch of four bytes a pixel.
    if (format == 0 || format == SDL_PIXELFORMAT_RGBA32) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
        if (t && SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        return t;
    }
    // A streaming texture can be locked, so the converted pixels are written straight into its
    // memory without a second buffer.
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    bool ok = true;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = &rgba[static_cast<size_t>(y) * width];
            // The pitch is in bytes and may be more than width * 4, so each row's start is worked
            // out from it.
            uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < width; ++x) {
                const uint32_t p = from[x];
                // Alpha and green stay, red and blue change places: on a little-endian machine the
                // bytes 11 22 33 44 (R, G, B, A) read as 0x44332211 and become 0x44112233.
                to[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
            }
        }
    } else {
        ok = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format,
                               pixels, pitch) == 0;
    }
    SDL_UnlockTexture(t);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

}  // namespace

// The constructor is private, so this friend is the way to get an empty picture. The caller owns
// the result.
KGraphic* MakePicture() {
    return new KGraphic();
}

// SDL destroys a renderer's textures along with it, so a texture of another generation must not be
// destroyed a second time here.
void KeptTextureRelease::operator()(void* texture) const {
    KitState& k = kit();
    if (texture && k.renderer && generation == k.rendererGeneration) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
    }
}

KGraphic::~KGraphic() {
    // Kept for a load of the same file in this frame, texture (or the
    // decode still reading the pixels) and all.
    KitState& k = kit();
    DecodedPicture kept{std::move(pixels_), width_, height_, std::move(coverage_), coverageKnown_,
                        KeptTexture(nullptr, {0}), std::move(decode_)};
    // Ownership of a live texture moves to `kept`; clearing texture_ keeps releaseTexture() below
    // from destroying what was just handed over.
    if (texture_ && k.renderer && textureGeneration_ == k.rendererGeneration) {
        kept.texture = KeptTexture(texture_, {textureGeneration_});
        texture_ = nullptr;
    }
    keepReleasedPicture(source_, std::move(kept));
    releaseTexture();
}

void KGraphic::releaseTexture() {
    KitState& k = kit();
    // A texture of an earlier renderer went with that renderer.
    if (texture_ && k.renderer && textureGeneration_ == k.rendererGeneration) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    }
    texture_ = nullptr;
    // A new load may try again with a renderer that could not take the previous picture.
    failedGeneration_ = 0;
    coverageKnown_ = false;
    pixelsInTexture_ = false;
}

// Fills pixels_ from the file once the texture that held them is gone. The size must still be
// width_ x height_, since callers may have used those and coverage_ was worked out for them. On
// failure pixels_ is left empty.
bool KGraphic::rereadPixels() {
    if (source_.path.empty()) {
        return false;  // made from pixels, never let go of them
    }
    std::string error;
    int w = 0, h = 0;
    ++kit().pictureDecodes;
    if (!readPng(source_.path.c_str(), pixels_, w, h, error) || w != width_ || h != height_) {
        std::fprintf(stderr, "PELMOX: cannot read picture %s again: %s\n", source_.path.c_str(),
                     error.empty() ? "its size has changed" : error.c_str());
        pixels_.clear();
        return false;
    }
    // A picture loaded without alpha has to come back the same way, to agree with the coverage
    // kept from the first decode.
    if (!source_.withAlpha) {
        makeOpaque(pixels_);
    }
    return true;
}

// Turns a running decode into pixels and coverage. On failure the source and size are cleared, and
// with decode_ gone and no pixels Loaded() becomes false, which is why drawPiece() asks it again
// afterwards.
void KGraphic::finishDecode() {
    if (!decode_) {
        return;
    }
    DecodedPixels decoded = finishPictureDecode(*decode_);
    decode_.reset();
    if (!decoded.ok) {
        std::fprintf(stderr, "PELMOX: cannot load picture %s: %s\n",
                     source_.path.empty() ? name_ : source_.path.c_str(), decoded.error.c_str());
        source_ = PictureSource{};
        width_ = height_ = 0;
        return;
    }
    pixels_ = std::move(decoded.pixels);
    coverage_ = std::move(decoded.coverage);
    coverageKnown_ = true;
}

// Building needs pixels_, so this must have run before they are let go; currentTexture() sees to
// that.
const PictureCoverage& KGraphic::coverage() {
    if (!coverageKnown_) {
        coverageKnown_ = true;
        coverage_.build(pixels_, width_, height_);
    }
    return coverage_;
}

bool KGraphic::LoadImageFile(const char* path, bool highQuality, bool withAlpha) {
    logKitCall("LoadImageFile", fileNamePart(path), {double(highQuality), double(withAlpha)});
    releaseTexture();
    decode_.reset();
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<uint32_t>().swap(pixels_);
    std::snprintf(name_, sizeof name_, "%s", fileNamePart(path));
    DecodedPicture again;
    // The same file released shortly before comes back without another decode, in whatever state
    // it was: with pixels, with a texture, or with its decode still running.
    if (identifyPictureFile(path, withAlpha, source_) && takeReleasedPicture(source_, again)) {
        pixels_ = std::move(again.pixels);
        width_ = again.width;
        height_ = again.height;
        coverage_ = std::move(again.coverage);
        coverageKnown_ = again.coverageKnown;
        decode_ = std::move(again.decode);
        // A texture of another renderer stays in `again`, whose deleter drops it without touching
        // SDL.
        if (again.texture && again.texture.get_deleter().generation == kit().rendererGeneration) {
            textureGeneration_ = again.texture.get_deleter().generation;
            texture_ = again.texture.release();
            pixelsInTexture_ = pixels_.empty() && !decode_;
        }
        // Not loaded when the pixels lived only in a texture that could not be taken over; the
        // file is then read below.
        if (Loaded()) {
            return true;
        }
    }
    // The header now, so that the answer is known; the pixels meanwhile.
    std::string error;
    ++kit().pictureDecodes;
    PngFile file;
    if (!file.open(path, error)) {
        source_ = PictureSource{};
        width_ = height_ = 0;
        std::fprintf(stderr, "PELMOX: cannot load picture %s: %s\n", path ? path : "(none)",
                     error.c_str());
        return false;
    }
    // The size is taken before the file is moved into the decode.
    width_ = file.width();
    height_ = file.height();
    decode_ = startPictureDecode(std::move(file), withAlpha);
    return true;
}

void* KGraphic::currentTexture() {
    KitState& k = kit();
    if (texture_ && textureGeneration_ != k.rendererGeneration) {
        texture_ = nullptr;  // destroyed with the renderer it belonged to
    }
    // One attempt for each renderer: a picture that failed is not read and reported again at every
    // draw.
    if (texture_ || failedGeneration_ == k.rendererGeneration) {
        return texture_;
    }
    if (pixels_.empty() && !rereadPixels()) {
        failedGeneration_ = k.rendererGeneration;
        return nullptr;
    }
    SDL_Texture* t = makeTexture(k.renderer, k.textureFormat, pixels_, width_, height_);
    if (!t) {
        std::fprintf(stderr, "PELMOX: cannot make a texture of picture %s: %s\n", name_,
                     SDL_GetError());
        failedGeneration_ = k.rendererGeneration;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // A picture without a source file keeps its pixels, because rereadPixels() could not bring
    // them back for another renderer.
    if (!source_.path.empty()) {
        // Read from a file: the texture holds the pixels from now on.
        coverage();
        std::vector<uint32_t>().swap(pixels_);
        pixelsInTexture_ = true;
    }
    texture_ = t;
    textureGeneration_ = k.rendererGeneration;
    return texture_;
}

// Runs the cheap tests first: a piece that placePiece() finds not visible returns before the wait
// for the decode, and a fully transparent one before a texture is made. The negated alpha test
// also turns NaN away.
void KGraphic::drawPiece(const PieceRequest& request, float alpha) {
    if (!Loaded() || !canvasOpen() || !(alpha > 0.0f)) {
        return;
    }
    PiecePlacement p = placePiece(request, width_, height_);
    if (!p.visible) {
        return;
    }
    finishDecode();  // the pixels are needed from here on
    if (!Loaded()) {
        return;
    }
    const float zoom = kit().viewZoom;
    const PixelBox piece{p.srcX, p.srcY, p.srcX + p.srcW, p.srcY + p.srcH};
    const PixelBox seen = coverage().visiblePart(piece);
    if (seen.empty()) {
        return;  // every pixel of it is fully transparent
    }
    auto* texture = static_cast<SDL_Texture*>(currentTexture());
    if (!texture) {
        return;
    }
    // Alpha and blend mode stay set on the texture between draws, so each draw sets its own.
    SDL_SetTextureAlphaMod(texture, unitByte(alpha));
    // Plain means one picture pixel for one canvas pixel, unturned. Only then can the piece be
    // trimmed or split along whole pixels.
    const bool plain = p.dstW == static_cast<float>(p.srcW) && p.dstH == static_cast<float>(p.srcH) &&
                       zoom == 1.0f && p.clockwiseAngle == 0.0;
    const bool flipped = request.flipX || request.flipY;
    // The area counts only what can be seen: 200 x 100 (20000) reaches the 16384 of kSplitArea and
    // is split, 100 x 100 is not. Flipped pieces stay whole, as drawInParts() trims without flips.
    if (plain && !flipped &&
        static_cast<long>(seen.x2 - seen.x1) * (seen.y2 - seen.y1) >= kSplitArea) {
        drawInParts(texture, p, seen, alpha >= 1.0f);
        return;
    }
    if (plain) {
        trimPlacement(p, seen.x1, seen.y1, seen.x2, seen.y2, request.flipX, request.flipY);
    }
    // A fully opaque piece at full alpha replaces what is under it.
    const bool copy = plain && alpha >= 1.0f && coverage().opaque(seen);
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
    SDL_FRect dst{bounded(viewX(p.dstX)), bounded(viewY(p.dstY)), p.dstW * zoom, p.dstH * zoom};
    SDL_Renderer* renderer = kit().renderer;
    if (!flipped && p.clockwiseAngle == 0.0) {
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    } else {
        // SDL takes the centre relative to the destination's corner, so it is zoomed but gets no
        // view offset.
        SDL_FPoint centre{p.centreX * zoom, p.centreY * zoom};
        const int flip =
            (request.flipX ? SDL_FLIP_HORIZONTAL : 0) | (request.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, p.clockwiseAngle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void KGraphic::drawInParts(void* texture, const PiecePlacement& whole, const PixelBox& seen,
                           bool fullAlpha) {
    // The parts do not overlap, so their order does not matter: the opaque
    // ones are copied first, then the others blended.
    static std::vector<CoveredPart>* parts = new std::vector<CoveredPart>;
    coverage().split(seen, *parts);
    auto* t = static_cast<SDL_Texture*>(texture);
    SDL_Renderer* renderer = kit().renderer;
    for (int pass = 0; pass < 2; ++pass) {
        const bool copying = pass == 0;
        bool modeSet = false;
        for (const CoveredPart& part : *parts) {
            // Below full alpha no part counts as opaque: the first pass then draws nothing and the
            // second blends them all.
            if ((part.opaque && fullAlpha) != copying) continue;
            if (!modeSet) {
                SDL_SetTextureBlendMode(t, copying ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                modeSet = true;
            }
            // Trimming changes the placement, so each part starts from a fresh copy of the whole.
            PiecePlacement p = whole;
            trimPlacement(p, part.box.x1, part.box.y1, part.box.x2, part.box.y2, false, false);
            const SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
            // The size needs no zoom, since drawPiece() comes here only at zoom 1.
            const SDL_FRect dst{bounded(viewX(p.dstX)), bounded(viewY(p.dstY)), p.dstW, p.dstH};
            SDL_RenderCopyF(renderer, t, &src, &dst);
        }
    }
}

void KGraphic::DrawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy, bool flipX,
                          bool flipY) {
    logKitCall("DrawRegion", name_,
               {sx1, sy1, sx2, sy2, double(dx), double(dy), double(flipX), double(flipY)});
    drawPiece({sx1, sy1, sx2, sy2, dx, dy, 0.0f, 1.0f, flipX, flipY, 0.0f, 0.0f}, 1.0f);
}

void KGraphic::DrawRegionTransformed(float sx1, float sy1, float sx2, float sy2, int dx, int dy,
                                     float angle, float zoom, float alpha, bool flipX, bool flipY,
                                     float pivotOffsetX, float pivotOffsetY) {
    logKitCall("DrawRegionTransformed", name_,
               {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, alpha, double(flipX),
                double(flipY), pivotOffsetX, pivotOffsetY});
    drawPiece({sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, pivotOffsetX, pivotOffsetY},
              unitRange(alpha));
}

void KGraphic::FillBox(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    logKitCall("FillBox", name_, {x1, y1, x2, y2, r, g, b, a});
    // Written as negated comparisons so that NaN in a corner or in the opacity draws nothing as
    // well.
    if (!canvasOpen() || !(x2 > x1) || !(y2 > y1) || !(a > 0.0f)) {
        return;
    }
    SDL_Renderer* renderer = kit().renderer;
    const float left = bounded(viewX(x1)), top = bounded(viewY(y1));
    // The size is the distance between bounded corners, so a huge box stays in range: at zoom 1
    // without offset, -5000000 to 100 gives left -1000000 and width 1000100.
    SDL_FRect box{left, top, bounded(viewX(x2)) - left, bounded(viewY(y2)) - top};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, unitByte(r), unitByte(g), unitByte(b), unitByte(a));
    SDL_RenderFillRectF(renderer, &box);
}

// Holds for later segments of this picture until set again; DrawSegment() does the range checks.
void KGraphic::SetSegmentWidth(float width) {
    logKitCall("SetSegmentWidth", name_, {width});
    segmentWidth_ = width;
}

void KGraphic::DrawSegment(int x1, int y1, int x2, int y2, float r, float g, float b, float a,
                           float alpha) {
    logKitCall("DrawSegment", name_,
               {double(x1), double(y1), double(x2), double(y2), r, g, b, a, alpha});
    const float width = std::min(segmentWidth_, 4096.0f) * kit().viewZoom;
    if (!canvasOpen() || !(alpha > 0.0f) || !(width > 0.0f)) {
        return;
    }
    float ax = viewX(static_cast<float>(x1)), ay = viewY(static_cast<float>(y1));
    float bx = viewX(static_cast<float>(x2)), by = viewY(static_cast<float>(y2));
    // Wider than half the line, so that an end made by clipping, with its corners, lies off the
    // canvas and does not show.
    const float margin = width + 2.0f;
    if (!clipSegment(ax, ay, bx, by, -margin, -margin, kCanvasWidth + margin,
                     kCanvasHeight + margin)) {
        return;
    }
    const float length = std::hypot(bx - ax, by - ay);
    // A segment whose ends coincide draws nothing, and the divisions below need a length above
    // zero.
    if (!(length > 0.0f)) {
        return;
    }
    // The normal, scaled to half the width: from (0, 0) to (10, 0) at width 4 it is (0, 2), so the
    // corners lie at y = 2 and y = -2.
    const float nx = -(by - ay) / length * width * 0.5f;
    const float ny = (bx - ax) / length * width * 0.5f;
    // The fourth colour value is not used: the opacity is alpha alone.
    const SDL_Color colour{unitByte(r), unitByte(g), unitByte(b), unitByte(alpha)};
    const SDL_Vertex corners[4] = {
        {{ax + nx, ay + ny}, colour, {0, 0}},
        {{ax - nx, ay - ny}, colour, {0, 0}},
        {{bx - nx, by - ny}, colour, {0, 0}},
        {{bx + nx, by + ny}, colour, {0, 0}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the line's
    // rectangle.
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = kit().renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, corners, 4, triangles, 6);
}
