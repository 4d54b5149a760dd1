/*
 * Loads the default legend and the catalog's maps from a folder and compiles them to map texts.
 * buildAllMaps reads the legend first, because parsing and compiling a map both need it, then
 * takes each map through loadCatalogMap, compileMap and encodeMapText. The first failure stops the
 * run, with the reason in *error.
 */
#include "tools/mapc/map_files.h"

#include <fstream>
#include <sstream>

#include "tools/mapc/map_catalog.h"
#include "tools/mapc/map_text.h"

namespace mapc {

bool readTextFile(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream content;
    // For an empty file this sets the fail state of content, not of in; the text is then empty and
    // the call still succeeds.
    content << in.rdbuf();
    *text = content.str();
    return true;
}

bool loadDefaultLegend(const std::string& folder, Legend* legend, std::string* error) {
    std::string path = folder + "/legend.txt", text;
    return readTextFile(path, &text, error) && legend->parse(text, path, error);
}

bool loadCatalogMap(const std::string& folder, const std::string& stem, const Legend& legend, MapSource* map,
                    std::string* error) {
    const MapSpec* spec = findMapSpec(stem);
    std::string path = folder + "/" + stem + ".txt", text;
    if (spec == nullptr) {
        *error = path + ": not one of the game's maps";
        return false;
    }
    if (!readTextFile(path, &text, error) || !parseMapSource(text, path, legend, map, error)) return false;
    // A Level spec with index 3, width 100 and height 20 gives "level 3, 100 x 20".
    std::string expected = std::string(spec->kind == MapKind::Level ? "level" : "warp") + " " +
                           std::to_string(spec->index) + ", " + std::to_string(spec->width) + " x " +
                           std::to_string(spec->height);
    if (map->kind != spec->kind || map->index != spec->index || map->width != spec->width ||
        map->height != spec->height) {
        *error = path + ": the header must say " + expected;
        return false;
    }
    return true;
}

bool buildAllMaps(const std::string& folder, std::vector<std::string>* texts, std::string* error) {
    Legend legend;
    if (!loadDefaultLegend(folder, &legend, error)) return false;
    texts->clear();
    for (const MapSpec& spec : mapCatalog()) {
        MapSource map;
        std::vector<int> cells;
        if (!loadCatalogMap(folder, spec.stem, legend, &map, error)) return false;
        // compileMap is given no path, so its message gets the file name here.
        if (!compileMap(map, legend, &cells, error)) {
            *error = folder + "/" + spec.stem + ".txt: " + *error;
            return false;
        }
        // Positions must match the catalog: mappreview pairs texts[m] with catalog[m].
        texts->push_back(encodeMapText(map.width, map.height, cells));
    }
    return true;
}

}  // namespace mapc
