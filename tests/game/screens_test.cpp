// The screens and the transitions between them: title, level map, help,
// credits, the play states, the quit question, dying, game over and the end
// of a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/sprite_bank.h"

namespace {

// Adds a way to find out which music a step of the game starts, read from the kit-call log.
class Screens : public GameTest {
protected:
    // The music files started by PlayLooped during `run`, each after a Stop.
    std::vector<std::string> musicDuring(const std::function<void()>& run) {
        // Calls logged earlier are dropped first, so music from the test's setup is not counted.
        // Recording stays on only while `run` executes. An empty result means that no music was
        // started.
        headless::clearCalls();
        headless::recordCalls(true);
        run();
        headless::recordCalls(false);
        std::vector<std::string> files;
        const auto& calls = headless::calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].op != "PlayLooped") continue;
            // The Stop has to be the call directly before, with nothing in between; the test for i
            // > 0 keeps the first entry from looking at index -1.
            EXPECT_TRUE(i > 0 && calls[i - 1].op == "Stop") << calls[i].picture << " without a Stop before it";
            files.push_back(calls[i].picture);
        }
        return files;
    }
};

TEST_F(Screens, StartUpShowsTheTitle) {
    EXPECT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->titleItem, 0);
    EXPECT_EQ(game->levelIndex, 0);
    ASSERT_NE(game->level, nullptr);
    // The title has a level object only for its moving backdrop, so there is one, but without a
    // map.
    EXPECT_FALSE(game->level->hasMap());
    ASSERT_NE(game->screenPicture, nullptr);
    EXPECT_STREQ(game->screenPicture->Name(), "pres_layer.png");
}

// One title item, and the screen and picture it has to lead to.
struct TitleCase {
    int item;
    ScreenState screen;
    const char* picture;
};

TEST_F(Screens, TitleItemsActWhenTheFadeToBlackIsOver) {
    const TitleCase cases[] = {
        {0, ScreenState::LevelMap, "map.png"},
        {1, ScreenState::Help, "help.png"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.item);
        // The pass before left the game on another screen, so each pass goes back to the title
        // first.
        game->showTitle();
        frames(1);
        game->titleItem = c.item;
        press(KitKeyReturn);
        // Return alone does not leave the title. It starts the fade, and the item acts when that
        // has run out.
        EXPECT_EQ(game->state, ScreenState::Title);
        EXPECT_TRUE(game->fadeOut);
        EXPECT_EQ(game->fadePhase, FadePhase::Running);
        finishFade();
        EXPECT_EQ(game->state, c.screen);
        EXPECT_STREQ(game->screenPicture->Name(), c.picture);
        // The change of screen starts the fade back from black.
        EXPECT_FALSE(game->fadeOut);
        EXPECT_EQ(game->fadePhase, FadePhase::Running);
    }
}

TEST_F(Screens, UpOrDownDuringTheFadeChangesTheItemActedOn) {
    frames(1);
    press(KitKeyReturn);
    // Down moves from item 0 to item 1. The item is read when the fade ends and not when Return is
    // pressed, so help opens instead of the map.
    press(KitKeyDown);  // to help, while the veil darkens
    finishFade();
    EXPECT_EQ(game->state, ScreenState::Help);
}

