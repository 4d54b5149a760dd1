// The rail beams: the six slots, the flight and the fading of a beam, its
// hits on the monsters whose box edges it crosses, and its drawing.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "world/geometry.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Checks the beam slots by calling the game's addRail and updateRails directly on an open-floor
// map, then reading game->rails, the monsters' hp and the recorded drawing calls. Tests that
// depend on elapsed time set frameTime by hand before updateRails, so one call is one frame of
// known length and the expected numbers can be worked out exactly. A slot goes from addRail, which
// fills it, through updateRails, which ages, moves and applies it, to release, after which it can
// be filled again.
class Rails : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        build(kOpenFloor);
    }

    // The game's addRail prints a line on each call, so it runs inside printedBy; tests that check
    // that text call the game's method themselves.
    void addRail(int x1, int y1, int x2, int y2, float vx, float vy) {
        printedBy([&] { game->addRail(x1, y1, x2, y2, vx, vy); });
    }

    // A slot is live while its timer is above zero; start, end and velocity are null once a beam
    // has run out, so the timer is what gets counted.
    int liveRails() const {
        int live = 0;
        for (const RailSlot& rail : game->rails) live += rail.timer > 0.0f ? 1 : 0;
        return live;
    }
};

TEST_F(Rails, ABeamTakesTheFirstFreeSlotGreenAtFullOpacity) {
    EXPECT_EQ(printedBy([&] { game->addRail(10, 20, 210, 20, 0.9f, 0.0f); }), "addRail\n");
    const RailSlot& rail = game->rails[0];
    EXPECT_EQ(rail.timer, 1000.0f);
    // An assertion, since the lines below read through the pointer.
    ASSERT_NE(rail.start, nullptr);
    EXPECT_EQ(rail.start->x, 10.0f);
    EXPECT_EQ(rail.start->y, 20.0f);
    EXPECT_EQ(rail.end->x, 210.0f);
    EXPECT_EQ(rail.end->y, 20.0f);
    EXPECT_EQ(rail.velocity->x, 0.9f);
    EXPECT_EQ(rail.velocity->y, 0.0f);
    EXPECT_EQ(rail.red, 0.0f);
    EXPECT_EQ(rail.green, 1.0f);
    EXPECT_EQ(rail.blue, 0.0f);
    EXPECT_FLOAT_EQ(rail.alpha, 0.6f);

    addRail(0, 0, 0, -200, 0.0f, -0.9f);
    EXPECT_EQ(game->rails[1].timer, 1000.0f);
    // Slot 1 is still live here, so the next beam landing in slot 0 shows that the search begins
    // at the front, not after the last slot used.
    game->rails[0].release();
    addRail(5, 5, 6, 6, 0.0f, 0.0f);
    EXPECT_EQ(game->rails[0].start->x, 5.0f);  // the freed slot comes first
    EXPECT_EQ(liveRails(), 2);
}

TEST_F(Rails, WithTheRedRailBoughtTheBeamIsRed) {
    // Index 6 of owned; the same entry also raises the firing rate in the held-fire test below.
    game->player->owned[9 - 3] = 1;
    addRail(10, 20, 210, 20, 0.9f, 0.0f);
    EXPECT_EQ(game->rails[0].red, 1.0f);
    EXPECT_EQ(game->rails[0].green, 0.0f);
    EXPECT_EQ(game->rails[0].blue, 0.0f);
}

TEST_F(Rails, ASeventhBeamIsDropped) {
    // Start x runs from 0 to 5, so a start at 99 can only come from the seventh beam.
    for (int i = 0; i < kRailCount; ++i) addRail(i, 0, i + 200, 0, 0.9f, 0.0f);
    EXPECT_EQ(liveRails(), 6);
    // The line is printed even when no slot is free, so it is no proof that a beam was added.
    EXPECT_EQ(printedBy([&] { game->addRail(99, 99, 299, 99, 0.9f, 0.0f); }), "addRail\n");
    for (const RailSlot& rail : game->rails) EXPECT_NE(rail.start->x, 99.0f);
}

