// mappreview: draws whole maps from the tile sets into PNG pictures, one per
// map, so that a map can be looked at as a whole.
//
//   mappreview <levels folder> <w1tileset1.png> <w1tileset2.png> <out folder>
//              [--px N] [--band N] [stem...]
//
// --px (48, 24, 16, 12 or 8; default 16) is the size of a cell in the
// picture; --band N cuts a map wider than N cells into bands of N columns,
// stacked top to bottom, so that long maps stay readable. The spawn cells
// show the tile sets' editor markers.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/mapc/map_catalog.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_text.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool readPicture(const std::string& path, Picture* picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr) != 0;
}

bool writePicture(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

// Draws tile `tile` into the cell at (column, row), each output pixel the
// mean of a square of tile pixels, blended over what is there.
void drawTile(const Picture& set, int index, Picture& out, int column, int row, int scale) {
    int sx = 48 * (index / 10), sy = 48 * (index % 10), step = 48 / scale;
    if (sx + 48 > set.width || sy + 48 > set.height) return;
    for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < step; ++dy) {
                for (int dx = 0; dx < step; ++dx) {
                    const unsigned char* p = &set.rgba[4 * ((sy + y * step + dy) * set.width + sx + x * step + dx)];
                    double a = p[3] / 255.0;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                    sum[3] += a;
                }
            }
            double n = step * step, alpha = sum[3] / n;
            if (alpha <= 0.0) continue;
            unsigned char* q = &out.rgba[4 * ((row * scale + y) * out.width + column * scale + x)];
            for (int k = 0; k < 3; ++k) q[k] = static_cast<unsigned char>(sum[k] / n + q[k] * (1.0 - alpha));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: mappreview <levels folder> <tileset1.png> <tileset2.png> <out folder> [--px N] [--band N] "
                     "[stem...]\n");
        return 1;
    }
    std::string folder = argv[1], outFolder = argv[4];
    int scale = 16, band = 0;
    std::vector<std::string> only;
    for (int i = 5; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--px" || arg == "--band") && i + 1 < argc)
            (arg == "--px" ? scale : band) = std::atoi(argv[++i]);
        else
            only.push_back(arg);
    }
    if (scale <= 0 || 48 % scale != 0 || band < 0) {
        std::fprintf(stderr, "mappreview: --px must divide 48 and --band be a number of columns\n");
        return 1;
    }
    Picture sets[2];
    for (int i = 0; i < 2; ++i) {
        if (!readPicture(argv[2 + i], &sets[i])) {
            std::fprintf(stderr, "mappreview: %s: cannot be read as a PNG picture\n", argv[2 + i]);
            return 1;
        }
    }
    std::vector<std::string> texts;
    std::string error;
    if (!mapc::buildAllMaps(folder, &texts, &error)) {
        std::fprintf(stderr, "mapc: %s\n", error.c_str());
        return 1;
    }
    const std::vector<mapc::MapSpec>& catalog = mapc::mapCatalog();
    for (size_t m = 0; m < catalog.size(); ++m) {
        std::string stem = catalog[m].stem;
        bool wanted = only.empty();
        for (const std::string& name : only) wanted = wanted || name == stem;
        if (!wanted) continue;
        int width = 0, height = 0;
        std::vector<int> cells;
        mapc::decodeMapText(texts[m], &width, &height, &cells, &error);
        // Bands of `columns` cells, stacked with a gap of one cell.
        int columns = band > 0 && band < width ? band : width;
        int bands = (width + columns - 1) / columns;
        Picture out;
        out.width = columns * scale;
        out.height = (bands * (height + 1) - 1) * scale;
        out.rgba.assign(4 * static_cast<size_t>(out.width) * out.height, 40);
        for (int b = 0; b < bands; ++b) {
            for (int y = 0; y < height * scale; ++y) {
                for (int x = 0; x < columns * scale && b * columns * scale + x < width * scale; ++x) {
                    unsigned char* p =
                        &out.rgba[4 * ((static_cast<size_t>(b) * (height + 1) * scale + y) * out.width + x)];
                    p[0] = static_cast<unsigned char>(120 + 60 * y / (height * scale));
                    p[1] = static_cast<unsigned char>(170 + 40 * y / (height * scale));
                    p[2] = 225;
                }
            }
        }
        for (size_t p = 3; p < out.rgba.size(); p += 4) out.rgba[p] = 255;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                int tile = cells[static_cast<size_t>(row) * width + column];
                int b = column / columns;
                if (tile > 0)
                    drawTile(sets[tile < 130 ? 0 : 1], tile % 130, out, column % columns, b * (height + 1) + row,
                             scale);
            }
        std::string path = outFolder + "/" + stem + ".png";
        if (!writePicture(path, out)) {
            std::fprintf(stderr, "mappreview: %s: cannot be written\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
