/*
 * Turns Ogg Vorbis files into interleaved 16-bit stereo in two ways. decodeOggFile() decodes a
 * whole clip into memory and then resamples it, while OggLoop decodes block by block and repeats
 * its file for as long as it is read. There, read() takes source frames from nextSourceFrame(),
 * which calls refill() when the block is used up, and refill() opens the file again at its end.
 * open() has to succeed before read() can give sound. checkOggFile() judges a clip by its headers
 * and length, without decoding its samples.
 */
#include "platform/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/pcm_convert.h"

namespace {

// Asks ov_read() for samples in the machine's own byte order, so they can be used as int16_t
// without swapping.
constexpr int kBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;

const char* vorbisError(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    case OV_HOLE: return "a gap in the data";
    case OV_EBADLINK: return "damaged data";
    default: return "cannot decode";
    }
}

// Opens with a readable reason when the file is missing.
bool openVorbis(const char* path, OggVorbis_File& vf, std::string& error) {
    if (!path || !*path) {
        error = "no file name";
        return false;
    }
    // ov_fopen() does not say why a file could not be opened; this first try yields the system's
    // reason from errno.
    FILE* probe = std::fopen(path, "rb");
    if (!probe) {
        error = std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    int rc = ov_fopen(path, &vf);
    if (rc != 0) {
        error = vorbisError(rc);
        return false;
    }
    return true;
}

// Opens for reading forward only: the library never seeks in the file.
bool openVorbisStream(const char* path, OggVorbis_File& vf, std::string& error) {
    FILE* file = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        error = path && *path ? std::strerror(errno) : "no file name";
        return false;
    }
    const int rc = ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_STREAMONLY);
    if (rc != 0) {
        std::fclose(file);  // left open by the library when it fails
        error = vorbisError(rc);
        return false;
    }
    return true;
}

}  // namespace

