// A picture's pixels read beside the game: the load has read the file's
// header, a worker reads the rest (ahead of the sound clips), and the first
// thing that needs the pixels waits for them, or reads them itself when no
// worker has started on them yet.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture_coverage.h"
#include "platform/png_io.h"

struct PictureDecode;

struct DecodedPixels {
    bool ok = false;
    std::vector<uint32_t> pixels;  // RGBA, row by row
    PictureCoverage coverage;      // of these pixels
    std::string error;             // why they did not decode
};

// Starts reading the pixels of a file whose header has been read; a
// picture without alpha has them made opaque.
std::shared_ptr<PictureDecode> startPictureDecode(PngFile&& file, bool withAlpha);

// The pixels, once they have been read; taken once.
DecodedPixels finishPictureDecode(PictureDecode& decode);

// Sets the alpha of every pixel to 255.
void makeOpaque(std::vector<uint32_t>& rgba);
