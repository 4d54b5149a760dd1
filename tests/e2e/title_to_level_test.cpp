// The real game, headless, from start-up with the data files of the program
// folder: title, Down, Return, help, Return, title, Return, level map, Right
// twice, Return, and the third level is being played after the get-ready
// pause. A frame of each screen is saved as PNG in a scratch folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/user_input.h"

namespace {

namespace fs = std::filesystem;

class TitleToLevel : public testing::Test {
protected:
    void SetUp() override {
        headless::enable();
        headless::reset();
        playFolder = makePlayFolder();
        headless::setProgramFolder(playFolder.string());
        frameFolder = fs::temp_directory_path() / "pelmox-e2e-frames";
        fs::create_directories(frameFolder);
        game = new Game();
        ASSERT_TRUE(game->init()) << "start-up needs the generated data files next to the test program";
    }

    // One pass of the main loop.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->update();
            game->render();
        }
    }

    // The key goes down at the present of this frame and up at the next one,
    // through the kit's key script; then the passes that see it.
    void press(int key) {
        const uint64_t now = headless::frameCount();
        headless::scriptKeys({{now, key, true}, {now + 1, key, false}});
        frames(3);
    }

    // Passes until the screen has changed after a fade to black and the
    // fade back has cleared.
    void settle() {
        for (int i = 0; i < 200 && (game->fadeOut || game->fadePhase != FadePhase::Idle); ++i) frames(1);
        frames(2);
    }

    void save(const std::string& name) {
        const std::string path = (frameFolder / name).string();
        EXPECT_TRUE(headless::saveLastFrame(path)) << path;
        std::printf("frame saved: %s\n", path.c_str());
    }

    void TearDown() override {
        headless::setProgramFolder("");
        fs::remove_all(playFolder);
    }

    // A program folder of its own whose data files are links to the real
    // ones: the game reads the generated pictures and sounds, and a progress
    // file it writes never touches the player's.
    static fs::path makePlayFolder() {
        const fs::path real = fs::path(KSystem::PathInProgramFolder("")).parent_path();
        const fs::path folder = fs::temp_directory_path() / ("pelmox-e2e-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(real)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".ogg") fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
        return folder;
    }

    fs::path playFolder;
    fs::path frameFolder;
    Game* game = nullptr;  // left to the end of the process, as in the game
};

TEST_F(TitleToLevel, PlaysTheThirdLevelFromStartUp) {
    frames(20);
    ASSERT_EQ(game->state, ScreenState::Title);
    save("01_title.png");

    press(KitKeyDown);
    EXPECT_EQ(game->titleItem, 1);
    press(KitKeyReturn);
    settle();
    ASSERT_EQ(game->state, ScreenState::Help);
    save("02_help.png");

    press(KitKeyReturn);
    frames(5);
    ASSERT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->titleItem, 0);
    save("03_title_again.png");

    press(KitKeyReturn);
    settle();
    ASSERT_EQ(game->state, ScreenState::LevelMap);
    EXPECT_EQ(game->mapCursor, 0);
    save("04_level_map.png");

    press(KitKeyRight);
    press(KitKeyRight);
    EXPECT_EQ(game->mapCursor, 2);
    frames(10);
    save("05_level_map_cursor.png");

    press(KitKeyReturn);
    for (int i = 0; i < 200 && game->fadeOut; ++i) frames(1);
    ASSERT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->levelIndex, 2);
    frames(2);
    save("06_get_ready.png");

    for (int i = 0; i < 200 && game->state == ScreenState::GetReady; ++i) frames(1);
    ASSERT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->levelIndex, 2);
    ASSERT_NE(game->level, nullptr);
    EXPECT_TRUE(game->level->hasMap());
    EXPECT_NE(game->player->actor, nullptr);
    frames(60);
    EXPECT_EQ(game->state, ScreenState::Playing);
    save("07_playing.png");
}

}  // namespace
