// The frame update: frame time, input mask, key latches, Escape and the
// world step's timers.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "game/input.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/sprite_bank.h"

namespace {

// The tests share the plain game fixture and step it with frames(), press() or direct calls of
// update(). Where elapsed time matters, a test sets or advances the headless clock itself.
class FrameUpdate : public GameTest {};

// Two clock readings in real milliseconds and the frame time expected between them. Game time runs
// at 0.8 of real time, so 1000 to 1016 gives 16 * 0.8 = 12.8, and 1000 to 1025 gives exactly the
// cap of 20.
struct ClockCase {
    uint32_t first;
    uint32_t second;
    float frameTime;
};

TEST_F(FrameUpdate, FrameTimeInGameMillisecondsAcrossTheWrapAtMostTwoFrames) {
    // The difference is unsigned, so a reading past the wrap still counts forward: from 0xFFFFFFF8
    // to 8 is 16 ms, again 12.8.
    const ClockCase cases[] = {
        {1000, 1016, 12.8f},
        {0xFFFFFFF8u, 0x8u, 12.8f},
        {5000, 5000, 0.0f},
        {1000, 1025, 20.0f},  // two frames of the present
        // A stall counts as two frames, however long.
        {1000, 1026, 20.0f},
        {0, 10000, 20.0f},
        {0, 0xFFFFFFFFu, 20.0f},
        {5000, 4999, 20.0f},  // the clock a millisecond back: nearly 2^32 ms by the wrap
    };
    headless::setAutoClock(false);
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " -> " << c.second);
        // This value of lastTick marks that no reading has been taken yet, so each case starts
        // afresh. The frame time of -1 cannot come from a real update and shows whether one was
        // computed.
        game->lastTick = 0xFFFFFFFFu;
        game->frameTime = -1.0f;
        const float cameraX = game->level->cameraX;
        headless::setClock(c.first);
        game->update();
        // The first update only takes the reading.
        EXPECT_EQ(game->lastTick, c.first);
        EXPECT_EQ(game->frameTime, -1.0f);
        // The title backdrop moves on every full update, so an unmoved camera shows that the first
        // update went no further than the clock.
        EXPECT_EQ(game->level->cameraX, cameraX);

        headless::setClock(c.second);
        game->update();
        EXPECT_FLOAT_EQ(game->frameTime, c.frameTime);
        EXPECT_EQ(game->lastTick, c.second);
    }
}

struct KeyCase {
    int key;
    uint32_t bit;
};

TEST_F(FrameUpdate, EachKeyGivesItsBit) {
    const KeyCase cases[] = {
        {KitKeyDown, InputBit::Down},       {KitKeyLeft, InputBit::Left},   {KitKeyRight, InputBit::Right},
        {KitKeyUp, InputBit::Up},           {KitKeyEscape, InputBit::Escape}, {KitKeyReturn, InputBit::Enter},
        {KitKeySpace, InputBit::Space},     {KitKeyP, InputBit::Pause},     {KitKeyE, InputBit::Debug},
        {KitKeyLeftShift, InputBit::Fire},  {KitKeyRightShift, InputBit::Fire},
    };
    game->state = ScreenState::None;  // nothing reacts to the keys
    frames(1);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        headless::setKey(c.key, true);
        game->update();
        // The whole mask is compared, so a key that also set another bit would fail here.
        EXPECT_EQ(game->inputBits, c.bit);
        headless::setKey(c.key, false);
        game->update();
        EXPECT_EQ(game->inputBits, 0u);
    }
    // Both shift keys share one bit, so holding them together still gives a single Fire, combined
    // with Up.
    headless::setKey(KitKeyLeftShift, true);
    headless::setKey(KitKeyRightShift, true);
    headless::setKey(KitKeyUp, true);
    game->update();
    EXPECT_EQ(game->inputBits, InputBit::Fire | InputBit::Up);
    // Without an input object the mask is empty.
    EXPECT_EQ(readInput(nullptr), 0u);
}

