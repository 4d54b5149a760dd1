// Every built-in map survives the converter's round trip: its map text
// decompiles to a source that builds the same text, and that source reads
// like the file it was built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_maps.h"
#include "tools/mapc/map_catalog.h"
#include "tools/mapc/map_decompile.h"
#include "tools/mapc/map_files.h"
#include "tools/mapc/map_text.h"

namespace {

const char* builtInText(const mapc::MapSpec& spec) {
    return spec.kind == mapc::MapKind::Level ? levelMaps[spec.index] : warpRoomMaps[spec.index - 1];
}

class MapRoundTrip : public ::testing::TestWithParam<mapc::MapSpec> {};

TEST_P(MapRoundTrip, TextToSourceToText) {
    const mapc::MapSpec& spec = GetParam();
    mapc::Legend legend;
    mapc::MapSource source;
    std::string error;
    ASSERT_TRUE(mapc::loadDefaultLegend(PELMOX_LEVELS_DIR, &legend, &error)) << error;
    ASSERT_TRUE(mapc::loadCatalogMap(PELMOX_LEVELS_DIR, spec.stem, legend, &source, &error)) << error;

    const std::string text = builtInText(spec);
    int width = 0, height = 0;
    std::vector<int> cells;
    ASSERT_TRUE(mapc::decodeMapText(text, &width, &height, &cells, &error)) << spec.stem << ": " << error;

    mapc::MapSource decompiled;
    ASSERT_TRUE(mapc::decompileMap(cells, width, height, legend, source.legend, &decompiled, &error)) << error;
    std::vector<int> rebuilt;
    ASSERT_TRUE(mapc::compileMap(decompiled, legend, &rebuilt, &error)) << error;
    EXPECT_EQ(mapc::encodeMapText(width, height, rebuilt), text) << spec.stem;

    // With the source's own legend as a hint the rows come back as written.
    for (int row = 0; row < height; ++row)
        EXPECT_EQ(decompiled.rows[row], source.rows[row]) << spec.stem << " row " << row;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapRoundTrip, ::testing::ValuesIn(mapc::mapCatalog()),
                         [](const ::testing::TestParamInfo<mapc::MapSpec>& info) { return info.param.stem; });

}  // namespace
