// The camera following the player: where the look-ahead puts the player on
// the screen, the glide towards it, and the shake of a broken power jar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world_fixture.h"

namespace {

class Camera : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playOnGround(40, 20);
        ASSERT_NE(hero(), nullptr);
        hero()->position->x = 900;
        hero()->position->y = 500;
    }

    // Where the centre of the player's 60 x 60 frame is on the screen.
    float screenX() const { return hero()->position->x + 30 - game->level->cameraX; }
    float screenY() const {
        return hero()->position->y + 30 - (game->level->cameraY - static_cast<float>(game->level->topMargin));
    }

    void moving(float vx, float vy) {
        hero()->velocity->x = vx;
        hero()->velocity->y = vy;
    }
};

struct LookAheadCase {
    float speed;
    float onScreenX;  // where the snap puts the player across the screen
    float onScreenY;  // and down it
};

TEST_F(Camera, TheLookAheadLeadsTheMotionExceptAtASpeedOfExactlyOneTenth) {
    const float justAbove = std::nextafter(0.1f, 1.0f);
    const float justBelow = std::nextafter(0.1f, 0.0f);
    const LookAheadCase cases[] = {
        {0.0f, 512.0f, 384.0f},
        {0.25f, 384.0f, 256.0f},   // ahead: 128 px of the way of 512 game ms
        {-0.25f, 640.0f, 512.0f},  // moving left or up: placed right or low
        {0.05f, 486.4f, 358.4f},   // slow motion still leads: no dead zone
        {-0.1f, 563.2f, 435.2f},
        {0.1f, 512.0f, 384.0f},  // exactly one tenth: the middle
        {justAbove, 512.0f - 512.0f * justAbove, 384.0f - 512.0f * justAbove},
        {justBelow, 512.0f - 512.0f * justBelow, 384.0f - 512.0f * justBelow},
        {std::numeric_limits<float>::quiet_NaN(), 512.0f, 384.0f},
    };
    for (const LookAheadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        // Each axis on its own, then both together.
        moving(c.speed, 0.0f);
        game->followCamera(game->level, hero(), false);
        EXPECT_NEAR(screenX(), c.onScreenX, 0.01f);
        EXPECT_NEAR(screenY(), 384.0f, 0.01f);
        moving(0.0f, c.speed);
        game->followCamera(game->level, hero(), false);
        EXPECT_NEAR(screenX(), 512.0f, 0.01f);
        EXPECT_NEAR(screenY(), c.onScreenY, 0.01f);
        moving(c.speed, c.speed);
        game->followCamera(game->level, hero(), false);
        EXPECT_NEAR(screenX(), c.onScreenX, 0.01f);
        EXPECT_NEAR(screenY(), c.onScreenY, 0.01f);
        EXPECT_EQ(game->level->cameraVx, 0.0f);
        EXPECT_EQ(game->level->cameraVy, 0.0f);
    }
}

TEST_F(Camera, TheGlideClosesAShareOfTheWayAndAtMost384PxOfItDownOrUp) {
    moving(0.0f, 0.0f);
    game->frameTime = 10.0f;
    game->shakeTimer = 0.0f;
    game->followCamera(game->level, hero(), false);
    const float x = game->level->cameraX;
    const float y = game->level->cameraY;
    // The player 100 px right of the middle and 1000 px below it.
    hero()->position->x += 100;
    hero()->position->y += 1000;
    game->followCamera(game->level, hero(), true);
    EXPECT_FLOAT_EQ(game->level->cameraX, x + 10 * 0.002f * 100);
    EXPECT_FLOAT_EQ(game->level->cameraY, y + 10 * 0.0015f * 384);
}

TEST_F(Camera, AShakeEndsAtZeroInTheFrameThatStillShakes) {
    moving(0.0f, 0.0f);
    game->followCamera(game->level, hero(), false);
    const float x = game->level->cameraX;
    const float y = game->level->cameraY;
    game->shakeTimer = 10.0f;
    game->frameTime = 16.0f;
    // Without a level or an actor, and in a snap: no shake, no count.
    game->followCamera(nullptr, hero(), true);
    game->followCamera(game->level, nullptr, true);
    game->followCamera(game->level, hero(), false);
    EXPECT_EQ(game->shakeTimer, 10.0f);
    EXPECT_FLOAT_EQ(game->level->cameraX, x);
    EXPECT_FLOAT_EQ(game->level->cameraY, y);
    // The player is where the camera wants it: all the move is the shake's
    // 4 px.
    game->followCamera(game->level, hero(), true);
    EXPECT_EQ(game->shakeTimer, 0.0f);
    EXPECT_NEAR(std::hypot(game->level->cameraX - x, game->level->cameraY - y), 4.0f, 0.001f);
}

}  // namespace
