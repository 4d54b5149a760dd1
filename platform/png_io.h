// PNG files to and from RGBA pixels (bytes R, G, B, A; rows top to bottom)
// with libpng.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures wider or higher than this are refused, from their header alone:
// four times the side of the game's largest picture, 64 MB of pixels.
constexpr int kLargestPictureSide = 4096;

struct PngRead;

// A PNG file read in two steps: its header at once, its pixels later,
// perhaps on another thread (one thread at a time). The pixels come out as
// 8-bit RGBA whatever the colour type, bit depth and interlace: grey becomes
// the three colours, a palette its colours, a tRNS chunk alpha, 16-bit
// channels scaled to 8 bits; a picture without alpha is opaque. The values
// are taken as they stand, whatever gamma the file names.
class PngFile {
public:
    PngFile();
    ~PngFile();
    PngFile(PngFile&& other) noexcept;
    PngFile& operator=(PngFile&& other) noexcept;

    // Opens the file and reads its header: false, with the reason in
    // `error`, when the file cannot be opened, is not a PNG, is of a kind
    // that cannot be read as RGBA or is refused for its size.
    bool open(const char* path, std::string& error);
    int width() const;
    int height() const;

    // Reads the pixels of an opened file and closes it: false, with the
    // reason in `error` and `rgba` empty, when they do not decode.
    bool readPixels(std::vector<uint32_t>& rgba, std::string& error);

private:
    void close();
    PngRead* read_ = nullptr;
};

// Reads a PNG whole (both steps of PngFile). On failure `error` says why and
// the outputs are empty.
bool readPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height,
             std::string& error);

bool writePng(const char* path, const uint32_t* rgba, int width, int height, std::string& error);
