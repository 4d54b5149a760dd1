// The moving platforms: the rotating ones' step along a turning direction,
// the sliding ones' turns at walls, and how both set the player down and
// carry it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

// Two ways to bring player and platform together: under() sets up the contact by hand for a single
// pass with exact numbers, and rideFromAbove() lets the player fall onto a platform through whole
// frames.
class Platforms : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playOnGround(20, 12);
    }
    // A platform under the falling player: the player's box bottom reaches
    // into the platform's box.
    Actor* under(int kind, float dx = 0.0f) {
        Actor* self = hero();
        // A fixed place and a slow fall, so that tests can name absolute results such as x 300.5.
        // Tests that need another state or speed overwrite them after the call.
        self->position->x = 300.0f;
        self->position->y = 200.0f;
        self->velocity->x = 0.0f;
        self->velocity->y = 0.2f;
        self->profile.state = MoveState::Airborne;
        // The platform's box top is put 4 px above the player's box bottom, so the boxes overlap.
        // The platform is spawned at y 0 first because its box offset is needed to work out its
        // position.
        const float top = self->position->y + self->boxOffsetY() + self->boxHeight() - 4.0f;
        Actor* platform = spawn(kind, defOf(kind), self->position->x + dx, 0.0f);
        platform->position->y = top - platform->boxOffsetY();
        return platform;
    }
    // A walled room 16 x 10 with the platform's tile at (column, 6) and the
    // player dropped onto the platform from above; true once it rides.
    bool rideFromAbove(int tile, int column, float dx) {
        std::vector<std::vector<int>> rows = groundedMap(16, 10);
        for (int row = 0; row < 9; ++row) {
            rows[row][0] = Tile::Ground;
            rows[row][15] = Tile::Ground;
        }
        rows[6][column] = tile;
        // The map's start tile is away from the platform; the player is moved over the platform
        // once the map is running.
        rows[8][1] = Tile::PlayerStart;
        play(rows);
        const int kind = tile == Tile::SlidingPlatform ? SpriteKind::SlidingPlatform : SpriteKind::RotatingPlatform;
        Actor* platform = actorsOf(kind).at(0);
        Actor* self = hero();
        self->position->x = platform->position->x + dx;
        self->position->y = platform->position->y - 80.0f;
        // Both states are set, so neither still stands for the ground at the start tile.
        self->profile.state = MoveState::Airborne;
        self->profile.pendingState = MoveState::Airborne;
        // Time for the 80 px drop. A player that has not landed by then gives false, which the
        // callers assert on.
        quietly([&] { frames(40); });
        return self->profile.state == MoveState::OnPlatform;
    }
    // The player's y when set down on the platform: the platform's y less the player's box height,
    // cut to a whole pixel. With a box 50 high, a platform at 247.6 gives 197. It reads the
    // platform where it is now, so calling it after a pass includes that pass's move.
    float restingY(const Actor* platform) const {
        return std::trunc(platform->position->y - static_cast<float>(hero()->boxHeight()));
    }
};

TEST_F(Platforms, ARotatingPlatformStepsTwoPxAlongItsTurningDirection) {
    struct SpinCase {
        float spin;
        float dx, dy;
    } cases[] = {{0.0f, 2.0f, 0.0f}, {90.0f, 0.0f, -2.0f}, {180.0f, -2.0f, 0.0f}, {270.0f, 0.0f, 2.0f}};
    // Angles are in degrees and turn anticlockwise on the screen, where y grows downwards: 90
    // steps up, 270 down. The step is taken along the angle held before the pass. Turning first by
    // 0.625 would already shift the first case by about 0.02 px in y, outside the tolerance.
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.spin);
        Actor* platform = spawn(SpriteKind::RotatingPlatform, defOf(SpriteKind::RotatingPlatform), 600.0f, 100.0f);
        platform->spin = c.spin;
        game->frameTime = 12.5f;
        pass();
        EXPECT_NEAR(platform->position->x, 600.0f + c.dx, 1e-3);
        EXPECT_NEAR(platform->position->y, 100.0f + c.dy, 1e-3);
        // The turn follows the frame time: 12.5 ms at 0.05 degrees per ms is 0.625.
        EXPECT_FLOAT_EQ(platform->spin, c.spin + 0.625f);
        game->sprites->removeActor(platform);
    }
}

