/*
 * Turns Ogg Vorbis data into 44.1 kHz stereo in two ways. decodeOggFile gathers a whole file in
 * its own sample rate and converts the rate once at the end. OggLoop keeps one decoded block and
 * works on demand: read() interpolates between two neighbouring source frames, nextSourceFrame()
 * supplies them, and refill() decodes the next block or goes back to the start. An OggLoop yields
 * nothing until open() has succeeded.
 */
#include "platform/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/pcm_convert.h"

namespace {

constexpr int kBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;

const char* vorbisError(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    default: return "cannot decode";
    }
}

// Opens with a readable reason when the file is missing.
bool openVorbis(const char* path, OggVorbis_File& vf, std::string& error) {
    if (!path || !*path) {
        error = "no file name";
        return false;
    }
    // ov_fopen does not say why a file could not be opened, so a plain fopen comes first and errno
    // supplies the reason.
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

}  // namespace

bool decodeOggFile(const char* path, std::vector<int16_t>& stereo, std::string& error) {
    stereo.clear();
    OggVorbis_File vf;
    if (!openVorbis(path, vf, error)) {
        return false;
    }
    const vorbis_info* first = ov_info(&vf, -1);
    const int rate = first ? static_cast<int>(first->rate) : kDeviceRate;
    // The limit is counted in source frames: at 48000 Hz, 600 seconds are 28,800,000 frames.
    // Memory is reserved up front only when the stated total is known and within it.
    const size_t longest = static_cast<size_t>(kLongestClipSeconds) * (rate > 0 ? rate : kDeviceRate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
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
        // A chained file can change its channel count from one link to the next, so it is looked
        // up for each block. ov_read returns bytes: 4096 bytes of stereo are 1024 frames.
        const vorbis_info* info = ov_info(&vf, link);
        const int channels = info && info->channels > 0 ? info->channels : 1;
        const long frames = n / (2 * channels);
        for (long f = 0; f < frames; ++f) {
            float l, r;
            stereoOf(block + f * channels, channels, l, r);
            stereo.push_back(static_cast<int16_t>(l));
            stereo.push_back(static_cast<int16_t>(r));
        }
        // Checked while decoding as well, because the total may be unknown beforehand.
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
    if (!ok) {
        stereo.clear();
        return false;
    }
    stereo = resampleStereo(stereo, rate);
    return true;
}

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
    if (decoder_->open) {
        ov_clear(&decoder_->vf);
        decoder_->open = false;
    }
    if (!openVorbis(path, decoder_->vf, error)) {
        return false;
    }
    decoder_->open = true;
    // Equal positions mark the block as used up, so the next source frame comes from refill(),
    // which also sets channels_ and step_ for the new file.
    blockFrames_ = blockPos_ = 0;
    primed_ = false;
    wrappedEmpty_ = false;
    phase_ = 0.0;
    return true;
}

bool OggLoop::refill() {
    if (!decoder_->open) {
        return false;
    }
    // The limit on attempts keeps a run of gaps or empty blocks from holding up the caller without
    // end.
    for (int attempts = 0; attempts < 64; ++attempts) {
        int link = 0;
        long n = ov_read(&decoder_->vf, reinterpret_cast<char*>(block_), sizeof block_, kBigEndian,
                         2, 1, &link);
        if (n > 0) {
            const vorbis_info* info = ov_info(&decoder_->vf, link);
            channels_ = info && info->channels > 0 ? info->channels : 1;
            const long rate = info && info->rate > 0 ? info->rate : kDeviceRate;
            // A 22050 Hz file gives 0.5, so each source frame lasts two device frames.
            step_ = static_cast<double>(rate) / kDeviceRate;
            blockFrames_ = static_cast<int>(n / (2 * channels_));
            blockPos_ = 0;
            if (blockFrames_ > 0) {
                wrappedEmpty_ = false;
                return true;
            }
        } else if (n == 0) {
            // The end: carry on from the first frame, without a gap.
            if (wrappedEmpty_ || ov_pcm_seek(&decoder_->vf, 0) != 0) {
                // Reaching the end again with no frame decoded since the last seek means the file
                // has no sound, so the loop ends instead of seeking forever.
                return false;
            }
            wrappedEmpty_ = true;
        } else if (n != OV_HOLE) {
            return false;
        }
    }
    return false;
}

bool OggLoop::nextSourceFrame(float& left, float& right) {
    if (blockPos_ >= blockFrames_ && !refill()) {
        return false;
    }
    stereoOf(block_ + blockPos_ * channels_, channels_, left, right);
    ++blockPos_;
    return true;
}

int OggLoop::read(int16_t* stereo, int frames) {
    if (!primed_) {
        // Interpolation needs two frames to start. A file of a single frame still works, as
        // refill() wraps round and delivers it again.
        if (!nextSourceFrame(prev_[0], prev_[1]) || !nextSourceFrame(cur_[0], cur_[1])) {
            return 0;
        }
        primed_ = true;
        phase_ = 0.0;
    }
    for (int k = 0; k < frames; ++k) {
        // phase_ is the position between prev_ and cur_. With a step of 0.5 the output is prev_,
        // then the midpoint, and then the pair moves on by one frame. A step above 1.0 can move it
        // several times for one output frame.
        while (phase_ >= 1.0) {
            prev_[0] = cur_[0];
            prev_[1] = cur_[1];
            if (!nextSourceFrame(cur_[0], cur_[1])) {
                // The k frames already written stand and the rest of the buffer is left untouched.
                // phase_ stays at 1.0 or more, so a later call asks the source again before
                // writing anything.
                return k;
            }
            phase_ -= 1.0;
        }
        for (int c = 0; c < 2; ++c) {
            const double v = prev_[c] + (cur_[c] - prev_[c]) * phase_;
            stereo[k * 2 + c] = clampSample(std::lround(v));
        }
        phase_ += step_;
    }
    return frames;
}
