// Reading an open file whole, and the safe rewrite of the progress file.
#include "world/file_routines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_store.h"
#include "platform/save_writer.h"
#include "platform/system.h"

namespace {

constexpr size_t kChunk = 1024;

// Reads the next chunk, never past the limit.
long readChunk(int fd, char* chunk, size_t total) {
    return KFileStore::ReadSome(fd, chunk, std::min(kChunk, kReadLimit - total));
}

// One line when the limit cut the file: a byte more is there.
void reportCutFile(int fd) {
    char more = 0;
    if (KFileStore::ReadSome(fd, &more, 1) <= 0) return;
    const std::string name = KFileStore::NameOf(fd);
    std::fprintf(stderr, "PELMOX: %s is longer than %zu bytes; only the first %zu were read\n",
                 name.empty() ? "a file" : name.c_str(), kReadLimit, kReadLimit);
}

}  // namespace

char* readWholeFile(int fd) {
    char* text = static_cast<char*>(calloc(kChunk, 1));
    if (text == nullptr) {
        KFileStore::Close(fd);
        return nullptr;
    }
    size_t length = 0;  // characters in text, before its zero
    size_t chunks = 0;
    size_t total = 0;   // bytes read from the descriptor
    char chunk[kChunk + 1];
    long n = readChunk(fd, chunk, total);
    while (n > 0) {
        chunk[n] = '\0';
        ++chunks;
        // 1025 + 1024 k bytes always hold k chunks and the end zero.
        char* grown = static_cast<char*>(realloc(text, kChunk + 1 + kChunk * chunks));
        if (grown == nullptr) {
            free(text);
            KFileStore::Close(fd);
            return nullptr;
        }
        text = grown;
        const size_t part = strlen(chunk);  // a zero byte cuts the chunk
        memcpy(text + length, chunk, part);
        length += part;
        text[length] = '\0';
        total += static_cast<size_t>(n);
        if (total >= kReadLimit) {
            reportCutFile(fd);
            break;
        }
        n = readChunk(fd, chunk, total);
    }
    KFileStore::Close(fd);
    return text;
}

bool WriteToFile(const char* text) {
    // The kit's path buffer is shared: keep a copy before anything else.
    const std::string path = KSystem::PathInProgramFolder(kProgressFileName);
    printf("WriteToFile : %s\n", path.c_str());
    KSaveWriter::Save(path.c_str(), text != nullptr ? text : "");
    return !KSaveWriter::LastSaveFailed();
}

bool waitForSaves() {
    KSaveWriter::WaitForSaves();
    return !KSaveWriter::LastSaveFailed();
}

std::string saveFailureToReport() {
    std::string path;
    int error = 0;
    if (!KSaveWriter::TakeFailureToReport(&path, &error)) return "";
    return path + ": " + KFileStore::DescribeError(error);
}
