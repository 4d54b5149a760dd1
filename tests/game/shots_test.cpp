// Shots after firing: trails, the end of life and the explosions, the stop
// at solid tiles and the rockets' broken jars, the hits on monsters with
// their damage and rewards, the homing shot's steering and the blast.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"
#include "game/content_tables.h"
#include "game/game.h"
#include "game/player.h"
#include "support/level_fixture.h"
#include "world/geometry.h"
#include "world/level.h"
#include "world/random.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Each test builds a small world, places monsters and shots in it by hand, calls updateShots once
// through update(), then reads back the actors, the tiles and the sounds. Only that one step of
// the game runs, so a shot stays where it was put, and moving or sweeping actors never mixes into
// a result.
class Shots : public CombatTest {
protected:
    // The base fixture is set up first because build() and placeHero() work on the game it made.
    // The hero starts at (40, 150), clear of the cells and monsters used below; tests that need
    // another floor or place build again.
    void SetUp() override {
        CombatTest::SetUp();
        build(kOpenFloor);
        placeHero(40.0f, 150.0f);
    }

    // The definition is looked up in the running game. The default branch serves the grenade, so a
    // kind that is no shot at all would also get the grenade's definition.
    int defOf(int kind) const {
        switch (kind) {
        case SpriteKind::GunShot: return game->gunShotDef;
        case SpriteKind::RocketShot: return game->rocketShotDef;
        case SpriteKind::HomingShot: return game->homingShotDef;
        default: return game->grenadeShotDef;
        }
    }

    // A shot of the kind at (x, y), already `age` game ms old.
    Actor* shoot(int kind, float x, float y, float vx, float vy, float age = 0.0f) {
        // The actor is made at (0, 0) and then moved by writing its position, so fractions such as
        // 400.5 stand exactly as given. The truncation checks depend on them.
        Actor* shot = spawn(kind, defOf(kind), 0, 0, vx, vy);
        shot->position->x = x;
        shot->position->y = y;
        // A shot's age is kept as a negative lifeTimer: an age of 1801 is stored as -1801. Sparks,
        // by contrast, carry a positive one, 500.
        shot->lifeTimer = -age;
        return shot;
    }

    // Returns the sounds played during this one call, in order, so a test can check both that a
    // sound came and which came first.
    std::vector<std::string> update() {
        return soundsOf([&] { game->updateShots(); });
    }
};

// Gives the expected sounds the same type as what update() returns, so the two lists can be
// compared whole, order included.
std::vector<std::string> names(std::initializer_list<const char*> list) {
    std::vector<std::string> out;
    for (const char* name : list) out.push_back(name);
    return out;
}

