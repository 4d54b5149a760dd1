// Where the 1024 x 768 canvas lands in a window of another size: scaled to
// fit with its aspect ratio kept and centred, black bars beside it.
#pragma once

struct CanvasFit {
    int x, y, w, h;
    bool wholeScale;  // a whole multiple: drawn with nearest filtering
};

CanvasFit fitCanvas(int canvasW, int canvasH, int outputW, int outputH);
