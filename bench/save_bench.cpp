// The progress file's save: what the frame that saves pays (the hand-over
// to the kit's writer thread) against what the writer pays for each save
// (temporary file, write, flush, rename, folder flush), in a temporary
// folder on the disk of /tmp.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_store.h"
#include "platform/headless.h"
#include "platform/save_writer.h"

namespace {

constexpr const char* kText = "123456 12 3 7 4 2 3 3 3 1 1 0 1 0 1 1";

std::string benchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmox-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_SaveHandedToTheWriter(benchmark::State& state) {
    headless::writeSavesInBackground(true);
    const std::string folder = benchFolder();
    const std::string path = folder + "/Pelmox_config";
    for (auto _ : state) KSaveWriter::Save(path.c_str(), kText);
    KSaveWriter::WaitForSaves();
    headless::writeSavesInBackground(false);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveHandedToTheWriter);

void BM_SafeReplacementOfTheFile(benchmark::State& state) {
    const std::string folder = benchFolder();
    const std::string path = folder + "/Pelmox_config";
    for (auto _ : state) KFileStore::ReplaceFile(path.c_str(), kText, strlen(kText));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SafeReplacementOfTheFile)->Unit(benchmark::kMicrosecond);

}  // namespace