TEST_F(Rails, ABeamMovesByItsVelocityAndIsFreedAfter1000Ms) {
    // Velocity is in pixels per millisecond: in 10 ms, 0.9 moves x by 9 and -0.1 moves y by -1,
    // for both ends alike.
    addRail(100, 50, 300, 50, 0.9f, -0.1f);
    game->frameTime = 10.0f;
    game->updateRails();
    // A reference, so the later checks see the slot as updateRails leaves it.
    const RailSlot& rail = game->rails[0];
    EXPECT_FLOAT_EQ(rail.timer, 990.0f);
    EXPECT_FLOAT_EQ(rail.start->x, 109.0f);
    EXPECT_FLOAT_EQ(rail.start->y, 49.0f);
    EXPECT_FLOAT_EQ(rail.end->x, 309.0f);
    EXPECT_FLOAT_EQ(rail.end->y, 49.0f);

    game->frameTime = 985.0f;
    game->updateRails();
    EXPECT_FLOAT_EQ(rail.timer, 5.0f);
    EXPECT_NE(rail.start, nullptr);
    game->frameTime = 10.0f;  // past the end: 0, and the slot is free
    game->updateRails();
    EXPECT_EQ(rail.timer, 0.0f);
    EXPECT_EQ(rail.start, nullptr);
    EXPECT_EQ(rail.end, nullptr);
    EXPECT_EQ(rail.velocity, nullptr);
}

TEST_F(Rails, ABeamShowsAt06For400MsThenFadesOut) {
    // Opacity is the timer divided by 1000, capped at 0.6: 600 still gives 0.6, while 599 gives
    // 0.599.
    struct FadeCase {
        float timerAfter;
        float alpha;
    } cases[] = {{990.0f, 0.6f}, {600.0f, 0.6f}, {599.0f, 0.599f}, {400.0f, 0.4f}, {100.0f, 0.1f}, {1.0f, 0.001f}};
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.timerAfter);
        for (RailSlot& rail : game->rails) rail.release();
        addRail(0, 0, 200, 0, 0.0f, 0.0f);
        // The frame's 10 ms come off before the opacity is worked out, so the timer starts 10
        // higher than the case names.
        game->rails[0].timer = c.timerAfter + 10.0f;
        game->frameTime = 10.0f;
        game->updateRails();
        EXPECT_FLOAT_EQ(game->rails[0].timer, c.timerAfter);
        EXPECT_NEAR(game->rails[0].alpha, c.alpha, 1e-5);
    }
}

TEST_F(Rails, TheBeamHitsEveryMonsterWhoseBoxEdgeItCrossesInEveryFrame) {
    // Caterpillar boxes are 40 x 30, 4 px in from the left and 5 down.
    Actor* crossed = spawnMonster(300.0f, 100.0f);      // box 304..344 x 105..135
    Actor* holdsIt = spawnMonster(100.0f, 100.0f);      // box 104..144: holds the whole beam
    Actor* below = spawnMonster(300.0f, 200.0f);
    // Crosses both the left edge at 304 and the right edge at 344, yet costs the monster only one
    // hit a frame.
    addRail(250, 120, 450, 120, 0.0f, 0.0f);
    // Lies wholly within 104..144 x 105..135 and so crosses no edge, which is why that monster
    // keeps its 3 hit points.
    addRail(110, 120, 130, 120, 0.0f, 0.0f);
    game->frameTime = 10.0f;
    for (int frame = 0; frame < 3; ++frame) printedBy([&] { game->updateRails(); });
    EXPECT_FLOAT_EQ(crossed->hp, 3.0f - 3 * 0.5f);  // strength 0: 1 a frame, halved
    EXPECT_FLOAT_EQ(holdsIt->hp, 3.0f);
    EXPECT_FLOAT_EQ(below->hp, 3.0f);
}

TEST_F(Rails, TheBeamMovesBeforeItIsTestedAgainstTheBoxes) {
    // A box from x 304 to 344; vertical beams 9 px to the left of an edge,
    // moving right 9 px in the frame.
    struct MoveCase {
        const char* name;
        int x;
        bool hits;
    } cases[] = {
        {"moves onto the left edge's span", 297, true},
        {"starts inside the span, leaves it", 337, false},
    };
    // With the 9 px step, 297 becomes 306, inside 304..344, and the beam cuts the top and bottom
    // edges; 337 becomes 346, past the right edge, and misses.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(kOpenFloor);
        Actor* monster = spawnMonster(300.0f, 100.0f);  // box 304..344 x 105..135
        addRail(c.x, 80, c.x, 160, 0.9f, 0.0f);
        game->frameTime = 10.0f;
        printedBy([&] { game->updateRails(); });
        EXPECT_FLOAT_EQ(monster->hp, c.hits ? 2.5f : 3.0f);
    }
}

