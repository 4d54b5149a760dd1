// The tile under the standing player's centre: the switch, the exit, the
// shop door, the warp doors and the key doors, with the door hint, the Up
// key and the keys held.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

constexpr int kDoorColumn = 3;
constexpr int kDoorRow = 3;

// A door in cell (3, 3) on the floor of row 4, closed-door art over and
// left of it, the player's start further left.
std::vector<std::vector<int>> doorMap(int door) {
    std::vector<std::vector<int>> rows = groundedMap(7, 5);
    rows[2][2] = Tile::Scenery;
    rows[2][3] = Tile::Scenery;
    rows[3][2] = Tile::Scenery;
    rows[3][3] = door;
    rows[3][0] = Tile::PlayerStart;
    return rows;
}

class Doors : public WorldTest {
protected:
    void onDoor(int door, bool up, int keys) {
        play(doorMap(door));
        standAt(kDoorColumn, kDoorRow);
        game->player->keys = keys;
        game->inputBits = up ? uint32_t{InputBit::Up} : 0u;
    }
    // The four cells of the block whose bottom-right cell is the door.
    std::vector<TileId> block() const {
        return {cell(2, 2), cell(3, 2), cell(2, 3), cell(3, 3)};
    }
};

struct BlockCase {
    const char* name;
    int door;
    bool up;
    int keys;
    float hint;
    bool opens;
    TileId opened;  // the door cell once open
};

TEST_F(Doors, SwitchesAndKeyDoorsOpenTheirBlock) {
    const BlockCase cases[] = {
        {"switch: no key, no Up", Tile::TileSwitch, false, 0, 0.0f, true, 246},
        {"key door 1 with Up and a key", Tile::KeyDoor1, true, 1, 1500.0f, true, 246},
        {"key door 2", Tile::KeyDoor2, true, 2, 1500.0f, true, 256},
        {"key door 3", Tile::KeyDoor3, true, 1, 1500.0f, true, 247},
        {"key door 1 without Up: the hint only", Tile::KeyDoor1, false, 1, 1500.0f, false, 0},
        {"key door 1 without a key: the hint only", Tile::KeyDoor1, true, 0, 1500.0f, false, 0},
        {"key door 4 opens at once, without Up or hint", Tile::KeyDoor4, false, 1, 0.0f, true, 259},
        {"key door 5", Tile::KeyDoor5, false, 1, 0.0f, true, 259},
        {"key door 6, with Up held as well", Tile::KeyDoor6, true, 1, 0.0f, true, 259},
        {"key door 4 without a key: nothing", Tile::KeyDoor4, false, 0, 0.0f, false, 0},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        onDoor(c.door, c.up, c.keys);
        pass();
        EXPECT_EQ(game->doorHintTimer, c.hint);
        EXPECT_EQ(game->state, ScreenState::Playing);
        const bool keyDoor = c.door != Tile::TileSwitch;
        if (c.opens) {
            EXPECT_EQ(block(), (std::vector<TileId>{248, 258, 249, c.opened}));
            EXPECT_EQ(game->player->keys, keyDoor ? c.keys - 1 : c.keys);
        } else {
            EXPECT_EQ(block(), (std::vector<TileId>{Tile::Scenery, Tile::Scenery, Tile::Scenery, c.door}));
            EXPECT_EQ(game->player->keys, c.keys);
        }
    }
}

struct LeaveCase {
    const char* name;
    int door;
    ScreenState state;
    int warpIndex;
};

TEST_F(Doors, UpOnAnExitAShopOrAWarpDoorLeavesThePlay) {
    const LeaveCase cases[] = {
        {"level exit", Tile::LevelExit, ScreenState::LevelFinished, 0},
        {"shop door", Tile::ShopDoor, ScreenState::Shop, 0},
        {"warp door 1", Tile::WarpDoor1, ScreenState::GetReady, 1},
        {"warp door 2", Tile::WarpDoor2, ScreenState::GetReady, 2},
        {"warp door 3", Tile::WarpDoor3, ScreenState::GetReady, 3},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        onDoor(c.door, false, 0);
        pass();
        EXPECT_EQ(game->doorHintTimer, 1500.0f) << "the hint shows without Up";
        EXPECT_EQ(game->state, ScreenState::Playing);

        game->inputBits = InputBit::Up;
        pass();
        EXPECT_EQ(game->state, c.state);
        EXPECT_EQ(game->inWarpRoom, c.warpIndex != 0);
        if (c.warpIndex != 0) {
            EXPECT_EQ(game->warpIndex, c.warpIndex);
        }
    }
}

TEST_F(Doors, LeavingEndsThePassBeforeTheTouchesAndTheSweep) {
    onDoor(Tile::LevelExit, true, 0);
    Actor* coin = spawn(SpriteKind::Coin, game->coinDef, hero()->position->x + 20, hero()->position->y + 20);
    Actor* spent = spawn(SpriteKind::Puff, game->puffDef, 0, 0);
    spent->expired = true;
    const int before = actorCount();
    pass();
    EXPECT_EQ(game->state, ScreenState::LevelFinished);
    EXPECT_FALSE(coin->collected);
    EXPECT_EQ(actorCount(), before);
}

TEST_F(Doors, AKeyDoorSavesTheKeyItUses) {
    onDoor(Tile::KeyDoor3, true, 2);
    pass();
    const std::vector<int> saved = savedProgress();
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[5], 1);
}

TEST_F(Doors, AnOpenedKeyDoorIsAWarpDoorForTheNextFrame) {
    onDoor(Tile::KeyDoor1, true, 1);
    pass();
    EXPECT_EQ(cell(kDoorColumn, kDoorRow), 246);
    EXPECT_EQ(game->state, ScreenState::Playing);
    pass();  // Up still held, the player still on the door
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_TRUE(game->inWarpRoom);
    EXPECT_EQ(game->warpIndex, 1);
}

TEST_F(Doors, OpenedKeyDoorsFourToSixLeaveTheExitWhichNeedsUp) {
    onDoor(Tile::KeyDoor5, false, 2);
    pass();
    EXPECT_EQ(cell(kDoorColumn, kDoorRow), 259);
    pass();
    EXPECT_EQ(game->player->keys, 1) << "an open door takes no second key";
    EXPECT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->doorHintTimer, 1500.0f);
    game->inputBits = InputBit::Up;
    pass();
    EXPECT_EQ(game->state, ScreenState::LevelFinished);
}

TEST_F(Doors, DoorsActOnlyOnAStandingPlayerWithItsCentreInTheMap) {
    onDoor(Tile::LevelExit, true, 0);
    hero()->profile.state = MoveState::Airborne;
    pass();
    EXPECT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->doorHintTimer, 0.0f);

    // The centre one cell right of the door.
    standAt(kDoorColumn + 1, kDoorRow);
    pass();
    EXPECT_EQ(game->state, ScreenState::Playing);

    // The centre above the map's top: no tile at all.
    standAt(kDoorColumn, kDoorRow);
    hero()->position->y = -200.0f;
    pass();
    EXPECT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->doorHintTimer, 0.0f);
}

TEST_F(Doors, ASwitchAtTheMapsCornerKeepsItsWritesInTheMap) {
    std::vector<std::vector<int>> rows = groundedMap(4, 3);
    rows[0][0] = Tile::TileSwitch;
    rows[1][3] = Tile::PlayerStart;
    play(rows);
    standAt(0, 0);
    pass();
    // The pixels left of and above the map fall into column and row 0, so
    // the switch cell ends as the door.
    EXPECT_EQ(cell(0, 0), 246);
    EXPECT_EQ(cell(1, 0), Tile::Empty);
}

}  // namespace
