/*
 * Writes small PNG files through libpng in a requested colour type, bit depth, interlacing and
 * transparency, so that tests can read back each kind. Pixels arrive packed at 8 bits a channel
 * and are first turned into complete rows of samples, gathering a palette or a transparent colour
 * key on the way. Only then is the file opened and handed to libpng, whose errors jump back to a
 * setjmp point and become test failures. A second function writes a file that has a proper header
 * but breaks off in its picture data.
 */
#include "support/png_kinds.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// Channel 0 is red in the lowest byte and channel 3 is alpha in the highest: 0x80402010 gives 0x10
// for 0 and 0x80 for 3.
int channelOf(uint32_t pixel, int c) {
    return static_cast<int>((pixel >> (8 * c)) & 0xff);
}

// One sample of `bitDepth` bits at sample index `i` of a row.
void putSample(std::vector<png_byte>& row, int i, int bitDepth, int value) {
    if (bitDepth == 16) {
        // Times 257 repeats the byte, so 0xAB becomes 0xABAB and 255 becomes 65535. PNG stores the
        // high byte first.
        const int wide = value * 257;
        row[static_cast<size_t>(i) * 2] = static_cast<png_byte>(wide >> 8);
        row[static_cast<size_t>(i) * 2 + 1] = static_cast<png_byte>(wide & 0xff);
    } else if (bitDepth == 8) {
        row[static_cast<size_t>(i)] = static_cast<png_byte>(value);
    } else {
        const int perByte = 8 / bitDepth;
        // Narrow samples fill a byte from its high bits down: at 2 bits, sample 5 goes into byte 1
        // with a shift of 4. The value is OR-ed in, so the row must start zeroed and the value
        // must fit the depth.
        const int shift = 8 - bitDepth * (i % perByte + 1);
        row[static_cast<size_t>(i / perByte)] |= static_cast<png_byte>(value << shift);
    }
}

// Owns the file and libpng's structures, and its destructor releases them on every return, also
// after a begin that got only part of the way.
struct Writer {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool begin(const std::string& path) {
        file = std::fopen(path.c_str(), "wb");
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png ? png_create_info_struct(png) : nullptr;
        return file != nullptr && info != nullptr;
    }
    ~Writer() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

bool writePngOfKind(const std::string& path, const PngKind& kind, const std::vector<uint32_t>& pixels, int width,
                    int height) {
    const bool grey = (kind.colourType & PNG_COLOR_MASK_COLOR) == 0;
    const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    const bool alpha = (kind.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    // The palette case is asked first because the palette type also carries the colour bit and
    // would otherwise count as three channels.
    const int channels = palette ? 1 : (grey ? 1 : 3) + (alpha ? 1 : 0);

    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    std::vector<uint32_t> entries;
    // Two bytes a channel are enough for 16 bits; narrower depths use only the front of the row.
    // putSample relies on the zero fill.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height),
                                            std::vector<png_byte>(static_cast<size_t>(width) * channels * 2 + 1, 0));
    png_color_16 key = {};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            const int a = channelOf(p, 3);
            if (palette) {
                // The whole pixel is compared, alpha included, so one colour at two alphas takes
                // two entries. The three lists grow together and share the index, which must fit
                // the bit depth: at most 16 entries at 4 bits.
                size_t index = 0;
                while (index < entries.size() && entries[index] != p) ++index;
                if (index == entries.size()) {
                    entries.push_back(p);
                    colours.push_back({static_cast<png_byte>(channelOf(p, 0)), static_cast<png_byte>(channelOf(p, 1)),
                                       static_cast<png_byte>(channelOf(p, 2))});
                    alphas.push_back(static_cast<png_byte>(a));
                }
                putSample(rows[y], x, kind.bitDepth, static_cast<int>(index));
                continue;
            }
            const int colourChannels = grey ? 1 : 3;
            for (int c = 0; c < colourChannels; ++c) {
                // Narrow depths keep the top bits, so 200 at 2 bits becomes 3. At 16 bits the
                // value stays 8 bits wide here, as putSample widens it. Grey pictures take the red
                // channel alone.
                const int v = kind.bitDepth < 8 ? channelOf(p, c) >> (8 - kind.bitDepth) : channelOf(p, c);
                putSample(rows[y], x * channels + c, kind.bitDepth, v);
            }
            if (alpha) putSample(rows[y], x * channels + colourChannels, kind.bitDepth, a);
            // The key must be on the same scale as the stored samples, or no sample would equal
            // it. The last fully transparent pixel sets it, so all such pixels should share one
            // colour.
            if (a == 0) {
                const int scale = kind.bitDepth == 16 ? 257 : 1;
                const int shift = kind.bitDepth < 8 ? 8 - kind.bitDepth : 0;
                key.gray = static_cast<png_uint_16>((channelOf(p, 0) >> shift) * scale);
                key.red = static_cast<png_uint_16>(channelOf(p, 0) * scale);
                key.green = static_cast<png_uint_16>(channelOf(p, 1) * scale);
                key.blue = static_cast<png_uint_16>(channelOf(p, 2) * scale);
            }
        }
    }

    Writer w;
    if (!w.begin(path)) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) rowPointers.push_back(row.data());
    // A libpng error after this point returns here by longjmp. The rows, their pointers and the
    // writer are all built before it, so the early return still destroys them properly.
    if (setjmp(png_jmpbuf(w.png))) {
        ADD_FAILURE() << "libpng cannot write " << path << " as " << kind.name;
        return false;
    }
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.bitDepth,
                 kind.colourType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_set_PLTE(w.png, w.info, colours.data(), static_cast<int>(colours.size()));
        // A palette carries one alpha per entry, whereas grey and RGB pictures carry a single key
        // colour. Types with an alpha channel may not have this chunk.
        if (kind.transparency) png_set_tRNS(w.png, w.info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (kind.transparency && !alpha) {
        png_set_tRNS(w.png, w.info, nullptr, 0, &key);
    }
    png_write_info(w.png, w.info);
    // This call makes all the Adam7 passes itself, so the rows are passed whole for interlaced
    // files too.
    png_write_image(w.png, rowPointers.data());
    png_write_end(w.png, w.info);
    return true;
}

// The size is only declared and no pixels are needed, so even a huge picture costs a tiny file.
// Without png_write_end there is no closing chunk.
bool writePngHeaderOnly(const std::string& path, int width, int height) {
    Writer w;
    if (!w.begin(path)) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    if (setjmp(png_jmpbuf(w.png))) {
        ADD_FAILURE() << "libpng cannot write " << path;
        return false;
    }
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    // The first bytes of a deflate stream, and no more.
    static const png_byte kStart[] = {0x78, 0x9c, 0xec};
    // Written as a raw chunk, the data gets its own length and checksum, so the chunk is well
    // formed and only the stream inside it is cut short.
    png_write_chunk(w.png, reinterpret_cast<png_const_bytep>("IDAT"), kStart, sizeof kStart);
    png_write_flush(w.png);
    return true;
}
