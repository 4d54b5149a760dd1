// The warp rooms and the shop of the real levels, played through the main
// loop: in and out of every room, through the real warp doors and back by
// the room's switch, and through every shop door. The player keeps what it
// carries (health, lives, keys, coins, weapon) and comes back in a sane
// place; leaving a room builds the level anew from its map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "platform/user_input.h"
#include "real_play_fixture.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Walks the player through the warp rooms and shops of all ten levels and compares what it
// carries, where it stands and what the level holds before and after. Each visit starts from a
// fresh enterLevel, sets known values, goes in, lets the game settle, comes back and checks again.
// Some visits call the warp directly, which covers every room; others stand the player on the real
// door and hold Up. The same warp call leads in when the player is in the level and out when it is
// in the room, so the order of calls decides its meaning.
class WarpRoomsAndShop : public RealPlayTest {
public:
    // What the player carries, set to values the level start would not give.
    void giveThings() {
        game->player->lives = 3;
        game->player->keys = 2;
        game->player->coins = 42;
        game->weapon = WeaponKind::Rocket;
        hero()->hp = 2.5f;
    }
    // Health is left out, because it may change while the game runs; the callers compare it
    // themselves at the moments when it must match.
    void expectThingsKept() {
        EXPECT_EQ(game->player->lives, 3);
        EXPECT_EQ(game->player->keys, 2);
        EXPECT_EQ(game->player->coins, 42);
        EXPECT_EQ(game->weapon, WeaponKind::Rocket);
    }
    // Up held on the door the player stands on, until `through` holds.
    void upThrough(const std::function<bool()>& through) {
        // Ten frames pass between the placing and the key press. Up is let go even if the
        // condition never came true, so the caller has to assert the outcome itself.
        run(10);
        hold(KitKeyUp, true);
        runUntil(through, 30);
        hold(KitKeyUp, false);
    }
    // Counts by walking the sprite list. Dead monsters can still be linked in it, so they are
    // skipped by their flag.
    int monstersAlive() const {
        int n = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            n += SpriteKind::isMonster(a->kind) && !a->dead;
        }
        return n;
    }
};

// Makes 10 x 3 = 30 round trips by calling the warp itself, so rooms are covered whether or not
// the level has a door to them.
TEST_F(WarpRoomsAndShop, EveryWarpRoomOfEveryLevelThereAndBackKeepsWhatThePlayerHas) {
    for (int index = 0; index < 10; ++index) {
        for (int room = 1; room <= 3; ++room) {
            const std::string where = "level " + std::to_string(index) + " room " + std::to_string(room);
            SCOPED_TRACE(where);
            enterLevel(index);
            giveThings();
            throughWarpRoom(room);
            ASSERT_TRUE(game->inWarpRoom);
            EXPECT_EQ(hero()->hp, 2.5f);
            expectThingsKept();
            expectSaneAndSettled(where + ", in the room", 60);
            expectThingsKept();
            // Read again after the 60 frames in the room: the way back must keep the health of
            // this moment, not the 2.5 given at the start.
            const float hp = hero()->hp;
            outputOf([&] { game->warpRoom(room); });
            ASSERT_FALSE(game->inWarpRoom);
            // Rooms count from 1 and the exits from 0, so room 3 uses entry 2. A property of 0
            // marks an exit the level lacks, and then no position is demanded. The comparison
            // comes before any further frames, since play could move the player off the exit.
            const WarpPoint exit = game->warpExits[room - 1];
            if (exit.property != 0) {
                EXPECT_EQ(hero()->position->x, static_cast<float>(exit.x));
                EXPECT_EQ(hero()->position->y, static_cast<float>(exit.y));
            }
            runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
            ASSERT_EQ(game->state, ScreenState::Playing);
            EXPECT_EQ(hero()->hp, hp);
            expectThingsKept();
            expectSaneAndSettled(where + ", back in the level", 60);
            expectThingsKept();
        }
    }
}

