// The actors the player touches: coins and big coins taken for the counter,
// extra lives, keys, weapon pickups and springs; the flight of collected
// coins; and the sweep that removes what was taken.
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

// Each test starts on a 10 x 6 ground map with the player standing at column 4, row 4. An actor is
// laid over the player or away from it, one update is run, and the counters, the clips played and
// the actors left are compared.
class Pickups : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        loadSounds({"fruit.ogg", "banana.ogg", "clef.ogg", "pickupgun.ogg", "rebon.ogg"});
        playOnGround(10, 6);
        standAt(4, 4);
    }
    // An actor of the kind with its box centred on the player's box.
    Actor* touching(int kind, int def) {
        // The actor is spawned at (0, 0) first because its own box offset and size are needed to
        // place it. With the player's box centre at x 200, an actor with box offset 5 and width 20
        // goes to 200 - (5 + 10) = 185. The player's position is read once, so move the player
        // before calling this.
        const Actor* self = hero();
        Actor* other = spawn(kind, def, 0.0f, 0.0f);
        const float cx = self->position->x + self->boxOffsetX() + self->boxWidth() / 2;
        const float cy = self->position->y + self->boxOffsetY() + self->boxHeight() / 2;
        other->position->x = cx - static_cast<float>(other->boxOffsetX() + other->boxWidth() / 2);
        other->position->y = cy - static_cast<float>(other->boxOffsetY() + other->boxHeight() / 2);
        return other;
    }
};

TEST_F(Pickups, CoinsAreTakenOnceAndLeaveTheWorld) {
    struct CoinCase {
        int kind;
        // A pointer to member lets the table name the field; its value is read from the current
        // game in the loop.
        int Game::* def;
        const char* clip;
    } cases[] = {
        {SpriteKind::Coin, &Game::coinDef, "fruit.ogg"},
        {SpriteKind::BigCoin, &Game::bigCoinDef, "banana.ogg"},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.clip);
        Actor* coin = touching(c.kind, game->*c.def);
        // Both flags are switched on first, so that finding them off below proves the taking
        // cleared them.
        coin->gravity = true;
        coin->physics = true;
        EXPECT_EQ(clipsPlayedBy([&] { game->updatePlayerWorld(); }), std::vector<std::string>{c.clip});
        EXPECT_TRUE(coin->collected);
        EXPECT_FALSE(coin->expired) << "counted only when it reaches the counter";
        EXPECT_FALSE(coin->gravity);
        EXPECT_FALSE(coin->physics);
        // Still touching, it is not taken again.
        EXPECT_TRUE(clipsPlayedBy([&] { game->updatePlayerWorld(); }).empty());
        // A collected coin stays in the world until it reaches the counter, so it is removed by
        // hand before the next kind is tried.
        game->sprites->removeActor(coin);
    }
}

TEST_F(Pickups, ABigCoinHealsUpToFourAndShowsTheHealthBar) {
    // Health before and after: a full point is added, then only the half that fits under 4, then
    // nothing. The bar is shown even in the last case.
    const float hps[][2] = {{2.5f, 3.5f}, {3.5f, 4.0f}, {4.0f, 4.0f}};
    for (const auto& hp : hps) {
        SCOPED_TRACE(hp[0]);
        hero()->hp = hp[0];
        // Cleared in each round, otherwise the 3000 of the round before would satisfy the check.
        hero()->barTimer = 0.0f;
        touching(SpriteKind::BigCoin, game->bigCoinDef);
        pass();
        EXPECT_EQ(hero()->hp, hp[1]);
        EXPECT_EQ(hero()->barTimer, 3000.0f);
    }
}

