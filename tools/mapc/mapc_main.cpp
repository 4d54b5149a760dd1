// mapc: the map converter.
//
//   mapc --build <levels folder> <output.cpp>
//       converts the seventeen map sources into the game's built-in map
//       texts (levelMaps, warpRoomMaps, warpRoomTable).
//   mapc --hex <source.txt> [--legend <legend.txt>]
//       prints the map text of one source.
//   mapc --decompile <file> [--as <stem>] [--legend <legend.txt>]
//       prints the source form of a map text (the file may hold quotes,
//       blanks and line ends around the digits); --as names the map
//       (level0 ... level9, warp1 ... warp7) for the header and borrows the
//       characters of its source's own legend.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mapc/map_catalog.h"
#include "tools/mapc/map_decompile.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_text.h"

namespace {

int failWith(const std::string& message) {
    std::fprintf(stderr, "mapc: %s\n", message.c_str());
    return 1;
}

int usage() {
    return failWith(
        "usage: mapc --build <levels folder> <output.cpp> | --hex <source.txt> [--legend <file>] | "
        "--decompile <file> [--as <stem>] [--legend <file>]");
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Writes the file only when its content changes, so that the game is not
// recompiled for an unchanged map.
bool writeIfChanged(const std::string& path, const std::string& content, std::string* error) {
    std::string old, ignored;
    if (mapc::readTextFile(path, &old, &ignored) && old == content) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

int build(const std::string& folder, const std::string& output) {
    std::vector<std::string> texts;
    std::string error;
    if (!mapc::buildAllMaps(folder, &texts, &error)) return failWith(error);
    if (!writeIfChanged(output, mapc::generatedSource(texts), &error)) return failWith(error);
    return 0;
}

int hex(const std::string& path, std::string legendFolder) {
    if (legendFolder.empty()) legendFolder = folderOf(path);
    mapc::Legend legend;
    mapc::MapSource map;
    std::vector<int> cells;
    std::string text, error;
    if (!mapc::loadDefaultLegend(legendFolder, &legend, &error) || !mapc::readTextFile(path, &text, &error) ||
        !mapc::parseMapSource(text, path, legend, &map, &error))
        return failWith(error);
    if (!mapc::compileMap(map, legend, &cells, &error)) return failWith(path + ": " + error);
    std::printf("%s\n", mapc::encodeMapText(map.width, map.height, cells).c_str());
    return 0;
}

int decompile(const std::string& path, const std::string& stem, std::string legendFolder) {
    if (legendFolder.empty()) legendFolder = PELMOX_LEVELS_DIR;
    mapc::Legend legend;
    std::string raw, error;
    if (!mapc::loadDefaultLegend(legendFolder, &legend, &error) || !mapc::readTextFile(path, &raw, &error))
        return failWith(error);
    std::string text;
    for (char c : raw)
        if (c != '"' && c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
    int width = 0, height = 0;
    std::vector<int> cells;
    if (!mapc::decodeMapText(text, &width, &height, &cells, &error)) return failWith(path + ": " + error);

    mapc::MapSource map, source;
    const mapc::MapSpec* spec = stem.empty() ? nullptr : mapc::findMapSpec(stem);
    if (!stem.empty() && spec == nullptr) return failWith(stem + " is not one of the game's maps");
    if (spec != nullptr) {
        map.kind = spec->kind;
        map.index = spec->index;
        std::string ignored;
        if (mapc::loadCatalogMap(legendFolder, stem, legend, &source, &ignored)) map.name = source.name;
    } else {
        map.comments.push_back("decompiled from " + path + "; set kind and index before use");
    }
    if (map.name.empty()) map.name = "decompiled";
    if (!mapc::decompileMap(cells, width, height, legend, source.legend, &map, &error))
        return failWith(path + ": " + error);
    std::fputs(mapc::formatMapSource(map).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string legendFolder, stem;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--legend" || args[i] == "--as") && i + 1 < args.size()) {
            std::string value = args[++i];
            if (args[i - 1] == "--legend")
                legendFolder = folderOf(value);
            else
                stem = value;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() == 3 && positional[0] == "--build") return build(positional[1], positional[2]);
    if (positional.size() == 2 && positional[0] == "--hex") return hex(positional[1], legendFolder);
    if (positional.size() == 2 && positional[0] == "--decompile") return decompile(positional[1], stem, legendFolder);
    return usage();
}