// The doors of a level are gathered before any is used, because the level is entered anew for
// every door and the cells must outlast that.
TEST_F(WarpRoomsAndShop, ThroughTheRealWarpDoorsAndBackThroughTheSwitch) {
    int doorsUsed = 0;
    for (int index = 0; index < 10; ++index) {
        enterLevel(index);
        std::vector<std::pair<int, Cell>> doors;
        for (int room = 1; room <= 3; ++room) {
            // Relies on the three warp door slots being numbered in a row: room 3 gives WarpDoor1
            // + 2.
            for (Cell c : cellsOf(ProfileSlot::WarpDoor1 + room - 1)) doors.push_back({room, c});
        }
        for (const auto& door : doors) {
            const std::string where = "level " + std::to_string(index) + " door " + std::to_string(door.first) +
                                      " at " + std::to_string(door.second.column) + "," +
                                      std::to_string(door.second.row);
            SCOPED_TRACE(where);
            enterLevel(index);
            game->player->lives = 3;
            standOn(door.second);
            upThrough([&] { return game->inWarpRoom; });
            ASSERT_TRUE(game->inWarpRoom) << "the door did not take the player in; " << moveName(moving());
            ++doorsUsed;
            EXPECT_EQ(game->warpIndex, door.first);
            runUntil([&] { return game->state == ScreenState::Playing; }, 100);
            expectSaneAndSettled(where + ", in the room", 60);
            // The switch opens the way back.
            const std::vector<Cell> switches = cellsOf(ProfileSlot::TileSwitch);
            // Must stop the test here, since the next line takes the first element.
            ASSERT_FALSE(switches.empty());
            standOn(switches[0]);
            upThrough([&] { return !game->inWarpRoom; });
            ASSERT_FALSE(game->inWarpRoom) << "the switch's door did not take the player back";
            runUntil([&] { return game->state == ScreenState::Playing; }, 100);
            expectSaneAndSettled(where + ", back in the level", 60);
            EXPECT_EQ(game->player->lives, 3);
        }
    }
    // Without this the test would pass with no door found in any level.
    EXPECT_GT(doorsUsed, 0);
}

// Changes the level in every way the rebuild has to undo, then goes in and out of room 3. Two
// sides are compared afterwards: the level must match its starting counts, while the player's own
// counts must stay as they were just before the warp.
TEST_F(WarpRoomsAndShop, LeavingARoomBuildsTheLevelFromItsMapAndThePlayerKeepsWhatItCarries) {
    // Level 1: two keys lie in it, and key door 4 opens the way to the exit;
    // the player takes both keys, spends one on the door, takes a coin and
    // kills a monster, then visits room 3.
    enterLevel(1);
    game->player->keys = 0;
    game->player->coins = 0;
    // A copy, not a reference, because the level's own cells are changed by the door and replaced
    // by the rebuild.
    const std::vector<TileId> cellsAtStart = game->level->cells;
    const int keysAtStart = countOf(SpriteKind::Key);
    const int coinsAtStart = countOf(SpriteKind::Coin);
    const int monstersAtStart = monstersAlive();
    ASSERT_EQ(keysAtStart, 2);
    ASSERT_GT(coinsAtStart, 0);
    ASSERT_GT(monstersAtStart, 0);
    const std::vector<Cell> keyDoors = cellsOf(ProfileSlot::KeyDoor4);
    ASSERT_EQ(keyDoors.size(), 1u);

    // The player is put 10 px above each key in turn and given three frames to touch it.
    for (const Actor* key : actorsOf(SpriteKind::Key)) {
        hero()->position->x = key->position->x;
        hero()->position->y = key->position->y - 10.0f;
        run(3);
    }
    ASSERT_EQ(game->player->keys, 2) << "both keys taken";
    standOn(keyDoors[0]);
    run(10);
    ASSERT_EQ(game->player->keys, 1) << "the door took a key";
    ASSERT_TRUE(cellsOf(ProfileSlot::KeyDoor4).empty()) << "the door is open";
    const Actor* coin = actorsOf(SpriteKind::Coin).front();
    hero()->position->x = coin->position->x;
    hero()->position->y = coin->position->y - 10.0f;
    run(150);  // taken, and flown to the counter
    ASSERT_EQ(game->player->coins, 1);
    // Kills just the first living monster, through the game's own damage call, with 1000 as more
    // than enough. The walk stops there, so the list is not followed further after the kill.
    for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
        if (SpriteKind::isMonster(a->kind) && !a->dead) {
            outputOf([&] { game->monsters->damageMonster(a, 1000.0f); });
            break;
        }
    }
    ASSERT_EQ(monstersAlive(), monstersAtStart - 1);
    // Set after the door, coin and fight, so nothing in those steps can alter the values compared
    // at the end.
    game->weapon = WeaponKind::Grenade;
    game->player->lives = 3;
    hero()->hp = 3.0f;

    // The first call goes in, the second comes back out.
    throughWarpRoom(3);
    throughWarpRoom(3);
    ASSERT_FALSE(game->inWarpRoom);
    // The level as its map has it: the door locked, both keys, the coin and
    // the monster back.
    ASSERT_EQ(game->level->cells.size(), cellsAtStart.size());
    // Differences are summed so that a bad rebuild gives one failure with a count instead of one
    // per cell. The size check above keeps the index in range.
    int changed = 0;
    for (size_t i = 0; i < cellsAtStart.size(); ++i) changed += game->level->cells[i] != cellsAtStart[i];
    EXPECT_EQ(changed, 0) << "cells unlike the map's";
    EXPECT_EQ(cellsOf(ProfileSlot::KeyDoor4).size(), 1u);
    // Both keys lie in the level again although the player still holds one: 2 + 1 after the visit.
    EXPECT_EQ(countOf(SpriteKind::Key), keysAtStart);
    EXPECT_EQ(countOf(SpriteKind::Coin), coinsAtStart);
    EXPECT_EQ(monstersAlive(), monstersAtStart);
    // What the player carries is kept.
    EXPECT_EQ(game->player->keys, 1);
    EXPECT_EQ(game->player->coins, 1);
    EXPECT_EQ(game->player->lives, 3);
    EXPECT_EQ(game->weapon, WeaponKind::Grenade);
    EXPECT_EQ(hero()->hp, 3.0f);
}

