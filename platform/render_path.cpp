/*
 * Turns an override value and two renderer names into a drawing path with a readable reason,
 * without calling SDL. chooseRenderPath reads the override, then tests in order a forced software
 * path, a missing accelerated name, a forced accelerated path and a processor rasteriser; the
 * first that holds decides. renderPathLogLine wraps the result in a sentence.
 */
#include "platform/render_path.h"

#include <cctype>
#include <cstring>

namespace {

std::string lowerCase(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out) {
        // tolower is undefined for negative values other than EOF, so a char goes through unsigned
        // char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

bool renderPathOverride(const char* value, RenderPath& path, bool& unknown) {
    unknown = false;
    const std::string v = lowerCase(value);
    if (v.empty()) {
        return false;
    }
    if (v == "software") {
        path = RenderPath::Software;
        return true;
    }
    if (v == "accelerated") {
        path = RenderPath::Accelerated;
        return true;
    }
    // path keeps the caller's value here, as it does for an empty value.
    unknown = true;
    return false;
}

bool isSoftwareRasteriser(const char* glRenderer) {
    const std::string r = lowerCase(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                             "software rasteriser"}) {
        // The name may stand anywhere in the string: "Mesa LLVMpipe" matches once lower-cased.
        if (r.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RenderPathChoice chooseRenderPath(const char* overrideValue, const char* acceleratedName,
                                  const char* glRenderer) {
    RenderPath forced = RenderPath::Software;
    bool unknown = false;
    const bool overridden = renderPathOverride(overrideValue, forced, unknown);
    const std::string asked = std::string(kRenderPathVariable) + " asks for it";
    // unknown is true only for a value that was not empty, so overrideValue is not null where it
    // is joined in.
    const std::string ignored =
        unknown ? std::string("; ") + kRenderPathVariable + "=" + overrideValue +
                      " is neither \"software\" nor \"accelerated\" and is ignored"
                : std::string();
    if (overridden && forced == RenderPath::Software) {
        return {RenderPath::Software, asked};
    }
    // Tested before the forced accelerated case: asking for a renderer that could not be made
    // still gives software.
    if (acceleratedName == nullptr || *acceleratedName == '\0') {
        return {RenderPath::Software, "no accelerated renderer could be made" + ignored};
    }
    std::string which = acceleratedName;
    if (glRenderer != nullptr && *glRenderer != '\0') {
        which += std::string(" on ") + glRenderer;
    }
    // Returns before the rasteriser test, so a forced accelerated path is kept even on llvmpipe.
    if (overridden) {
        return {RenderPath::Accelerated, which + "; " + asked};
    }
    if (isSoftwareRasteriser(glRenderer)) {
        return {RenderPath::Software,
                "the accelerated renderer, " + which + ", rasterises on the processor" + ignored};
    }
    return {RenderPath::Accelerated, which + ignored};
}

std::string renderPathLogLine(const RenderPathChoice& choice) {
    return std::string("PELMOX: drawing with SDL's ") +
           (choice.path == RenderPath::Software ? "software renderer into the window's surface"
                                                : "accelerated renderer") +
           " (" + choice.reason + ")";
}