TEST_F(Pickups, ACollectedCoinFliesAtOnePxPerMsToTheScreensTopLeft) {
    Actor* coin = spawn(SpriteKind::Coin, game->coinDef, 400.0f, 450.0f);
    // Set by hand, so the flight is tested without a touch.
    coin->collected = true;
    // The view offset is the negative of the world point at the screen's corner: -100 and -50 put
    // that corner at (100, 50). The way there is 500 px long, which gives -300 / 500 = -0.6 and
    // -400 / 500 = -0.8.
    game->sprites->viewX = -100.0f;
    game->sprites->viewY = -50.0f;
    pass();
    // From (400, 450) towards (100, 50): (-300, -400) made one unit long.
    EXPECT_FLOAT_EQ(coin->velocity->x, -0.6f);
    EXPECT_FLOAT_EQ(coin->velocity->y, -0.8f);
    // The same place and view, but not collected: a flight here would show as a sideways velocity.
    Actor* still = spawn(SpriteKind::BigCoin, game->bigCoinDef, 400.0f, 450.0f);
    pass();
    EXPECT_EQ(still->velocity->x, 0.0f) << "a coin not taken keeps its velocity";
}

TEST_F(Pickups, AFlyingCoinReachesTheCounterThroughTheFrames) {
    // A map lower than the screen, whose top lies below the screen's top,
    // and one larger than the screen in both directions, seen from its far
    // corner, where the screen's top-left corner lies inside the map.
    struct MapCase {
        // Sizes and places are in tiles; at 48 px a tile the maps measure 480 x 288 and 2880 x
        // 1440 px.
        int width, height, column, row;
    } cases[] = {{10, 6, 4, 4}, {60, 30, 55, 28}};
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.width);
        playOnGround(c.width, c.height);
        standAt(c.column, c.row);
        quietly([&] { frames(3); });  // the camera comes to the player
        // A known start other than zero, so 11 means that this coin was counted exactly once.
        game->player->coins = 10;
        Actor* coin = touching(SpriteKind::Coin, game->coinDef);
        pass();
        ASSERT_TRUE(coin->collected);
        // The loop ends when the coin has been swept, or after 400 frames so that a coin that
        // never arrives fails the test instead of hanging it. The world is asked for coins each
        // time because the pointer must not be used after the sweep.
        for (int i = 0; i < 400 && !actorsOf(SpriteKind::Coin).empty(); ++i) quietly([&] { frames(1); });
        EXPECT_TRUE(actorsOf(SpriteKind::Coin).empty()) << "counted and swept";
        EXPECT_EQ(game->player->coins, 11);
    }
}

// The lives and keys are the expected gains, not totals. An empty clip list means that the pickup
// must be silent.
struct TakenCase {
    const char* name;
    int kind;
    int lives;
    int keys;
    const char* message;
    std::vector<std::string> clips;
};

TEST_F(Pickups, LivesAndKeysAreTakenAndSwept) {
    const TakenCase cases[] = {
        {"extra life", SpriteKind::ExtraLife, 1, 0, "1 Up Life", {}},
        {"key", SpriteKind::Key, 0, 1, "You found a KEY", {"clef.ogg"}},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int lives = game->player->lives;
        const int keys = game->player->keys;
        // Both cases expect 1100, so without this the key could pass on the time left by the extra
        // life.
        game->messageTimer = 0.0f;
        touching(c.kind, defOf(c.kind));
        EXPECT_EQ(clipsPlayedBy([&] { game->updatePlayerWorld(); }), c.clips);
        EXPECT_EQ(game->player->lives, lives + c.lives);
        EXPECT_EQ(game->player->keys, keys + c.keys);
        EXPECT_STREQ(game->message, c.message);
        EXPECT_EQ(game->messageTimer, 1100.0f);
        EXPECT_TRUE(actorsOf(c.kind).empty()) << "swept in the same pass";
    }
}

TEST_F(Pickups, AKeyIsSavedAtOnceAnExtraLifeWithTheNextSave) {
    const int lives = game->player->lives;
    // The extra life comes first: the file must still be empty after it, and the key's save must
    // then carry both gains.
    touching(SpriteKind::ExtraLife, defOf(SpriteKind::ExtraLife));
    pass();
    EXPECT_TRUE(savedProgress().empty()) << "no save of its own";
    touching(SpriteKind::Key, defOf(SpriteKind::Key));
    pass();
    const std::vector<int> saved = savedProgress();
    // Stops the test here if the save has another length, since the places below are read by
    // index.
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[4], lives + 1);
    EXPECT_EQ(saved[5], 1);
}