// The age limits are exclusive: a gun shot, rocket or homing shot lives on at exactly 1800 and
// ends above it, even at 1800.5; a grenade does the same at 2000. The gun shot just vanishes, the
// others explode, and only the grenade's explosion pushes actors away.
TEST_F(Shots, EachShotEndsAtItsAge) {
    struct AgeCase {
        const char* name;
        int kind;
        float age;
        bool ends;
        bool explodes;
        bool blasts;
    } cases[] = {
        {"gun at 1800", SpriteKind::GunShot, 1800, false, false, false},
        {"gun past 1800", SpriteKind::GunShot, 1801, true, false, false},
        {"rocket at 1800", SpriteKind::RocketShot, 1800, false, false, false},
        {"rocket past 1800", SpriteKind::RocketShot, 1801, true, true, false},
        {"homing past 1800", SpriteKind::HomingShot, 1800.5f, true, true, false},
        {"grenade at 2000", SpriteKind::GrenadeShot, 2000, false, false, false},
        {"grenade past 2000", SpriteKind::GrenadeShot, 2001, true, true, true},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so explosions and speeds left by the last one are not
        // counted again. The hero is placed after it, since the build replaces the world he stands
        // in.
        build(kOpenFloor);
        Actor* hero = placeHero(380.0f, 60.0f);
        Actor* near = spawnMonster(460.0f, 108.0f);  // 51.5 px from the centre, not touching
        Actor* shot = shoot(c.kind, 400.5f, 100.25f, 0.1f, 0.0f, c.age);
        const std::vector<std::string> played = update();

        EXPECT_EQ(shot->expired, c.ends);
        // Sparks belong to strikes on tiles and monsters; running out of age leaves none.
        EXPECT_TRUE(actorsOf(SpriteKind::Spark).empty());
        const std::vector<Actor*> blasts = actorsOf(SpriteKind::Explosion);
        ASSERT_EQ(blasts.size(), c.explodes ? 1u : 0u);
        EXPECT_EQ(played, c.explodes ? names({"explosion.ogg"}) : std::vector<std::string>{});
        if (c.explodes) {
            // At the centre less 32, truncated, at rest.
            const float cx = 400.5f + static_cast<float>(shot->frameWidth() / 2);
            const float cy = 100.25f + static_cast<float>(shot->frameHeight() / 2);
            EXPECT_FLOAT_EQ(blasts[0]->position->x, std::trunc(cx - 32.0f));
            EXPECT_FLOAT_EQ(blasts[0]->position->y, std::trunc(cy - 32.0f));
            EXPECT_FLOAT_EQ(blasts[0]->velocity->x, 0.0f);
        }
        // The hero's corner at (380, 60) is 28 px left of and 48 px above the blast at (408, 108),
        // about 56 px away and so within reach; he is thrown left and up.
        if (c.blasts) {
            EXPECT_FLOAT_EQ(near->velocity->x, 0.5f);  // straight away from (408, 108)
            EXPECT_NEAR(near->velocity->y, 0.0f, 1e-6);
            EXPECT_LT(hero->velocity->x, 0.0f);
            EXPECT_LT(hero->velocity->y, 0.0f);
        } else {
            // A rocket's explosion stands in the same place with the same neighbours, yet moves
            // nobody.
            EXPECT_EQ(near->velocity->x, 0.0f);
            EXPECT_EQ(hero->velocity->x, 0.0f);
        }
    }
}

// One update adds 10 ms to the trail timer, and a puff comes when it reaches 50: 40 + 10 puffs, 39
// + 10 = 49 does not.
TEST_F(Shots, RocketsAndGrenadesLeaveAPuffEvery50Ms) {
    struct TrailCase {
        int kind;
        float trailBefore;
        bool puffs;
    } cases[] = {
        {SpriteKind::RocketShot, 40.0f, true}, {SpriteKind::HomingShot, 45.0f, true},
        {SpriteKind::GrenadeShot, 40.0f, true}, {SpriteKind::RocketShot, 39.0f, false},
        {SpriteKind::GunShot, 45.0f, false},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.trailBefore);
        build(kOpenFloor);
        // The fractions show that the puff's place is truncated: 300.75 becomes 300 and 60.5
        // becomes 60.
        Actor* shot = shoot(c.kind, 300.75f, 60.5f, 0.0f, 0.0f);
        shot->trailTimer = c.trailBefore;
        update();
        const std::vector<Actor*> puffs = actorsOf(SpriteKind::Puff);
        ASSERT_EQ(puffs.size(), c.puffs ? 1u : 0u);
        if (c.puffs) {
            EXPECT_FLOAT_EQ(puffs[0]->position->x, 300.0f);
            EXPECT_FLOAT_EQ(puffs[0]->position->y, 60.0f);
            // Starting from 45 the timer reaches 55, and the 5 ms over are not carried into the
            // next puff.
            EXPECT_EQ(shot->trailTimer, 0.0f);  // the remainder is dropped
        } else {
            // A gun shot has no trail, so its timer is not even advanced: 45 stays 45, while the
            // rocket's 39 becomes 49.
            const float expected = c.kind == SpriteKind::GunShot ? c.trailBefore : c.trailBefore + 10.0f;
            EXPECT_FLOAT_EQ(shot->trailTimer, expected);
        }
    }
}

TEST_F(Shots, AShotAtTheLevelsEdgeEnds) {
    Actor* shot = shoot(SpriteKind::GunShot, 0.0f, 60.0f, -0.7f, 0.0f);
    // Set by hand, because updateShots only reacts to this flag. The shot then ends without a
    // spark, unlike one that strikes a tile.
    shot->hitBounds = true;
    update();
    EXPECT_TRUE(shot->expired);
    EXPECT_TRUE(actorsOf(SpriteKind::Spark).empty());
}

