// The map converter's input as a map author writes it: a map source read
// against the default legend of levels/, compiled, written as the game's map
// text and read back; the compiled map turned back into a source, which
// compiles to the same cells and reads back from its text. The same bytes
// also go through the converter's other two readers: as a legend file, and
// as a map text to turn back into a source.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "tools/mapc/map_decompile.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_legend.h"
#include "tools/mapc/map_source.h"
#include "tools/mapc/map_text.h"

namespace {

const mapc::Legend& defaultLegend() {
    static const mapc::Legend* legend = [] {
        auto* loaded = new mapc::Legend;
        std::string error;
        if (!mapc::loadDefaultLegend(PELMOX_LEVELS_DIR, loaded, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            fuzz::broken("the default legend does not load");
        }
        return loaded;
    }();
    return *legend;
}

// Turns the cells back into a source, which must compile to the same cells;
// the source's text must read back and compile to them too.
void checkDecompiles(const std::vector<int>& cells, const mapc::MapSource& original) {
    const mapc::Legend& defaults = defaultLegend();
    mapc::MapSource back = original;
    std::string error;
    if (!mapc::decompileMap(cells, original.width, original.height, defaults, original.legend, &back, &error)) {
        return;  // more distinct tiles than free characters
    }
    std::vector<int> again;
    FUZZ_CHECK(mapc::compileMap(back, defaults, &again, &error));
    FUZZ_CHECK(again == cells);

    mapc::MapSource reread;
    FUZZ_CHECK(mapc::parseMapSource(mapc::formatMapSource(back), "decompiled.txt", defaults, &reread, &error));
    again.clear();
    FUZZ_CHECK(mapc::compileMap(reread, defaults, &again, &error));
    FUZZ_CHECK(again == cells);
}

void fuzzMapSource(const std::string& text) {
    const mapc::Legend& defaults = defaultLegend();
    mapc::MapSource map;
    std::string error;
    if (!mapc::parseMapSource(text, "fuzz.txt", defaults, &map, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    std::vector<int> cells;
    FUZZ_CHECK(mapc::compileMap(map, defaults, &cells, &error));
    FUZZ_CHECK(cells.size() == static_cast<size_t>(map.width) * map.height);
    for (int cell : cells) FUZZ_CHECK(cell >= 0 && cell <= 259);

    int width = 0, height = 0;
    std::vector<int> decoded;
    FUZZ_CHECK(mapc::decodeMapText(mapc::encodeMapText(map.width, map.height, cells), &width, &height,
                                   &decoded, &error));
    FUZZ_CHECK(width == map.width && height == map.height && decoded == cells);
    checkDecompiles(cells, map);
}

// A map text as `mapc --decompile` takes it: quotes, blanks and line ends
// around the digits are dropped first.
void fuzzMapText(const std::string& raw) {
    std::string text;
    for (char c : raw)
        if (c != '"' && c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
    mapc::MapSource map;
    std::string error;
    std::vector<int> cells;
    if (!mapc::decodeMapText(text, &map.width, &map.height, &cells, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(cells.size() == static_cast<size_t>(map.width) * map.height);
    if (map.width == 0 || map.height == 0) return;  // no source has an empty map
    checkDecompiles(cells, map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzMapSource(text);
    mapc::Legend legend;
    std::string error;
    if (!legend.parse(text, "legend.txt", &error)) FUZZ_CHECK(!error.empty());
    fuzzMapText(text);
    return 0;
}
