// A lost life: back at the spawn point or the checkpoint after the
// get-ready pause, in the level or the warp room, or game over with the
// last one; the progress file follows every change.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "platform/user_input.h"
#include "game_fixture.h"
#include "world/actor.h"
#include "world/geometry.h"

namespace {

class Lives : public GameTest {
protected:
    // The lives value of the progress file: the fifth of its sixteen.
    int savedLives() {
        std::ifstream file(pathIn("Pelmox_config"));
        int value = -1;
        for (int i = 0; i < 5 && file >> value; ++i) {
        }
        return file ? value : -1;
    }

    // The player dies where it stands, far from its spawn point.
    void die() {
        Actor* hero = game->player->actor;
        hero->position->x += 300;
        hero->hp = 0;
        hero->dead = true;
        hero->gone = true;
        hero->barTimer = 0;
        game->loseLife();
    }
};

struct LifeCase {
    int checkpointX, checkpointY;
    bool atCheckpoint;
};

TEST_F(Lives, ALostLifeBringsThePlayerBackAtTheSpawnPointOrTheCheckpoint) {
    const LifeCase cases[] = {
        {-1, -1, false},
        {480, 96, true},
        {480, -1, false},  // both must be set
        {-1, 96, false},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkpointX << ", " << c.checkpointY);
        startPlaying(0);
        game->player->lives = 3;
        game->checkpointX = c.checkpointX;
        game->checkpointY = c.checkpointY;
        Actor* hero = game->player->actor;
        const float spawnX = hero->spawnPosition->x;
        const float spawnY = hero->spawnPosition->y;
        die();
        EXPECT_EQ(game->state, ScreenState::GetReady);
        EXPECT_EQ(game->getReadyTimer, 400.0f);
        EXPECT_EQ(game->player->lives, 2);
        EXPECT_EQ(savedLives(), 2);
        EXPECT_EQ(game->player->actor, hero);
        EXPECT_FALSE(hero->dead);
        EXPECT_FALSE(hero->gone);
        EXPECT_EQ(hero->hp, 4.0f);
        EXPECT_EQ(hero->barTimer, 3000.0f);
        EXPECT_EQ(hero->position->x, c.atCheckpoint ? static_cast<float>(c.checkpointX) : spawnX);
        EXPECT_EQ(hero->position->y, c.atCheckpoint ? static_cast<float>(c.checkpointY) : spawnY);
    }
}

TEST_F(Lives, TheLastLifeStaysCountedThroughTheGameOverPause) {
    startPlaying(0);
    game->player->lives = 2;
    die();
    EXPECT_EQ(game->player->lives, 1);
    frames(1);
    die();
    EXPECT_EQ(game->state, ScreenState::GameOver);
    EXPECT_EQ(game->gameOverTimer, 3500.0f);
    EXPECT_EQ(game->player->lives, 1);
    EXPECT_EQ(savedLives(), 1);
    // The end of the pause gives four lives and saves them.
    game->gameOverTimer = 1;
    frames(1);
    EXPECT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->player->lives, 4);
    EXPECT_EQ(savedLives(), 4);
}

TEST_F(Lives, AQuitDuringTheGameOverPauseStillEndsThatGame) {
    startPlaying(0);
    game->player->lives = 1;
    die();
    ASSERT_EQ(game->state, ScreenState::GameOver);
    // Escape, Right to "yes", Return.
    press(KitKeyEscape);
    ASSERT_EQ(game->dialogKind, DialogKind::Question);
    press(KitKeyRight);
    press(KitKeyReturn);
    EXPECT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->player->lives, 4);
    EXPECT_EQ(savedLives(), 4);
}

TEST_F(Lives, DyingInAWarpRoomStaysInTheRoom) {
    // A checkpoint taken low in a tall level lies below the small room's
    // map: the player comes back at the room's spawn point instead of
    // falling out of the map again and losing every life to game over.
    const LifeCase cases[] = {
        {-1, -1, false},
        {96, 96, true},        // on the room's map
        {480, 4176, false},    // the gold jar low in level 2
        {-48, 96, false},
        {96, 100000, false},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkpointX << ", " << c.checkpointY);
        startPlaying(2);
        game->warpRoom(1);
        ASSERT_TRUE(game->inWarpRoom);
        game->checkpointX = c.checkpointX;
        game->checkpointY = c.checkpointY;
        game->player->lives = 3;
        Actor* hero = game->player->actor;
        const float spawnX = hero->spawnPosition->x;
        const float spawnY = hero->spawnPosition->y;
        die();
        EXPECT_TRUE(game->inWarpRoom);
        EXPECT_EQ(game->state, ScreenState::GetReady);
        EXPECT_EQ(hero->position->x, c.atCheckpoint ? static_cast<float>(c.checkpointX) : spawnX);
        EXPECT_EQ(hero->position->y, c.atCheckpoint ? static_cast<float>(c.checkpointY) : spawnY);
        // The life that follows is played in the room.
        for (int i = 0; i < 200 && game->state != ScreenState::Playing; ++i) frames(1);
        frames(300);
        EXPECT_EQ(game->player->lives, 2);
        EXPECT_TRUE(game->inWarpRoom);
    }
}

TEST_F(Lives, TheTenthLevelLeavesCheckpointAndWarpFlagAsTheyAre) {
    startPlaying(9);
    game->checkpointX = 100;
    game->checkpointY = 200;
    game->finishLevel();
    EXPECT_EQ(game->state, ScreenState::Credits);
    EXPECT_EQ(game->checkpointX, 100);
    EXPECT_EQ(game->checkpointY, 200);
    startPlaying(3);
    game->checkpointX = 100;
    game->checkpointY = 200;
    game->inWarpRoom = true;
    game->finishLevel();
    EXPECT_EQ(game->state, ScreenState::LevelFinished);
    EXPECT_EQ(game->levelFinishedTimer, 3500.0f);
    EXPECT_EQ(game->checkpointX, -1);
    EXPECT_EQ(game->checkpointY, -1);
    EXPECT_FALSE(game->inWarpRoom);
}

}  // namespace
