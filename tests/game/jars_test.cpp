// The jars struck from below: what flies out, the checkpoint, the power
// jar's blast, the bump, the sound and what the cell holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/random.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world_fixture.h"

namespace {

// Puts one jar in a small map, hangs the player under it and runs the player's world update, then
// reads back the cell, the new actors, the bump slot, the timers and the sound. The order is
// fixed: withJar() builds the map, strike() then places the player in it, and an update follows.
// Checks on launch speeds rest on the random sequence starting afresh with the map. The later
// tests add monsters around the jar, or call the blast directly at a chosen point.
constexpr int kJarColumn = 3;
constexpr int kJarRow = 2;
// Cells are 48 px wide and high, so the jar's top left corner is at (144, 96).
constexpr int kJarX = kJarColumn * 48;
constexpr int kJarY = kJarRow * 48;

class Jars : public WorldTest {
protected:
    // The jar in cell (3, 2), two clear rows above the floor of row 5.
    void withJar(int jar) {
        std::vector<std::vector<int>> rows = groundedMap(8, 6);
        rows[kJarRow][kJarColumn] = jar;
        // The start is on the floor at the left edge, out of the jar's column, so the player
        // touches the jar just when a test moves it there.
        rows[4][0] = Tile::PlayerStart;
        play(rows);
    }
    // The player in the air under the jar, its head having struck the jar's
    // cell in this frame's step.
    void strike() {
        hangAt(kJarColumn, kJarRow + 1);
        // Recorded by hand, so the update finds a hit without a real collision; a test that wants
        // another state must change it after strike().
        hero()->ceilingCell = cellIndex(kJarColumn, kJarRow);
    }
    // Relies on new actors being appended at the tail: with a count of 1 taken before the update,
    // index 0 is skipped and the rest is returned. An old actor removed in between would shift the
    // indices and hide a new one.
    std::vector<Actor*> newActors(int before) const {
        std::vector<Actor*> list;
        int index = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next, ++index) {
            if (index >= before) list.push_back(a);
        }
        return list;
    }
    // Keeps the list order, so comparing the result also checks the order in which the actors were
    // made.
    static std::vector<int> kindsOf(const std::vector<Actor*>& actors) {
        std::vector<int> kinds;
        for (const Actor* a : actors) kinds.push_back(a->kind);
        return kinds;
    }
};

// What one strike must leave behind: line is the whole log text with its newline, and after is the
// cell's tile, where 0 means the jar is gone.
struct JarCase {
    int jar;
    const char* line;
    TileId after;
    const char* clip;
    std::vector<int> spawned;  // in list order
};

