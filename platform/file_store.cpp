// The kit's files: reading without hanging, and replacing a file's content
// through a temporary file and a rename.
#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/headless.h"

namespace {

// Links followed before a chain of them counts as a loop, as the system's
// own limit.
constexpr int kMaxLinks = 40;

// Headless only: the error that every write of a new content fails with.
std::atomic<int> failingWrites{0};
// Numbers the temporary files of this process.
std::atomic<uint64_t> saveSerial{0};

void setError(int* error, int value) {
    if (error != nullptr) *error = value;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 0 for a regular file; else the error that refuses it.
int refusalOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : KFileStore::kNotRegularFile;
}

// Writes all of the bytes, retrying short and interrupted writes.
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

// Flushes the folder's entries, so that a rename in it survives a power
// cut. Only an input/output error counts: some file systems cannot flush a
// folder at all, and the file itself is already on the disk.
bool flushFolder(const std::string& folder, int* error) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool failed = fsync(fd) != 0 && errno == EIO;
    close(fd);
    if (failed) setError(error, EIO);
    return !failed;
}

// Checks what stands at `target` now: nothing (a new file, `exists` false),
// or a regular file that may be written, whose permission bits go to `mode`.
bool mayReplace(const std::string& target, bool& exists, mode_t& mode, int* error) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            setError(error, errno);
            return false;
        }
        exists = false;
        return true;
    }
    exists = true;
    if (const int refused = refusalOf(st)) {
        setError(error, refused);
        return false;
    }
    // The mode's write bits, not the caller's rights alone: the super-user
    // may write anything, yet a file made read-only stays read-only.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        setError(error, EACCES);
        return false;
    }
    mode = st.st_mode & 0777;
    return true;
}

// Writes the bytes into the new temporary file and flushes them; the
// descriptor is closed in every case.
bool fillTemporary(int fd, bool exists, mode_t mode, const char* bytes, size_t size, int* error) {
    bool ok = true;
    if (exists && fchmod(fd, mode) != 0) {
        setError(error, errno);
        ok = false;
    }
    const int failing = failingWrites.load();
    if (ok && failing != 0) {
        setError(error, failing);
        ok = false;
    }
    if (ok && (!writeAll(fd, bytes, size) || fsync(fd) != 0)) {
        setError(error, errno);
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        setError(error, errno);
        ok = false;
    }
    return ok;
}

// True when `name` is "<file>.<pid>.<serial>.tmp" of another process that
// is no longer running (kill answers EPERM for one that runs as another user).
bool ownerHasEnded(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dot = middle.find('.');
    if (dot == 0 || dot > 9 || dot + 1 >= middle.size() ||
        middle.find_first_not_of("0123456789") != dot ||
        middle.find_first_not_of("0123456789", dot + 1) != std::string::npos) {
        return false;
    }
    const long owner = std::stol(middle.substr(0, dot));
    return owner > 0 && owner != static_cast<long>(getpid()) && kill(static_cast<pid_t>(owner), 0) != 0 &&
           errno == ESRCH;
}

}  // namespace

int KFileStore::OpenForReading(const char* path, int* error) {
    // Looked at first, so that a device is never opened at all; then again
    // on the descriptor, in case the name changed in between.
    struct stat st;
    if (stat(path, &st) != 0) {
        setError(error, errno);
        return -1;
    }
    if (const int refused = refusalOf(st)) {
        setError(error, refused);
        return -1;
    }
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setError(error, errno);
        return -1;
    }
    if (fstat(fd, &st) != 0) {
        setError(error, errno);
        close(fd);
        return -1;
    }
    if (const int refused = refusalOf(st)) {
        setError(error, refused);
        close(fd);
        return -1;
    }
    return fd;
}

long KFileStore::ReadSome(int fd, char* buffer, size_t size) {
    ssize_t n;
    do {
        n = read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

void KFileStore::Close(int fd) {
    close(fd);
}

std::string KFileStore::NameOf(int fd) {
    char link[PATH_MAX + 1];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(self.c_str(), link, PATH_MAX);
    return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

bool KFileStore::ResolveLinks(std::string& path, int* error) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char target[PATH_MAX + 1];
        const ssize_t n = readlink(path.c_str(), target, PATH_MAX);
        if (n < 0) {
            setError(error, errno);
            return false;
        }
        target[n] = '\0';
        path = target[0] == '/' ? std::string(target) : folderOf(path) + "/" + target;
    }
    setError(error, ELOOP);
    return false;
}

std::string KFileStore::TemporaryPath(const std::string& target, long pid, uint64_t serial) {
    return target + "." + std::to_string(pid) + "." + std::to_string(serial) + ".tmp";
}

bool KFileStore::ReplaceFile(const char* path, const char* bytes, size_t size, int* error) {
    std::string target = path;
    if (!ResolveLinks(target, error)) return false;
    bool exists = false;
    mode_t mode = 0;
    if (!mayReplace(target, exists, mode, error)) return false;

    const std::string temporary = TemporaryPath(target, static_cast<long>(getpid()), ++saveSerial);
    // A new file gets the usual rights of the user's files; an existing one
    // gets its own back before the first byte is written.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        exists ? 0600 : 0666);
    if (fd < 0) {
        setError(error, errno);
        return false;
    }
    if (!fillTemporary(fd, exists, mode, bytes, size, error)) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        setError(error, errno);
        unlink(temporary.c_str());
        return false;
    }
    return flushFolder(folderOf(target), error);
}

void KFileStore::RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string file = nameOf(target);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == file + ".tmp" || ownerHasEnded(name, file)) unlink((folder + "/" + name).c_str());
    }
    closedir(dir);
}

std::string KFileStore::DescribeError(int error) {
    if (error == kNotRegularFile) return "not a regular file";
    return std::strerror(error);
}

namespace headless {

void failFileWrites(int errnoValue) {
    failingWrites.store(errnoValue);
}

}  // namespace headless
