/*
 * Reads a picture's pixels exactly once, on a background worker or on the thread that asks for
 * them, whichever claims the job first. The stage moves from Waiting to Reading to Done under the
 * lock, and the asking thread sleeps until Done before it moves the result out.
 */
#include "platform/picture_decode.h"

#include <condition_variable>
#include <mutex>

#include "platform/decode_queue.h"

struct PictureDecode {
    PictureDecode(PngFile&& opened, bool alpha) : file(std::move(opened)), withAlpha(alpha) {}

    enum class Stage { Waiting, Reading, Done };
    std::mutex lock;
    std::condition_variable finished;
    Stage stage = Stage::Waiting;
    PngFile file;  // read by the one that claimed the reading, alone
    const bool withAlpha;
    DecodedPixels result;  // once done
};

namespace {

// True for the one caller (a worker or the first that needs the pixels)
// that reads them.
bool claim(PictureDecode& d) {
    std::lock_guard<std::mutex> guard(d.lock);
    if (d.stage != PictureDecode::Stage::Waiting) {
        return false;
    }
    d.stage = PictureDecode::Stage::Reading;
    return true;
}

void read(PictureDecode& d) {
    DecodedPixels out;
    // Taken before readPixels, which closes the file; after that both would be 0.
    const int width = d.file.width(), height = d.file.height();
    out.ok = d.file.readPixels(out.pixels, out.error);
    if (out.ok) {
        // Done before the coverage is built, so that the coverage sees the final alpha.
        if (!d.withAlpha) {
            makeOpaque(out.pixels);
        }
        out.coverage.build(out.pixels, width, height);
    }
    // Locked only to publish, so a claim on another thread never waits for the decoding.
    std::lock_guard<std::mutex> guard(d.lock);
    d.result = std::move(out);
    d.stage = PictureDecode::Stage::Done;
    d.finished.notify_all();
}

}  // namespace

std::shared_ptr<PictureDecode> startPictureDecode(PngFile&& file, bool withAlpha) {
    auto decode = std::make_shared<PictureDecode>(std::move(file), withAlpha);
    // The captured shared pointer keeps the record alive if the picture is released before the
    // worker gets to it.
    runInBackgroundFirst([decode] {
        if (claim(*decode)) {
            read(*decode);
        }
    });
    return decode;
}

DecodedPixels finishPictureDecode(PictureDecode& decode) {
    if (claim(decode)) {
        read(decode);  // no worker has come to it yet
    }
    std::unique_lock<std::mutex> guard(decode.lock);
    // The stage is tested before sleeping, so a notification sent earlier is not missed.
    decode.finished.wait(guard, [&] { return decode.stage == PictureDecode::Stage::Done; });
    return std::move(decode.result);
}

void makeOpaque(std::vector<uint32_t>& rgba) {
    for (uint32_t& p : rgba) {
        reinterpret_cast<uint8_t*>(&p)[3] = 0xff;
    }
}
