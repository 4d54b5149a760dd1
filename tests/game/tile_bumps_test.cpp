// The tile bumps: six slots, one per struck cell, each with its effect
// sprite; the tile jumps 30 px and settles through the cell offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

// Drives startTileBump and updateTileBumps directly, setting frameTime by hand, and reads back the
// slots, the level's cell offsets and the effect sprites. A start gives a slot a timer of 250 and
// leaves its offset at zero; the next update counts the timer down and writes the lift to the slot
// and to the cell. A slot whose timer reaches zero can be taken again. playOnGround comes first,
// because the bumps need a running level to put their offsets in.
class TileBumps : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playOnGround(10, 6);
    }
    // Starts a bump of the cell in column `column` of row 2.
    void bump(int column) { game->startTileBump(cellIndex(column, 2), column * 48, 96); }
    CellOffset offsetOf(int column) const { return game->level->cellOffsets[cellIndex(column, 2)]; }
};

// Slot 0 is made busy by hand, so the bump must land in slot 1. The effect sits 4 px right of and
// 20 px below the tile's corner: column 3 of row 2 starts at (144, 96), which gives (148, 116).
TEST_F(TileBumps, ABumpTakesAFreeSlotAndMakesItsFadingEffect) {
    game->bumps[0].timer = 100.0f;
    game->bumps[0].cell = 55;
    bump(3);
    const TileBump& slot = game->bumps[1];
    EXPECT_EQ(slot.timer, 250.0f);
    EXPECT_EQ(slot.cell, cellIndex(3, 2));
    EXPECT_EQ(slot.dx, 0.0f);
    EXPECT_EQ(slot.dy, 0.0f);
    const std::vector<Actor*> effects = actorsOf(SpriteKind::BumpEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->position->x, 3 * 48 + 4);
    EXPECT_EQ(effects[0]->position->y, 96 + 20);
    EXPECT_EQ(effects[0]->velocity->x, 0.0f);
    EXPECT_EQ(effects[0]->lifeTimer, 300.0f);
    EXPECT_EQ(effects[0]->next, nullptr) << "appended at the list's tail";
}

// The first update leaves 250 - 100 = 150, and the second strike must neither reset that nor take
// slot 1.
TEST_F(TileBumps, ACellStillBumpingIsNotBumpedAgain) {
    bump(3);
    game->frameTime = 100.0f;
    game->updateTileBumps();
    bump(3);
    EXPECT_EQ(game->bumps[0].timer, 150.0f) << "the running bump goes on";
    EXPECT_EQ(game->bumps[1].timer, 0.0f);
    EXPECT_EQ(actorsOf(SpriteKind::BumpEffect).size(), 1u);

    // 200 is more than the 150 left, so the timer must stop at zero instead of going negative.
    game->frameTime = 200.0f;
    game->updateTileBumps();
    bump(3);
    EXPECT_EQ(game->bumps[0].timer, 250.0f) << "once settled, a new strike bumps again";
    EXPECT_EQ(actorsOf(SpriteKind::BumpEffect).size(), 2u);
}

// Columns 0 to 5 fill the six slots; the strike on column 7 is dropped whole, without an effect
// sprite.
TEST_F(TileBumps, ASeventhBumpFindsNoSlot) {
    for (int column = 0; column < 6; ++column) bump(column);
    bump(7);
    for (const TileBump& slot : game->bumps) EXPECT_NE(slot.cell, cellIndex(7, 2));
    EXPECT_EQ(actorsOf(SpriteKind::BumpEffect).size(), 6u);
}

// The lift is -30 sin(pi/2 * timer / 250), taken after the frame time is subtracted. With 25 left
// that is -30 sin(pi/20), about -4.693.
TEST_F(TileBumps, TheTileJumpsUpAndSettlesAlongAQuarterSine) {
    bump(4);
    struct Step {
        float frameTime;
        float dy;
    } steps[] = {
        {0.0f, -30.0f},
        {125.0f, -21.2132f},  // -30 sin(pi / 4)
        {100.0f, -4.6930f},   // 25 ms left
        {25.0f, 0.0f},        // settled: the slot is free again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frameTime);
        game->frameTime = s.frameTime;
        game->updateTileBumps();
        EXPECT_NEAR(game->bumps[0].dy, s.dy, 1e-3);
        EXPECT_NEAR(offsetOf(4).dy, s.dy, 1e-3);
        EXPECT_EQ(offsetOf(4).dx, 0.0f);
    }
    EXPECT_EQ(game->bumps[0].timer, 0.0f);
}

// Slot 0 goes 250, 150, 0. In the update that ends it, slot 1 keeps its full 250 and no lift; the
// next update takes 150 off, leaving 100 and a lift of about -17.6.
TEST_F(TileBumps, TheFrameInWhichABumpEndsLeavesTheLaterOnesAsTheyAre) {
    bump(1);
    game->frameTime = 100.0f;
    game->updateTileBumps();
    bump(2);
    game->frameTime = 150.0f;
    game->updateTileBumps();  // slot 0 ends here
    EXPECT_EQ(game->bumps[0].timer, 0.0f);
    EXPECT_EQ(offsetOf(1).dy, 0.0f);
    EXPECT_EQ(game->bumps[1].timer, 250.0f);
    EXPECT_EQ(game->bumps[1].dy, 0.0f);
    EXPECT_EQ(offsetOf(2).dy, 0.0f);
    game->updateTileBumps();
    EXPECT_EQ(game->bumps[1].timer, 100.0f);
    EXPECT_LT(offsetOf(2).dy, -10.0f);
}

// The timer must run on where there is no offset to write: first for a cell number far beyond the
// map, then with the level released. 250 falls to 200 and then to 150.
TEST_F(TileBumps, BumpsRunWithoutALevelAndOutsideItsCells) {
    game->startTileBump(100000, 0, 0);
    game->frameTime = 50.0f;
    game->updateTileBumps();
    EXPECT_EQ(game->bumps[0].timer, 200.0f);
    game->releaseLevel();
    game->updateTileBumps();
    EXPECT_EQ(game->bumps[0].timer, 150.0f);
}

}  // namespace
