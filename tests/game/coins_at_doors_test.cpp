// Coins the player takes right before going through a door of the real
// level 0: they fly to the coin counter, and the door that ends the map under
// them does not lose them on the way.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

class CoinsAtDoors : public GameTest {
protected:
    // The player standing on the door cell of the first door of the slot.
    bool standOnDoor(int slot) {
        if (!putPlayerOnDoor(slot)) return false;
        frames(30);  // settles on the floor (the door hint shows)
        return game->player->actor->isOnGround();
    }

    // A coin where the player stands, taken in the next frame; the player
    // then presses Up on the door at once.
    bool takeCoinAndPressUp() {
        const Actor* hero = game->player->actor;
        const Actor* coin =
            game->sprites->createActor(SpriteKind::Coin, game->coinDef, static_cast<int>(hero->position->x),
                                       static_cast<int>(hero->position->y), 0.0f, 0.0f);
        frames(1);
        if (!coin->collected) return false;
        press(KitKeyUp);
        return true;
    }
};

TEST_F(CoinsAtDoors, ACoinTakenJustBeforeTheLevelExitIsCounted) {
    bool standing = false;
    outputOf([&] {
        startPlaying(0);
        standing = standOnDoor(ProfileSlot::LevelExit);
    });
    ASSERT_TRUE(standing);
    const int coins = game->player->coins;
    bool taken = false;
    outputOf([&] { taken = takeCoinAndPressUp(); });
    ASSERT_TRUE(taken);
    ASSERT_EQ(game->state, ScreenState::LevelFinished);
    outputOf([&] {
        for (int i = 0; i < 1000 && game->state == ScreenState::LevelFinished; ++i) frames(1);
    });
    ASSERT_EQ(game->state, ScreenState::LevelMap);
    EXPECT_EQ(game->player->coins, coins + 1) << "the coin taken at the exit is lost";
}

TEST_F(CoinsAtDoors, TheCoinsBesideAWarpDoorAreCountedWhenThePlayerGoesStraightIn) {
    // Level 0, row 7: two coins (columns 32 and 33) just before warp door 2
    // (column 35). The player walks over them and presses Up on the door.
    const Actor* hero = nullptr;
    int coins = 0;
    bool inRoom = false;
    int taken = 0;  // counted or still flying when the door is used
    outputOf([&] {
        startPlaying(0);
        hero = game->player->actor;
        putPlayerInCell(31, 7);
        frames(30);
        coins = game->player->coins;
        headless::setKey(KitKeyRight, true);
        for (int i = 0; i < 300 && hero->position->x + 30.0f < 35 * kTileSize; ++i) frames(1);
        headless::setKey(KitKeyRight, false);
        headless::setKey(KitKeyUp, true);
        for (int i = 0; i < 60 && !game->inWarpRoom; ++i) {
            taken = game->player->coins - coins + coinsInFlight(*game);
            frames(1);
        }
        headless::setKey(KitKeyUp, false);
        inRoom = game->inWarpRoom;
        frames(300);
    });
    ASSERT_TRUE(inRoom);
    ASSERT_GE(taken, 2) << "the player did not take the two coins";
    EXPECT_EQ(game->player->coins, coins + taken) << "the coins taken beside the warp door are lost";
}

}  // namespace
