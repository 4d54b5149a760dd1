// The kit's clock, program folder and path buffer, and the end of the
// process.
#include "platform/system.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/kit_state.h"
#include "platform/save_writer.h"

namespace {

// The one path buffer that every PathInProgramFolder call shares. A plain
// array: nothing to destroy at exit.
char pathBuffer[KSystem::kPathCapacity];

std::string folderOfExecutable() {
    char link[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", link, PATH_MAX);
    if (n <= 0) {
        return ".";
    }
    // readlink writes no end zero; link is one byte longer than the limit passed, so this index
    // stays inside it.
    link[n] = '\0';
    std::string path(link);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/game" the slash is at 0 and the substr below would give an empty folder, so the root
    // is named outright.
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

void startClock() {
    KitState& k = kit();
    // A running clock is left alone, so asking for the time never sets it back to zero.
    if (!k.clock.started()) {
        k.clock.start(steadyMicroseconds());
    }
}

}  // namespace

const std::string& programFolder() {
    KitState& k = kit();
    // Looked at on every call, ahead of the cached folder, so an override set later still wins.
    if (!k.folderOverride.empty()) {
        return k.folderOverride;
    }
    if (!k.executableFolderKnown) {
        k.executableFolder = folderOfExecutable();
        k.executableFolderKnown = true;
    }
    return k.executableFolder;
}

void KSystem::InitProgramFolder(const char* /*programName*/) {
    programFolder();
    kit().clock.start(steadyMicroseconds());
}

const char* KSystem::PathInProgramFolder(const char* name) {
    const std::string& folder = programFolder();
    // A folder of "/" and the name "a.png" give "/a.png", not "//a.png".
    const char* separator = (!folder.empty() && folder.back() == '/') ? "" : "/";
    std::snprintf(pathBuffer, sizeof pathBuffer, "%s%s%s", folder.c_str(), separator,
                  name ? name : "");
    return pathBuffer;
}

uint32_t KSystem::ActiveMilliseconds() {
    KitState& k = kit();
    if (k.headless) {
        return k.h.clockMs;
    }
    startClock();
    return k.clock.milliseconds(steadyMicroseconds());
}

void KSystem::ExitProcess(int status) {
    // std::exit does not return, so the saves have to be waited for first.
    KSaveWriter::WaitForSaves();
    std::exit(status);
}
