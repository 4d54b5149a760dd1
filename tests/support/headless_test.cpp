/*
 * Prepares and clears up the headless kit around each test, and converts between packed pixels and
 * separate channels for checking frames. SetUp enables headless mode and resets the kit before it
 * opens the window, then sets the backdrop and view and makes the temporary program folder;
 * TearDown resets the kit again and removes that folder.
 */
#include "support/headless_test.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/headless.h"
#include "platform/window.h"

namespace fs = std::filesystem;

KWindow* HeadlessTest::window() {
    return MakeWindow(0, 1024, 768);
}

void HeadlessTest::present(int count) {
    for (int i = 0; i < count; ++i) {
        window()->PresentFrame(true, true);
    }
}

void HeadlessTest::SetUp() {
    headless::enable();
    headless::reset();
    KWindow* w = window();
    // Opens the canvas the first time; afterwards the kit keeps it open.
    ASSERT_TRUE(w->OpenWindow(1024, 768, -1, false, "PELMOX")) << "the headless window did not open";
    w->SetBackdropColour(0, 0, 0, 0);
    w->SetViewTransform(0, 0, 0, 1, true);
    // mkdtemp needs the six trailing X characters and replaces them in place, hence the modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "pelmox-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        FAIL() << "cannot make a temporary folder";
    }
    // Stored only once the folder exists, so an empty folder_ tells TearDown, which runs even
    // after a failed SetUp, that there is nothing to remove.
    folder_ = pattern;
    headless::setProgramFolder(folder_);
}

void HeadlessTest::TearDown() {
    headless::reset();
    headless::setProgramFolder("");
    std::error_code ignored;
    if (!folder_.empty()) {
        // The error_code overload reports a failed removal without throwing.
        fs::remove_all(folder_, ignored);
    }
}

Rgba rgbaOf(uint32_t pixel) {
    return {int(pixel & 0xff), int((pixel >> 8) & 0xff), int((pixel >> 16) & 0xff),
            int(pixel >> 24)};
}

// The inverse of rgbaOf for channels 0 to 255; red alone, (255, 0, 0, 255), packs to 0xff0000ff.
// Higher bits are masked off so they cannot spill into the next channel.
uint32_t packRgba(int r, int g, int b, int a) {
    return uint32_t(r & 0xff) | uint32_t(g & 0xff) << 8 | uint32_t(b & 0xff) << 16 |
           uint32_t(a & 0xff) << 24;
}

Rgba pixelAt(const std::vector<uint32_t>& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= 1024 || y >= 768 || frame.size() < 1024u * 768u) {
        return {-1, -1, -1, -1};
    }
    return rgbaOf(frame[static_cast<size_t>(y) * 1024 + x]);
}

bool nearColour(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Rgba c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
