/*
 * Reads PNG files into 8-bit RGBA through libpng's row interface and writes them through its
 * simplified one. Opening a file parses the header, sets up the conversions and checks the size;
 * reading the pixels then fills the caller's buffer and closes the file, so an opened file yields
 * its pixels once. The state between the two steps lives in one heap record owned by the PngFile,
 * which can therefore move without disturbing the addresses libpng holds. Errors travel as text in
 * that record and are copied out before it is deleted.
 */
#include "platform/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// One read with libpng's full interface. Its errors jump back into the
// function that set the jump, so the two steps below hold no C++ object
// across libpng's calls. The header step leaves the file open and libpng
// ready for the rows.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // A plain array, so the error handler can fill it and jump away without skipping a destructor.
    char message[200] = {0};
};

namespace {

// libpng requires that this handler not return. The text is copied first, cut to 199 characters if
// longer, and the jump then lands in whichever function last called setjmp.
void onPngError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", message ? message : "not a readable PNG");
    png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a damaged note) do not stop the picture.
void onPngWarning(png_structp, png_const_charp) {}

// The header: the size, and the conversion of every colour type, bit depth
// and interlace to 8-bit RGBA. No pixel is read yet.
bool readHeader(PngRead& r) {
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onPngError, onPngWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        std::snprintf(r.message, sizeof r.message, "out of memory");
        return false;
    }
    // An error in any libpng call below comes back here with a non-zero value. The jump target is
    // valid only while this function runs, which is why readRows sets its own.
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    r.width = png_get_image_width(r.png, r.info);
    r.height = png_get_image_height(r.png, r.info);
    const int colourType = png_get_color_type(r.png, r.info);
    const int bitDepth = png_get_bit_depth(r.png, r.info);
    const bool keyed = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(r.png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(r.png);
    }
    if (keyed) {
        png_set_tRNS_to_alpha(r.png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(r.png);
    }
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(r.png);
    }
    // Adds a fourth byte of 255 only where neither an alpha channel nor a tRNS chunk supplies one.
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !keyed) {
        png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    }
    // Lets png_read_image run all the passes of an interlaced file; it has to be requested before
    // the update below fixes the row layout.
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    // readPixels spaces its rows at four bytes per pixel, 400 bytes for a width of 100. Any other
    // row size would not match that buffer.
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(r.width) * 4) {
        std::snprintf(r.message, sizeof r.message, "a kind of PNG that cannot be read as RGBA");
        return false;
    }
    return true;
}

// The row pointers belong to the caller, so a jump out of libpng skips no destructor here.
bool readRows(PngRead& r, png_bytep* rows) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_read_image(r.png, rows);
    return true;
}

}  // namespace

PngFile::PngFile() = default;

PngFile::~PngFile() {
    close();
}

PngFile::PngFile(PngFile&& other) noexcept : read_(other.read_) {
    other.read_ = nullptr;
}

PngFile& PngFile::operator=(PngFile&& other) noexcept {
    // Without this test, assigning an object to itself would delete the record it is about to
    // keep.
    if (this != &other) {
        close();
        read_ = other.read_;
        other.read_ = nullptr;
    }
    return *this;
}

// Also cleans up after an open that stopped halfway, when the file or the libpng structures may
// still be null. Calling it again does nothing.
void PngFile::close() {
    if (read_ == nullptr) {
        return;
    }
    png_destroy_read_struct(&read_->png, &read_->info, nullptr);
    if (read_->file) {
        std::fclose(read_->file);
    }
    delete read_;
    read_ = nullptr;
}

int PngFile::width() const {
    return read_ ? static_cast<int>(read_->width) : 0;
}

int PngFile::height() const {
    return read_ ? static_cast<int>(read_->height) : 0;
}

bool PngFile::open(const char* path, std::string& error) {
    close();
    if (!path || !*path) {
        error = "no file name";
        return false;
    }
    // libpng keeps the record's address for its errors: it stays in place.
    read_ = new PngRead;
    PngRead& r = *read_;
    r.file = std::fopen(path, "rb");
    if (!r.file) {
        error = std::strerror(errno);
        close();
        return false;
    }
    bool ok = readHeader(r);
    // A side of 4096 passes and 4097 is refused. This runs before any pixel memory is allocated
    // and keeps the sizes within int.
    if (ok && (r.width == 0 || r.height == 0 || r.width > kLargestPictureSide ||
               r.height > kLargestPictureSide)) {
        const std::string side = std::to_string(kLargestPictureSide);
        std::snprintf(r.message, sizeof r.message, "the picture is %u x %u pixels, larger than %s x %s",
                      static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), side.c_str(),
                      side.c_str());
        ok = false;
    }
    if (!ok) {
        // The message lies inside the record, so it must be copied before close() deletes it.
        error = r.message[0] ? r.message : "not a readable PNG";
        close();
    }
    return ok;
}

bool PngFile::readPixels(std::vector<uint32_t>& rgba, std::string& error) {
    rgba.clear();
    if (read_ == nullptr) {
        error = "the file is not open";
        return false;
    }
    PngRead& r = *read_;
    rgba.resize(static_cast<size_t>(r.width) * r.height);
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) {
        // Each row points into `rgba`, which must not be resized until readRows has returned.
        rows[y] = reinterpret_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * r.width);
    }
    const bool ok = readRows(r, rows.data());
    if (!ok) {
        error = r.message[0] ? r.message : "not a readable PNG";
        // Swapping with an empty vector drops the partly read rows and frees their memory, which
        // clear() need not do.
        std::vector<uint32_t>().swap(rgba);
    }
    // `r` dangles from here on. The size reads as 0 afterwards, and a second readPixels reports
    // that the file is not open.
    close();
    return ok;
}

bool readPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height,
             std::string& error) {
    rgba.clear();
    width = height = 0;
    PngFile file;
    if (!file.open(path, error)) {
        return false;
    }
    // Read now because readPixels closes the file; the outputs are set only after it succeeds, so
    // they stay 0 on failure.
    const int w = file.width(), h = file.height();
    if (!file.readPixels(rgba, error)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool writePng(const char* path, const uint32_t* rgba, int width, int height, std::string& error) {
    if (!path || !rgba || width <= 0 || height <= 0) {
        error = "nothing to write";
        return false;
    }
    png_image image;
    // The simplified interface expects every field not set below to be zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that the rows are packed with no gap, width * 4 bytes each.
    if (!png_image_write_to_file(&image, path, 0, rgba, 0, nullptr)) {
        error = image.message[0] ? image.message : "cannot write the file";
        png_image_free(&image);
        return false;
    }
    return true;
}
