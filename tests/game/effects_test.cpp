// The actor effects: health-bar timers, dust puffs, splashes, the coins
// counted at the counter with an extra life at every hundred, and the fades
// of the bump effects and sparks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

class Effects : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        loadSounds({"lifeup.ogg", "splash.ogg"});
        playOnGround(10, 6);
    }
    std::vector<std::string> effectsClips() {
        return clipsPlayedBy([&] { game->updateActorEffects(); });
    }
    // A coin taken by the player whose flight has reached the map's edge.
    Actor* arrived(int kind) {
        Actor* coin = spawn(kind, kind == SpriteKind::Coin ? game->coinDef : game->bigCoinDef, 5.0f, 0.0f);
        coin->collected = true;
        coin->hitBounds = true;
        return coin;
    }
};

TEST_F(Effects, HealthBarTimersRunDownToZero) {
    struct BarCase {
        float timer, frameTime, left;
    } cases[] = {{10.0f, 16.0f, 0.0f}, {3000.0f, 12.5f, 2987.5f}, {0.0f, 10.0f, 0.0f}};
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.timer);
        hero()->barTimer = c.timer;
        game->frameTime = c.frameTime;
        game->updateActorEffects();
        EXPECT_EQ(hero()->barTimer, c.left);
    }
}

TEST_F(Effects, APuffAppearsBehindTheRunningPlayer) {
    struct PuffCase {
        int facing;
        float x;
    } cases[] = {{Facing::Right, 100.0f}, {Facing::Left, 135.0f}, {0, 100.0f}};
    for (const PuffCase& c : cases) {
        SCOPED_TRACE(c.facing);
        for (Actor* a : actorsOf(SpriteKind::Puff)) game->sprites->removeActor(a);
        game->player->facing = c.facing;
        hero()->position->x = 100.4f;
        hero()->position->y = 200.0f;
        hero()->puffRequest = true;
        game->updateActorEffects();
        EXPECT_FALSE(hero()->puffRequest);
        const std::vector<Actor*> puffs = actorsOf(SpriteKind::Puff);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->position->x, c.x);
        EXPECT_EQ(puffs[0]->position->y, 200.0f + 60.0f - 10.0f);
        EXPECT_EQ(puffs[0]->velocity->x, 0.0f);
        EXPECT_EQ(puffs[0]->velocity->y, 0.0f);
    }
}

TEST_F(Effects, ASplashSitsOnTheWaterRowOfTheFeetAndSounds) {
    // The feet at y 150.5 + 60 = 210.5 lie in row 4, whose top is 192.
    hero()->position->x = 77.9f;
    hero()->position->y = 150.5f;
    hero()->splashRequest = true;
    EXPECT_EQ(effectsClips(), std::vector<std::string>{"splash.ogg"});
    EXPECT_FALSE(hero()->splashRequest);
    const std::vector<Actor*> splashes = actorsOf(SpriteKind::Splash);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->position->x, 77.0f);
    EXPECT_EQ(splashes[0]->position->y, 182.0f);
}

struct CoinCase {
    int kind;
    int coins;
    int after;
    bool life;
};

TEST_F(Effects, CoinsAreCountedOnArrivalWithALifeAtEveryHundred) {
    const CoinCase cases[] = {
        {SpriteKind::Coin, 99, 100, true},     {SpriteKind::Coin, 50, 51, false},
        {SpriteKind::Coin, 199, 200, true},    {SpriteKind::BigCoin, 150, 155, false},
        {SpriteKind::BigCoin, 196, 201, true}, {SpriteKind::BigCoin, 95, 100, true},
        {SpriteKind::BigCoin, 94, 99, false},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.coins);
        game->player->coins = c.coins;
        game->player->lives = 3;
        game->messageTimer = 0.0f;
        game->message = nullptr;
        Actor* coin = arrived(c.kind);
        const std::vector<std::string> clips = effectsClips();
        EXPECT_TRUE(coin->expired);
        EXPECT_EQ(game->player->coins, c.after);
        EXPECT_EQ(game->player->lives, c.life ? 4 : 3);
        const std::vector<int> saved = savedProgress();  // every arrival saves
        ASSERT_EQ(saved.size(), 16u);
        EXPECT_EQ(saved[0], c.after);
        EXPECT_EQ(saved[4], game->player->lives);
        if (c.life) {
            EXPECT_EQ(clips, std::vector<std::string>{"lifeup.ogg"});
            EXPECT_STREQ(game->message, "1 Up Life");
            EXPECT_EQ(game->messageTimer, 1100.0f);
        } else {
            EXPECT_TRUE(clips.empty());
            EXPECT_EQ(game->message, nullptr);
        }
        game->sprites->removeActor(coin);
    }
}

