// Reading the map sources from a levels folder: the default legend and the
// seventeen map files, each checked against the catalog.
#pragma once
#include <string>
#include <vector>

#include "tools/mapc/map_legend.h"
#include "tools/mapc/map_source.h"

namespace mapc {

bool readTextFile(const std::string& path, std::string* text, std::string* error);

// <folder>/legend.txt
bool loadDefaultLegend(const std::string& folder, Legend* legend, std::string* error);

// <folder>/<stem>.txt, parsed, with its kind, index and size checked against
// the catalog entry of that name.
bool loadCatalogMap(const std::string& folder, const std::string& stem, const Legend& legend, MapSource* map,
                    std::string* error);

// Every catalog map compiled to its map text, in catalog order.
bool buildAllMaps(const std::string& folder, std::vector<std::string>* texts, std::string* error);

}  // namespace mapc
