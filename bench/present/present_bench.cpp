// The real present path, measured as CPU time a frame: the kit's window on
// SDL's dummy video driver (a window surface in memory, shown nowhere) at
// 1280 x 800 on the software render path, the canvas fitted into it with
// its bars, as on a 1280 x 800 screen without a graphics card. One whole
// level frame (Game::update, Game::render and the present) of level index
// 0 and of the largest level, index 7; and the floor: a bare clear and
// present. The frame-rate cap is off, so nothing waits.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/game.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

KWindow* screenWindow() {
    static KWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("PELMOX_RENDERER", "software", 1);
        KSystem::InitProgramFolder("PELMOX");
        KWindow* w = MakeWindow(0, 1024, 768);
        // Windowed, so that the dummy display takes the size asked for.
        if (!w->OpenWindow(1280, 800, -1, true, "PELMOX")) return static_cast<KWindow*>(nullptr);
        return w;
    }();
    return window;
}

Game* gameInLevel(int levelIndex) {
    static Game* game = nullptr;
    if (screenWindow() == nullptr) return nullptr;
    if (game == nullptr) {
        game = new Game();  // left to the end of the process, as in the game
        if (!game->init()) return nullptr;
        game->update();  // the first update only reads the clock
    }
    game->window->SetFrameRateCap(0);
    game->mapCursor = levelIndex;
    game->startLevel();
    // The get-ready pause runs on the kit's clock: frames until it is over.
    for (int i = 0; i < 100000 && game->state == ScreenState::GetReady; ++i) {
        game->update();
        game->render();
    }
    return game->state == ScreenState::Playing ? game : nullptr;
}

void BM_LevelFrameOnScreen(benchmark::State& state) {
    Game* game = gameInLevel(static_cast<int>(state.range(0)));
    if (game == nullptr) {
        state.SkipWithError("start-up needs the generated data files next to the benchmark");
        return;
    }
    for (auto _ : state) {
        game->update();
        game->render();
    }
}
BENCHMARK(BM_LevelFrameOnScreen)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_BarePresentOnScreen(benchmark::State& state) {
    KWindow* window = screenWindow();
    if (window == nullptr) {
        state.SkipWithError("the window did not open");
        return;
    }
    window->SetFrameRateCap(0);
    for (auto _ : state) {
        window->SetViewTransform(0, 0, 0, 1, true);
        window->PresentFrame(true, true);
    }
}
BENCHMARK(BM_BarePresentOnScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