TEST_F(Effects, OnlyACollectedCoinAtTheEdgeCountsAndOnlyOnce) {
    game->player->coins = 10;
    Actor* flying = arrived(SpriteKind::Coin);
    flying->hitBounds = false;
    flying->position->x = 300.0f;  // far from the screen's corner
    Actor* lying = arrived(SpriteKind::BigCoin);
    lying->collected = false;
    Actor* counted = arrived(SpriteKind::Coin);
    game->updateActorEffects();
    EXPECT_EQ(game->player->coins, 11);
    EXPECT_FALSE(flying->expired);
    EXPECT_FALSE(lying->expired);
    // Still in the list until the sweep, it is not counted again.
    ASSERT_TRUE(counted->expired);
    game->updateActorEffects();
    EXPECT_EQ(game->player->coins, 11);
}

TEST_F(Effects, ACoinThatFlewToTheScreensCornerInsideTheMapIsCounted) {
    // The view scrolled so that the screen's top-left corner shows the world
    // point (500, 300), inside the map: no edge is ever reached there.
    game->sprites->viewX = -500.0f;
    game->sprites->viewY = -300.0f;
    game->frameTime = 10.0f;
    game->player->coins = 0;
    Actor* there = arrived(SpriteKind::BigCoin);
    there->hitBounds = false;
    there->position->x = 510.0f;
    there->position->y = 310.0f;
    Actor* onTheWay = arrived(SpriteKind::Coin);
    onTheWay->hitBounds = false;
    onTheWay->position->x = 530.0f;
    onTheWay->position->y = 330.0f;
    game->updateActorEffects();
    EXPECT_TRUE(there->expired);
    EXPECT_FALSE(onTheWay->expired);
    EXPECT_EQ(game->player->coins, 5);
}

TEST_F(Effects, CoinsStillFlyingAreCountedWhenTheirMapIsLeft) {
    // The player takes a coin and a big coin and is through a door, or has
    // quit, before they reach the counter: the warp room's rebuild or the
    // title would remove them, and the level-finished pause never counts.
    enum Way { IntoWarpRoom, OutOfWarpRoom, LevelExit, Quit };
    for (const Way way : {IntoWarpRoom, OutOfWarpRoom, LevelExit, Quit}) {
        SCOPED_TRACE(way);
        playOnGround(10, 6);
        if (way == OutOfWarpRoom) quietly([&] { game->warpRoom(1); });
        game->player->coins = 97;
        game->player->lives = 3;
        for (const int kind : {SpriteKind::Coin, SpriteKind::BigCoin}) {
            Actor* coin = arrived(kind);
            coin->hitBounds = false;
            coin->position->x = 300.0f;  // far from the counter
        }
        arrived(SpriteKind::Coin)->collected = false;  // one left lying
        quietly([&] {
            if (way == LevelExit) {
                game->finishLevel();
            } else if (way == Quit) {
                // "yes" to the quit question.
                game->openDialog("Do you want to quit game ?", DialogKind::Question);
                game->pointerX = 572.0f;
                game->inputBits = InputBit::Enter;
                game->updateDialogInput();
                game->inputBits = 0;
                game->updateDialogInput();
            } else {
                game->warpRoom(1);
            }
        });
        EXPECT_EQ(game->player->coins, 103);
        EXPECT_EQ(game->player->lives, 4);  // the hundredth coin
        const std::vector<int> saved = savedProgress();
        ASSERT_EQ(saved.size(), 16u);
        EXPECT_EQ(saved[0], 103);
    }
}

TEST_F(Effects, BumpEffectsAndSparksFadeOverTheirLives) {
    struct FadeCase {
        int kind;
        float lifeTimer;
        float alpha;
    } cases[] = {
        {SpriteKind::BumpEffect, 300.0f, 1.0f}, {SpriteKind::BumpEffect, 150.0f, 0.5f},
        {SpriteKind::BumpEffect, 0.0f, 0.0f},   {SpriteKind::Spark, 250.0f, 0.5f},
        {SpriteKind::Spark, 500.0f, 1.0f},      {SpriteKind::Puff, 150.0f, 1.0f},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.lifeTimer);
        Actor* effect = spawn(c.kind, -1, 0.0f, 0.0f);
        effect->lifeTimer = c.lifeTimer;
        game->updateActorEffects();
        EXPECT_FLOAT_EQ(effect->alpha, c.alpha);
        game->sprites->removeActor(effect);
    }
}

}  // namespace