TEST_F(Screens, QuitItemEndsTheProcessWithStatusZero) {
    // Runs the statement in a freshly started copy of the test program instead of a bare fork,
    // which is the sturdier choice if the process has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The item must end the process inside finishFade(). If it returned, the exit with 7 would
    // follow and the expected status 0 would not match.
    EXPECT_EXIT(
        {
            frames(1);
            game->titleItem = 2;
            press(KitKeyReturn);
            finishFade();
            std::exit(7);  // not reached
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Screens, HelpAndCreditsGoBackToTheTitleOnReturn) {
    for (ScreenState page : {ScreenState::Help, ScreenState::Credits}) {
        frames(1);
        game->state = page;
        // Holding the key does nothing on these pages, however many frames pass; they are left in
        // the frame after its release.
        headless::setKey(KitKeyReturn, true);
        frames(3);
        EXPECT_EQ(game->state, page);
        headless::setKey(KitKeyReturn, false);
        frames(1);
        EXPECT_EQ(game->state, ScreenState::Title);
        // Unlike leaving the title, going back to it here runs no fade.
        EXPECT_EQ(game->fadePhase, FadePhase::Idle);
    }
}

TEST_F(Screens, ShowingTheTitleAgainReplacesTheBackdrop) {
    frames(1);
    // A marker value: as long as it can be read back, the same backdrop is in use.
    game->level->cameraX = 777;
    game->showHelp();
    EXPECT_EQ(game->level->cameraX, 777.0f);  // help keeps the title's level
    game->showTitle();
    EXPECT_NE(game->level->cameraX, 777.0f);
}

// One key press on the level map, from a start position to the expected one.
struct CursorCase {
    int start;
    int key;
    int expected;
};

TEST_F(Screens, MapCursorStopsAtTheFirstAndLastLevel) {
    // The cursor stops at 0 and 9 and does not wrap round, so Left on 0 stays at 0 and Right on 9
    // stays at 9. The other rows show that a press moves it by one.
    const CursorCase cases[] = {
        {0, KitKeyLeft, 0}, {0, KitKeyRight, 1}, {5, KitKeyLeft, 4}, {9, KitKeyRight, 9}, {8, KitKeyRight, 9},
    };
    frames(1);
    game->showLevelMap();
    EXPECT_EQ(game->mapCursor, 0);
    // The map needs no level, and the title's one is gone. Code that runs on this screen has to
    // allow for a null level.
    EXPECT_EQ(game->level, nullptr);
    for (const CursorCase& c : cases) {
        game->mapCursor = c.start;
        press(c.key);
        EXPECT_EQ(game->mapCursor, c.expected) << "from " << c.start;
    }
}

TEST_F(Screens, LevelMapOpensOnTheFirstLevelEveryTime) {
    frames(1);
    game->showLevelMap();
    game->mapCursor = 6;
    game->showTitle();
    game->showLevelMap();
    EXPECT_EQ(game->mapCursor, 0);
}

TEST_F(Screens, ReturnOnTheMapStartsTheLevelUnderTheCursor) {
    frames(1);
    game->showLevelMap();
    game->mapCursor = 4;
    // Leftovers of an earlier game: a checkpoint and the warp room flag. Starting from the map has
    // to clear them, with -1 standing for no checkpoint; otherwise the new level could begin in
    // the wrong place.
    game->checkpointX = 100;
    game->checkpointY = 100;
    game->inWarpRoom = true;
    press(KitKeyReturn);
    finishFade();
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->levelIndex, 4);
    EXPECT_EQ(game->checkpointX, -1);
    EXPECT_EQ(game->checkpointY, -1);
    EXPECT_FALSE(game->inWarpRoom);
    ASSERT_NE(game->level, nullptr);
    EXPECT_TRUE(game->level->hasMap());
    EXPECT_NE(game->player->actor, nullptr);
}

TEST_F(Screens, WorldMusicByLevelIndexModuloFive) {
    // The second half repeats the first: index 7 gives 7 % 5 = 2, which is "world4.ogg". The file
    // numbers do not follow the index, as there is no "world3.ogg" in the row.
    const char* const expected[10] = {"world1.ogg", "world2.ogg", "world4.ogg", "world5.ogg", "world6.ogg",
                                      "world1.ogg", "world2.ogg", "world4.ogg", "world5.ogg", "world6.ogg"};
    for (int i = 0; i < 10; ++i) {
        game->levelIndex = i;
        EXPECT_EQ(musicDuring([&] { game->playWorldMusic(); }), std::vector<std::string>{expected[i]});
    }
}

TEST_F(Screens, GetReadyLastsUntilItsTimerFallsBelowZero) {
    startPlaying(1);
    EXPECT_EQ(game->state, ScreenState::Playing);
    // Time that passed while the level was set up must not count against the short timer set next.
    syncClock();
    game->state = ScreenState::GetReady;
    game->getReadyTimer = 20;
    headless::advanceClock(25);  // 20 game ms: exactly 0 does not end it
    frames(1);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    // Game time runs at 0.8 of the clock, so one more ms takes the timer from 0 to -0.8, which
    // ends the state. The timer is then put back to 0 and does not stay negative.
    headless::advanceClock(1);
    frames(1);
    EXPECT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->getReadyTimer, 0.0f);
}

TEST_F(Screens, PauseOnlyInPlayingAndPaused) {
    startPlaying(0);
    game->state = ScreenState::GetReady;
    // Long enough that the frames of the key press cannot end the state, which would look like an
    // effect of the key. The dying counter is set to 0 below for the same reason.
    game->getReadyTimer = 100000;
    press(KitKeyP);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    game->state = ScreenState::Dying;
    game->dyingFrames = 0;
    press(KitKeyP);
    EXPECT_EQ(game->state, ScreenState::Dying);
    game->state = ScreenState::Playing;
    press(KitKeyP);
    EXPECT_EQ(game->state, ScreenState::Paused);
    frames(5);
    EXPECT_EQ(game->state, ScreenState::Paused);
    press(KitKeyP);
    EXPECT_EQ(game->state, ScreenState::Playing);
}

