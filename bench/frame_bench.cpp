// One whole frame of play, Game::update then Game::render, on the headless
// canvas, in the largest level (index 7, 200 x 93 cells), with the data
// files of the program folder. The frame budget is 12.5 ms (80 a second).
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "platform/headless.h"

namespace {

Game* playingGame() {
    static Game* game = [] {
        headless::enable();
        headless::reset();
        headless::setProgramFolder("");
        Game* g = new Game();  // left to the end of the process, as in the game
        if (!g->init()) return static_cast<Game*>(nullptr);
        g->update();  // the first update only reads the clock
        g->mapCursor = 7;
        g->startLevel();
        for (int i = 0; i < 100 && g->state == ScreenState::GetReady; ++i) {
            g->update();
            g->render();
        }
        return g;
    }();
    return game;
}

void BM_LevelFrame(benchmark::State& state) {
    Game* game = playingGame();
    if (game == nullptr || game->state != ScreenState::Playing) {
        state.SkipWithError("start-up needs the generated data files next to the benchmark");
        return;
    }
    for (auto _ : state) {
        game->update();
        game->render();
    }
    state.counters["width"] = game->level != nullptr ? game->level->width : 0;
    state.counters["height"] = game->level != nullptr ? game->level->height : 0;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
