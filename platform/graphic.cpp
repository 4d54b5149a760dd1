// The kit's pictures: decoded at load, uploaded as a texture when first
// drawn, drawn by pieces onto the canvas.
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
#include "platform/png_io.h"

namespace {

// Keeps canvas coordinates where SDL's integer arithmetic is safe.
float bounded(float v) {
    return std::max(-1.0e6f, std::min(1.0e6f, v));
}

// The zoom is applied before the shift, so the view offset is in canvas pixels: x 100 at zoom 2
// with offset 10 lands at 210.
float viewX(float x) { return x * kit().viewZoom + kit().viewX; }
float viewY(float y) { return y * kit().viewZoom + kit().viewY; }

// Cuts the segment a-b to the box [lo, hi] on both axes (Liang-Barsky).
// False when nothing of it lies inside.
bool clipSegment(float& ax, float& ay, float& bx, float& by, float loX, float loY, float hiX,
                 float hiY) {
    // t runs from 0 at a to 1 at b, and t0 and t1 close in on the part inside the box. For x from
    // -10 to 30 against a box from 0 to 20, t0 becomes 0.25 and t1 0.75, which leaves 0 to 20.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = bx - ax, dy = by - ay;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {ax - loX, hiX - ax, ay - loY, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside, or the edge cuts
        // nothing. This also keeps the division below from a zero divisor.
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) return false;
            continue;
        }
        float t = q[i] / p[i];
        // A negative p means the segment comes in across this edge, which can only raise the
        // start; a positive one means it goes out, which can only lower the end.
        if (p[i] < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // The start is saved because ax and ay are overwritten before the b end is worked out from it.
    const float sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

}  // namespace

KGraphic* MakePicture() {
    return new KGraphic();
}

KGraphic::~KGraphic() {
    releaseTexture();
}

void KGraphic::releaseTexture() {
    KitState& k = kit();
    // A texture of an earlier renderer went with that renderer.
    if (texture_ && k.renderer && textureGeneration_ == k.rendererGeneration) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    }
    texture_ = nullptr;
    // Clearing the failure mark lets newly loaded pixels be tried on a renderer that refused the
    // previous ones.
    failedGeneration_ = 0;
}

bool KGraphic::LoadImageFile(const char* path, bool highQuality, bool withAlpha) {
    logKitCall("LoadImageFile", fileNamePart(path), {double(highQuality), double(withAlpha)});
    // The old texture goes first, so that the next draw uploads the new pixels instead of showing
    // the old picture.
    releaseTexture();
    std::snprintf(name_, sizeof name_, "%s", fileNamePart(path));
    std::string error;
    if (!readPng(path, pixels_, width_, height_, error)) {
        std::fprintf(stderr, "PELMOX: cannot load picture %s: %s\n", path ? path : "(none)",
                     error.c_str());
        return false;
    }
    // Without alpha, the fourth byte of each RGBA pixel is forced to 255, which makes the picture
    // opaque whatever the file held.
    if (!withAlpha) {
        for (uint32_t& p : pixels_) {
            reinterpret_cast<uint8_t*>(&p)[3] = 0xff;
        }
    }
    return true;
}

