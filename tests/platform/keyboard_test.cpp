// The keyboard as the game reads it (kit key codes, scripted presses), the
// window's close request and the screenshot keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"

namespace {

namespace fs = std::filesystem;

// Keys and close requests are fed in through the headless platform and read back through
// KUserInput and the window, as the game would do. Keys set directly can be read at once, while
// scripted keys, close requests and screenshots take effect at a present. The fixture attaches the
// input object to the test window before each test, so that the reads reach its keys.
class Keyboard : public HeadlessTest {
protected:
    KUserInput input;
    void SetUp() override {
        HeadlessTest::SetUp();
        input.AttachWindow(window());
    }
};

TEST_F(Keyboard, EachKitCodeReadsItsOwnKey) {
    const int codes[] = {KitKeyLeft,  KitKeyUp,         KitKeyDown,   KitKeyRight,
                         KitKeySpace, KitKeyLeftShift,  KitKeyRightShift, KitKeyReturn,
                         KitKeyEscape, KitKeyE,         KitKeyP};
    for (int held : codes) {
        headless::setKey(held, true);
        for (int asked : codes) {
            // Checks each pair of held and asked codes, so a code that also answers for another
            // key fails. The held key is released before the next round, or two keys would be
            // down.
            EXPECT_EQ(asked == held, input.IsKeyDown(asked)) << "holding " << held << ", asking " << asked;
        }
        headless::setKey(held, false);
    }
    // The same through SDL's scancodes, as the real keyboard reports them.
    headless::setScancode(SDL_SCANCODE_RSHIFT, true);
    EXPECT_TRUE(input.IsKeyDown(KitKeyRightShift));
    EXPECT_FALSE(input.IsKeyDown(KitKeyLeftShift));
    // Right shift is still held here, so the false answers do not come merely from an idle
    // keyboard. Negative and very large codes must read as not pressed too.
    for (int unknown : {-1, 8, 23, 25, 41, 1000}) {
        EXPECT_FALSE(input.IsKeyDown(unknown)) << unknown;
    }
}

TEST_F(Keyboard, ScriptedKeysApplyAtThePresentThatEndsTheirFrame) {
    // Entries are frame, key and state, listed out of frame order on purpose. Events of the same
    // frame keep their listed order: Escape goes down and up within one present and so is not seen
    // as pressed.
    headless::scriptKeys({
        {2, KitKeyLeft, false},
        {0, KitKeyLeft, true},
        {1, KitKeySpace, true},
        {1, KitKeyEscape, true},
        {1, KitKeyEscape, false},  // pressed and released within one frame
        {3, KitKeySpace, false},
    });
    struct Expected {
        bool left, space, escape;
    };
    // The index is the number of presents so far. Left goes down at the first and up at the third,
    // space goes down at the second and up at the fourth.
    const Expected afterPresent[] = {
        {false, false, false},  // before the first present (frame 0 running)
        {true, false, false},   // the present ending frame 0
        {true, true, false},
        {false, true, false},
        {false, false, false},
    };
    for (size_t i = 0; i < std::size(afterPresent); ++i) {
        if (i > 0) present();
        EXPECT_EQ(i, headless::frameCount());
        EXPECT_EQ(afterPresent[i].left, input.IsKeyDown(KitKeyLeft)) << "after " << i << " presents";
        EXPECT_EQ(afterPresent[i].space, input.IsKeyDown(KitKeySpace)) << "after " << i << " presents";
        EXPECT_EQ(afterPresent[i].escape, input.IsKeyDown(KitKeyEscape)) << "after " << i << " presents";
    }
}

TEST_F(Keyboard, EventsScriptedForFramesAlreadyPastApplyAtTheNextPresent) {
    // Frames 0 to 4 are over, so the event for frame 1 is late. It must be neither dropped nor
    // applied at once, but wait for the next present.
    present(5);
    headless::scriptKeys({{1, KitKeyReturn, true}});
    EXPECT_FALSE(input.IsKeyDown(KitKeyReturn));
    present();
    EXPECT_TRUE(input.IsKeyDown(KitKeyReturn));
}

TEST_F(Keyboard, CloseRequestShowsAtTheNextPresent) {
    EXPECT_FALSE(window()->QuitRequested());
    // The request stays pending until a present picks it up, then remains set over further
    // presents until the reset.
    headless::requestClose();
    EXPECT_FALSE(window()->QuitRequested());
    present();
    EXPECT_TRUE(window()->QuitRequested());
    present();
    EXPECT_TRUE(window()->QuitRequested());
    headless::reset();
    EXPECT_FALSE(window()->QuitRequested());
}

std::vector<unsigned char> fileBytes(const std::string& path) {
    // A missing file gives an empty vector instead of an error, so callers check the size before
    // indexing.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Keyboard, LeftShiftWithF12OrPrintScreenWritesNumberedScreenshots) {
    // The 1 x 1 picture only provides an object to draw with. The two boxes are drawn once, and
    // nothing clears the frame afterwards, so they are still there at the fifth present, which
    // writes the first screenshot.
    std::unique_ptr<KGraphic> g(makeTestPicture({packRgba(0, 0, 0)}, 1, 1));
    g->FillBox(0, 0, 1, 1, 1, 0.5f, 0, 1);  // top-left pixel (255, 128, 0)
    g->FillBox(1023, 767, 1024, 768, 0, 0, 1, 1);

    struct Step {
        std::vector<std::pair<int, bool>> keys;  // scancodes pressed or released
        int screenshots;                         // files after the present
    };
    // File counts are running totals. Left shift stays down from the fifth step on, so the last
    // step needs only a fresh Print Screen press for the second file.
    const Step steps[] = {
        {{{SDL_SCANCODE_F12, true}}, 0},                  // F12 without shift
        {{{SDL_SCANCODE_F12, false}}, 0},
        {{{SDL_SCANCODE_RSHIFT, true}, {SDL_SCANCODE_F12, true}}, 0},  // right shift
        {{{SDL_SCANCODE_RSHIFT, false}, {SDL_SCANCODE_F12, false}}, 0},
        {{{SDL_SCANCODE_LSHIFT, true}, {SDL_SCANCODE_F12, true}}, 1},
        {{}, 1},                                           // held: no second file
        {{{SDL_SCANCODE_F12, false}, {SDL_SCANCODE_PRINTSCREEN, true}}, 2},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (auto key : steps[i].keys) headless::setScancode(key.first, key.second);
        present();
        int files = 0;
        // Looks one number beyond the two expected files, so a surplus screenshot is noticed.
        for (int n = 1; n <= 3; ++n) {
            files += fs::exists(pathIn("screenshot" + std::to_string(n) + ".tga"));
        }
        EXPECT_EQ(steps[i].screenshots, files) << "step " << i;
    }

    const auto tga = fileBytes(pathIn("screenshot1.tga"));
    // An 18-byte header plus 4 bytes a pixel makes 3145746. ASSERT stops the test here, since the
    // reads below would run past a shorter file.
    ASSERT_EQ(18u + 1024u * 768u * 4u, tga.size());
    EXPECT_EQ(2, tga[2]);                          // uncompressed true colour
    // Sizes are stored low byte first: 1024 is the bytes 0 and 4, and 4 << 8 = 1024.
    EXPECT_EQ(1024, tga[12] | tga[13] << 8);
    EXPECT_EQ(768, tga[14] | tga[15] << 8);
    EXPECT_EQ(32, tga[16]);
    EXPECT_EQ(0x28, tga[17]);                      // rows from the top
    const unsigned char* first = &tga[18];         // B, G, R, A
    EXPECT_EQ((std::vector<int>{0, 128, 255, 255}), (std::vector<int>{first[0], first[1], first[2], first[3]}));
    // The last four bytes are the bottom-right pixel, opaque blue with its blue byte first, which
    // confirms the row order that the header announces.
    const unsigned char* last = &tga[tga.size() - 4];
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), (std::vector<int>{last[0], last[1], last[2], last[3]}));
}

}  // namespace
