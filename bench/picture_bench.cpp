// The pictures that start-up and the title screen load, from the program
// folder's generated files: loaded through the kit and each drawn once on
// the headless canvas (which waits for its decode and makes its texture),
// against the same files only read one after the other. Real time: the
// kit decodes on its worker threads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/png_io.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// In the order in which start-up and the title load them.
const char* const kStartUpPictures[] = {
    "sprites.png",    "w1bg.png",       "fonte.png",      "numbers.png",    "pres_layer.png", "table_prop.png",
    "w1tileset1.png", "w1tileset2.png", "w1paralax1.png", "w1paralax2.png", "w1toper.png",
};

KWindow* headlessWindow() {
    static KWindow* window = [] {
        headless::enable();
        headless::reset();
        headless::setProgramFolder("");
        KWindow* w = MakeWindow(0, 1024, 768);
        return w->OpenWindow(1024, 768, -1, false, "PELMOX") ? w : nullptr;
    }();
    return window;
}

std::vector<std::string> startUpPaths() {
    std::vector<std::string> paths;
    for (const char* name : kStartUpPictures) {
        paths.push_back(KSystem::PathInProgramFolder(name));
    }
    return paths;
}

void BM_StartUpPicturesLoadedAndDrawn(benchmark::State& state) {
    KWindow* window = headlessWindow();
    const std::vector<std::string> paths = startUpPaths();
    for (auto _ : state) {
        std::vector<KGraphic*> pictures;
        for (const std::string& path : paths) {
            KGraphic* picture = MakePicture();
            if (!picture->LoadImageFile(path.c_str(), true, true)) {
                state.SkipWithError("start-up needs the generated data files next to the benchmark");
            }
            pictures.push_back(picture);
        }
        for (KGraphic* picture : pictures) {
            picture->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);
        }
        for (KGraphic* picture : pictures) {
            delete picture;
        }
        window->PresentFrame(true, true);  // nothing kept for the next round
    }
    state.counters["pictures"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_StartUpPicturesLoadedAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpPicturesReadOneAfterTheOther(benchmark::State& state) {
    const std::vector<std::string> paths = startUpPaths();
    std::vector<uint32_t> rgba;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            int width = 0, height = 0;
            std::string error;
            if (!readPng(path.c_str(), rgba, width, height, error)) {
                state.SkipWithError("start-up needs the generated data files next to the benchmark");
            }
            benchmark::DoNotOptimize(rgba.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_StartUpPicturesReadOneAfterTheOther)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
