// The tile layers: one full tile pass of a 200 x 93 map on the headless
// canvas, and parsing that map's text.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/window.h"
#include "support/test_pictures.h"
#include "world/level.h"

namespace {

// A 200 x 93 map of ground, water, one-way floors and empty cells.
std::string bigMapText() {
    // The text is groups of three hex digits: 000, then 0C8 for 200 columns and 05D for 93 rows,
    // then one group per cell, row by row. These sizes must agree with the two loops.
    std::string text = "0000C805D";
    char group[4];
    for (int row = 0; row < 93; ++row) {
        for (int col = 0; col < 200; ++col) {
            int tile = 0;
            // The order of the tests matters: row 58, column 5 sums to 63, a multiple of 7, and
            // gets 133, while most of row 58 gets 130.
            if (row > 60) tile = 135;
            else if ((row + col) % 7 == 0) tile = 133;
            else if (row > 55) tile = 130;
            std::snprintf(group, sizeof group, "%03X", tile);
            text += group;
        }
    }
    return text;
}

// Runs an action with the standard output sent nowhere (the parsers log
// every map they read).
template <typename Action>
void quietly(Action action) {
    std::fflush(stdout);
    const int saved = dup(1);
    const int sink = open("/dev/null", O_WRONLY);
    dup2(sink, 1);
    action();
    // Text still in the stdio buffer must go out before descriptor 1 points back to the real
    // output, or the parser's log would appear there after all.
    std::fflush(stdout);
    dup2(saved, 1);
    close(sink);
    close(saved);
}

Level* makeLevel(const std::string& text) {
    Level* level = new Level();
    quietly([&] {
        level->parsePropertyTable();
        level->parseMap(text.c_str());
    });
    level->addTileKind(30, TileProperty::Water);
    level->addRenderTweak(30, -1, 0.5f);
    return level;
}

void setUpCanvas() {
    // The benchmark library may call a benchmark several times while it looks for an iteration
    // count, so the window is opened on the first call only.
    static bool done = false;
    if (done) return;
    done = true;
    headless::enable();
    KSystem::InitProgramFolder("PELMOX");
    KWindow* window = MakeWindow(0, 1024, 768);
    window->OpenWindow(1024, 768, -1, false, "PELMOX");
}

void BM_TilePass(benchmark::State& state) {
    setUpCanvas();
    const std::string text = bigMapText();
    Level* level = makeLevel(text);
    auto pixels = paintPixels(624, 480, [](int x, int y) { return 0xff000000u | (x * 7) | ((y * 5) << 8); });
    KGraphic* set1 = makeTestPicture(pixels, 624, 480, "w1tileset1.png");
    KGraphic* set2 = makeTestPicture(pixels, 624, 480, "w1tileset2.png");
    level->pictures[LevelPicture::Tileset1] = set1;
    level->pictures[LevelPicture::Tileset2] = set2;
    // At 48 pixels a tile, 2400 is row 50 and a 768-pixel view spans 16 rows, so the pass meets
    // the sparse diagonals, the 130 band and the solid ground.
    level->cameraX = 3000.5f;
    level->cameraY = 2400.0f;
    for (auto _ : state) {
        level->drawLayer(LayerCode::BackAndOpaqueTiles);
        level->drawLayer(LayerCode::FrontTiles);
    }
    delete level;
    delete set1;
    delete set2;
}
BENCHMARK(BM_TilePass)->Unit(benchmark::kMicrosecond);

void BM_ParseMap(benchmark::State& state) {
    const std::string text = bigMapText();
    Level* level = makeLevel(text);
    // The redirection wraps the whole loop, so its system calls stay outside the timed iterations.
    quietly([&] {
        for (auto _ : state) {
            level->parseMap(text.c_str());
            benchmark::DoNotOptimize(level->cells.data());
        }
    });
    delete level;
}
BENCHMARK(BM_ParseMap)->Unit(benchmark::kMicrosecond);

}  // namespace
