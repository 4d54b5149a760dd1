// Leaving a warp room: back at the warp exit of the door used, or at the
// level's start when the level has no exit for that room.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "world/actor.h"
#include "world/geometry.h"

namespace {

class WarpRooms : public GameTest {};

TEST_F(WarpRooms, LeavingARoomWithoutAnExitInTheLevelKeepsThePlayerAtTheStart) {
    startPlaying(0);
    ASSERT_NE(game->player->actor, nullptr);
    const float startX = game->player->actor->spawnPosition->x;
    const float startY = game->player->actor->spawnPosition->y;

    game->warpRoom(2);
    ASSERT_TRUE(game->inWarpRoom);
    // As if the level had no exit for room 2: an entry left over from an
    // earlier build, which the rebuild marks absent but keeps the place of.
    game->warpExits[1] = WarpPoint{0, 5 * 48, 2 * 48};
    game->warpRoom(2);

    ASSERT_FALSE(game->inWarpRoom);
    ASSERT_NE(game->player->actor, nullptr);
    if (game->warpExits[1].property == 0) {
        EXPECT_EQ(game->player->actor->position->x, startX);
        EXPECT_EQ(game->player->actor->position->y, startY);
    } else {
        EXPECT_EQ(game->player->actor->position->x, static_cast<float>(game->warpExits[1].x));
        EXPECT_EQ(game->player->actor->position->y, static_cast<float>(game->warpExits[1].y));
    }
}

}  // namespace
