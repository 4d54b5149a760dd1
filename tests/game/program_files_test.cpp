// The data files of the program folder against their one list: every
// picture and music file the game asks the kit for is on it, and a picture
// smaller than the list's size for it is named in one line when it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "game/player.h"
#include "game_fixture.h"
#include "support/test_pictures.h"
#include "tools/common/program_files.h"

namespace {

using headless::KitCall;

bool onTheList(const std::string& file) {
    for (const PictureFileSpec& p : kPictureFiles) {
        if (file == p.name) return true;
    }
    auto named = [&](const char* listed) { return file == listed; };
    return std::any_of(std::begin(kSoundFiles), std::end(kSoundFiles), named) ||
           std::any_of(std::begin(kMusicFiles), std::end(kMusicFiles), named);
}

class ProgramFiles : public GameTest {
protected:
    // A fresh start-up whose sprite sheet is a picture of this size.
    std::string startWithSheet(int width, int height) {
        endGame();
        const std::vector<uint32_t> pixels = paintPixels(width, height, [](int, int) { return packRgba(9, 9, 9); });
        writeFixturePng(pathIn("sprites.png"), pixels, width, height);
        game = new Game();
        return outputOf([&] { EXPECT_TRUE(game->init()); });
    }
};

// The game is started afresh and taken through every routine that loads a
// picture or plays music: the title, the help page, the level map, every
// level, a warp room and back, the shop and back, a level's end, the credits
// and a game over, with the kit's calls recorded.
TEST_F(ProgramFiles, EveryFileTheGameAsksForIsOnTheList) {
    // The font's strips, so that a loaded glyph strip leads to the digits.
    for (const int file : {PictureFile::GlyphStrip, PictureFile::DigitStrip}) {
        const PictureFileSpec& strip = kPictureFiles[file];
        const std::vector<uint32_t> white =
            paintPixels(strip.width, strip.height, [](int, int) { return packRgba(255, 255, 255); });
        writeFixturePng(pathIn(strip.name), white, strip.width, strip.height);
    }
    headless::clearCalls();
    headless::recordCalls(true);
    outputOf([&] {
        endGame();
        game = new Game();
        ASSERT_TRUE(game->init());
        frames(1);
        game->showHelp();
        frames(1);
        game->showTitle();
        game->showLevelMap();
        frames(1);
        for (int index = 0; index < 10; ++index) {
            game->mapCursor = index;
            game->startLevel();
            frames(1);
        }
        startPlaying(3);
        game->warpRoom(1);
        game->warpRoom(1);
        game->enterShop();
        game->leaveShop();
        game->finishLevel();
        game->endLevelFinished();
        startPlaying(9);
        game->finishLevel();
        startPlaying(0);
        game->player->lives = 1;
        game->loseLife();
        game->endGameOver();
        frames(1);
    });
    headless::recordCalls(false);
    std::set<std::string> asked;
    for (const KitCall& c : headless::calls()) {
        const bool load = c.op == "LoadImageFile" || c.op == "LoadFile" || c.op == "PlayLooped";
        if (load && !c.picture.empty()) asked.insert(c.picture);
    }

    for (const std::string& file : asked) EXPECT_TRUE(onTheList(file)) << file << " is not on the list";
    // Every file of the list is asked for on the way, or the way proves
    // little.
    for (const PictureFileSpec& p : kPictureFiles) EXPECT_EQ(asked.count(p.name), 1u) << p.name;
    for (const char* file : kSoundFiles) EXPECT_EQ(asked.count(file), 1u) << file;
    for (const char* file : kMusicFiles) EXPECT_EQ(asked.count(file), 1u) << file;
}

TEST_F(ProgramFiles, ASmallerPictureIsNamedWithItsSizeAndTheSizeExpected) {
    struct Case {
        int width, height;
        const char* line;  // "" for none
    };
    const Case cases[] = {
        {1, 1, "sprites.png is 1 x 1, smaller than the 1024 x 1024 the game is laid out for\n"},
        {1024, 1023, "sprites.png is 1024 x 1023, smaller than the 1024 x 1024 the game is laid out for\n"},
        {1023, 2048, "sprites.png is 1023 x 2048, smaller than the 1024 x 1024 the game is laid out for\n"},
        {1024, 1024, ""},
        {1100, 1024, ""},
    };
    for (const Case& c : cases) {
        const std::string log = startWithSheet(c.width, c.height);
        const size_t at = log.find("sprites.png is ");
        if (c.line[0] == '\0') {
            EXPECT_EQ(at, std::string::npos) << c.width << " x " << c.height << ":\n" << log;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << c.width << " x " << c.height;
        EXPECT_EQ(log.substr(at, std::strlen(c.line)), c.line);
        EXPECT_EQ(log.find("sprites.png is ", at + 1), std::string::npos) << "one line, once";
        // The game still starts: it draws what the picture holds.
        EXPECT_EQ(game->state, ScreenState::Title);
    }
}

}  // namespace
