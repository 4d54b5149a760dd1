/*
 * Holds at most one released picture in a single slot, to be handed back if the same unchanged
 * file is loaded before the slot is cleared. Nothing here locks the slot, so calls must not
 * overlap between threads.
 */
#include "platform/picture_reuse.h"

#include <sys/stat.h>

namespace {

struct Kept {
    bool held = false;
    PictureSource source;
    DecodedPicture decoded;
};

// The slot is never destroyed, so its texture deleter does not run during static destruction at
// exit.
Kept& kept() {
    static Kept* k = new Kept;
    return *k;
}

// An empty path matches nothing, not even another empty one. Alpha counts too, since it changes
// the pixels decoded from the same file.
bool sameFile(const PictureSource& a, const PictureSource& b) {
    return !a.path.empty() && a.path == b.path && a.withAlpha == b.withAlpha &&
           a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

}  // namespace

bool identifyPictureFile(const char* path, bool withAlpha, PictureSource& source) {
    struct stat info;
    if (path == nullptr || *path == '\0' || stat(path, &info) != 0) {
        source = PictureSource{};
        return false;
    }
    source.path = path;
    source.withAlpha = withAlpha;
    source.device = static_cast<int64_t>(info.st_dev);
    source.inode = static_cast<int64_t>(info.st_ino);
    source.size = static_cast<int64_t>(info.st_size);
    source.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

void keepReleasedPicture(const PictureSource& source, DecodedPicture&& decoded) {
    Kept& k = kept();
    // With nothing worth keeping, the earlier kept picture stays and `decoded` is left untouched.
    if (source.path.empty() || (decoded.pixels.empty() && !decoded.texture && !decoded.decode)) {
        return;
    }
    k.held = true;
    k.source = source;
    k.decoded = std::move(decoded);
}

bool takeReleasedPicture(const PictureSource& source, DecodedPicture& decoded) {
    Kept& k = kept();
    if (!k.held || !sameFile(k.source, source)) {
        return false;
    }
    decoded = std::move(k.decoded);
    // Clears the slot so that a picture is handed out once; the texture has already moved to the
    // caller.
    forgetReleasedPicture();
    return true;
}

void forgetReleasedPicture() {
    Kept& k = kept();
    k.held = false;
    k.source = PictureSource{};
    k.decoded = DecodedPicture{};
}
