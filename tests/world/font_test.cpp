// The bitmap font: where each glyph is cut from the strip and where the pen
// goes, checked through the kit-call log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "world/font.h"

namespace {

namespace fs = std::filesystem;

// One folder per test process: ctest runs the tests side by side.
fs::path fixtureFolder() {
    return fs::temp_directory_path() / ("pelmox-font-" + std::to_string(getpid()));
}

// Every pixel is opaque white: the tests check only the coordinates of the logged draws, never
// what the strip shows. A helper that returns a value cannot use ASSERT_TRUE, so a failed save is
// noted and the path returned all the same.
std::string writeFixture(const std::string& name, int width, int height) {
    const fs::path folder = fixtureFolder();
    fs::create_directories(folder);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xffffffffu);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(headless::savePng(path, pixels.data(), width, height));
    return path;
}

// The parts of one logged draw that the glyph tests compare: the left and right source columns in
// the strip, and the pen's x on the target.
struct Draw {
    float sx1, sx2;
    int dx;
};

// Google Test builds a new fixture for each test, so each starts with its own Font and freshly
// written strips.
class FontDraw : public testing::Test {
protected:
    void SetUp() override {
        headless::enable();
        headless::reset();
        // A fatal failure here skips the test body, so no test of this fixture runs on a font
        // without its strips.
        ASSERT_TRUE(font.loadGlyphs(writeFixture("fonte.png", 534, 12).c_str()));
        ASSERT_TRUE(font.loadDigits(writeFixture("numbers.png", 270, 21).c_str()));
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
        std::error_code ignored;
        fs::remove_all(fixtureFolder(), ignored);
    }

    // The call log is shared by the whole process. Clearing it first and recording only around the
    // action keeps loading and earlier draws out of the result, which is returned by value and
    // outlives the next clearing.
    template <typename Action>
    std::vector<headless::KitCall> record(Action action) {
        headless::clearCalls();
        headless::recordCalls(true);
        action();
        headless::recordCalls(false);
        return headless::calls();
    }

    std::vector<Draw> glyphDraws(const std::vector<headless::KitCall>& calls) {
        std::vector<Draw> draws;
        for (const auto& call : calls) {
            // The argument positions read below hold for this operation only, so a call of another
            // kind is reported.
            EXPECT_EQ(call.op, "DrawRegionTransformed");
            draws.push_back({static_cast<float>(call.args[0]), static_cast<float>(call.args[2]),
                             static_cast<int>(call.args[4])});
        }
        return draws;
    }

    Font font;
};

}  // namespace

// The expected pen positions are running sums of widths: for "-12" the minus is 82 - 76 = 6 wide
// and the '1' is 13 - 8 = 5, so the pen goes 100, 106, 111. A space moves the pen without a logged
// draw, while the empty '`' still logs one, of zero width.
TEST_F(FontDraw, GlyphsComeFromTheTableAndThePenAdvancesByTheirWidth) {
    struct Case {
        const char* text;
        std::vector<Draw> draws;
    } cases[] = {
        {"a b", {{358, 365, 100}, {365, 372, 113}}},          // 7 for 'a', 6 for the space
        {"-12", {{76, 82, 100}, {8, 13, 106}, {13, 19, 111}}},  // the minus is the '=' cell
        {")", {{58, 65, 100}}},                               // ')' prints the '9' cell
        {"`x", {{358, 358, 100}, {512, 519, 100}}},           // '`' is empty and does not move
        {"\x7f\xe9!a", {{358, 365, 118}}},                     // no glyph: 6 px each, like a space
        {"", {}},
    };
    for (const Case& c : cases) {
        auto draws = glyphDraws(record([&] { font.drawText(100, 50, "%s", c.text); }));
        // Must be fatal, as the loop below indexes both lists by the same count.
        ASSERT_EQ(draws.size(), c.draws.size()) << c.text;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].sx1, c.draws[i].sx1) << c.text << " glyph " << i;
            EXPECT_EQ(draws[i].sx2, c.draws[i].sx2) << c.text << " glyph " << i;
            EXPECT_EQ(draws[i].dx, c.draws[i].dx) << c.text << " glyph " << i;
        }
    }
}

