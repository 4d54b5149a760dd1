/*
 * Appends kit operations to the headless state's call list while recording is on, and cuts paths
 * down to the file names that are logged.
 */
#include "platform/kit_log.h"

#include <cstring>

#include "platform/kit_state.h"

void logKitCall(const char* op, const char* name, std::initializer_list<double> args) {
    HeadlessState& h = kit().h;
    if (!h.recording) {
        return;
    }
    h.calls.push_back({op, name ? name : "", std::vector<double>(args)});
}

const char* fileNamePart(const char* path) {
    if (!path) {
        return "";
    }
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