// Gives the texture for the present renderer, making it on first use. When the renderer generation
// has changed, the old pointer is only forgotten and a new texture is built from pixels_, which is
// why the pixels are kept after the upload.
void* KGraphic::currentTexture() {
    KitState& k = kit();
    if (texture_ && textureGeneration_ != k.rendererGeneration) {
        texture_ = nullptr;  // destroyed with the renderer it belonged to
    }
    // A failed upload is remembered per renderer generation, so later draws return null at once
    // instead of retrying and printing the error each time.
    if (texture_ || failedGeneration_ == k.rendererGeneration) {
        return texture_;
    }
    SDL_Texture* t = SDL_CreateTexture(k.renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, width_, height_);
    // The rows are packed at 4 bytes a pixel, so a picture 100 pixels wide has a pitch of 400.
    if (!t || SDL_UpdateTexture(t, nullptr, pixels_.data(), width_ * 4) != 0) {
        std::fprintf(stderr, "PELMOX: cannot make a texture of picture %s: %s\n", name_,
                     SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        failedGeneration_ = k.rendererGeneration;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    texture_ = t;
    textureGeneration_ = k.rendererGeneration;
    return texture_;
}

void KGraphic::drawPiece(const PieceRequest& request, float alpha) {
    // Written as a negated comparison so that a NaN alpha is turned away too.
    if (pixels_.empty() || !canvasOpen() || !(alpha > 0.0f)) {
        return;
    }
    PiecePlacement p = placePiece(request, width_, height_);
    if (!p.visible) {
        return;
    }
    // Asked for only once the piece is known to be visible, so a picture that stays out of sight
    // is not uploaded.
    auto* texture = static_cast<SDL_Texture*>(currentTexture());
    if (!texture) {
        return;
    }
    const float zoom = kit().viewZoom;
    SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
    SDL_FRect dst{bounded(viewX(p.dstX)), bounded(viewY(p.dstY)), p.dstW * zoom, p.dstH * zoom};
    // The alpha stays set on the texture, which all draws of this picture share, so it has to be
    // set anew for each piece.
    SDL_SetTextureAlphaMod(texture, unitByte(alpha));
    const int flip = (request.flipX ? SDL_FLIP_HORIZONTAL : 0) | (request.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Renderer* renderer = kit().renderer;
    if (p.clockwiseAngle == 0.0 && flip == 0) {
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    } else {
        // SDL takes the centre relative to the top left of dst, so it is scaled by the zoom but
        // not shifted by the view.
        SDL_FPoint centre{p.centreX * zoom, p.centreY * zoom};
        SDL_RenderCopyExF(renderer, texture, &src, &dst, p.clockwiseAngle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void KGraphic::DrawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy, bool flipX,
                          bool flipY) {
    logKitCall("DrawRegion", name_,
               {sx1, sy1, sx2, sy2, double(dx), double(dy), double(flipX), double(flipY)});
    // The plain draw is the transformed one with angle 0, zoom 1, no pivot offset and full
    // opacity.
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
    // The picture's own pixels are not needed here, so a box can be filled through a picture that
    // has loaded nothing. Empty or reversed corners draw nothing.
    if (!canvasOpen() || !(x2 > x1) || !(y2 > y1) || !(a > 0.0f)) {
        return;
    }
    SDL_Renderer* renderer = kit().renderer;
    const float left = bounded(viewX(x1)), top = bounded(viewY(y1));
    // The size is taken from the corners after bounding, so the far edge of a huge box stays
    // within the limits as well.
    SDL_FRect box{left, top, bounded(viewX(x2)) - left, bounded(viewY(y2)) - top};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, unitByte(r), unitByte(g), unitByte(b), unitByte(a));
    SDL_RenderFillRectF(renderer, &box);
}

void KGraphic::SetSegmentWidth(float width) {
    logKitCall("SetSegmentWidth", name_, {width});
    // Holds for every later DrawSegment on this picture until it is set again.
    segmentWidth_ = width;
}

void KGraphic::DrawSegment(int x1, int y1, int x2, int y2, float r, float g, float b, float a,
                           float alpha) {
    logKitCall("DrawSegment", name_,
               {double(x1), double(y1), double(x2), double(y2), r, g, b, a, alpha});
    // The width follows the view zoom like the end points do: 4 at zoom 2 is drawn 8 wide.
    const float width = std::min(segmentWidth_, 4096.0f) * kit().viewZoom;
    if (!canvasOpen() || !(alpha > 0.0f) || !(width > 0.0f)) {
        return;
    }
    float ax = viewX(static_cast<float>(x1)), ay = viewY(static_cast<float>(y1));
    float bx = viewX(static_cast<float>(x2)), by = viewY(static_cast<float>(y2));
    // The clip box is wider than the canvas by the line width and 2 more, so that the blunt ends
    // made by cutting fall out of sight.
    const float margin = width + 2.0f;
    if (!clipSegment(ax, ay, bx, by, -margin, -margin, kCanvasWidth + margin,
                     kCanvasHeight + margin)) {
        return;
    }
    const float length = std::hypot(bx - ax, by - ay);
    // Without a length there is no direction to divide by below, so a segment whose ends coincide
    // draws nothing.
    if (!(length > 0.0f)) {
        return;
    }
    // (nx, ny) stands at right angles to the segment and is half the width long. From (0, 0) to
    // (10, 0) at width 4 it is (0, 2), which puts the corners at y 2 and -2.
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
    // Two triangles sharing the diagonal from corner 0 to corner 2 fill the rectangle; this relies
    // on the corners being listed in order around its edge.
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = kit().renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, corners, 4, triangles, 6);
}
