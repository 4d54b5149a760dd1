/*
 * Reads and writes whole test files, inspects their folder and modes, and makes a process number
 * that is free again. The folder class passes a path to child processes through an environment
 * variable: whichever object finds it unset sets it and owns it, and later ones adopt its value.
 */
#include "support/save_files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace savefiles {

namespace fs = std::filesystem;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> temporariesBeside(const std::string& path) {
    const fs::path file(path);
    // For "a.dat" this matches "a.dat.1" but neither "a.dat" itself nor "a.data".
    const std::string prefix = file.filename().string() + ".";
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}

long endedProcess() {
    const pid_t child = fork();
    // _exit skips the exit handlers and stream flushes inherited from the parent, so buffered
    // output is not written twice.
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<long>(child);
}

int modeOf(const std::string& path) {
    struct stat st;
    // lstat reports a symbolic link's own mode, not its target's.
    if (lstat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

namespace {
constexpr const char* kFirstFolder = "PELMOX_TEST_FIRST_FOLDER";
}

FolderOfTheFirstProcess::FolderOfTheFirstProcess(const std::string& myFolder) {
    const char* first = std::getenv(kFirstFolder);
    owner_ = first == nullptr;
    if (owner_) {
        setenv(kFirstFolder, myFolder.c_str(), 1);
        folder_ = myFolder;
    } else {
        folder_ = first;
        std::error_code ignored;
        // Equal paths mean the shared folder itself, which must stay.
        if (myFolder != folder_) fs::remove_all(myFolder, ignored);
    }
}

FolderOfTheFirstProcess::~FolderOfTheFirstProcess() {
    // Unsetting it lets the next object become an owner.
    if (owner_) unsetenv(kFirstFolder);
}

}  // namespace savefiles
