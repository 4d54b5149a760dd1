// PNG files to and from RGBA pixels (bytes R, G, B, A; rows top to bottom)
// with libpng.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures wider or higher than this are refused, from their header alone:
// four times the side of the game's largest picture, 64 MB of pixels.
constexpr int kLargestPictureSide = 4096;

// Reads a PNG whole, of any colour type, bit depth and interlace, as 8-bit
// RGBA: grey becomes the three colours, a palette its colours, a tRNS chunk
// alpha, 16-bit channels scaled to 8 bits; a picture without alpha is
// opaque. The values are taken as they stand, whatever gamma the file
// names. On failure `error` says why and the outputs are empty.
bool readPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height,
             std::string& error);

bool writePng(const char* path, const uint32_t* rgba, int width, int height, std::string& error);
