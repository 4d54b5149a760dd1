// Building levels: the tables written into each Level, the sprite bank made
// once with its 61 definitions, the spawned actors, weapon pickups, warp
// exits and the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "game_fixture.h"
#include "support/headless_test.h"
#include "support/level_fixture.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Start right (1), a second start left (12), a coin (10), a caterpillar (22),
// a spring (31), a sliding platform (90), a gun (8) and a rail (38) tile,
// warp exits 1 and 3 (7, 27), ground (135).
const std::vector<std::vector<int>> kFixture = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 10, 22, 0, 31, 8, 0, 12},
    {0, 7, 0, 0, 90, 0, 0, 38, 27, 27},
    {135, 135, 135, 135, 135, 135, 135, 135, 135, 135},
};

class LevelBuilder : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        game = new Game();
    }
    void TearDown() override {
        // The game's lifelong objects are never released, as in the game;
        // they stay reachable here so that the leak checker does not flag
        // them.
        static auto* finished = new std::vector<Game*>();
        finished->push_back(game);
        HeadlessTest::TearDown();
    }

    // Builds a map as the screens do: the new level replaces the old one.
    std::string build(const std::string& text, bool inWarpRoom = false) {
        game->inWarpRoom = inWarpRoom;
        return outputOf([&] {
            Level* built = game->buildLevel(text.empty() ? nullptr : text.c_str());
            Level* old = game->level;
            game->level = built;
            delete old;
        });
    }

    std::vector<Actor*> actors() const {
        std::vector<Actor*> list;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) list.push_back(a);
        return list;
    }

    Game* game = nullptr;
};

}  // namespace

