/*
 * Saves the canvas as a numbered TGA file in the program folder. saveScreenshot reads the pixels
 * back, builds the path and passes both to writeTga, which converts them in memory before it opens
 * the file. A failure ends as a line on stderr and the game goes on.
 */
#include "platform/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit_state.h"

bool writeTga(const char* path, const uint32_t* rgba, int width, int height, std::string& error) {
    // The header has two bytes for each side, hence the limit of 0xffff.
    if (!rgba || width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) {
        error = "nothing to write";
        return false;
    }
    uint8_t header[18] = {0};
    header[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first: a width of 1024 (0x0400) becomes 0x00, 0x04.
    header[12] = static_cast<uint8_t>(width & 0xff);
    header[13] = static_cast<uint8_t>(width >> 8);
    header[14] = static_cast<uint8_t>(height & 0xff);
    header[15] = static_cast<uint8_t>(height >> 8);
    header[16] = 32;
    header[17] = 0x28;  // 8 alpha bits, rows from the top
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> body(count * 4);
    const auto* src = reinterpret_cast<const uint8_t*>(rgba);
    for (size_t i = 0; i < count; ++i) {
        // TGA keeps its pixels as B, G, R, A, so red and blue change places.
        body[i * 4 + 0] = src[i * 4 + 2];
        body[i * 4 + 1] = src[i * 4 + 1];
        body[i * 4 + 2] = src[i * 4 + 0];
        body[i * 4 + 3] = src[i * 4 + 3];
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(header, sizeof header, 1, file) == 1 &&
              std::fwrite(body.data(), body.size(), 1, file) == 1;
    // The close comes first in the expression so that it runs even after a failed write. Buffered
    // data may reach the disk only here, so its result counts too.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        error = "write failed";
    }
    return ok;
}

void saveScreenshot() {
    std::vector<uint32_t> pixels = readCanvas();
    if (pixels.empty()) {
        return;
    }
    char name[32];
    // The number goes up before the write, so a failed screenshot uses up its number as well.
    std::snprintf(name, sizeof name, "screenshot%d.tga", ++kit().screenshotCount);
    // Joined here, not in the path buffer that the game shares.
    std::string path = programFolder();
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    std::string error;
    if (!writeTga(path.c_str(), pixels.data(), kCanvasWidth, kCanvasHeight, error)) {
        std::fprintf(stderr, "PELMOX: cannot write screenshot %s: %s\n", path.c_str(),
                     error.c_str());
    }
}
