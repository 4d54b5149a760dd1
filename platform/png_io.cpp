/*
 * Moves whole pictures between PNG files and one tightly packed RGBA buffer. A read takes the size
 * from the header first, checks it, and only then reserves memory and unpacks the pixels. Width
 * and height are set last, so a failed read leaves them at 0. A write hands the caller's buffer to
 * libpng in one call.
 */
#include "platform/png_io.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool readPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height,
             std::string& error) {
    rgba.clear();
    width = height = 0;
    if (!path || !*path) {
        error = "no file name";
        return false;
    }
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng reads from this FILE but does not close it, so each return below has to.
    bool ok = png_image_begin_read_from_stdio(&image, file) != 0;
    // Checked before the resize, because the header alone decides how much is allocated: at the
    // limit, 16384 x 16384 pixels of 4 bytes take 1 GiB.
    if (ok && (image.width == 0 || image.height == 0 || image.width > kLargestPictureSide ||
               image.height > kLargestPictureSide)) {
        error = "picture too large (" + std::to_string(image.width) + " x " +
                std::to_string(image.height) + ")";
        png_image_free(&image);
        std::fclose(file);
        return false;
    }
    if (ok) {
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(static_cast<size_t>(image.width) * image.height);
        // Row stride 0 means rows without padding, which matches the width times height elements
        // reserved above.
        ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    }
    if (!ok) {
        error = image.message[0] ? image.message : "not a readable PNG";
        png_image_free(&image);
        // A failed decode may already have filled some rows; they are dropped so that the caller
        // gets no partial picture.
        rgba.clear();
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

bool writePng(const char* path, const uint32_t* rgba, int width, int height, std::string& error) {
    if (!path || !rgba || width <= 0 || height <= 0) {
        error = "nothing to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, rgba, 0, nullptr)) {
        error = image.message[0] ? image.message : "cannot write the file";
        png_image_free(&image);
        return false;
    }
    return true;
}
