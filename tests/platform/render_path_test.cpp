// The choice of the render path from what SDL's accelerated renderer turns
// out to be and from PELMOX_RENDERER, and the log line that names it.
#include <gtest/gtest.h>

#include "platform/render_path.h"

namespace {

// The match has to ignore case and find the name inside a longer string: "Gallium 0.4 on LLVMPIPE"
// counts as software just as "llvmpipe" does. "LLVM" alone must not count, since the Radeon row
// names LLVM too and is a real card. Empty and null strings give false.
TEST(RenderPath, SoftwareRasterisersAreKnownByTheirOpenGlRendererString) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Gallium 0.4 on LLVMPIPE (LLVM 3.4, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.software, isSoftwareRasteriser(c.renderer)) << (c.renderer ? c.renderer : "null");
    }
}

// The return value tells whether a path was named, and the separate flag tells whether a text was
// given that names none. "gpu" sets the flag, while an empty or null value means no wish at all
// and leaves it false. Case does not matter.
TEST(RenderPath, TheOverrideNamesAPathOrIsIgnored) {
    const struct {
        const char* value;
        bool given;
        RenderPath path;
        bool unknown;
    } cases[] = {
        {"software", true, RenderPath::Software, false},
        {"SOFTWARE", true, RenderPath::Software, false},
        {"accelerated", true, RenderPath::Accelerated, false},
        {"Accelerated", true, RenderPath::Accelerated, false},
        {"gpu", false, RenderPath::Software, true},
        {"", false, RenderPath::Software, false},
        {nullptr, false, RenderPath::Software, false},
    };
    for (const auto& c : cases) {
        // Both outputs start afresh for each row, so the flag set by "gpu" cannot carry over into
        // the empty row after it.
        RenderPath path = RenderPath::Software;
        bool unknown = false;
        EXPECT_EQ(c.given, renderPathOverride(c.value, path, unknown)) << (c.value ? c.value : "null");
        // Without an override the path column is only a filler, so it is compared just where a
        // path was named.
        if (c.given) {
            EXPECT_EQ(c.path, path) << c.value;
        }
        EXPECT_EQ(c.unknown, unknown) << (c.value ? c.value : "null");
    }
}

// The rows fix the order of the decision: a valid override comes first, then whether SDL made an
// accelerated renderer, then what the OpenGL string says.
TEST(RenderPath, AGraphicsCardIsKeptAndEverythingElseDrawsInSoftware) {
    const struct {
        const char* overrideValue;
        // SDL's name for the accelerated renderer; empty or null stands for none having been made.
        const char* accelerated;
        const char* gl;
        RenderPath expected;
        const char* reasonPart;
    } cases[] = {
        {nullptr, "opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", RenderPath::Accelerated,
         "opengl on NVIDIA"},
        {nullptr, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", RenderPath::Software,
         "rasterises on the processor"},
        {nullptr, "opengles2", "softpipe", RenderPath::Software, "rasterises on the processor"},
        {nullptr, "", "", RenderPath::Software, "no accelerated renderer"},
        {nullptr, nullptr, nullptr, RenderPath::Software, "no accelerated renderer"},
        // Not OpenGL: kept as SDL made it.
        {nullptr, "vulkan", "", RenderPath::Accelerated, "vulkan"},
        // The override wins, except that nothing can be accelerated without
        // an accelerated renderer.
        {"software", "opengl", "NVIDIA GeForce", RenderPath::Software, "PELMOX_RENDERER asks"},
        {"accelerated", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", RenderPath::Accelerated,
         "PELMOX_RENDERER asks"},
        {"accelerated", "", "", RenderPath::Software, "no accelerated renderer"},
        {"gpu", "opengl", "llvmpipe", RenderPath::Software, "PELMOX_RENDERER=gpu is neither"},
    };
    for (const auto& c : cases) {
        const RenderPathChoice choice = chooseRenderPath(c.overrideValue, c.accelerated, c.gl);
        // Null inputs are replaced before joining, because a std::string must not be built from a
        // null pointer.
        const std::string name = std::string(c.overrideValue ? c.overrideValue : "-") + "/" +
                                 (c.accelerated ? c.accelerated : "null") + "/" + (c.gl ? c.gl : "null");
        EXPECT_EQ(c.expected, choice.path) << name;
        // Only a part of the reason is looked for, so the wording around it may change. In the
        // "gpu" row llvmpipe decides the path, yet the reason must still mention the ignored
        // value.
        EXPECT_NE(std::string::npos, choice.reason.find(c.reasonPart)) << name << ": " << choice.reason;
    }
}

// Here the whole line is compared, with the reason passed through unchanged in brackets, so a
// change of wording in renderPathLogLine has to be made here too.
TEST(RenderPath, TheLogLineNamesThePathAndWhy) {
    EXPECT_EQ("PELMOX: drawing with SDL's software renderer into the window's surface "
              "(no accelerated renderer could be made)",
              renderPathLogLine({RenderPath::Software, "no accelerated renderer could be made"}));
    EXPECT_EQ("PELMOX: drawing with SDL's accelerated renderer (opengl on a card)",
              renderPathLogLine({RenderPath::Accelerated, "opengl on a card"}));
}

}  // namespace