TEST_F(Screens, DyingEndsOnTheTwoHundredthUpdate) {
    startPlaying(0);
    game->player->lives = 3;
    game->state = ScreenState::Dying;
    game->dyingFrames = 0;
    // Dying is counted in updates and not in time, so the clock plays no part: 199 updates leave
    // it running and the next one ends it.
    frames(199);
    EXPECT_EQ(game->state, ScreenState::Dying);
    EXPECT_EQ(game->dyingFrames, 199);
    frames(1);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->player->lives, 2);
    // Still the full 400, so the update that ends dying takes nothing off the new timer.
    EXPECT_EQ(game->getReadyTimer, 400.0f);
}

TEST_F(Screens, LastLifeGivesGameOverAndTheTitleAfter3500) {
    startPlaying(0);
    game->player->lives = 1;
    std::vector<std::string> music = musicDuring([&] { game->loseLife(); });
    EXPECT_EQ(music, std::vector<std::string>{"gameover.ogg"});
    EXPECT_EQ(game->state, ScreenState::GameOver);
    // The last life is not taken off: the count stays at 1 during the pause, and the return to the
    // title sets it to 4.
    EXPECT_EQ(game->player->lives, 1);
    syncClock();
    // 174 steps of 20 game ms make 3480. The step after the loop reaches exactly 3500 and ends the
    // pause, while the get-ready timer has to go below 0.
    for (int i = 0; i < 174; ++i) {
        headless::advanceClock(25);  // 20 game ms
        frames(1);
    }
    EXPECT_EQ(game->state, ScreenState::GameOver);  // 3480 of 3500
    headless::advanceClock(25);
    frames(1);
    EXPECT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->player->lives, 4);
}

TEST_F(Screens, AQuestionStillOpenWhenTheGameOverPauseEndsClosesWithTheTitle) {
    startPlaying(0);
    game->player->lives = 1;
    game->loseLife();
    ASSERT_EQ(game->state, ScreenState::GameOver);
    press(KitKeyEscape);  // the countdown goes on under the question
    ASSERT_EQ(game->dialogKind, DialogKind::Question);
    // Shortens the pause so that the next frame ends it while the question is still open.
    game->gameOverTimer = 1;
    frames(1);
    ASSERT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->dialogKind, DialogKind::None);
    // The next level is not greeted by the old question.
    startPlaying(1);
    EXPECT_EQ(game->dialogKind, DialogKind::None);
    EXPECT_EQ(game->state, ScreenState::Playing);
}

TEST_F(Screens, LevelFinishedEndsOnTheMapAtTheNextLevel) {
    startPlaying(3);
    EXPECT_EQ(musicDuring([&] { game->finishLevel(); }), std::vector<std::string>{"level_finish.ogg"});
    EXPECT_EQ(game->state, ScreenState::LevelFinished);
    EXPECT_EQ(game->checkpointX, -1);
    // With the automatic clock off, time moves only by the 25 ms given in the loop.
    headless::setAutoClock(false);
    std::vector<std::string> music = musicDuring([&] {
        // At 20 game ms a pass, 400 passes make 8000 game ms. The limit turns a state that never
        // ends into a failed check instead of a hang.
        for (int i = 0; i < 400 && game->state == ScreenState::LevelFinished; ++i) {
            headless::advanceClock(25);
            frames(1);
        }
    });
    EXPECT_EQ(game->state, ScreenState::LevelMap);
    // One past the finished level 3. showLevelMap() by itself opens on level 0, so the cursor has
    // to be moved on after it.
    EXPECT_EQ(game->mapCursor, 4);
    EXPECT_EQ(game->level, nullptr);
    EXPECT_EQ(music, std::vector<std::string>{"menu.ogg"});
}

TEST_F(Screens, TheTenthLevelEndsWithTheCredits) {
    startPlaying(9);
    // The last level goes straight to the credits, without the jingle and pause of the other
    // levels, and starts no music of its own.
    EXPECT_TRUE(musicDuring([&] { game->finishLevel(); }).empty());
    EXPECT_EQ(game->state, ScreenState::Credits);
    EXPECT_STREQ(game->screenPicture->Name(), "credit.png");
    press(KitKeyReturn);
    EXPECT_EQ(game->state, ScreenState::Title);
}

// A state in which the question is opened, the keys that answer it, and the state expected
// afterwards. The last key is the one that has to close the question.
struct AnswerCase {
    ScreenState before;
    std::vector<int> keys;  // pressed after the question opened
    ScreenState after;
};

