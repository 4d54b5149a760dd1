// The frame of the world interactions as a whole: the dead player's dropped
// weapon and the start of the dying, and the sweep of expired actors.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/player_world.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

// Puts a player on flat ground, sets the flags dead, gone and expired by hand, runs passes and
// checks what was dropped, which actors remain and which state the game is in. The tests of the
// drop turn on weaponDropLatch: a dead player's pass sets it, and the start of the dying or of a
// new level clears it. The last test sets none of these flags and reaches the same result through
// whole frames, with a real fall into a pit.
class PlayerWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playOnGround(10, 6);
        standAt(4, 4);
    }
    // Every weapon pickup in the bank.
    std::vector<Actor*> pickups() const {
        std::vector<Actor*> found;
        // The loop relies on the pickup kinds being numbered in one run from GunPickup to
        // GrenadePickup; a kind outside it would escape the counts below.
        for (int kind = SpriteKind::GunPickup; kind <= SpriteKind::GrenadePickup; ++kind) {
            for (Actor* a : actorsOf(kind)) found.push_back(a);
        }
        return found;
    }
};

struct DropCase {
    WeaponKind weapon;
    int pickup;  // 0 for none
};

TEST_F(PlayerWorld, DyingDropsTheWeaponInHandOnceAndGivesTheGunBack) {
    // The heavy gun leaves no pickup, yet the player must still end up with the plain gun.
    const DropCase cases[] = {
        {WeaponKind::Gun, SpriteKind::GunPickup},
        {WeaponKind::HeavyGun, 0},
        {WeaponKind::Rocket, SpriteKind::RocketPickup},
        {WeaponKind::HomingRocket, SpriteKind::HomingPickup},
        {WeaponKind::Rail, SpriteKind::RailPickup},
        {WeaponKind::Grenade, SpriteKind::GrenadePickup},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        for (Actor* a : pickups()) game->sprites->removeActor(a);
        // The body never leaves the map here, so the latch stays set from the previous case and
        // would suppress this drop.
        weaponDropLatch = false;
        game->weapon = c.weapon;
        hero()->dead = true;
        // The fractions show that the drop position is cut to whole numbers: 210.7 gives 210,
        // where rounding would give 211.
        hero()->position->x = 210.7f;
        hero()->position->y = 150.2f;
        // However many frames the dead player takes to leave the map.
        for (int frame = 0; frame < 5; ++frame) pass();
        EXPECT_EQ(game->weapon, WeaponKind::Gun);
        const std::vector<Actor*> dropped = pickups();
        if (c.pickup == 0) {
            EXPECT_TRUE(dropped.empty());
            continue;
        }
        // After the first pass the weapon in hand is already the gun, so a second drop in the four
        // later passes would show up as an extra gun pickup.
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0]->kind, c.pickup);
        EXPECT_EQ(dropped[0]->position->x, 210.0f);
        EXPECT_EQ(dropped[0]->position->y, 150.0f);
        EXPECT_EQ(dropped[0]->velocity->x, 0.0f);
        EXPECT_EQ(dropped[0]->velocity->y, -0.75f);
        EXPECT_TRUE(dropped[0]->gravity);
        EXPECT_TRUE(dropped[0]->physics);
    }
}

TEST_F(PlayerWorld, TheDyingStartsWhenTheDeadPlayerHasLeftTheMap) {
    // A leftover count that is not 0, so the check for 0 below proves the start of the dying
    // resets it.
    game->dyingFrames = 77;
    hero()->dead = true;
    pass();
    EXPECT_EQ(game->state, ScreenState::Playing);
    EXPECT_TRUE(weaponDropLatch);

    // Being dead is not enough; the state changes only once gone is set as well.
    hero()->gone = true;
    pass();
    EXPECT_EQ(game->state, ScreenState::Dying);
    EXPECT_EQ(game->dyingFrames, 0);
    EXPECT_FALSE(weaponDropLatch) << "the next death drops again";
}

