// PNG files to and from RGBA pixels (bytes R, G, B, A; rows top to bottom)
// with libpng's simplified API.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures wider or higher than this are refused.
constexpr int kLargestPictureSide = 16384;

// Reads a PNG whole. On failure `error` says why and the outputs are empty.
bool readPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height,
             std::string& error);

bool writePng(const char* path, const uint32_t* rgba, int width, int height, std::string& error);