TEST_F(Platforms, ARotatingPlatformSetsTheFallingPlayerOnItAndTakesItAlong) {
    Actor* platform = under(SpriteKind::RotatingPlatform);
    platform->spin = 90.0f;  // stepping up
    pass();
    const Actor* self = hero();
    EXPECT_EQ(self->profile.state, MoveState::OnPlatform);
    EXPECT_EQ(self->velocity->y, 0.0f);
    // The platform moves up 2 px first, the player is set down on its new height, and the same
    // step is then added to the player. It therefore ends 2 px above the resting height.
    EXPECT_NEAR(self->position->y, restingY(platform) - 2.0f, 1e-3);
    EXPECT_NEAR(self->position->x, 300.0f, 1e-3);
}

struct CarryCase {
    MoveState state;
    float vy;
    bool carried;
};

// In the air the player must be falling, with vy above 0; already riding, its vy must be exactly
// 0. A standing player is left alone even when its vy points down.
TEST_F(Platforms, OnlyAFallingOrRidingPlayerIsCarried) {
    const CarryCase cases[] = {
        {MoveState::Airborne, 0.2f, true},    {MoveState::Airborne, 0.0f, false},
        {MoveState::Airborne, -0.3f, false},  {MoveState::OnPlatform, 0.0f, true},
        {MoveState::OnPlatform, 0.1f, false}, {MoveState::Standing, 0.2f, false},
    };
    for (int kind : {SpriteKind::RotatingPlatform, SpriteKind::SlidingPlatform}) {
        for (const CarryCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " state " << static_cast<int>(c.state) << " vy "
                                            << c.vy);
            Actor* platform = under(kind);
            hero()->profile.state = c.state;
            hero()->velocity->y = c.vy;
            pass();
            // Both halves are needed: an airborne player with vy 0 has no speed either, yet is not
            // riding.
            EXPECT_EQ(hero()->velocity->y == 0.0f && hero()->profile.state == MoveState::OnPlatform, c.carried);
            if (!c.carried) {
                EXPECT_EQ(hero()->position->y, 200.0f);
            }
            game->sprites->removeActor(platform);
        }
    }
}

TEST_F(Platforms, APlayerNoLongerCarriedIsInTheAir) {
    // No platform is near. The riding state lasts only while a platform renews it in the pass,
    // whereas standing is left as it is.
    hero()->profile.state = MoveState::OnPlatform;
    pass();
    EXPECT_EQ(hero()->profile.state, MoveState::Airborne);
    hero()->profile.state = MoveState::Standing;
    pass();
    EXPECT_EQ(hero()->profile.state, MoveState::Standing);
}

struct TurnCase {
    bool blockedLeft;
    bool blockedRight;
    float vx;
    float turned;
};

TEST_F(Platforms, ASlidingPlatformTurnsAtWallsAndKeepsItsSpeed) {
    // A block on the right gives -0.05 and wins when both sides are blocked; a block on the left
    // alone gives 0.05. With no block, 0.05 and -0.05 are kept, and other speeds such as 0 or 0.1
    // become -0.05.
    const TurnCase cases[] = {
        {true, true, 0.05f, -0.05f},  {true, false, -0.05f, 0.05f},  {true, false, 0.05f, 0.05f},
        {false, true, 0.05f, -0.05f}, {false, true, -0.05f, -0.05f}, {false, false, 0.05f, 0.05f},
        {false, false, -0.05f, -0.05f}, {false, false, 0.0f, -0.05f}, {false, false, 0.1f, -0.05f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blockedLeft << c.blockedRight << " " << c.vx);
        Actor* platform = spawn(SpriteKind::SlidingPlatform, defOf(SpriteKind::SlidingPlatform), 700.0f, 100.0f);
        // The pass reads these flags as they stand, so no real wall is needed.
        platform->hits.blockedLeft = c.blockedLeft;
        platform->hits.blockedRight = c.blockedRight;
        platform->velocity->x = c.vx;
        pass();
        EXPECT_EQ(platform->velocity->x, c.turned);
        game->sprites->removeActor(platform);
    }
}

