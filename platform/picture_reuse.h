// A picture released and loaded again from the same unchanged file within
// one frame is not decoded again: the game's start-up and its level builds
// replace the background with the very picture it was. The pixels (or the
// texture, or the decode still reading them) of the last released picture
// are kept until the next present, and a load of the same file (same path,
// same size, same modification time) takes them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture_coverage.h"

struct PictureDecode;

// The file a picture was loaded from, as it was at the load.
struct PictureSource {
    std::string path;  // empty: not from a file
    bool withAlpha = true;
    int64_t device = 0, inode = 0, size = 0, modifiedNs = 0;
};

// Destroys a kept texture that nobody took, if its renderer is still the
// one in use (defined with the pictures).
struct KeptTextureRelease {
    unsigned generation = 0;
    void operator()(void* texture) const;
};
using KeptTexture = std::unique_ptr<void, KeptTextureRelease>;

struct DecodedPicture {
    std::vector<uint32_t> pixels;  // empty once they live only in the texture
    int width = 0, height = 0;
    PictureCoverage coverage;
    bool coverageKnown = false;
    KeptTexture texture;
    std::shared_ptr<PictureDecode> decode;  // the pixels still being read
};

// The file at `path` as it is now; false when it cannot be looked at.
bool identifyPictureFile(const char* path, bool withAlpha, PictureSource& source);

// Keeps a released picture's pixels (replacing what was kept).
void keepReleasedPicture(const PictureSource& source, DecodedPicture&& decoded);

// Takes the kept pixels when they came from this very file; false otherwise.
bool takeReleasedPicture(const PictureSource& source, DecodedPicture& decoded);

// Lets the kept pixels go (at every present).
void forgetReleasedPicture();
