// The GoogleTest fixture for tests that run the kit headless: it turns
// headless mode on, resets the kit (clock at 0 with automatic 12/13 ms
// steps, no keys, no scripted events, no close request, frame count 0,
// kit-call log empty and off, no sound), opens the headless window once per
// process, clears the canvas to black and points the program folder at a
// fresh temporary folder that is removed after the test.
//
//   class MyTest : public HeadlessTest {};
//   TEST_F(MyTest, Draws) { ...; window()->PresentFrame(true, true); ... }
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class KWindow;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The kit's one window, open.
    static KWindow* window();
    // The test's program folder, and a name joined to it.
    const std::string& folder() const { return folder_; }
    std::string pathIn(const std::string& name) const { return folder_ + "/" + name; }
    // Presents `count` frames.
    static void present(int count = 1);

private:
    std::string folder_;
};

// One pixel as its four channels.
struct Rgba {
    int r, g, b, a;
};
Rgba rgbaOf(uint32_t pixel);
// The packed pixel of the kit's frames (bytes R, G, B, A in memory).
uint32_t packRgba(int r, int g, int b, int a = 255);
// The pixel at (x, y) of a 1024 x 768 frame; all -1 outside it or when the
// frame is empty.
Rgba pixelAt(const std::vector<uint32_t>& frame, int x, int y);
// Colours equal within `tolerance` per channel (blending rounds).
bool nearColour(Rgba a, Rgba b, int tolerance = 2);
std::ostream& operator<<(std::ostream& out, Rgba c);