TEST_F(PlayerWorld, AGameQuitWhileThePlayerFellDropsAgainInTheNextLevel) {
    hero()->dead = true;
    pass();
    ASSERT_TRUE(weaponDropLatch);
    // Escape and yes before the body left the map: the dying never began.
    quietly([&] {
        game->showTitle();
        game->mapCursor = 0;
        game->startLevel();
    });
    EXPECT_FALSE(weaponDropLatch);
    game->weapon = WeaponKind::Rail;
    hero()->dead = true;
    pass();
    EXPECT_EQ(game->weapon, WeaponKind::Gun);
    EXPECT_EQ(actorsOf(SpriteKind::RailPickup).size(), 1u);
}

TEST_F(PlayerWorld, ADeadPlayerTouchesNothingAndNothingIsSwept) {
    // The key lies exactly on the player, so distance cannot be why it stays uncollected.
    Actor* key = spawn(SpriteKind::Key, defOf(SpriteKind::Key), hero()->position->x, hero()->position->y);
    Actor* spent = spawn(SpriteKind::Puff, game->puffDef, 0.0f, 0.0f);
    spent->expired = true;
    hero()->dead = true;
    pass();
    EXPECT_FALSE(key->expired);
    EXPECT_EQ(game->player->keys, 0);
    EXPECT_EQ(actorsOf(SpriteKind::Puff).size(), 1u);
}

TEST_F(PlayerWorld, TheSweepRemovesExpiredActorsAndThoseThatFellOutOfTheMap) {
    Actor* spent = spawn(SpriteKind::Puff, game->puffDef, 0.0f, 0.0f);
    spent->expired = true;
    Actor* fallen = spawn(SpriteKind::Caterpillar, defOf(SpriteKind::Caterpillar), 100.0f, 400.0f);
    fallen->gone = true;
    fallen->dead = true;
    Actor* kept = spawn(SpriteKind::Splash, game->splashDef, 0.0f, 0.0f);
    // Counted after the three spawns, so the difference is exactly the expired puff and the fallen
    // caterpillar.
    const int before = actorCount();
    pass();
    EXPECT_EQ(actorCount(), before - 2);
    EXPECT_TRUE(actorsOf(SpriteKind::Puff).empty());
    EXPECT_TRUE(actorsOf(SpriteKind::Caterpillar).empty());
    ASSERT_EQ(actorsOf(SpriteKind::Splash).size(), 1u);
    EXPECT_EQ(actorsOf(SpriteKind::Splash)[0], kept);
}

TEST_F(PlayerWorld, ThePlayersOwnActorIsNeverSwept) {
    hero()->expired = true;
    // The pointer is kept to prove the same actor survives, not a replacement.
    Actor* self = hero();
    pass();
    EXPECT_EQ(hero(), self);
    EXPECT_EQ(actorsOf(SpriteKind::PlayerSprite).size(), 1u);
}

TEST_F(PlayerWorld, APlayerFallingIntoAPitGoesIntoTheDyingThroughTheFrames) {
    std::vector<std::vector<int>> rows = groundedMap(8, 6);
    rows[5][4] = Tile::Empty;
    rows[5][5] = Tile::Empty;
    rows[4][1] = Tile::PlayerStart;
    play(rows);
    game->weapon = WeaponKind::Rail;
    hangAt(4, 3);
    // With 48 units to a tile, x = 202 lies 10 units inside column 4, over the opening that spans
    // 192 to 288.
    hero()->position->x = 4 * 48 + 10;
    // The cap of 300 frames ends the loop even if the player never falls out; the state check
    // below then fails.
    for (int i = 0; i < 300 && game->state == ScreenState::Playing; ++i) quietly([&] { frames(1); });
    EXPECT_EQ(game->state, ScreenState::Dying);
    EXPECT_EQ(game->weapon, WeaponKind::Gun);
    EXPECT_EQ(actorsOf(SpriteKind::RailPickup).size(), 1u);
}

}  // namespace
