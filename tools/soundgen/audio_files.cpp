/*
 * Writes finished audio to disk, either as an Ogg Vorbis stream or as a 16-bit PCM WAV. On the Ogg
 * path the interleaved floats go through the Vorbis analysis, come back as packets, are gathered
 * into pages and only then reach the file. The WAV path writes a header whose sizes are worked out
 * beforehand, then the samples one by one. Both print a line and return false on failure, and a
 * failed write can leave a partial file behind.
 */
#include "tools/soundgen/audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tools/soundgen/dsp.h"

namespace soundgen {

namespace {

// Without `flush` libogg hands out a page only once it has gathered enough data; with it, whatever
// is pending comes out, even as a short page. Stops at the first short write.
bool writePages(FILE* f, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (fwrite(page.header, 1, page.header_len, f) != static_cast<size_t>(page.header_len)) return false;
        if (fwrite(page.body, 1, page.body_len, f) != static_cast<size_t>(page.body_len)) return false;
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& path, const Audio& audio, float quality, int serial) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), strerror(errno));
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, audio.channels, kRate, quality) != 0) {
        fprintf(stderr, "%s: the Vorbis encoder refused the settings\n", path.c_str());
        vorbis_info_clear(&info);
        fclose(f);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "pelmox soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The forced flush ends the page after the three headers, because Vorbis in Ogg requires the
    // audio to begin on a fresh page.
    bool ok = writePages(f, stream, true);

    // Feed the samples in chunks, then an empty write that marks the end;
    // every block the analysis gives back is encoded and paged out.
    const int frames = audio.frames();
    const int chunk = 4096;
    // With 10000 frames the counts are 4096, 4096, 1808 and then -2288, which is passed on as the
    // empty write. An empty sound goes straight to that write and still gives a complete stream.
    for (int pos = 0;; pos += chunk) {
        int count = std::min(chunk, frames - pos);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            // The encoder wants one array per channel, so the interleaved frames are split here.
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < audio.channels; ++c) buffer[c][i] = audio.samples[(pos + i) * audio.channels + c];
        }
        vorbis_analysis_wrote(&dsp, std::max(count, 0));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // After a failed write the encoder still runs to the end, but `ok` keeps further
                // pages from being written.
                ok = ok && writePages(f, stream, false);
            }
        }
        if (count <= 0) break;
    }
    ok = ok && writePages(f, stream, true);

    // Set-up undone in reverse: the block and the analysis state refer to `info`, so it has to be
    // cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Buffered data may reach the disk only now, so a full disk can first show up in the result of
    // the close.
    if (fclose(f) != 0) ok = false;
    if (!ok) fprintf(stderr, "%s: write failed\n", path.c_str());
    return ok;
}

namespace {

// Low byte first whatever the host's byte order, as RIFF demands. Write errors are not checked
// here; they stick to the stream until writeWav asks ferror.
void put16(FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    fwrite(b, 1, 2, f);
}

void put32(FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v));
    put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const Audio& audio) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), strerror(errno));
        return false;
    }
    uint32_t bytes = static_cast<uint32_t>(audio.samples.size() * 2);
    fwrite("RIFF", 1, 4, f);
    // RIFF counts what follows this field: 4 bytes of "WAVE", 8 + 16 of the format chunk and 8 of
    // the data chunk's header make 36.
    put32(f, 36 + bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, static_cast<uint16_t>(audio.channels));
    put32(f, kRate);
    // Bytes per second, then bytes per frame: stereo gives 176400 and 4.
    put32(f, kRate * audio.channels * 2);
    put16(f, static_cast<uint16_t>(audio.channels * 2));
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (float s : audio.samples) {
        // Clamped before scaling, so a peak beyond full scale flattens instead of wrapping to the
        // opposite sign. 0.5 becomes 16384 and -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    bool ok = !ferror(f);
    if (fclose(f) != 0) ok = false;
    if (!ok) fprintf(stderr, "%s: write failed\n", path.c_str());
    return ok;
}

}  // namespace soundgen