// A strike ends the shot, stops it dead and leaves a spark. Rockets and homing shots also play
// their own sound and break the common jars; gun shots and grenades break none. Gold, power and
// life jars stop a rocket but stay whole, while invisible jars, sunken solids, one-way floors and
// ledges let shots through.
TEST_F(Shots, SolidTilesStopShotsAndRocketsBreakTheCommonJars) {
    struct TileCase {
        const char* name;
        int kind;
        TileId tile;
        bool stops;
        bool breaks;
        std::vector<std::string> sounds;
    } cases[] = {
        {"gun, solid ground", SpriteKind::GunShot, 40, true, false, {}},
        {"rocket, solid ground", SpriteKind::RocketShot, 40, true, false, names({"rocketexplode.ogg"})},
        {"gun, fruit jar", SpriteKind::GunShot, JarKind::JarFruit1, true, false, {}},
        {"grenade, fruit jar", SpriteKind::GrenadeShot, JarKind::JarFruit1, true, false, {}},
        {"rocket, fruit jar", SpriteKind::RocketShot, JarKind::JarFruit1, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"homing, plain jar", SpriteKind::HomingShot, JarKind::JarStd, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"rocket, second fruit jar", SpriteKind::RocketShot, JarKind::JarFruit2, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"rocket, enigma jar", SpriteKind::RocketShot, JarKind::JarEnigma, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"rocket, bomb jar", SpriteKind::RocketShot, JarKind::JarBomb, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"rocket, orange jar", SpriteKind::RocketShot, JarKind::JarOrange, true, true,
         names({"rocketexplode.ogg", "breakjarre2.ogg"})},
        {"rocket, gold jar", SpriteKind::RocketShot, JarKind::JarGold, true, false, names({"rocketexplode.ogg"})},
        {"rocket, power jar", SpriteKind::RocketShot, JarKind::JarPow, true, false, names({"rocketexplode.ogg"})},
        {"rocket, life jar", SpriteKind::RocketShot, JarKind::JarLife, true, false, names({"rocketexplode.ogg"})},
        {"gun, invisible jar", SpriteKind::GunShot, JarKind::JarInv, false, false, {}},
        {"rocket, invisible jar", SpriteKind::RocketShot, JarKind::JarInv, false, false, {}},
        {"rocket, sunken solid", SpriteKind::RocketShot, fixture::tileFor('S'), false, false, {}},
        {"gun, one-way floor", SpriteKind::GunShot, fixture::tileFor('-'), false, false, {}},
        {"gun, ledge", SpriteKind::GunShot, fixture::tileFor('_'), false, false, {}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(kOpenFloor);
        // Must follow build(), which lays the map anew. The shot's centre, for the gun's 16 x 15
        // frame (498.5, 117), falls inside this cell.
        setCell(10, 2, c.tile);  // x 480 to 527, y 96 to 143
        Actor* shot = shoot(c.kind, 490.5f, 110.0f, 0.7f, 0.1f);
        const float cx = 490.5f + static_cast<float>(shot->frameWidth() / 2);
        const float cy = 110.0f + static_cast<float>(shot->frameHeight() / 2);
        EXPECT_EQ(update(), c.sounds);

        EXPECT_EQ(shot->expired, c.stops);
        // A shot that passes through keeps its speed to the last bit, hence the exact comparison.
        EXPECT_EQ(shot->velocity->x, c.stops ? 0.0f : 0.7f);
        EXPECT_EQ(shot->velocity->y, c.stops ? 0.0f : 0.1f);
        const std::vector<Actor*> sparks = actorsOf(SpriteKind::Spark);
        ASSERT_EQ(sparks.size(), c.stops ? 1u : 0u);
        if (c.stops) {
            // The spark is set 17 px left of and 15 px above the centre, then truncated: for the
            // gun shot 498.5 - 17 = 481.5 gives 481, and 117 - 15 gives 102.
            EXPECT_FLOAT_EQ(sparks[0]->position->x, std::trunc(cx - 17.0f));
            EXPECT_FLOAT_EQ(sparks[0]->position->y, std::trunc(cy - 15.0f));
            EXPECT_FLOAT_EQ(sparks[0]->lifeTimer, 500.0f);
        }
        // A broken jar leaves tile 0 behind; in the other cases the cell must keep its tile.
        EXPECT_EQ(cellAt(10, 2), c.breaks ? 0 : c.tile);
        const std::vector<Actor*> debris = actorsOf(SpriteKind::JarDebris);
        ASSERT_EQ(debris.size(), c.breaks ? 3u : 0u);
        // The three pieces drift left, right and not at all, compared in the order in which
        // actorsOf lists them.
        const float debrisVx[] = {-0.05f, 0.05f, 0.0f};
        for (size_t i = 0; i < debris.size(); ++i) {
            // From the cell's top-left corner, 30 px up; they fall through
            // the tiles.
            EXPECT_FLOAT_EQ(debris[i]->position->x, 480.0f);
            EXPECT_FLOAT_EQ(debris[i]->position->y, 66.0f);
            EXPECT_FLOAT_EQ(debris[i]->velocity->x, debrisVx[i]);
            // The rise is -0.1 less 0 to 59 hundredths, so it lies between -0.1 and -0.69. The
            // small slack on the lower bound is for float rounding.
            EXPECT_LE(debris[i]->velocity->y, -0.1f);
            EXPECT_GE(debris[i]->velocity->y, -0.69f - 1e-6f);
            EXPECT_TRUE(debris[i]->gravity);
            EXPECT_FALSE(debris[i]->physics);
        }
        // A broken jar gives nothing of what it held.
        EXPECT_TRUE(actorsOf(SpriteKind::Coin).empty());
        EXPECT_TRUE(actorsOf(SpriteKind::BigCoin).empty());
    }
}

// Pins the order in which the game's random numbers are used. An extra draw, or one moved between
// the spark and the pieces, would shift every later result.
TEST_F(Shots, EachDebrisPieceDrawsItsRiseJustBeforeItIsMade) {
    build(kOpenFloor);
    setCell(10, 2, JarKind::JarStd);
    shoot(SpriteKind::RocketShot, 490.5f, 110.0f, 0.7f, 0.0f);
    // The spark's strip draws its first frame, then every piece its rise
    // and its own strip's first frame.
    resetGameRand();
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(gameRand());
    resetGameRand();
    update();
    const std::vector<Actor*> debris = actorsOf(SpriteKind::JarDebris);
    ASSERT_EQ(debris.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Draw 0 is the spark's, so the pieces take draws 1, 3 and 5 for their rise; those between
        // choose first frames. Six draws are therefore enough for three pieces.
        const int rise = draws[1 + 2 * i];
        // Worked out in double and rounded to float once, as an exact match requires. A draw of
        // 125 gives 125 % 60 = 5, so the piece rises at -0.15.
        EXPECT_EQ(debris[i]->velocity->y,
                  static_cast<float>(static_cast<double>(-0.1f) - (rise % 60) / 100.0))
            << "piece " << i;
    }
}

// A centre with negative coordinates must not be looked up as a tile. Lying outside the map does
// not end the shot either; that takes the hitBounds flag.
TEST_F(Shots, AShotWhoseCentreIsOffTheMapHitsNoTile) {
    Actor* shot = shoot(SpriteKind::RocketShot, -100.0f, -100.0f, -0.7f, 0.0f);
    EXPECT_TRUE(update().empty());
    EXPECT_FALSE(shot->expired);
    EXPECT_TRUE(actorsOf(SpriteKind::Spark).empty());
}

// The monster loses half the damage. The gun's rows fit a damage of 0.5 plus strength: at strength
// 2 that is 2.5, so 3 - 1.25 leaves 1.75. The rocket's row at strength 2 means a damage of 4,
// leaving 1.
TEST_F(Shots, AHitDealsTheShotsDamageAndRocketsKnockTheMonsterAlong) {
    struct HitCase {
        const char* name;
        int kind;
        int strength;
        float hpAfter;  // from 3, losing half the damage
        bool explodes;
    } cases[] = {
        {"gun, strength 0", SpriteKind::GunShot, 0, 2.75f, false},
        {"gun, strength 2", SpriteKind::GunShot, 2, 1.75f, false},
        {"rocket, strength 2", SpriteKind::RocketShot, 2, 1.0f, true},
        {"homing, strength 0", SpriteKind::HomingShot, 0, 2.0f, true},
        {"grenade, strength 3", SpriteKind::GrenadeShot, 3, 0.0f, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(kOpenFloor);
        Actor* hero = placeHero(330.0f, 60.0f);  // near, but the grenade's touch does not blast
        game->player->strength = c.strength;
        Actor* monster = spawnMonster(300.0f, 100.0f);
        monster->velocity->x = -0.04f;
        Actor* shot = shoot(c.kind, 310.0f, 110.0f, 0.7f, -0.2f);
        const float cx = 310.0f + static_cast<float>(shot->frameWidth() / 2);
        const float cy = 110.0f + static_cast<float>(shot->frameHeight() / 2);
        const std::vector<std::string> played = update();

        EXPECT_FLOAT_EQ(monster->hp, c.hpAfter);
        EXPECT_TRUE(shot->expired);
        // Shows the order within one update: the hit comes first and zeroes the speed, then
        // steering still runs on the ended shot and adds 0.06 of the homing speed 0.8, which is
        // 0.048.
        if (c.kind == SpriteKind::HomingShot) {
            // Stopped, then steered once more from rest towards the monster.
            EXPECT_NEAR(std::hypot(shot->velocity->x, shot->velocity->y), 0.06f * 0.8f, 1e-6);
        } else {
            EXPECT_EQ(shot->velocity->x, 0.0f);
            EXPECT_EQ(shot->velocity->y, 0.0f);
        }
        const std::vector<Actor*> sparks = actorsOf(SpriteKind::Spark);
        ASSERT_EQ(sparks.size(), 1u);
        EXPECT_FLOAT_EQ(sparks[0]->position->x, std::trunc(cx - 17.0f));
        EXPECT_FLOAT_EQ(sparks[0]->lifeTimer, 500.0f);

        const std::vector<Actor*> blasts = actorsOf(SpriteKind::Explosion);
        ASSERT_EQ(blasts.size(), c.explodes ? 1u : 0u);
        if (c.explodes) {
            EXPECT_FLOAT_EQ(blasts[0]->position->x, std::trunc(cx - 32.0f));
            EXPECT_FLOAT_EQ(blasts[0]->position->y, std::trunc(cy - 32.0f));
            // Guards the index on the next line. Only the first sound is pinned, so others may
            // follow the explosion.
            ASSERT_FALSE(played.empty());
            EXPECT_EQ(played[0], "explosion.ogg");
            // The knock is the shot's own speed, added to the monster's: -0.04 + 0.7 = 0.66. It
            // has to be taken before the shot is stopped, or it would be zero.
            EXPECT_FLOAT_EQ(monster->velocity->x, -0.04f + 0.7f);
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_FLOAT_EQ(monster->velocity->x, -0.04f);
        }
        // The hero stands about 59 px from the explosion, within a blast's reach, so his rest
        // proves that a grenade touching a monster pushes nobody.
        EXPECT_EQ(hero->velocity->x, 0.0f);
        EXPECT_EQ(hero->velocity->y, 0.0f);
    }
}

TEST_F(Shots, AShotHitsOnlyTheFirstMonsterItTouches) {
    Actor* first = spawnMonster(300.0f, 100.0f);
    Actor* second = spawnMonster(302.0f, 100.0f);
    Actor* shot = shoot(SpriteKind::GunShot, 310.0f, 110.0f, 0.7f, 0.0f);
    update();
    EXPECT_FLOAT_EQ(first->hp, 2.75f);
    EXPECT_FLOAT_EQ(second->hp, 3.0f);
    EXPECT_TRUE(shot->expired);
}

// An old gun shot still strikes the tile it is in; an old rocket or grenade
// only explodes where it is, and the tile under it is left alone.
TEST_F(Shots, PastItsAgeOnlyTheGunShotStillStrikesItsTile) {
    struct OldCase {
        const char* name;
        int kind;
        float age;
        TileId tile;
        bool sparks;
        bool explodes;
        std::vector<std::string> sounds;
    } cases[] = {
        {"gun on solid ground", SpriteKind::GunShot, 1801, 40, true, false, {}},
        {"rocket on solid ground", SpriteKind::RocketShot, 1801, 40, false, true, names({"explosion.ogg"})},
        {"rocket on a fruit jar", SpriteKind::RocketShot, 1801, JarKind::JarFruit1, false, true,
         names({"explosion.ogg"})},
        {"grenade on solid ground", SpriteKind::GrenadeShot, 2001, 40, false, true, names({"explosion.ogg"})},
    };
    for (const OldCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(kOpenFloor);
        setCell(10, 2, c.tile);
        Actor* shot = shoot(c.kind, 490.5f, 110.0f, 0.7f, 0.1f, c.age);
        EXPECT_EQ(update(), c.sounds);
        EXPECT_TRUE(shot->expired);
        EXPECT_EQ(actorsOf(SpriteKind::Spark).size(), c.sparks ? 1u : 0u);
        EXPECT_EQ(actorsOf(SpriteKind::Explosion).size(), c.explodes ? 1u : 0u);
        // Only a strike stops the shot.
        EXPECT_EQ(shot->velocity->x, c.sparks ? 0.0f : 0.7f);
        EXPECT_EQ(cellAt(10, 2), c.tile);
        EXPECT_TRUE(actorsOf(SpriteKind::JarDebris).empty());
    }
}

TEST_F(Shots, ABiggerGunShotHitsThroughBothGrownBoxes) {
    // The monster's box spans x 304 to 344; the shot's 16 x 15 box at x 362
    // misses it, but grown by the shot's 1.8 both boxes meet (356 <= 360).
    struct ScaleCase {
        float scale;
        bool hits;
    } cases[] = {{1.0f, false}, {1.8f, true}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.scale);
        build(kOpenFloor);
        Actor* monster = spawnMonster(300.0f, 100.0f);
        Actor* shot = shoot(SpriteKind::GunShot, 362.0f, 110.0f, -0.7f, 0.0f);
        // Growing about the centres takes the monster's right edge from 344 to 360 and the shot's
        // left edge from 362 to 355.6. Growing only one of the boxes would still miss. The scale
        // changes the reach but not the damage, which stays 0.25.
        shot->scale = c.scale;
        update();
        EXPECT_EQ(shot->expired, c.hits);
        EXPECT_FLOAT_EQ(monster->hp, c.hits ? 2.75f : 3.0f);
    }
}

// Both shots overlap a monster, but one is too old and the other has its centre in a solid tile.
// Age and tiles are settled before monsters, and a shot ended by them is not tried against any
// monster.
TEST_F(Shots, AShotEndingOnATileInThisFrameHitsNoMonster) {
    Actor* old = shoot(SpriteKind::GunShot, 310.0f, 110.0f, 0.7f, 0.0f, 1801.0f);
    setCell(10, 2, 40);
    Actor* walled = shoot(SpriteKind::GunShot, 490.0f, 110.0f, 0.7f, 0.0f);
    Actor* first = spawnMonster(300.0f, 100.0f);
    Actor* second = spawnMonster(480.0f, 100.0f);
    update();
    EXPECT_TRUE(old->expired);
    EXPECT_TRUE(walled->expired);
    EXPECT_FLOAT_EQ(first->hp, 3.0f);
    EXPECT_FLOAT_EQ(second->hp, 3.0f);
}

// A corpse still stops a shot and draws a spark, but the reward belongs to the moment of dying, so
// there is no experience and no loot the second time.
TEST_F(Shots, AShotOnADeadMonsterStopsButCountsNoKill) {
    Actor* corpse = spawnMonster(300.0f, 100.0f);
    corpse->dead = true;
    corpse->hp = 0.0f;
    Actor* shot = shoot(SpriteKind::RocketShot, 310.0f, 110.0f, 0.7f, 0.0f);
    update();
    EXPECT_TRUE(shot->expired);
    EXPECT_EQ(actorsOf(SpriteKind::Spark).size(), 1u);
    EXPECT_EQ(game->player->xp, 0);
    EXPECT_TRUE(actorsOf(SpriteKind::Coin).empty());
    EXPECT_TRUE(actorsOf(SpriteKind::BigCoin).empty());
}

TEST_F(Shots, EveryKillGivesAnExperiencePointAndMayLeaveLoot) {
    std::vector<Actor*> victims;
    for (int i = 0; i < 8; ++i) {
        Actor* monster = spawnMonster(100.0f + 100.0f * i, 100.0f);
        // Less than the 0.25 a gun shot takes at strength 0, so one hit kills. The victims stand
        // 100 px apart, so each shot touches only its own.
        monster->hp = 0.2f;
        victims.push_back(monster);
        shoot(SpriteKind::GunShot, 110.0f + 100.0f * i, 110.0f, 0.7f, 0.0f);
    }
    update();
    EXPECT_EQ(game->player->xp, 8);
    for (Actor* monster : victims) EXPECT_TRUE(monster->dead);
    std::vector<Actor*> loot = actorsOf(SpriteKind::Coin);
    for (Actor* big : actorsOf(SpriteKind::BigCoin)) loot.push_back(big);
    // Loot is not promised for each kill, so the test asks only that eight kills leave at least
    // one coin, of either size.
    ASSERT_FALSE(loot.empty());
    for (Actor* coin : loot) {
        // Each at a victim's top-left corner.
        EXPECT_EQ(std::fmod(coin->spawnPosition->x, 100.0f), 0.0f);
        EXPECT_FLOAT_EQ(coin->spawnPosition->y, 100.0f);
    }
}

TEST_F(Shots, AHomingShotWithoutMonstersFliesStraight) {
    Actor* shot = shoot(SpriteKind::HomingShot, 100.0f, 100.0f, 0.6f, 0.0f);
    // With no target even the angle must be left alone; a recomputed one would show up against
    // this value.
    shot->angle = 360.0f;
    update();
    EXPECT_EQ(shot->velocity->x, 0.6f);
    EXPECT_EQ(shot->velocity->y, 0.0f);
    EXPECT_EQ(shot->angle, 360.0f);
}

// The target is picked by the distance from the shot's centre to each monster's top-left corner,
// but the shot then steers at the target's centre. From (110, 104) the left corner is 110 px away
// and the right one 100, so the right monster is chosen although the left one's centre is closer.
TEST_F(Shots, AHomingShotTurnsTowardsTheNearestMonstersCentre) {
    // By the top-left corners the monster on the right is nearer (100 px
    // against 110), by the centres the one on the left.
    spawnMonster(0.0f, 104.0f);
    Actor* target = spawnMonster(210.0f, 104.0f);
    Actor* shot = shoot(SpriteKind::HomingShot, 100.0f, 100.0f, 0.0f, -0.6f);
    update();

    // Centre (110, 104) to the target's centre (234, 124).
    Vec2 u(124.0f, 20.0f);
    normalizeVector(u);
    // The new speed is 0.94 of the old plus 0.06 of the wanted one, which is 0.8 along u. Here u
    // is about (0.987, 0.159), giving roughly (0.047, -0.556). The casts follow the rounding that
    // the exact comparison below needs.
    const float vx = static_cast<float>(0.94f * 0.0f + static_cast<double>(0.06f) * (0.8f * u.x));
    const float vy = static_cast<float>(static_cast<double>(0.94f) * -0.6f + static_cast<double>(0.06f) * (0.8f * u.y));
    EXPECT_EQ(shot->velocity->x, vx);
    EXPECT_EQ(shot->velocity->y, vy);
    // The angle follows the new speed, not the line to the target, so the picture turns as
    // gradually as the flight.
    EXPECT_FLOAT_EQ(shot->angle, 360.0f - angleBetween(100.0f, 100.0f, 100.0f + vx, 100.0f + vy));

    // updateShots does not move the shot, so the wanted direction stays the same and the old speed
    // fades by 0.94 each time, to almost nothing after 300 rounds. For the same reason the target
    // is never touched.
    for (int i = 0; i < 300; ++i) update();
    EXPECT_NEAR(shot->velocity->x, 0.8f * u.x, 1e-4);
    EXPECT_NEAR(shot->velocity->y, 0.8f * u.y, 1e-4);
    EXPECT_FLOAT_EQ(target->hp, 3.0f);
}

// Both corners are 100 px from the shot's centre at x 110. A later monster must be strictly nearer
// to replace the earlier one, so the shot goes left and down towards (34, 124).
TEST_F(Shots, OnEqualDistancesTheEarlierMonsterIsTheTarget) {
    spawnMonster(10.0f, 104.0f);   // centre (34, 124)
    spawnMonster(210.0f, 104.0f);  // as far by its corner
    Actor* shot = shoot(SpriteKind::HomingShot, 100.0f, 100.0f, 0.0f, 0.0f);
    update();
    EXPECT_LT(shot->velocity->x, 0.0f);
    EXPECT_GT(shot->velocity->y, 0.0f);
}

TEST_F(Shots, AShotThatEndedInAnEarlierFrameIsLeftForTheSweep) {
    // While the player dies the sweep does not run; an ended rocket must not
    // explode again in every frame.
    Actor* shot = shoot(SpriteKind::RocketShot, 300.0f, 100.0f, 0.7f, 0.0f, 1900.0f);
    update();
    ASSERT_EQ(actorsOf(SpriteKind::Explosion).size(), 1u);
    // The shot is still in the list and still too old; only its expired mark keeps it from
    // exploding again.
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(actorsOf(SpriteKind::Explosion).size(), 1u);
    EXPECT_TRUE(shot->expired);
}

TEST_F(Shots, WithoutALevelNothingHappens) {
    // At an age of 5000 the shot would end in any normal update, so its survival shows that the
    // call returned before touching it.
    Actor* shot = shoot(SpriteKind::GunShot, 300.0f, 100.0f, 0.7f, 0.0f, 5000.0f);
    Level* kept = game->level;
    game->level = nullptr;
    game->updateShots();
    // The level is put back before the check, so the fixture is left with the level it built.
    game->level = kept;
    EXPECT_FALSE(shot->expired);
}

// The same world and helpers under another test name; these tests call pushMonsters directly, with
// no shot involved.
class Blast : public Shots {};

// The push is 0.5 at any distance below 80 px, measured to the actor's top-left corner: 79 px is
// thrown in full, exactly 80 not at all. For the diagonal, (30, 40) is 50 px away, so the
// direction (0.6, 0.8) gives (0.3, 0.4). At distance zero there is no direction, and the speed
// must stay zero.
TEST_F(Blast, ThrowsMonstersAndThePlayerWithin80PxAway) {
    struct BlastCase {
        const char* name;
        int kind;
        float x, y;  // the actor's top-left corner; the blast is at (500, 100)
        float vx, vy;  // afterwards, from rest
    } cases[] = {
        {"monster on the right", SpriteKind::Caterpillar, 560.0f, 100.0f, 0.5f, 0.0f},
        {"monster above", SpriteKind::Ghost, 500.0f, 21.0f, 0.0f, -0.5f},
        {"player on the left", SpriteKind::PlayerSprite, 430.0f, 100.0f, -0.5f, 0.0f},
        {"diagonal", SpriteKind::Pig2, 530.0f, 140.0f, 0.3f, 0.4f},
        {"exactly 80 px", SpriteKind::Caterpillar, 580.0f, 100.0f, 0.0f, 0.0f},
        {"on the blast itself", SpriteKind::Caterpillar, 500.0f, 100.0f, 0.0f, 0.0f},
        {"a coin", SpriteKind::Coin, 520.0f, 100.0f, 0.0f, 0.0f},
        {"a spring", SpriteKind::Spring, 520.0f, 100.0f, 0.0f, 0.0f},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(kOpenFloor);
        game->player->actor->position->x = 900.0f;  // out of reach
        // The player's row also spawns a new actor of that kind instead of using the game's own
        // hero, so the kind alone decides who is thrown. Coins and springs lie well within reach
        // and stay at rest.
        Actor* a = spawn(c.kind, -1, 0, 0);
        a->position->x = c.x;
        a->position->y = c.y;
        game->pushMonsters(500, 100);
        EXPECT_NEAR(a->velocity->x, c.vx, 1e-6);
        EXPECT_NEAR(a->velocity->y, c.vy, 1e-6);
    }
}

// The push is added, not set: 0.1 + 0.5 = 0.6 sideways, while -0.3 stays because the blast is at
// the same height. Being dead does not exempt a monster.
TEST_F(Blast, AddsToTheActorsOwnMotionAndSparesNoDeadMonster) {
    Actor* monster = spawnMonster(560.0f, 100.0f);
    monster->dead = true;
    monster->velocity->x = 0.1f;
    monster->velocity->y = -0.3f;
    game->pushMonsters(500, 100);
    EXPECT_FLOAT_EQ(monster->velocity->x, 0.6f);
    EXPECT_FLOAT_EQ(monster->velocity->y, -0.3f);
}

}  // namespace
