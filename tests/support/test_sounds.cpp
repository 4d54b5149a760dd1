/*
 * Synthesises sine tones and encodes 16-bit samples into Ogg Vorbis files. Samples pass through
 * the Vorbis analysis into blocks, the bitrate stage turns blocks into packets, and the Ogg stream
 * gathers packets into pages that writePages puts in the file. The three header packets go first,
 * and the encoder must be told of the end before the last pages are flushed.
 */
#include "support/test_sounds.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::vector<int16_t> toneSamples(int frames, int channels, int rate, double frequency,
                                 double amplitude) {
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        // Amplitude 1 peaks at 32767, the largest int16_t; anything above 1 would not fit the cast
        // below.
        const double v = amplitude * 32767.0 * std::sin(2.0 * kPi * frequency * f / rate);
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(f) * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return samples;
}

namespace {

// Without flush, pages come out only as libogg finds them full enough; with it, whatever is
// waiting is forced out. A short write gives false.
bool writePages(ogg_stream_state& stream, FILE* file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, file) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, file) != size_t(page.body_len)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool writeFixtureOgg(const std::string& path, const std::vector<int16_t>& samples, int channels,
                     int rate) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, channels, rate, 0.6f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // The analysis, block and stream states are set up only if the encoder accepted the settings,
    // so they are also cleared inside this branch.
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // Flushing here makes the audio start on a fresh page, as the Vorbis mapping for Ogg
        // requires.
        ok = writePages(stream, file, true);

        const size_t frames = samples.size() / channels;
        size_t done = 0;
        bool ended = false;
        while (ok && !ended) {
            // Feeds at most 1024 frames a round: 2500 frames go in as 1024, 1024 and 452, and the
            // next round finds 0 left.
            const size_t n = std::min<size_t>(1024, frames - done);
            if (n == 0) {
                // Writing zero frames marks the end of the input; the loop below then drains the
                // remaining blocks.
                vorbis_analysis_wrote(&dsp, 0);
                ended = true;
            } else {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
                for (size_t f = 0; f < n; ++f) {
                    for (int c = 0; c < channels; ++c) {
                        // The encoder wants one float array per channel, so the interleaved
                        // samples are separated and scaled to the range from -1 to just below 1.
                        buffer[c][f] = samples[(done + f) * channels + c] / 32768.0f;
                    }
                }
                vorbis_analysis_wrote(&dsp, static_cast<int>(n));
                done += n;
            }
            while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
                // With a null packet here, the finished packets are fetched from the bitrate stage
                // instead.
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    ok = writePages(stream, file, false);
                }
            }
        }
        ok = ok && writePages(stream, file, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose stands first in the condition so that the file is closed after a failure too; its
    // result counts because buffered data may fail to be written only then.
    ok = (std::fclose(file) == 0) && ok;
    EXPECT_TRUE(ok) << "cannot encode " << path;
    return ok;
}