TEST_F(Jars, EachKindGivesItsContentSoundAndCell) {
    using namespace SpriteKind;
    const JarCase cases[] = {
        {JarKind::JarBomb, "jarre bomb\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
        {JarKind::JarEnigma, "jarre enigma\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
        {JarKind::JarFruit1, "jarre fruit1\n", JarKind::JarStd, "breakjarre.ogg", {Coin, BumpEffect}},
        {JarKind::JarFruit2, "jarre fruit2\n", JarKind::JarStd, "breakjarre.ogg", {BigCoin, BumpEffect}},
        {JarKind::JarGold, "jarre gold\n", 0, "breakjarre2.ogg", {BumpEffect, JarDebris, JarDebris, JarDebris}},
        {JarKind::JarInv, "jarre inv\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
        {JarKind::JarLife, "jarre life\n", 0, "breakjarre2.ogg",
         {ExtraLife, BumpEffect, JarDebris, JarDebris, JarDebris}},
        {JarKind::JarOrange, "jarre orange\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
        {JarKind::JarPow, "jarre pow\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
        {JarKind::JarStd, "jarre std\n", JarKind::JarStd, "breakjarre.ogg", {BumpEffect}},
    };
    loadSounds({"breakjarre.ogg", "breakjarre2.ogg"});
    for (const JarCase& c : cases) {
        SCOPED_TRACE(c.line);
        withJar(c.jar);
        strike();
        // Counted after the map and the player are in place and before the update, so that just
        // the strike's own actors count as new.
        const int before = actorCount();
        std::string log;
        const std::vector<std::string> clips = clipsPlayedBy([&] { game->updatePlayerWorld(); }, &log);
        EXPECT_EQ(log, c.line);
        EXPECT_EQ(clips, std::vector<std::string>{c.clip});
        EXPECT_EQ(cell(kJarColumn, kJarRow), c.after);
        EXPECT_EQ(kindsOf(newActors(before)), c.spawned);
        EXPECT_EQ(game->bumps[0].timer, 250.0f);
        EXPECT_EQ(game->bumps[0].cell, cellIndex(kJarColumn, kJarRow));
        // The gold case comes midway, yet the cases after it expect -1 again, so building the next
        // map has to clear the checkpoint. The shake timer is held to the same rule by the plain
        // jar after the power jar.
        EXPECT_EQ(game->checkpointX, c.jar == JarKind::JarGold ? kJarX : -1);
        EXPECT_EQ(game->checkpointY, c.jar == JarKind::JarGold ? kJarY : -1);
        EXPECT_EQ(game->shakeTimer, c.jar == JarKind::JarPow ? 1000.0f : 0.0f);
    }
}

TEST_F(Jars, WhatFliesOutStartsAboveTheCellWithTheFirstDraws) {
    // The sequence's first draws are 41 and 18467: 41 % 60 and 18467 % 10.
    struct Flight {
        int jar;
        int kind;
        float vy;
    } flights[] = {
        {JarKind::JarFruit1, SpriteKind::Coin, -0.61f},
        {JarKind::JarFruit2, SpriteKind::BigCoin, -0.61f},
        {JarKind::JarLife, SpriteKind::ExtraLife, -0.51f},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.kind);
        withJar(f.jar);
        strike();
        pass();
        const std::vector<Actor*> flying = actorsOf(f.kind);
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying[0]->position->x, kJarX);
        // 96 - 30 = 66 exactly, although a velocity is already set: the check comes before the
        // actor's first move.
        EXPECT_EQ(flying[0]->position->y, kJarY - 30);
        EXPECT_FLOAT_EQ(flying[0]->velocity->x, 0.02f);
        // The first draw gives 41 % 60 = 41, which fits -0.2 - 0.41 = -0.61 for the coins and -0.1
        // - 0.41 = -0.51 for the life.
        EXPECT_FLOAT_EQ(flying[0]->velocity->y, f.vy);
        EXPECT_TRUE(flying[0]->gravity);
        EXPECT_TRUE(flying[0]->physics);
    }
}

TEST_F(Jars, ABrokenJarsDebrisFallsThroughTheTiles) {
    withJar(JarKind::JarGold);
    strike();
    pass();
    const std::vector<Actor*> debris = actorsOf(SpriteKind::JarDebris);
    ASSERT_EQ(debris.size(), 3u);
    // Matched by index, so the pieces must be made in this order: left, right, straight up.
    const float drift[] = {-0.05f, 0.05f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(debris[i]->position->x, kJarX);
        EXPECT_EQ(debris[i]->position->y, kJarY - 30);
        EXPECT_EQ(debris[i]->velocity->x, drift[i]);
        EXPECT_LE(debris[i]->velocity->y, -0.1f);
        EXPECT_GE(debris[i]->velocity->y, -0.7f);
        EXPECT_TRUE(debris[i]->gravity);
        // Unlike the coins and the life, the pieces have physics off while gravity stays on, which
        // lets them drop past the floor.
        EXPECT_FALSE(debris[i]->physics);
    }
    EXPECT_STREQ(game->message, "Check point");
    EXPECT_EQ(game->messageTimer, 1100.0f);
    const Actor* effect = actorsOf(SpriteKind::BumpEffect).at(0);
    EXPECT_EQ(effect->position->x, kJarX + 4);
    EXPECT_EQ(effect->position->y, kJarY + 20);
}

TEST_F(Jars, EachPieceDrawsItsOwnLaunchJustBeforeItIsMade) {
    // The sequence runs 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
    // 26962; every new actor's strip takes one draw for its first frame. The
    // life jar: its life's vy and vx, the life, the bump effect, then each
    // piece's vy and the piece. The gold jar: the bump effect, then the same.
    struct Case {
        int jar;
        // Worked from the sequence: the life jar's first piece gets the fifth draw, 19169 % 60 =
        // 29, so -0.1 - 0.29 = -0.39. The gold jar's first piece gets the second, 18467 % 60 = 47,
        // so -0.57. An added, dropped or reordered draw changes these values.
        float debrisVy[3];
    } cases[] = {
        {JarKind::JarLife, {-0.39f, -0.28f, -0.32f}},
        {JarKind::JarGold, {-0.57f, -0.5f, -0.14f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jar);
        withJar(c.jar);
        strike();
        pass();
        const std::vector<Actor*> debris = actorsOf(SpriteKind::JarDebris);
        ASSERT_EQ(debris.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(debris[i]->velocity->y, c.debrisVy[i]) << i;
    }
}

TEST_F(Jars, OnlyAJarStruckFromBelowInTheAirCounts) {
    // Standing with the cell recorded, no cell recorded, an ordinary tile.
    withJar(JarKind::JarFruit1);
    strike();
    // Has to follow strike(), which sets up the airborne hit that this line spoils in one respect.
    hero()->profile.state = MoveState::Standing;
    pass();
    EXPECT_EQ(cell(kJarColumn, kJarRow), JarKind::JarFruit1);

    strike();
    hero()->ceilingCell = -1;
    pass();
    EXPECT_EQ(cell(kJarColumn, kJarRow), JarKind::JarFruit1);

    // The strike itself is complete here, so the tile alone decides that nothing happens.
    withJar(Tile::Ground);
    strike();
    pass();
    EXPECT_EQ(cell(kJarColumn, kJarRow), Tile::Ground);
    EXPECT_EQ(game->bumps[0].timer, 0.0f);
    EXPECT_TRUE(actorsOf(SpriteKind::BumpEffect).empty());
}

TEST_F(Jars, APlainJarBumpsAndSoundsEachTimeAndNeverChanges) {
    loadSounds({"breakjarre.ogg"});
    withJar(JarKind::JarStd);
    for (int strikeNumber = 0; strikeNumber < 3; ++strikeNumber) {
        SCOPED_TRACE(strikeNumber);
        strike();
        EXPECT_EQ(clipsPlayedBy([&] { game->updatePlayerWorld(); }), std::vector<std::string>{"breakjarre.ogg"});
        EXPECT_EQ(cell(kJarColumn, kJarRow), JarKind::JarStd);
        EXPECT_EQ(game->bumps[0].timer, 250.0f);
        // Without this the next round's check for 250 could pass on the value left by this round.
        game->bumps[0].timer = 0.0f;  // as if the bump had settled
    }
}

// Here the jump itself must record the ceiling cell, as strike() is not used. A plain jar gives no
// coin, so one coin and a JarStd cell mean the fruit came out a single time.
TEST_F(Jars, AJumpIntoAJarThroughTheFrameUpdateStrikesItOnce) {
    withJar(JarKind::JarFruit1);
    standAt(kJarColumn, 4);
    hero()->velocity->y = -0.7f;
    hero()->profile.state = MoveState::Airborne;
    hero()->profile.pendingState = MoveState::Airborne;
    for (int i = 0; i < 60; ++i) quietly([&] { frames(1); });
    EXPECT_EQ(cell(kJarColumn, kJarRow), JarKind::JarStd);
    EXPECT_EQ(actorsOf(SpriteKind::Coin).size(), 1u);
}

class PowJar : public Jars {
protected:
    // Bees are spawned from the caterpillar's definition too; just the kind differs. The hit
    // points are set after spawning so that a test can tell an untouched monster by its 3.
    Actor* monsterAt(float x, float y, int kind = SpriteKind::Caterpillar) {
        Actor* m = spawn(kind, game->monsters->monsterDefs[0], x, y);
        m->hp = 3.0f;
        return m;
    }
};

TEST_F(PowJar, KillsTheLivingMonstersWithin600PxAndCountsEachKill) {
    withJar(JarKind::JarPow);
    const float x = 1000.0f;
    const float y = 500.0f;
    // 360² + 479² = 359041, whose root is 599.2. One pixel more in height would make it exactly
    // 600, which is already outside.
    Actor* near = monsterAt(x + 360.0f, y - 479.0f);   // 599.2 px
    Actor* edge = monsterAt(x - 600.0f, y);            // 600 px: outside
    Actor* bee = monsterAt(x, y + 10.0f, SpriteKind::BeeCircle);
    // At distance 0, so nothing but its dead flag keeps it from being counted; a third kill would
    // leave xp at 2.
    Actor* corpse = monsterAt(x, y);
    corpse->dead = true;
    Actor* coin = spawn(SpriteKind::Coin, game->coinDef, x, y);
    // One short of the level: the first kill makes 20, which raises the level and resets xp to 0,
    // and the second leaves 1.
    game->player->xp = 19;
    quietly([&] { game->powJar(static_cast<int>(x), static_cast<int>(y)); });

    EXPECT_TRUE(near->dead);
    EXPECT_TRUE(bee->dead);
    EXPECT_FALSE(edge->dead);
    EXPECT_EQ(edge->hp, 3.0f);
    EXPECT_FALSE(coin->dead);
    // Two kills: the 20th point raises the level, the 21st starts anew.
    EXPECT_EQ(game->player->xpLevel, 1);
    EXPECT_EQ(game->player->skillPoints, 1);
    EXPECT_EQ(game->player->xp, 1);
    const std::vector<int> saved = savedProgress();  // saved after each kill
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[1], 1);
    EXPECT_EQ(saved[3], 1);
}

TEST_F(PowJar, StruckItShakesTheCameraAndBlastsFromTheCellsCorner) {
    withJar(JarKind::JarPow);
    // 500 and 700 px from the jar's corner lie on either side of the 600 px limit, so one kill and
    // one point are expected.
    Actor* near = monsterAt(kJarX + 500.0f, kJarY);
    Actor* far = monsterAt(kJarX + 700.0f, kJarY);
    strike();
    pass();
    EXPECT_EQ(game->shakeTimer, 1000.0f);
    EXPECT_TRUE(near->dead);
    EXPECT_FALSE(far->dead);
    EXPECT_EQ(game->player->xp, 1);
}

}  // namespace