TEST_F(LevelBuilder, TheTitleBuildHasTablesButNoBankHolderOrActors) {
    std::string log = build("");
    ASSERT_NE(game->level, nullptr);
    EXPECT_EQ(game->level->tileKinds.size(), 59u);
    EXPECT_EQ(game->level->renderTweaks.size(), 6u);
    EXPECT_FALSE(game->level->hasMap());
    EXPECT_EQ(game->sprites, nullptr);
    EXPECT_EQ(game->levelHolder, nullptr);
    EXPECT_EQ(log.find("_len"), std::string::npos);
    size_t lines = 0;
    for (size_t at = log.find("property (prop:"); at != std::string::npos; at = log.find("property (prop:", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 59u);
    EXPECT_NE(log.find("property (prop:1,val:0)\n"), std::string::npos);
    EXPECT_NE(log.find("property (prop:59,val:87)\n"), std::string::npos);
    // The invisible jar's tweak takes its tile from the special slot.
    EXPECT_EQ(game->level->renderTweaks[5].tile, JarKind::JarInv);
    EXPECT_EQ(game->level->specialTiles[SpecialTile::OpenBottomRight1], 246);
}

TEST_F(LevelBuilder, TheFirstPlayableBuildMakesTheBankAndKeepsTheIds) {
    build(fixture::mapTextOfIds(kFixture));
    ASSERT_NE(game->sprites, nullptr);
    ASSERT_NE(game->levelHolder, nullptr);
    EXPECT_EQ(game->levelHolder->level, game->level);
    EXPECT_EQ(game->sprites->defCount(), 61);
    struct Kept {
        const char* name;
        int32_t value, expected;
    } kept[] = {
        {"coinDef", game->coinDef, 1},           {"jarDebrisDef", game->jarDebrisDef, 39},
        {"bigCoinDef", game->bigCoinDef, 2},     {"bumpEffectDef", game->bumpEffectDef, 40},
        {"extraLifeDef", game->extraLifeDef, 41}, {"gunPickupDef", game->gunPickupDef, 42},
        {"grenadePickupDef", game->grenadePickupDef, 46}, {"splashDef", game->splashDef, 47},
        {"puffDef", game->puffDef, 48},          {"gunShotDef", game->gunShotDef, 49},
        {"sparkDef", game->sparkDef, 52},        {"explosionDef", game->explosionDef, 54},
        {"idleLeftDef", game->player->idleLeftDef, 37}, {"idleRightDef", game->player->idleRightDef, 38},
        {"walkLeftDef", game->player->walkLeftDef, 56}, {"walkRightDef", game->player->walkRightDef, 55},
        {"climbLeftDef", game->player->climbLeftDef, 57}, {"hangRightDef", game->player->hangRightDef, 60},
        {"monsterDefs[0]", game->monsters->monsterDefs[0], 7},
        {"monsterDefs[29]", game->monsters->monsterDefs[29], 36},
    };
    for (const Kept& k : kept) EXPECT_EQ(k.value, k.expected) << k.name;

    // Spawn properties come from the tile kinds; the second row of a pair
    // carries the first row's.
    EXPECT_EQ(game->sprites->defs[7].property, 113);
    EXPECT_EQ(game->sprites->defs[8].property, 113);
    EXPECT_EQ(game->sprites->defs[37].property, 81);
    EXPECT_EQ(game->sprites->defs[38].property, 60);
    EXPECT_EQ(game->sprites->defs[39].property, -1);
    // The rocket's 10-px box on its 9-px frame stays at offset 0.
    EXPECT_EQ(game->sprites->defs[50].boxOffsetY, 0);
    EXPECT_EQ(game->sprites->profile.codes[ProfileSlot::WarpExit2], 77);
    EXPECT_FLOAT_EQ(game->sprites->profile.gravity, 0.03f);
    EXPECT_EQ(game->monsters->profile, &game->sprites->profile);

    build(fixture::mapTextOfIds(kFixture));
    EXPECT_EQ(game->sprites->defCount(), 61);
    EXPECT_EQ(game->coinDef, 1);
    EXPECT_EQ(game->player->hangRightDef, 60);
}

TEST_F(LevelBuilder, SpawnsActorsInReadingOrderAndTunesThem) {
    build(fixture::mapTextOfIds(kFixture));
    std::vector<int> kinds;
    for (Actor* a : actors()) kinds.push_back(a->kind);
    // Row by row from the map, then the weapon pickups of the second pass.
    const std::vector<int> expected = {
        SpriteKind::PlayerSprite, SpriteKind::Coin,   SpriteKind::Caterpillar,     SpriteKind::Spring,
        SpriteKind::PlayerSprite, SpriteKind::SlidingPlatform, SpriteKind::GunPickup, SpriteKind::RailPickup,
    };
    EXPECT_EQ(kinds, expected);
    auto list = actors();
    // The caterpillar: definition 7, centred in its cell, 3 hit points.
    EXPECT_EQ(list[2]->defIndex, 7);
    EXPECT_FLOAT_EQ(list[2]->position->x, 4 * 48 + 0);
    EXPECT_FLOAT_EQ(list[2]->position->y, 48 + 4);
    EXPECT_FLOAT_EQ(list[2]->hp, 3.0f);
    // The spring waits on its first frame.
    EXPECT_TRUE(list[3]->def->paused);
    EXPECT_EQ(list[3]->def->frame, 0);
    // The sliding platform moves without damping.
    EXPECT_TRUE(list[5]->physics);
    EXPECT_FLOAT_EQ(list[5]->velocity->x, 0.05f);
    EXPECT_FLOAT_EQ(list[5]->profile.dampAir, 1.0f);
    // Weapon tiles: pickups 20 px below their cell's top, not falling, cells emptied.
    EXPECT_FLOAT_EQ(list[6]->position->x, 7 * 48);
    EXPECT_FLOAT_EQ(list[6]->position->y, 48 + 20);
    EXPECT_FALSE(list[6]->gravity);
    EXPECT_EQ(list[6]->defIndex, game->gunPickupDef);
    EXPECT_EQ(game->level->tileAt(7, 1), 0);
    EXPECT_EQ(game->level->tileAt(7, 2), 0);
    EXPECT_EQ(game->level->tileAt(1, 1), 0);  // spawn cells are emptied too
}

TEST_F(LevelBuilder, TheFirstStartBecomesThePlayerWithTheCameraOnIt) {
    build(fixture::mapTextOfIds(kFixture));
    Actor* hero = game->player->actor;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero, actors()[0]);
    EXPECT_EQ(hero->defIndex, 38);  // tile 1 starts facing right
    EXPECT_FLOAT_EQ(hero->hp, 4.0f);
    EXPECT_FLOAT_EQ(hero->barTimer, 3000.0f);
    EXPECT_TRUE(hero->physics && hero->gravity && hero->usesRopes);
    EXPECT_EQ(game->player->sprites, game->sprites);
    EXPECT_EQ(game->monsters->player, game->player);
    // Snapped: the hero's centre at the screen's centre (before any clamp).
    EXPECT_FLOAT_EQ(game->level->cameraX, hero->position->x + 30 - 512);
    EXPECT_FLOAT_EQ(game->level->cameraY - game->level->topMargin, hero->position->y + 30 - 384);

    // In a warp room the new actor keeps the hit points it was made with.
    build(fixture::mapTextOfIds(kFixture), true);
    EXPECT_FLOAT_EQ(game->player->actor->hp, 0.0f);
}

