// The kit's files: opening a file for reading that may turn out to be
// anything (a pipe, a device, a folder) without hanging, and replacing a
// file's content so that it is whole at every moment, even with other
// copies of the game saving to it at the same time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class KFileStore {
public:
    // The error of a file that exists but is neither a regular file nor a
    // folder (a pipe, a device, a socket). Other errors are errno values.
    static constexpr int kNotRegularFile = -1;

    // Opens the file for reading without ever blocking (a pipe with no
    // writer does not hold the open) and refuses anything that is not a
    // regular file, which counts as no file. Follows symbolic links.
    // Returns a descriptor for ReadSome and Close, or -1 with the reason in
    // `error` (ENOENT when there is no such file).
    static int OpenForReading(const char* path, int* error = nullptr);
    // Reads up to `size` bytes; 0 at the end of the file, -1 on an error.
    // A read interrupted by a signal is retried.
    static long ReadSome(int fd, char* buffer, size_t size);
    static void Close(int fd);
    // The path a descriptor was opened with, for messages ("" when unknown).
    static std::string NameOf(int fd);

    // Replaces the content of the file at `path` with the bytes, at once:
    // a symbolic link is followed to the file it names (the link stays a
    // link); the bytes go to a new temporary file beside that file (a name
    // of its own for this process and this save), which takes the old
    // file's permission bits, is written whole, flushed to the disk, closed
    // and renamed over the file; then the folder is flushed too. Readers see
    // the old content or the new one, never a mix, and a crash at any moment
    // leaves one of them whole. False, with the reason in `error`, when the
    // bytes could not be put in place: the file is then as it was and no
    // temporary file is left. A folder, a pipe or a device in the file's
    // place, or a file without a write bit in its mode, is left alone and
    // refused (for the super-user too). Safe to call from any thread.
    static bool ReplaceFile(const char* path, const char* bytes, size_t size, int* error = nullptr);

    // The temporary file that the replacement of the file at `target` (a
    // regular file, no link) writes first, for process `pid`, save `serial`.
    static std::string TemporaryPath(const std::string& target, long pid, uint64_t serial);
    // Removes the temporary files beside `target` that copies of the game no
    // longer running left behind (killed between the write and the rename),
    // and the one that earlier versions named "<file>.tmp". Those of copies
    // still running are kept: they may be writing them now.
    static void RemoveStaleTemporaries(const std::string& target);
    // `path` with its symbolic links followed to the file they name (which
    // need not exist yet). False with the reason in `error` for a loop.
    static bool ResolveLinks(std::string& path, int* error = nullptr);

    // The reason of an error above, for messages ("Permission denied").
    static std::string DescribeError(int error);
};