TEST_F(Rails, AKillByTheBeamGivesAnExperiencePoint) {
    game->player->strength = 2;  // 3 a frame: 1.5 of the 3 hit points
    Actor* monster = spawnMonster(300.0f, 100.0f);
    addRail(320, 50, 320, 250, 0.0f, 0.0f);
    game->frameTime = 10.0f;
    printedBy([&] { game->updateRails(); });
    EXPECT_FLOAT_EQ(monster->hp, 1.5f);
    EXPECT_EQ(game->player->xp, 0);
    // The second 1.5 takes the hit points from 1.5 to 0, and the experience point comes in that
    // same frame.
    printedBy([&] { game->updateRails(); });
    EXPECT_TRUE(monster->dead);
    EXPECT_EQ(game->player->xp, 1);
    printedBy([&] { game->updateRails(); });  // a dead monster gives no more
    EXPECT_EQ(game->player->xp, 1);
}

TEST_F(Rails, TheBeamIsDrawnInViewWithItsColourAndOpacity) {
    game->level->cameraX = 100.0f;
    game->level->cameraY = 50.5f;  // the map's top margin is 480
    ASSERT_EQ(game->level->topMargin, 480);
    // Zero velocity keeps the end points fixed through the updateRails call below, so the expected
    // coordinates don't depend on the frame time.
    addRail(300, 120, 500, 120, 0.0f, 0.0f);
    addRail(300, 300, 300, 100, 0.0f, 0.0f);
    game->rails[1].release();

    headless::clearCalls();
    headless::recordCalls(true);
    game->updateRails();
    headless::recordCalls(false);
    // The segment width is set during updateRails, so it is looked up in that recording, before
    // renderCalls makes its own.
    const int width = findCall(headless::calls(), "SetSegmentWidth", "sprites.png");
    ASSERT_GE(width, 0);
    EXPECT_EQ(headless::calls()[width].args, std::vector<double>{8.0});

    const std::vector<headless::KitCall> calls = renderCalls();
    const int first = findCall(calls, "DrawSegment", "sprites.png");
    ASSERT_GE(first, 0);
    EXPECT_EQ(findCall(calls, "DrawSegment", "", first + 1), -1);  // the freed slot draws nothing
    // x - 100 and y - (50.5 - 480), truncated toward zero.
    const std::vector<double> expected = {200, 549, 400, 549, 0, 1, 0, 0.6f, 0.6f};
    ASSERT_EQ(calls[first].args.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(calls[first].args[i], expected[i], 1e-6) << i;
}

TEST_F(Rails, WithoutALevelBeamsNeitherAgeNorDraw) {
    addRail(300, 120, 500, 120, 0.0f, 0.0f);
    // Kept so the level can be put back at the end; the checks in between are EXPECTs, because a
    // failed ASSERT would return before that happens.
    Level* kept = game->level;
    game->level = nullptr;
    game->frameTime = 10.0f;
    game->updateRails();
    EXPECT_EQ(game->rails[0].timer, 1000.0f);
    headless::clearCalls();
    headless::recordCalls(true);
    game->drawRails();
    headless::recordCalls(false);
    EXPECT_EQ(findCall(headless::calls(), "DrawSegment", ""), -1);
    game->level = kept;
}

TEST_F(Rails, HeldFireKeepsTwoBeamsLiveOrFourWithTheFastRail) {
    // A beam lasts 1000 ms and is freed in the world step before the firing
    // of the same frame.
    game->weapon = WeaponKind::Rail;
    placeHero(100.0f, 150.0f);
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        for (RailSlot& rail : game->rails) rail.release();
        game->player->owned[9 - 3] = fast ? 1 : 0;
        game->weaponCooldown = 0.0f;
        int most = 0;
        // 300 frames of 10 ms span three beam lifetimes. With one beam a shot, a peak of 2 means
        // shots at least 500 but under 1000 ms apart, and a peak of 4 means at least 250 but under
        // about 333 ms.
        for (int frame = 0; frame < 300; ++frame) {
            game->frameTime = 10.0f;
            printedBy([&] {
                game->updateRails();
                game->weaponCooldown -= game->frameTime;
                // Without the clamp, a cooldown that steps below zero would miss the test for
                // exactly 0 and the weapon would stop firing.
                if (game->weaponCooldown < 0) game->weaponCooldown = 0;
                if (game->weaponCooldown == 0) game->fireWeapon();
            });
            if (liveRails() > most) most = liveRails();
        }
        EXPECT_EQ(most, fast ? 4 : 2);
    }
}

}  // namespace