TEST_F(Pickups, WeaponPickupsPutTheirWeaponInHand) {
    struct WeaponCase {
        int kind;
        int Game::* def;
        WeaponKind weapon;
        const char* line;
    } cases[] = {
        {SpriteKind::RocketPickup, &Game::rocketPickupDef, WeaponKind::Rocket, "amo1\n"},
        {SpriteKind::GunPickup, &Game::gunPickupDef, WeaponKind::Gun, "amo0\n"},
        {SpriteKind::HomingPickup, &Game::homingPickupDef, WeaponKind::HomingRocket, "amo2\n"},
        {SpriteKind::RailPickup, &Game::railPickupDef, WeaponKind::Rail, "amo3\n"},
        {SpriteKind::GrenadePickup, &Game::grenadePickupDef, WeaponKind::Grenade, "amo4\n"},
    };
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.line);
        // No case gives the heavy gun, so each pickup has to change the weapon to pass.
        game->weapon = WeaponKind::HeavyGun;
        touching(c.kind, game->*c.def);
        std::string log;
        // Clips and log come from a single update, because the pickup is gone after it and a
        // second one would have nothing to take.
        const std::vector<std::string> clips = clipsPlayedBy([&] { game->updatePlayerWorld(); }, &log);
        EXPECT_EQ(game->weapon, c.weapon);
        EXPECT_EQ(log, c.line);
        EXPECT_EQ(clips, std::vector<std::string>{"pickupgun.ogg"});
        EXPECT_TRUE(actorsOf(c.kind).empty());
    }
}

TEST_F(Pickups, ASpringThrowsThePlayerUpInEveryFrameOfTheTouch) {
    Actor* spring = touching(SpriteKind::Spring, defOf(SpriteKind::Spring));
    ASSERT_TRUE(spring->def);
    // The animation starts paused, on a later frame and with no loops left, so every value checked
    // below must be set by the touch.
    spring->def->paused = true;
    spring->def->frame = 2;
    spring->def->loops = 0;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        // The throw replaces the fall speed: adding to it would give 0.3 - 0.9 = -0.6.
        hero()->velocity->y = 0.3f;
        EXPECT_EQ(clipsPlayedBy([&] { game->updatePlayerWorld(); }), std::vector<std::string>{"rebon.ogg"});
        EXPECT_FLOAT_EQ(hero()->velocity->y, -0.9f);
        EXPECT_EQ(spring->def->frame, 0);
        // Still 1 in the second round, although the test does not reset it: the touch sets the
        // count and does not add to it.
        EXPECT_EQ(spring->def->loops, 1);
        EXPECT_FALSE(spring->def->paused);
    }
}

TEST_F(Pickups, NothingIsTakenWithoutATouch) {
    const int kinds[] = {SpriteKind::Coin, SpriteKind::Key, SpriteKind::ExtraLife, SpriteKind::RailPickup,
                         SpriteKind::Spring};
    // One of each kind, 200 px to the side at the player's height. A wrong touch would show as a
    // clip, a lower actor count, a key, the rail weapon or an upward speed.
    for (int kind : kinds) spawn(kind, defOf(kind), hero()->position->x + 200.0f, hero()->position->y);
    const int count = actorCount();
    EXPECT_TRUE(clipsPlayedBy([&] { game->updatePlayerWorld(); }).empty());
    EXPECT_EQ(actorCount(), count);
    EXPECT_EQ(game->player->keys, 0);
    EXPECT_EQ(game->weapon, WeaponKind::Gun);
    EXPECT_EQ(hero()->velocity->y, 0.0f);
}

}  // namespace