TEST_F(Platforms, ASlidingPlatformPushesThePlayerUnlessAWallIsOnThatSide) {
    // The push is speed times frame time: 0.05 x 10 = 0.5 px. A wall counts only on the side the
    // platform moves to, as the last case shows with a wall behind the player.
    struct PushCase {
        float vx;
        bool wallLeft, wallRight;
        float dx;
        bool forceLeft, forceRight;
    } cases[] = {
        {-0.05f, false, false, -0.5f, true, false},
        {0.05f, false, false, 0.5f, false, true},
        {-0.05f, true, false, 0.0f, false, false},
        {0.05f, false, true, 0.0f, false, false},
        {0.05f, true, false, 0.5f, false, true},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << " " << c.wallLeft << c.wallRight);
        Actor* platform = under(SpriteKind::SlidingPlatform);
        platform->velocity->x = c.vx;
        hero()->hits.blockedLeft = c.wallLeft;
        hero()->hits.blockedRight = c.wallRight;
        // Both flags start true, so one that ends false was cleared by the pass. The flag of the
        // pushed side alone is left true, and a blocked push leaves neither.
        hero()->forceLeftTest = true;
        hero()->forceRightTest = true;
        game->frameTime = 10.0f;
        pass();
        EXPECT_EQ(hero()->profile.state, MoveState::OnPlatform);
        EXPECT_EQ(hero()->position->y, restingY(platform));
        EXPECT_FLOAT_EQ(hero()->position->x, 300.0f + c.dx);
        EXPECT_EQ(hero()->forceLeftTest, c.forceLeft);
        EXPECT_EQ(hero()->forceRightTest, c.forceRight);
        game->sprites->removeActor(platform);
    }
}

TEST_F(Platforms, OfTwoPlatformsARotatingOneAfterAnotherOnlyAddsItsStep) {
    Actor* sliding = under(SpriteKind::SlidingPlatform);
    sliding->velocity->x = 0.05f;
    // Spawned second, so it acts second, and at the same place, so both touch the player. Its spin
    // is left at 0, which makes its step point right.
    spawn(SpriteKind::RotatingPlatform, defOf(SpriteKind::RotatingPlatform), sliding->position->x,
          sliding->position->y);
    game->frameTime = 10.0f;
    pass();
    // The sliding platform sets the height and pushes by 0.5; the rotating
    // one then adds its step of (2, 0).
    EXPECT_EQ(hero()->position->y, restingY(sliding));
    EXPECT_FLOAT_EQ(hero()->position->x, 302.5f);
}

TEST_F(Platforms, OfTwoPlatformsASlidingOneAfterAnotherSetsTheHeightAgain) {
    Actor* rotating = under(SpriteKind::RotatingPlatform);
    rotating->spin = 90.0f;
    // Its box reaches the player's box as the rotating platform leaves it.
    Actor* sliding = spawn(SpriteKind::SlidingPlatform, defOf(SpriteKind::SlidingPlatform), rotating->position->x,
                           rotating->position->y - 6.0f);
    sliding->velocity->x = -0.05f;
    game->frameTime = 10.0f;
    pass();
    EXPECT_EQ(hero()->position->y, restingY(sliding));
    // The rotating platform steps straight up, so only the push of -0.05 x 10 moves the player
    // sideways. The tolerance covers the tiny sideways rest of a 90 degree step.
    EXPECT_NEAR(hero()->position->x, 299.5f, 1e-3);
}

TEST_F(Platforms, ThePlayerRidesASlidingPlatformThroughTheFrames) {
    ASSERT_TRUE(rideFromAbove(Tile::SlidingPlatform, 3, 30.0f));
    Actor* platform = actorsOf(SpriteKind::SlidingPlatform).at(0);
    Actor* self = hero();
    const float startX = platform->position->x;
    // Measured after the landing, so it is the distance the ride has to keep.
    const float offset = self->position->x - platform->position->x;
    quietly([&] { frames(60); });
    EXPECT_EQ(self->profile.state, MoveState::OnPlatform);
    // The platform must really have travelled, or a player and platform both at rest would pass
    // the distance check.
    EXPECT_GT(platform->position->x, startX + 20.0f);
    EXPECT_NEAR(self->position->x - platform->position->x, offset, 1.0f);
    EXPECT_NEAR(self->position->y, restingY(platform), 1.0f);
}

TEST_F(Platforms, APlayerKilledOnAPlatformFallsOutOfTheMap) {
    // Riding either platform, the player dies (its last hop lifts it off):
    // it falls through the map and the dying begins.
    for (const int tile : {Tile::SlidingPlatform, Tile::RotatingPlatform}) {
        SCOPED_TRACE(tile);
        // Each round builds its map anew, because the one before ends with the game in the dying
        // state.
        ASSERT_TRUE(rideFromAbove(tile, 7, 10.0f));
        Actor* self = hero();
        quietly([&] {
            // Far more than the player's health, so one hit kills. The hop gives an upward speed,
            // and a riding player whose vy is not 0 is no longer carried.
            game->player->hurt(100.0f);
            // Runs until the game leaves play, with a limit of 600 frames in case the body stays
            // caught on the platform.
            for (int i = 0; i < 600 && game->state == ScreenState::Playing; ++i) frames(1);
        });
        EXPECT_TRUE(self->gone);
        EXPECT_EQ(game->state, ScreenState::Dying);
    }
}

}  // namespace