// The latch carries the held state from one update to the next, and the caller owns it. Held in
// updates 1 to 3 and let go in 4, the key fires in 4 alone; the short press in 6 fires in 7. An
// idle key with a clear latch never fires.
TEST(KeyLatch, FiresOnceOnRelease) {
    bool latch = false;
    const bool held[] = {false, true, true, true, false, false, true, false};
    const bool fires[] = {false, false, false, false, true, false, false, true};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(keyReleased(latch, held[i]), fires[i]) << "update " << i;
    }
}

TEST_F(FrameUpdate, TitleItemMovesOnceOnRelease) {
    frames(1);
    headless::setKey(KitKeyDown, true);
    // Holding the key only sets the latch, so the menu does not repeat while it is down.
    frames(5);
    EXPECT_EQ(game->titleItem, 0);
    EXPECT_TRUE(game->downLatch);
    headless::setKey(KitKeyDown, false);
    frames(1);
    EXPECT_EQ(game->titleItem, 1);
    EXPECT_FALSE(game->downLatch);
    frames(5);
    EXPECT_EQ(game->titleItem, 1);
}

TEST_F(FrameUpdate, TitleMenuWrapsBothWays) {
    frames(1);
    // The items run from 0 to 2: Up from 0 goes to 2, and Down from 2 returns to 0.
    press(KitKeyUp);
    EXPECT_EQ(game->titleItem, 2);
    press(KitKeyDown);
    EXPECT_EQ(game->titleItem, 0);
}

TEST_F(FrameUpdate, TitleBackdropScrollsHalfAPixelAnUpdate) {
    frames(1);
    const float start = game->level->cameraX;
    headless::setAutoClock(false);
    // These steps give frame times of 0.8, 20 and 20, yet each update scrolls the same half pixel:
    // 3 * 0.5 = 1.5.
    for (uint32_t step : {1u, 50u, 200u}) {
        headless::advanceClock(step);
        game->update();
    }
    EXPECT_FLOAT_EQ(game->level->cameraX, start + 1.5f);
}

TEST_F(FrameUpdate, FadeCountsDownToDoneAndStays) {
    frames(1);
    syncClock();
    game->startFadeOut();
    const auto updates = [this](int count) {
        for (int i = 0; i < count; ++i) {
            headless::advanceClock(25);  // 20 game ms
            game->update();
        }
    };
    // The fade starts at 300 game ms; ten updates of 20 leave 100, and the next five use that up.
    updates(10);
    EXPECT_EQ(game->fadePhase, FadePhase::Running);
    EXPECT_FLOAT_EQ(game->fadeTimer, 100.0f);
    game->state = ScreenState::None;  // keep the title from acting on it
    updates(5);
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    EXPECT_EQ(game->fadeTimer, 0.0f);
    // A finished fade to black stays Done, and its timer does not go below zero.
    updates(1);
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    EXPECT_EQ(game->fadeTimer, 0.0f);
}

TEST_F(FrameUpdate, EscapeHeldFreezesTheWorldButNotTheGameOverCountdown) {
    startPlaying(0);
    ASSERT_EQ(game->state, ScreenState::Playing);
    ASSERT_NE(game->player->actor, nullptr);
    game->state = ScreenState::GetReady;
    game->getReadyTimer = 5000;
    game->doorHintTimer = 1500;
    game->messageTimer = 1100;
    game->message = "test";
    headless::setKey(KitKeyEscape, true);
    // The positions are read after one frame with Escape already down, so the comparison covers
    // only frames in which the world is frozen.
    frames(1);
    const float x = game->player->actor->position->x;
    const float y = game->player->actor->position->y;
    const float cameraX = game->level->cameraX;
    const float cameraY = game->level->cameraY;
    frames(20);
    EXPECT_EQ(game->getReadyTimer, 5000.0f);
    EXPECT_EQ(game->doorHintTimer, 1500.0f);
    EXPECT_EQ(game->messageTimer, 1100.0f);
    EXPECT_EQ(game->player->actor->position->x, x);
    EXPECT_EQ(game->player->actor->position->y, y);
    EXPECT_EQ(game->level->cameraX, cameraX);
    EXPECT_EQ(game->level->cameraY, cameraY);
    EXPECT_EQ(game->dialogKind, DialogKind::None);

    // The game-over countdown runs outside the world step, so it goes on with Escape still held,
    // while the get-ready timer keeps its value.
    game->state = ScreenState::GameOver;
    game->gameOverTimer = 3000;
    frames(5);
    EXPECT_LT(game->gameOverTimer, 3000.0f);
    EXPECT_EQ(game->getReadyTimer, 5000.0f);

    // The release opens the quit question with the pointer on "no".
    headless::setKey(KitKeyEscape, false);
    frames(1);
    EXPECT_EQ(game->dialogKind, DialogKind::Question);
    EXPECT_STREQ(game->dialogText, "Do you want to quit game ?");
    EXPECT_EQ(game->pointerX, 442.0f);
    EXPECT_EQ(game->pointerY, 414.0f);
}