TEST_F(LevelBuilder, AMapWithoutAStartLeavesNoPlayerActor) {
    build(fixture::mapTextOfIds(kFixture));
    ASSERT_NE(game->player->actor, nullptr);
    build(fixture::mapTextOfIds({{0, 10, 0}, {135, 135, 135}}));
    EXPECT_EQ(game->player->actor, nullptr);
    EXPECT_EQ(actors().size(), 1u);
}

TEST_F(LevelBuilder, WarpExitsAreRecordedAndClearedAtEveryBuild) {
    build(fixture::mapTextOfIds(kFixture));
    EXPECT_EQ(game->warpExits[0].property, 67);
    EXPECT_EQ(game->warpExits[0].x, 48);
    EXPECT_EQ(game->warpExits[0].y, 96);
    EXPECT_EQ(game->warpExits[1].property, 0);
    // A later cell of the same exit overwrites an earlier one.
    EXPECT_EQ(game->warpExits[2].property, 87);
    EXPECT_EQ(game->warpExits[2].x, 9 * 48);

    build(fixture::mapTextOfIds({{1, 0, 0}, {135, 135, 135}}));
    EXPECT_EQ(game->warpExits[0].property, 0);
    EXPECT_EQ(game->warpExits[0].x, 48);  // the position of the earlier build stays
}

TEST_F(LevelBuilder, EveryBuildFreesTheBumpsAndRails) {
    game->bumps[2].timer = 100.0f;
    game->rails[1].timer = 500.0f;
    game->rails[1].start = new Vec2(1, 2);
    game->rails[1].end = new Vec2(3, 4);
    game->rails[1].velocity = new Vec2(0, 0);
    build(fixture::mapTextOfIds(kFixture));
    EXPECT_FLOAT_EQ(game->bumps[2].timer, 0.0f);
    EXPECT_FLOAT_EQ(game->rails[1].timer, 0.0f);
    EXPECT_EQ(game->rails[1].start, nullptr);
    EXPECT_EQ(game->rails[1].end, nullptr);
    EXPECT_EQ(game->rails[1].velocity, nullptr);
}

TEST(ContentTables, HoldTheGameContent) {
    EXPECT_EQ(specialTileValues[SpecialTile::EmptyTile], 0);
    EXPECT_EQ(specialTileValues[SpecialTile::OpenBottomRight4], 259);
    EXPECT_EQ(specialTileValues[SpecialTile::JarOrange], 3);
    EXPECT_EQ(specialTileValues[SpecialTile::GrenadeTile], 48);
    for (int i = 0; i < kTileKindCount; ++i) EXPECT_EQ(tileKindTable[i].kind, i + 1);
    EXPECT_EQ(tileKindTable[51].property, 98);  // kind 52: the ghost
    // Monster pairs share kind and spawn kind; the map spawns the first.
    for (int row = 7; row <= 36; row += 2) {
        EXPECT_EQ(spriteDefTable[row].kind, spriteDefTable[row + 1].kind) << row;
        EXPECT_EQ(spriteDefTable[row].propertyKind, spriteDefTable[row + 1].propertyKind) << row;
    }
}
