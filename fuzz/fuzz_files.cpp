/*
 * Keeps one temporary folder for the whole process, made on first use, where an input written
 * under the same name replaces the one before.
 */
#include "fuzz/fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"

namespace fuzz {

namespace {

std::string* folder = nullptr;

void removeFolder() {
    // With an error code, a failed removal does not throw during exit.
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
}

}  // namespace

void useHeadlessKit() {
    static const bool enabled = [] {
        headless::enable();
        return true;
    }();
    (void)enabled;
}

void pullMixer(int frames, bool (*sounding)()) {
    constexpr int kChunkFrames = 4096;
    static int16_t out[kChunkFrames * 2];
    // Chunks are pulled whole: 132300 frames take up to 33 chunks, 135168 frames.
    for (int done = 0; done < frames && sounding(); done += kChunkFrames) {
        headless::mixAudio(out, kChunkFrames);
    }
}

const std::string& workFolder() {
    if (folder == nullptr) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmox-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) broken("cannot make a temporary folder");
        folder = new std::string(pattern);
        // Registered once, after the folder is set, so removeFolder never dereferences null.
        std::atexit(removeFolder);
    }
    return *folder;
}

std::string writeInputFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = workFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Tested after the close, since buffered bytes may fail only when flushed there.
    if (!out) broken("cannot write the input file");
    return path;
}

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    // Abort skips the atexit handlers, so the folder and its last input stay on disk.
    std::abort();
}

}  // namespace fuzz
