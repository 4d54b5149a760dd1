// Screenshots: the canvas as an uncompressed 32-bit TGA file.
#pragma once
#include <cstdint>
#include <string>

// Writes RGBA pixels (rows top to bottom) as a TGA with its origin at the
// top-left corner. False on failure, with the reason in `error`.
bool writeTga(const char* path, const uint32_t* rgba, int width, int height, std::string& error);
