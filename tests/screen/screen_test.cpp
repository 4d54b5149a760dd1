// The kit on screen, not headless: SDL's dummy video driver gives the
// window a surface in memory. It proves that the kit picks the software
// path where no accelerated renderer exists, that the canvas is fitted to
// the window's real size at every size it is given (bars black, nearest
// scaling at whole multiples, linear otherwise), and that the present log
// holds every present. It cannot show a real display or window manager;
// the bare X server without one is checked by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas_fit.h"
#include "platform/graphic.h"
#include "platform/screen_check.h"
#include "platform/system.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

std::string logPath() {
    static const std::string path = "/tmp/pelmox-screen-test-" + std::to_string(getpid()) + ".log";
    return path;
}

class Screen : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("PELMOX_RENDERER");
        setenv("PELMOX_FRAME_LOG", logPath().c_str(), 1);
        KSystem::InitProgramFolder("PELMOX");
        window = MakeWindow(0, 1024, 768);
        ASSERT_TRUE(window->OpenWindow(1280, 800, -1, true, "PELMOX"));
        window->SetFrameRateCap(0);
        // The canvas in four quadrants.
        auto pixels = paintPixels(1024, 768, [](int x, int y) {
            if (y < 384) return x < 512 ? packRgba(255, 0, 0) : packRgba(0, 255, 0);
            return x < 512 ? packRgba(0, 0, 255) : packRgba(255, 255, 255);
        });
        quadrants = makeTestPicture(pixels, 1024, 768, "quadrants.png");
    }

    static void TearDownTestSuite() {
        delete quadrants;
        quadrants = nullptr;
        std::remove(logPath().c_str());
    }

    static void frame() {
        window->SetViewTransform(0, 0, 0, 1, true);
        quadrants->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);
        window->PresentFrame(true, true);
    }

    static KWindow* window;
    static KGraphic* quadrants;
};

KWindow* Screen::window = nullptr;
KGraphic* Screen::quadrants = nullptr;

Rgba at(const std::vector<uint32_t>& image, int width, int x, int y) {
    return rgbaOf(image[static_cast<size_t>(y) * width + x]);
}

TEST_F(Screen, NoAcceleratedRendererMeansTheSoftwarePath) {
    frame();
    EXPECT_TRUE(screencheck::softwarePath());
}

TEST_F(Screen, TheCanvasIsFittedToTheWindowsRealSizeEveryTimeItChanges) {
    const struct {
        int w, h;
    } sizes[] = {{1280, 800}, {1024, 768}, {2048, 1536}, {1600, 900}, {800, 600}, {1280, 1024}, {1280, 800}};
    for (const auto& s : sizes) {
        screencheck::resizeWindow(s.w, s.h);
        frame();
        frame();  // the size change is seen by the present after it, too
        std::vector<uint32_t> image;
        int w = 0, h = 0;
        ASSERT_TRUE(screencheck::windowImage(image, w, h));
        ASSERT_EQ(s.w, w);
        ASSERT_EQ(s.h, h);
        const CanvasFit fit = fitCanvas(1024, 768, w, h);
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        // The bars, where there are any.
        if (fit.x > 0) {
            EXPECT_TRUE(nearColour(kBlack, at(image, w, fit.x - 1, h / 2), 0)) << name;
            EXPECT_TRUE(nearColour(kBlack, at(image, w, fit.x + fit.w, h / 2), 0)) << name;
            EXPECT_TRUE(nearColour(kBlack, at(image, w, 0, 0), 0)) << name;
        }
        if (fit.y > 0) {
            EXPECT_TRUE(nearColour(kBlack, at(image, w, w / 2, fit.y - 1), 0)) << name;
            EXPECT_TRUE(nearColour(kBlack, at(image, w, w / 2, fit.y + fit.h), 0)) << name;
        }
        // The quadrants where the fit puts them, corner to corner.
        EXPECT_TRUE(nearColour(kRed, at(image, w, fit.x, fit.y), 0)) << name;
        EXPECT_TRUE(nearColour(kGreen, at(image, w, fit.x + fit.w - 1, fit.y), 0)) << name;
        EXPECT_TRUE(nearColour(kBlue, at(image, w, fit.x, fit.y + fit.h - 1), 0)) << name;
        EXPECT_TRUE(nearColour(kWhite, at(image, w, fit.x + fit.w - 1, fit.y + fit.h - 1), 0)) << name;
        // Across the middle edge: sharp at a whole multiple, blended when
        // scaled up by less (scaled down, the edge may fall between samples).
        if (fit.w < 1024) continue;
        int blended = 0;
        for (int x = fit.x + fit.w / 2 - 3; x <= fit.x + fit.w / 2 + 3; ++x) {
            const Rgba c = at(image, w, x, fit.y + 5);
            if (!nearColour(c, kRed, 0) && !nearColour(c, kGreen, 0)) ++blended;
        }
        EXPECT_EQ(fit.wholeScale ? 0 : 1, blended > 0 ? 1 : 0) << name;
    }
}

// The log's lines: its header, the start line and one moment a present.
std::vector<std::string> logLines() {
    std::ifstream log(logPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

TEST_F(Screen, ThePresentLogHoldsEveryPresent) {
    frame();
    const size_t before = logLines().size();
    for (int i = 0; i < 5; ++i) frame();
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(before + 5, lines.size());
    EXPECT_EQ(0u, lines[0].find("# PELMOX presents"));
    EXPECT_EQ(0u, lines[1].find("start "));
    for (size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(std::stoll(lines[i - 1]), std::stoll(lines[i])) << i;
    }
}

}  // namespace