TEST_F(FrameUpdate, OpenQuestionStopsTheWorldTimers) {
    startPlaying(0);
    game->state = ScreenState::Dying;
    game->dyingFrames = 10;
    game->doorHintTimer = 1500;
    game->openDialog("Do you want to quit game ?", DialogKind::Question);
    // As many frames as dyingFrames holds, so a countdown that was still running would show
    // clearly.
    frames(10);
    EXPECT_EQ(game->dyingFrames, 10);
    EXPECT_EQ(game->doorHintTimer, 1500.0f);
}

TEST_F(FrameUpdate, WorldStepCountsTimersDownToZero) {
    startPlaying(0);
    headless::setAutoClock(false);
    game->doorHintTimer = 5;
    game->message = "test";
    game->messageTimer = 5;
    // A step longer than the 5 ms left on either timer: both must stop at 0 rather than reach -11,
    // and the message is cleared along with its timer.
    headless::advanceClock(20);  // 16 game ms
    frames(1);
    EXPECT_EQ(game->doorHintTimer, 0.0f);
    EXPECT_EQ(game->messageTimer, 0.0f);
    EXPECT_EQ(game->message, nullptr);
}

TEST_F(FrameUpdate, OneMoreXpWhenTheExperienceLevelChanges) {
    startPlaying(0);
    frames(1);  // the level is recorded
    game->message = nullptr;
    frames(1);
    EXPECT_EQ(game->message, nullptr);
    // Only a difference from the recorded level raises the message. The new level is recorded in
    // the same frame, so clearing the message by hand does not bring it back in the next.
    game->player->xpLevel += 1;
    frames(1);
    EXPECT_STREQ(game->message, "1 more XP");
    EXPECT_GT(game->messageTimer, 1000.0f);
    game->message = nullptr;
    frames(1);
    EXPECT_EQ(game->message, nullptr);
}

TEST_F(FrameUpdate, TailSetsTheBankViewOffset) {
    startPlaying(7);
    game->level->cameraX = 300;
    game->level->cameraY = 200;
    // The paused frame proves that the offset is not already -300, so the later check can only
    // pass if the tail wrote it. Neither state moves the camera, so the values set above stay as
    // they are.
    game->state = ScreenState::Paused;  // no camera step, no tail
    frames(1);
    EXPECT_NE(game->sprites->viewX, -300.0f);
    game->state = ScreenState::Help;  // tail only
    game->update();
    EXPECT_EQ(game->sprites->viewX, -300.0f);
    // The vertical offset also takes in the level's top margin; the horizontal one is just the
    // negated camera position.
    EXPECT_EQ(game->sprites->viewY, -(200.0f - static_cast<float>(game->level->topMargin)));
}

TEST_F(FrameUpdate, DebugOverlayWhileEIsHeld) {
    startPlaying(0);
    headless::setKey(KitKeyE, true);
    frames(1);
    // The overlay follows the key while it is held, unlike the menu keys, which act on release.
    EXPECT_TRUE(game->level->debugOverlay);
    headless::setKey(KitKeyE, false);
    frames(1);
    EXPECT_FALSE(game->level->debugOverlay);
}

TEST_F(FrameUpdate, WeaponCooldownStopsAtZero) {
    startPlaying(0);
    headless::setAutoClock(false);
    game->weaponCooldown = 5;
    // 20 real ms are 16 game ms, more than the 5 left, so the cooldown has to be clamped at zero.
    headless::advanceClock(20);
    frames(1);
    EXPECT_EQ(game->weaponCooldown, 0.0f);
}

}  // namespace