TEST_F(Screens, QuitQuestionAnswers) {
    // The first answer stays in the game, so Return alone changes nothing. Right moves to the
    // answer that leads to the title, and Left moves back. A refusal returns to the state from
    // before, so Paused stays Paused.
    const AnswerCase cases[] = {
        {ScreenState::Playing, {KitKeyReturn}, ScreenState::Playing},
        {ScreenState::Playing, {KitKeyRight, KitKeyReturn}, ScreenState::Title},
        {ScreenState::Playing, {KitKeyRight, KitKeyLeft, KitKeyReturn}, ScreenState::Playing},
        {ScreenState::Paused, {KitKeyReturn}, ScreenState::Paused},
        {ScreenState::Paused, {KitKeyRight, KitKeyReturn}, ScreenState::Title},
        {ScreenState::Dying, {KitKeyRight, KitKeyReturn}, ScreenState::Title},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        startPlaying(0);
        game->state = c.before;
        press(KitKeyEscape);
        EXPECT_EQ(game->dialogKind, DialogKind::Question);
        // Presses the keys before the last one, which must leave the question open. Writing i + 1
        // < size() avoids size() - 1, which would wrap round on an empty list.
        for (size_t i = 0; i + 1 < c.keys.size(); ++i) press(c.keys[i]);
        EXPECT_EQ(game->dialogKind, DialogKind::Question);
        press(c.keys.back());
        EXPECT_EQ(game->dialogKind, DialogKind::None);
        EXPECT_EQ(game->state, c.after);
    }
}

TEST_F(Screens, ReturnHeldAcrossTheFadeCarriesIntoTheMap) {
    frames(1);
    headless::setKey(KitKeyReturn, true);
    frames(1);
    headless::setKey(KitKeyReturn, false);
    frames(1);
    headless::setKey(KitKeyReturn, true);  // held again before the map shows
    finishFade();
    ASSERT_EQ(game->state, ScreenState::LevelMap);
    // The latch is not cleared by the change of screen, so the release below counts as a choice on
    // the map and starts its fade, although the key went down on the title.
    EXPECT_TRUE(game->enterLatch);
    headless::setKey(KitKeyReturn, false);
    frames(1);
    EXPECT_TRUE(game->fadeOut);
    EXPECT_EQ(game->fadePhase, FadePhase::Running);
}

TEST_F(Screens, ShopLeavesOnSpaceIntoGetReady) {
    startPlaying(0);
    game->enterShop();
    EXPECT_EQ(game->state, ScreenState::Shop);
    // The shop picture replaces the level's background and is not put in screenPicture, where the
    // title, map, help and credits have theirs.
    EXPECT_STREQ(game->background->Name(), "shop.png");
    press(KitKeySpace);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->getReadyTimer, 400.0f);
}

TEST_F(Screens, WarpRoomAndBackKeepTheHealth) {
    startPlaying(0);
    ASSERT_NE(game->player->actor, nullptr);
    // Exact in a float, so it can be compared with == after the changes of room.
    game->player->actor->hp = 2.5f;
    EXPECT_EQ(musicDuring([&] { game->warpRoom(2); }), std::vector<std::string>{"warp.ogg"});
    EXPECT_TRUE(game->inWarpRoom);
    EXPECT_EQ(game->warpIndex, 2);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    ASSERT_NE(game->player->actor, nullptr);
    EXPECT_EQ(game->player->actor->hp, 2.5f);
    // The same call goes both ways: outside it enters the room, inside it leads back to the level
    // at the exit with the given index. Level 0's own music starts again on the way out.
    EXPECT_EQ(musicDuring([&] { game->warpRoom(1); }), std::vector<std::string>{"world1.ogg"});
    EXPECT_FALSE(game->inWarpRoom);
    ASSERT_NE(game->player->actor, nullptr);
    EXPECT_EQ(game->player->actor->hp, 2.5f);
    // The place can be checked only if this level has an exit 1; its entry is taken as set when
    // the property is not 0.
    if (game->warpExits[1].property != 0) {
        EXPECT_EQ(game->player->actor->position->x, static_cast<float>(game->warpExits[1].x));
        EXPECT_EQ(game->player->actor->position->y, static_cast<float>(game->warpExits[1].y));
    }
}

}  // namespace

namespace {

TEST_F(Screens, EveryLevelAndWarpRoomComesUpAndRuns) {
    // Ten levels with three rooms each give 30 visits, with a few frames after each change so that
    // a fault in running the new map shows up as well.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        startPlaying(i);
        ASSERT_EQ(game->state, ScreenState::Playing);
        EXPECT_EQ(game->levelIndex, i);
        ASSERT_NE(game->player->actor, nullptr);
        frames(30);
        EXPECT_EQ(game->state, ScreenState::Playing);
        for (int warp = 1; warp <= 3; ++warp) {
            game->warpRoom(warp);
            EXPECT_TRUE(game->inWarpRoom);
            frames(5);
            // The second call with the same number leaves the room again, so the next pass starts
            // from the level.
            game->warpRoom(warp);
            EXPECT_FALSE(game->inWarpRoom);
            frames(5);
        }
    }
}

}  // namespace