TEST_F(WarpRoomsAndShop, TheShopThroughItsDoorAndBack) {
    int shops = 0;
    for (int index = 0; index < 10; ++index) {
        enterLevel(index);
        for (Cell door : cellsOf(ProfileSlot::ShopDoor)) {
            const std::string where = "level " + std::to_string(index) + " shop at " + std::to_string(door.column) +
                                      "," + std::to_string(door.row);
            SCOPED_TRACE(where);
            enterLevel(index);
            const std::string background = game->background != nullptr ? game->background->Name() : "";
            game->weapon = WeaponKind::Grenade;
            game->player->keys = 1;
            standOn(door);
            run(10);
            // Up is held here without upThrough, which would let go as soon as the shop opens. It
            // stays down for five more frames, so a key carried over from the door is part of the
            // test.
            hold(KitKeyUp, true);
            runUntil([&] { return game->state == ScreenState::Shop; }, 30);
            ASSERT_EQ(game->state, ScreenState::Shop);
            ++shops;
            run(5);
            hold(KitKeyUp, false);
            run(5);
            // Taken inside the shop, just before Space leaves it, as the place the player must
            // return to.
            const float x = hero()->position->x, y = hero()->position->y;
            tap(KitKeySpace);
            EXPECT_EQ(game->state, ScreenState::GetReady);
            runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
            ASSERT_EQ(game->state, ScreenState::Playing);
            // Play has already resumed when this is read, so a small drift is allowed: 1 px
            // sideways and 2 px in height.
            EXPECT_NEAR(hero()->position->x, x, 1.0f);
            EXPECT_NEAR(hero()->position->y, y, 2.0f);
            EXPECT_EQ(game->background != nullptr ? game->background->Name() : "", background)
                << "the level's backdrop after the shop";
            expectSaneAndSettled(where);
            EXPECT_EQ(game->weapon, WeaponKind::Grenade);
            EXPECT_EQ(game->player->keys, 1);
        }
    }
    EXPECT_GT(shops, 0);
}

}  // namespace
