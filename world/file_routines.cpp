// Reading an open file whole, and the safe rewrite of the progress file.
#include "world/file_routines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

namespace {

constexpr size_t kChunk = 1024;

// read() that retries when a signal interrupts it.
ssize_t readSome(int fd, char* buffer, size_t size) {
    ssize_t n;
    do {
        n = read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Writes all of the bytes, retrying short writes; false on an error.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

char* readWholeFile(int fd) {
    char* text = static_cast<char*>(calloc(kChunk, 1));
    if (text == nullptr) {
        close(fd);
        return nullptr;
    }
    size_t length = 0;  // characters in text, before its zero
    size_t chunks = 0;
    char chunk[kChunk + 1];
    ssize_t n = readSome(fd, chunk, kChunk);
    while (n > 0) {
        chunk[n] = '\0';
        ++chunks;
        // 1025 + 1024 k bytes always hold k chunks and the end zero.
        char* grown = static_cast<char*>(realloc(text, kChunk + 1 + kChunk * chunks));
        if (grown == nullptr) {
            free(text);
            close(fd);
            return nullptr;
        }
        text = grown;
        const size_t part = strlen(chunk);  // a zero byte cuts the chunk
        memcpy(text + length, chunk, part);
        length += part;
        text[length] = '\0';
        n = readSome(fd, chunk, kChunk);
    }
    close(fd);
    return text;
}

std::string temporaryFileFor(const std::string& path) {
    return path + ".tmp";
}

bool writeTemporaryFile(const std::string& path, const char* text) {
    const std::string temporary = temporaryFileFor(path);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // No forced flush to disk: the game saves in the middle of play (every
    // coin counted), and a flush can stall a frame for tens of milliseconds
    // on a slow disk, long enough for a falling player to pass through a
    // floor. The rename below still replaces the file whole.
    const bool written = writeAll(fd, text, strlen(text));
    const bool closed = close(fd) == 0;
    if (written && closed) return true;
    unlink(temporary.c_str());
    return false;
}

bool commitTemporaryFile(const std::string& path) {
    const std::string temporary = temporaryFileFor(path);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteToFile(const char* text) {
    // The kit's path buffer is shared: keep a copy before anything else.
    const std::string path = KSystem::PathInProgramFolder(kProgressFileName);
    printf("WriteToFile : %s\n", path.c_str());
    if (text == nullptr) text = "";

    // A progress file that exists but may not be written stays as it is, as
    // an in-place rewrite would leave it; the rename alone would replace it.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
    return writeTemporaryFile(path, text) && commitTemporaryFile(path);
}
