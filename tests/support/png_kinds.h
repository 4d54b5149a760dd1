// PNG files of every colour type, bit depth and interlace, written with
// libpng's own writer, for the tests of picture loading.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngKind {
    const char* name;
    int colourType;  // PNG_COLOR_TYPE_...
    int bitDepth;    // 1, 2, 4, 8 or 16, as the colour type allows
    bool interlaced;
    bool transparency;  // a tRNS chunk: palette alphas, or the grey or RGB colour key
};

// Writes the pixels (packRgba) as a PNG of the kind. The pixels must fit
// it: grey kinds store the red channel, at 1 to 4 bits its top bits; kinds
// without alpha store no alpha, except that a colour key makes the one
// colour of all the pixels whose alpha is 0 transparent; a palette holds
// each distinct pixel once. 16-bit channels store the 8-bit value times
// 257. False (and a test failure) when it cannot.
bool writePngOfKind(const std::string& path, const PngKind& kind, const std::vector<uint32_t>& pixels, int width,
                    int height);

// A file that holds only the signature and the header of a width x height
// picture, then the start of its pixel data, cut off.
bool writePngHeaderOnly(const std::string& path, int width, int height);