bool decodeOggFile(const char* path, std::vector<int16_t>& stereo, std::string& error) {
    stereo.clear();
    OggVorbis_File vf;
    if (!openVorbis(path, vf, error)) {
        return false;
    }
    const vorbis_info* first = ov_info(&vf, -1);
    const int rate = first ? static_cast<int>(first->rate) : kDeviceRate;
    const size_t longest = static_cast<size_t>(kLongestClipSeconds) * (rate > 0 ? rate : kDeviceRate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The reserve just saves reallocations. A length beyond the limit is not reserved for; the
    // loop below counts what is really decoded and refuses it there.
    if (total > 0 && static_cast<size_t>(total) <= longest) {
        stereo.reserve(static_cast<size_t>(total) * 2);
    }
    int16_t block[4096];
    int link = 0;
    bool ok = true;
    for (;;) {
        long n = ov_read(&vf, reinterpret_cast<char*>(block), sizeof block, kBigEndian, 2, 1, &link);
        if (n == 0) {
            break;
        }
        if (n == OV_HOLE) {
            continue;  // a gap in the data: go on after it
        }
        if (n < 0) {
            error = vorbisError(static_cast<int>(n));
            ok = false;
            break;
        }
        // A chained file may change its channel count from one link to the next, so it is asked
        // for with each block.
        const vorbis_info* info = ov_info(&vf, link);
        const int channels = info && info->channels > 0 ? info->channels : 1;
        // n is in bytes: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
        const long frames = n / (2 * channels);
        for (long f = 0; f < frames; ++f) {
            float l, r;
            stereoOf(block + f * channels, channels, l, r);
            stereo.push_back(static_cast<int16_t>(l));
            stereo.push_back(static_cast<int16_t>(r));
        }
        if (stereo.size() / 2 > longest) {
            error = "longer than " + std::to_string(kLongestClipSeconds) + " seconds";
            ok = false;
            break;
        }
    }
    ov_clear(&vf);
    if (ok && stereo.empty()) {
        error = "no sound in the file";
        ok = false;
    }
    // On failure the caller gets an empty vector, never the part decoded so far.
    if (!ok) {
        stereo.clear();
        return false;
    }
    stereo = resampleStereo(stereo, rate);
    return true;
}

// open tells whether vf holds a stream; ov_clear() is called on it only then, and the flag goes
// down with it wherever the decoder lives on.
struct OggLoop::Decoder {
    OggVorbis_File vf;
    bool open = false;
};

OggLoop::OggLoop() : decoder_(new Decoder) {}

OggLoop::~OggLoop() {
    if (decoder_->open) {
        ov_clear(&decoder_->vf);
    }
    delete decoder_;
}

bool OggLoop::open(const char* path, std::string& error) {
    path_ = path ? path : "";
    ended_ = false;
    if (!openStream(error)) {
        return false;
    }
    blockFrames_ = blockPos_ = 0;
    // Makes the next read() fetch two fresh frames instead of blending from those of an earlier
    // file.
    primed_ = false;
    phase_ = 0.0;
    return true;
}

// Serves both the first opening and each repeat, which is why path_ is kept. It leaves the block
// and the resampling position alone.
bool OggLoop::openStream(std::string& error) {
    if (decoder_->open) {
        ov_clear(&decoder_->vf);
        decoder_->open = false;
    }
    if (!openVorbisStream(path_.c_str(), decoder_->vf, error)) {
        return false;
    }
    decoder_->open = true;
    playedSinceOpen_ = false;
    return true;
}

// Always returns false, so that refill() can return its result directly. The decoder stays closed
// afterwards, so later reads give no frames, and ended_ keeps the message to one per open().
bool OggLoop::end(const std::string& reason) {
    if (decoder_->open) {
        ov_clear(&decoder_->vf);
        decoder_->open = false;
    }
    if (!ended_) {
        ended_ = true;
        std::fprintf(stderr, "PELMOX: music %s stops: %s\n", path_.c_str(), reason.c_str());
    }
    return false;
}

bool OggLoop::refill() {
    // The limit keeps a file that yields no whole frame from holding the caller in this loop for
    // ever.
    for (int attempts = 0; attempts < 64; ++attempts) {
        if (!decoder_->open) {
            return false;
        }
        int link = 0;
        const long n = ov_read(&decoder_->vf, reinterpret_cast<char*>(block_), sizeof block_,
                               kBigEndian, 2, 1, &link);
        if (n < 0) {
            // Damaged data: what came before it has played. The stream is
            // not read again, nor sought back into.
            return end(vorbisError(static_cast<int>(n)));
        }
        if (n == 0) {
            // The end: carry on from the first frame, without a gap, in
            // the file opened afresh.
            if (!playedSinceOpen_) {
                return end("no sound in the file");
            }
            std::string error;
            if (!openStream(error)) {
                return end(error);
            }
            // prev_, cur_ and phase_ are untouched, so read() blends the last frame of one pass
            // into the first of the next.
            continue;
        }
        const vorbis_info* info = ov_info(&decoder_->vf, link);
        channels_ = info && info->channels > 0 ? info->channels : 1;
        const long rate = info && info->rate > 0 ? info->rate : kDeviceRate;
        // Source frames to advance for each output frame: a file at half of kDeviceRate gives 0.5,
        // so each of its frames spans two output frames.
        step_ = static_cast<double>(rate) / kDeviceRate;
        blockFrames_ = static_cast<int>(n / (2 * channels_));
        blockPos_ = 0;
        if (blockFrames_ > 0) {
            playedSinceOpen_ = true;
            return true;
        }
    }
    return end("no sound in the file");
}

bool OggLoop::nextSourceFrame(float& left, float& right) {
    if (blockPos_ >= blockFrames_ && !refill()) {
        return false;
    }
    stereoOf(block_ + blockPos_ * channels_, channels_, left, right);
    ++blockPos_;
    return true;
}

// Resamples by drawing a straight line between two neighbouring source frames, prev_ and cur_,
// with phase_ as the position between them. Returns the number of frames written, which is below
// the request once the music has ended; the rest of the buffer is left untouched.
int OggLoop::read(int16_t* stereo, int frames) {
    if (!primed_) {
        if (!nextSourceFrame(prev_[0], prev_[1]) || !nextSourceFrame(cur_[0], cur_[1])) {
            return 0;
        }
        primed_ = true;
        phase_ = 0.0;
    }
    for (int k = 0; k < frames; ++k) {
        // A loop, since a step above 1 can pass several source frames: with step 2, each output
        // frame after the first takes in two.
        while (phase_ >= 1.0) {
            prev_[0] = cur_[0];
            prev_[1] = cur_[1];
            if (!nextSourceFrame(cur_[0], cur_[1])) {
                return k;
            }
            phase_ -= 1.0;
        }
        for (int c = 0; c < 2; ++c) {
            // With prev_ 100, cur_ 200 and phase_ 0.25 this gives 125.
            const double v = prev_[c] + (cur_[c] - prev_[c]) * phase_;
            stereo[k * 2 + c] = clampSample(std::lround(v));
        }
        phase_ += step_;
    }
    return frames;
}

bool checkOggFile(const char* path, std::string& error) {
    OggVorbis_File vf;
    if (!openVorbis(path, vf, error)) {
        return false;
    }
    const vorbis_info* first = ov_info(&vf, -1);
    const ogg_int64_t rate = first && first->rate > 0 ? first->rate : kDeviceRate;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    ov_clear(&vf);
    if (total == 0) {
        error = "no sound in the file";
        return false;
    }
    // Compared in frames at the file's own rate; a clip of exactly the longest length still
    // passes.
    if (total > static_cast<ogg_int64_t>(kLongestClipSeconds) * rate) {
        error = "longer than " + std::to_string(kLongestClipSeconds) + " seconds";
        return false;
    }
    return true;
}