TEST_F(FontDraw, MeasuresTheWayItDraws) {
    EXPECT_EQ(font.measure("Do you want to quit game ?"), 179);
    // 6 + 5 + 6, the widths behind the pen positions in the drawing test.
    EXPECT_EQ(font.measure("-12"), 17);
    EXPECT_EQ(font.measure(""), 0);
    // Two bytes without a glyph at 6 pixels each: text is measured by byte, so one accented letter
    // in UTF-8 counts twice.
    EXPECT_EQ(font.measure("\xc3\xa9"), 12);
}

TEST_F(FontDraw, CentredTextStartsAtHalfTheRemainingWidth) {
    auto calls = record([&] { font.drawTextCentered(360, 0.5f, "%s", "Do you want to quit game ?"); });
    ASSERT_FALSE(calls.empty());
    // This start depends on the 179 pixels measured for the same text above; a changed glyph width
    // there moves it too.
    EXPECT_EQ(calls[0].args[4], 422);
    EXPECT_EQ(calls[0].args[5], 360);
    EXPECT_FLOAT_EQ(calls[0].args[8], 0.5f);
    EXPECT_TRUE(record([&] { font.drawTextCentered(360, 1.0f, "%s", ""); }).empty());
}

TEST_F(FontDraw, LongTextsAreCutAt255Characters) {
    const std::string longText(600, 'a');
    auto calls = record([&] { font.drawText(0, 0, "%s", longText.c_str()); });
    // Each 'a' logs one draw, so the number of calls is the number of characters kept.
    EXPECT_EQ(calls.size(), 255u);
}

// Digit d is cut from columns 27 * d to 27 * d + 27. For 907 the cuts start at 243, 0 and 189 and
// the pen stands at 10, 37 and 64; the zoom of 0.5 is passed on but does not narrow the steps.
TEST_F(FontDraw, NumbersUseTheDigitStrip27PixelsApart) {
    struct Case {
        int value;
        float zoom;
        std::vector<int> digits;
    } cases[] = {
        {0, 1.0f, {0}},
        {1234, 1.0f, {1, 2, 3, 4}},
        {907, 0.5f, {9, 0, 7}},
        {-5, 1.0f, {}},  // never asked for: draws nothing
    };
    for (const Case& c : cases) {
        auto calls = record([&] { font.drawNumber(c.value, 10, c.zoom, 20); });
        ASSERT_EQ(calls.size(), c.digits.size()) << c.value;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].args[0], 27 * c.digits[i]);
            EXPECT_EQ(calls[i].args[2], 27 * c.digits[i] + 27);
            EXPECT_EQ(calls[i].args[4], 10 + 27 * static_cast<int>(i));
            EXPECT_FLOAT_EQ(calls[i].args[7], c.zoom);
        }
    }
}

// Runs without the fixture, so no strip is ever loaded and the recorder is switched by hand. A
// failed load must leave the picture pointer null, and both drawing methods must then return
// without a single kit call.
TEST(FontLoad, AMissingStripFailsAndDrawingWithoutPicturesOnlyMovesThePen) {
    headless::enable();
    Font font;
    EXPECT_FALSE(font.loadGlyphs("/nonexistent/fonte.png"));
    EXPECT_EQ(font.glyphs, nullptr);
    EXPECT_FALSE(font.loadDigits("/nonexistent/numbers.png"));
    EXPECT_EQ(font.digits, nullptr);
    headless::clearCalls();
    headless::recordCalls(true);
    font.drawText(0, 0, "abc");
    font.drawNumber(12, 0, 1.0f, 0);
    headless::recordCalls(false);
    EXPECT_TRUE(headless::calls().empty());
}
