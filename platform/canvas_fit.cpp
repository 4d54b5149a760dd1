/*
 * Scales the canvas by the smaller of the two axis ratios, so that it fits both ways, and halves
 * the leftover space to centre it.
 */
#include "platform/canvas_fit.h"

#include <cmath>

CanvasFit fitCanvas(int canvasW, int canvasH, int outputW, int outputH) {
    if (canvasW <= 0 || canvasH <= 0 || outputW <= 0 || outputH <= 0) {
        return {0, 0, canvasW, canvasH, true};
    }
    double sx = static_cast<double>(outputW) / canvasW;
    double sy = static_cast<double>(outputH) / canvasH;
    // 1024 x 768 in 1920 x 1080 takes 1.40625, giving 1440 x 1080 at x 240.
    double scale = sx < sy ? sx : sy;
    int w = static_cast<int>(std::lround(canvasW * scale));
    int h = static_cast<int>(std::lround(canvasH * scale));
    if (w > outputW) w = outputW;
    if (h > outputH) h = outputH;
    bool whole = scale >= 1.0 && w % canvasW == 0 && h % canvasH == 0 &&
                 w / canvasW == h / canvasH;
    return {(outputW - w) / 2, (outputH - h) / 2, w, h, whole};
}
