// The sprite bank: definitions, the actor list, spawning from a map, the
// order of the frame update and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "platform/graphic.h"
#include "platform/headless.h"
#include "support/level_fixture.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// A 48 x 48 frame with a 40 x 40 box, one frame, never ending.
int addPlainDef(SpriteBank& bank, int kind = SpriteKind::Coin, int property = -1) {
    // A null sheet is enough as long as nothing is drawn. The box offset comes out as (48 - 40) /
    // 2 = 4 on both axes, and the clamp tests further down count on that 4.
    return bank.addSpriteDef(nullptr, kind, property, 100, 1, 0, 0, 48, 48, 40, 40, 0, 0, -1,
                             false);
}

// One set of sizes with the box offset it must give. The extras are added after the centring, so
// they shift the box without changing its size.
struct BoxCase {
    const char* name;
    int frameWidth, frameHeight, boxWidth, boxHeight, extraX, extraY;
    int offsetX, offsetY;
};

class AddSpriteDef : public testing::TestWithParam<BoxCase> {};

TEST_P(AddSpriteDef, CentresTheBoxAndMovesItByTheExtras) {
    const BoxCase& c = GetParam();
    SpriteBank bank;
    const int index = bank.addSpriteDef(nullptr, 1, -1, 100, 1, 0, 0, c.frameWidth, c.frameHeight,
                                        c.boxWidth, c.boxHeight, c.extraX, c.extraY, -1, false);
    // A refused definition would leave the table empty, so this has to stop the test before
    // defs[0] is read.
    ASSERT_EQ(index, 0);
    EXPECT_EQ(bank.defs[0].boxOffsetX, c.offsetX);
    EXPECT_EQ(bank.defs[0].boxOffsetY, c.offsetY);
}

// Each offset is (frame - box) / 2 + extra in whole pixels. The spring gives (48 - 40) / 2 = 4
// across and (72 - 30) / 2 + 20 = 41 down. The division truncates toward zero: (30 - 45) / 2 is
// -7, not -8, and the rocket's (9 - 10) / 2 is 0, so a box one pixel taller than its frame is not
// moved up.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AddSpriteDef,
    testing::Values(BoxCase{"centredThenLowered", 48, 48, 20, 30, 0, 5, 14, 14},
                    BoxCase{"widerThanTheFrame", 30, 30, 45, 30, 0, 0, -7, 0},
                    BoxCase{"rocketBoxOnePixelTaller", 20, 9, 20, 10, 0, 0, 0, 0},
                    BoxCase{"platform", 98, 20, 84, 8, 2, -2, 9, 4},
                    BoxCase{"spring", 48, 72, 40, 30, 0, 20, 4, 41}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(SpriteBankDefs, StoresTheFieldsInOrderOfAdding) {
    SpriteBank bank;
    KGraphic* sheet = reinterpret_cast<KGraphic*>(&bank);  // only compared, never drawn
    EXPECT_EQ(addPlainDef(bank), 0);
    // Delay 30, count 16 and sheet origin 5, 727 all differ, so a mix-up among these neighbouring
    // int parameters would show in the checks below.
    EXPECT_EQ(bank.addSpriteDef(sheet, SpriteKind::Explosion, 77, 30, 16, 5, 727, 64, 64, 64, 64,
                                0, 0, 0, true),
              1);
    EXPECT_EQ(bank.defCount(), 2);
    const SpriteDef& def = bank.defs[1];
    EXPECT_EQ(def.sheet, sheet);
    EXPECT_EQ(def.kind, SpriteKind::Explosion);
    EXPECT_EQ(def.index, 1);
    EXPECT_EQ(def.property, 77);
    EXPECT_EQ(def.frameDelay, 30);
    EXPECT_EQ(def.frameCount, 16);
    EXPECT_EQ(def.sheetX, 5);
    EXPECT_EQ(def.sheetY, 727);
    EXPECT_EQ(def.loops, 0);
    EXPECT_EQ(def.dieAtEnd, 1);
    // Playback starts at the first frame with an empty timer, visible and not paused, although no
    // argument of the call says so.
    EXPECT_EQ(def.frame, 0);
    EXPECT_EQ(def.frameTimer, 0.0f);
    EXPECT_TRUE(def.visible);
    EXPECT_FALSE(def.paused);
}

// Zero and negative frame counts are both refused with -1, and the refused strip takes no index:
// the count stays 0.
TEST(SpriteBankDefs, RefusesAStripWithoutFrames) {
    SpriteBank bank;
    for (int frames : {0, -3}) {
        EXPECT_EQ(bank.addSpriteDef(nullptr, 1, -1, 100, frames, 0, 0, 48, 48, 40, 40, 0, 0, -1,
                                    false),
                  -1);
    }
    EXPECT_EQ(bank.defCount(), 0);
}

TEST(SpriteBankDefs, TheTableHoldsAThousandAndTwentyFour) {
    SpriteBank bank;
    for (int i = 0; i < kMaxSpriteDefs; ++i) ASSERT_EQ(addPlainDef(bank), i);
    // The capture begins after the table is full, so the expected text is exactly what the one
    // refused call prints. A full table returns -1 and leaves the count where it was.
    testing::internal::CaptureStdout();
    EXPECT_EQ(addPlainDef(bank), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : max sprite definitions!\n");
    EXPECT_EQ(bank.defCount(), kMaxSpriteDefs);
}

// --- The actor list -----------------------------------------------------------

std::vector<Actor*> listOf(const SpriteBank& bank) {
    // Follows the next links from the head, so comparing the result with an expected vector checks
    // both the members and their order. The pointers still belong to the bank.
    std::vector<Actor*> actors;
    for (Actor* a = bank.firstActor; a != nullptr; a = a->next) actors.push_back(a);
    return actors;
}

TEST(SpriteBankActors, CreatedActorsGoToTheTailWithTheMasterProfile) {
    SpriteBank bank;
    addPlainDef(bank);
    fillMasterProfile(bank.profile);
    // These two states are planted in the bank's profile to show that a new actor does not take
    // them over: gravity, damping and codes match the master profile, but both states must start
    // as NoState.
    bank.profile.state = MoveState::Swimming;
    bank.profile.pendingState = MoveState::OnSlope;
    Actor* first = bank.createActor(SpriteKind::Key, 0, 10, -20, 0.5f, -0.25f);
    Actor* second = bank.createActor(SpriteKind::Coin, 0, 0, 0, 0, 0);
    EXPECT_EQ(listOf(bank), (std::vector<Actor*>{first, second}));
    EXPECT_EQ(first->kind, SpriteKind::Key);
    EXPECT_EQ(first->defIndex, 0);
    ASSERT_TRUE(first->def);
    // The actor points at the bank's own table, not at a copy of it, so the table has to stay in
    // place for as long as the actor uses it.
    EXPECT_EQ(first->defs, &bank.defs);
    EXPECT_EQ(first->position->x, 10.0f);
    EXPECT_EQ(first->position->y, -20.0f);
    EXPECT_EQ(first->velocity->x, 0.5f);
    EXPECT_EQ(first->velocity->y, -0.25f);
    EXPECT_EQ(first->profile.gravity, 0.03f);
    EXPECT_EQ(first->profile.dampWater, 0.74f);
    EXPECT_EQ(first->profile.codes[ProfileSlot::KeyDoor6], TileProperty::KeyDoor6);
    EXPECT_EQ(first->profile.state, MoveState::NoState);
    EXPECT_EQ(first->profile.pendingState, MoveState::NoState);
    // Physics is off on a new actor, which is why the update tests switch physics and gravity on
    // themselves.
    EXPECT_FALSE(first->physics || first->gravity || first->bounce);
}

// Index 3 lies past the single definition at 0. The actor is still created and linked, so code
// that walks the list has to expect actors whose def is empty.
TEST(SpriteBankActors, AnActorOfAnUnknownDefinitionHasNone) {
    SpriteBank bank;
    addPlainDef(bank);
    Actor* actor = bank.createActor(SpriteKind::Coin, 3, 0, 0, 0, 0);
    EXPECT_FALSE(actor->def);
    EXPECT_EQ(bank.firstActor, actor);
}

// Describes one removal from a list of four actors: which one goes, which indices remain in order,
// and which actor the call must return.
struct RemoveCase {
    const char* name;
    int removed;  // index in a list of four; -1 for an actor not in the list
    std::vector<int> left;
    int following;  // index of the returned actor, -1 for null
};

class RemoveActor : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveActor, UnlinksReleasesAndReturnsTheFollower) {
    const RemoveCase& c = GetParam();
    SpriteBank bank;
    std::vector<Actor*> made;
    for (int i = 0; i < 4; ++i) made.push_back(bank.createActor(i + 1, -1, 0, 0, 0, 0));
    // This actor lives on the stack and was never linked. The bank must leave it alone as well as
    // the list, since it does not own it.
    Actor stranger(-1, nullptr, 9, 0, 0, 0, 0);
    Actor* target = c.removed < 0 ? &stranger : made[c.removed];

    Actor* following = bank.removeActor(target);
    // The return value lets a caller go on walking after a removal. From here on the removed
    // pointer is not read through; the survivors are compared by address.
    EXPECT_EQ(following, c.following < 0 ? nullptr : made[c.following]);
    std::vector<Actor*> expected;
    for (int i : c.left) expected.push_back(made[i]);
    EXPECT_EQ(listOf(bank), expected);
}

// Null comes back both after removing the tail and for an actor that is not in the list, so a null
// result does not tell a caller whether anything was removed. Removing the head also has to move
// firstActor, which the list comparison would reveal.
INSTANTIATE_TEST_SUITE_P(
    Positions, RemoveActor,
    testing::Values(RemoveCase{"head", 0, {1, 2, 3}, 1}, RemoveCase{"middle", 2, {0, 1, 3}, 3},
                    RemoveCase{"tail", 3, {0, 1, 2}, -1},
                    RemoveCase{"absent", -1, {0, 1, 2, 3}, -1}),
    [](const testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST(SpriteBankActors, RemovingNullOrEmptyingTheListIsSafe) {
    SpriteBank bank;
    EXPECT_EQ(bank.removeActor(nullptr), nullptr);
    Actor* only = bank.createActor(1, -1, 0, 0, 0, 0);
    // The only actor is head and tail at once: there is no follower to return, and the head has to
    // become null.
    EXPECT_EQ(bank.removeActor(only), nullptr);
    EXPECT_EQ(bank.firstActor, nullptr);
    for (int i = 0; i < 3; ++i) bank.createActor(1, -1, 0, 0, 0, 0);
    bank.removeAllActors();
    EXPECT_EQ(bank.firstActor, nullptr);
}

// --- Spawning from the map --------------------------------------------------------

class Spawn : public testing::Test {
protected:
    void SetUp() override {
        // Six columns by five rows. The coins are at column 2, row 1 and column 4, row 3, the key
        // at column 2, row 3, and the player start at column 0, row 4.
        level = fixture::buildLevel({
            "......",
            "..c...",
            "......",
            "..k.c.",
            "p.....",
        });
        // The second argument is the property that links a definition to its tiles: a definition
        // with 80 spawns at 'c', one with 64 at 'k' and one with 60 at 'p'. Without the matching
        // kind the cells stay as tiles.
        level->addTileKind(26, 80);  // coins
        level->addTileKind(29, 64);  // keys
        level->addTileKind(14, 60);  // player starts
    }
    std::unique_ptr<Level> level;
    SpriteBank bank;
};

TEST_F(Spawn, CentresEachFrameOnItsCellRowByRowAndEmptiesTheCells) {
    // This definition takes index 0, so the coin and the key get 1 and 2, and a defIndex left at
    // zero would not pass by chance.
    addPlainDef(bank, SpriteKind::Spring);  // spawns nothing
    const int coin = bank.addSpriteDef(nullptr, SpriteKind::Coin, 80, 100, 10, 0, 214, 24, 24, 24,
                                       24, 0, 0, -1, false);
    const int key = bank.addSpriteDef(nullptr, SpriteKind::Key, 64, 666, 1, 275, 0, 60, 40, 32,
                                      32, 0, 0, -1, false);
    bank.spawnFromMap(level.get());
    EXPECT_EQ(bank.level, level.get());

    const std::vector<Actor*> actors = listOf(bank);
    ASSERT_EQ(actors.size(), 3u);
    struct Expected {
        int kind, def;
        float x, y;
    };
    // A position is the cell's corner plus (48 - frame) / 2. The key's frame is wider than a cell,
    // so it starts left of it: 96 + (48 - 60) / 2 = 90, and 144 + (48 - 40) / 2 = 148. In row 3
    // the key precedes the second coin because columns run left to right, even though the coin
    // definition was added first.
    const Expected expected[] = {
        {SpriteKind::Coin, coin, 2 * 48 + 12, 1 * 48 + 12},
        {SpriteKind::Key, key, 90, 148},  // a 60 x 40 frame in column 2, row 3
        {SpriteKind::Coin, coin, 4 * 48 + 12, 3 * 48 + 12},
    };
    for (size_t i = 0; i < actors.size(); ++i) {
        EXPECT_EQ(actors[i]->kind, expected[i].kind) << i;
        EXPECT_EQ(actors[i]->defIndex, expected[i].def) << i;
        EXPECT_EQ(actors[i]->position->x, expected[i].x) << i;
        EXPECT_EQ(actors[i]->position->y, expected[i].y) << i;
        EXPECT_EQ(actors[i]->spawnPosition->y, expected[i].y) << i;
        EXPECT_EQ(actors[i]->velocity->x, 0.0f);
    }
    // A cell that produced an actor is set to 0, so its tile is no longer there behind the actor,
    // and a second spawn would not find it again.
    EXPECT_EQ(level->tileAt(2, 1), 0);
    EXPECT_EQ(level->tileAt(2, 3), 0);
    EXPECT_EQ(level->tileAt(4, 3), 0);
    EXPECT_EQ(level->tileAt(0, 4), fixture::tileFor('p')) << "no definition: the tile stays";
}

TEST_F(Spawn, TheFirstDefinitionOfAPropertyWins) {
    addPlainDef(bank, SpriteKind::PlayerSprite, 60);
    addPlainDef(bank, SpriteKind::Ghost, 60);
    bank.spawnFromMap(level.get());
    ASSERT_NE(bank.firstActor, nullptr);
    EXPECT_EQ(bank.firstActor->defIndex, 0);
    EXPECT_EQ(bank.firstActor->kind, SpriteKind::PlayerSprite);
    // The map has a single 'p', so a second actor in the list would mean that both definitions had
    // answered for the same cell.
    EXPECT_EQ(bank.firstActor->next, nullptr);
}

TEST_F(Spawn, APropertyThatNoTileKindCarriesKeepsItsTile) {
    Level bare;
    bare.parsePropertyTable();
    bare.parseMap(fixture::mapText({"c.", ".k"}).c_str());
    // Only the key's property gets a tile kind. The coin definition with 80 exists and a 'c' is on
    // the map, but without a kind to connect them nothing spawns there.
    bare.addTileKind(29, 64);
    addPlainDef(bank, SpriteKind::Coin, 80);
    addPlainDef(bank, SpriteKind::Key, 64);
    bank.spawnFromMap(&bare);
    ASSERT_NE(bank.firstActor, nullptr);
    EXPECT_EQ(bank.firstActor->kind, SpriteKind::Key);
    EXPECT_EQ(bank.firstActor->next, nullptr);
    EXPECT_EQ(bare.tileAt(0, 0), fixture::tileFor('c'));
}

TEST_F(Spawn, NewActorsFollowTheOnesAlreadyThere) {
    // Definition -1 gives the actor no def, which is enough here: only its place ahead of the two
    // spawned coins matters.
    Actor* earlier = bank.createActor(SpriteKind::Puff, -1, 0, 0, 0, 0);
    addPlainDef(bank, SpriteKind::Coin, 80);
    bank.spawnFromMap(level.get());
    const std::vector<Actor*> actors = listOf(bank);
    ASSERT_EQ(actors.size(), 3u);
    EXPECT_EQ(actors[0], earlier);
}

TEST_F(Spawn, NoLevelChangesNothingAndAMaplessLevelIsOnlyRecorded) {
    addPlainDef(bank, SpriteKind::Coin, 80);
    bank.spawnFromMap(level.get());
    // A null level is ignored altogether: the bank keeps the level it had, and the actors spawned
    // from it.
    bank.spawnFromMap(nullptr);
    EXPECT_EQ(bank.level, level.get());

    Level mapless;
    mapless.parsePropertyTable();
    // With a property table but no map the level is recorded, yet the two coins from the first
    // level stay in the list. Spawning from a new level does not clear the old actors.
    bank.spawnFromMap(&mapless);
    EXPECT_EQ(bank.level, &mapless);
    EXPECT_EQ(listOf(bank).size(), 2u);

    // The reverse case has a map and a tile kind but no property table. Nothing spawns, and the
    // 'c' keeps its tile.
    Level tableless;
    tableless.parseMap(fixture::mapText({"c"}).c_str());
    tableless.addTileKind(26, 80);
    bank.spawnFromMap(&tableless);
    EXPECT_EQ(listOf(bank).size(), 2u);
    EXPECT_EQ(tableless.tileAt(0, 0), fixture::tileFor('c'));
}

// --- The frame update --------------------------------------------------------------

class BankUpdate : public testing::Test {
protected:
    // The update reaches the level through the holder, while spawnFromMap records it in the bank.
    // The fixture's one definition has property -1, so that call adds no actors here.
    void load(const std::vector<std::string>& rows) {
        level = fixture::buildLevel(rows);
        holder.level = level.get();
        bank.levelHolder = &holder;
        bank.spawnFromMap(level.get());
    }
    // Makes an actor at rest that collides and falls. The position is that of the 48 x 48 frame;
    // the box begins 4 px further in on each axis, so x 50 means a box from 54 to 94.
    Actor* physical(float x, float y) {
        Actor* actor = bank.createActor(SpriteKind::PlayerSprite, 0, 0, 0, 0, 0);
        actor->position->x = x;
        actor->position->y = y;
        actor->physics = true;
        actor->gravity = true;
        return actor;
    }
    void SetUp() override {
        // The profile has to be filled before an actor is created, because the actor gets its
        // codes and forces at creation. Definition 0 must exist by then too, since physical()
        // refers to it.
        fillMasterProfile(bank.profile);
        addPlainDef(bank, SpriteKind::PlayerSprite);  // 48 x 48, box 40 x 40 at (4, 4)
    }
    std::unique_ptr<Level> level;
    LevelHolder holder;
    SpriteBank bank;
};

TEST_F(BankUpdate, WithoutALevelActorsMoveSidewaysFirstAndAreNotClamped) {
    Actor* actor = bank.createActor(SpriteKind::PlayerSprite, 0, 0, 0, 10.0f, 0.0f);
    actor->physics = true;
    actor->gravity = true;
    bank.profile.gravity = 1.0f;
    actor->profile.gravity = 1.0f;
    // Far below where a map would end. With no level there is no edge to clamp against, so
    // hitBounds must stay false.
    actor->position->y = 5000.0f;
    bank.update(1.0f);
    // The horizontal step moved at the full 10 px; the vertical step's
    // gravity then capped the speed.
    EXPECT_FLOAT_EQ(actor->position->x, 10.0f);
    EXPECT_LT(actor->velocity->x, 10.0f);
    EXPECT_EQ(actor->profile.state, MoveState::NoState) << "no move states without a level";
    EXPECT_FALSE(actor->hitBounds);
    EXPECT_FALSE(actor->dead);
}

TEST_F(BankUpdate, PhysicsActorsMoveDownFirst) {
    load({"....", "....", "....", "...."});
    Actor* actor = physical(10.0f, 10.0f);
    actor->velocity->x = 10.0f;
    actor->profile.gravity = 1.0f;
    bank.update(1.0f);
    // Gravity and the cap came first: the horizontal move is shorter.
    EXPECT_LT(actor->position->x, 20.0f);
    // Gravity turns the speed into (10, 1), whose length is sqrt(101), about 10.05. Capping that
    // at 10 scales x to about 9.95, so the actor ends near 19.95. Moving sideways first would have
    // given the full 20.
    EXPECT_NEAR(actor->position->x, 10.0f + 10.0f * 10.0f / std::sqrt(101.0f), 1e-4f);
}

TEST_F(BankUpdate, PendingBecomesStateAndNothingFoundMeansAirborne) {
    load({"....", "....", "....", "...."});
    Actor* actor = physical(50.0f, 50.0f);
    // The pending state is what the previous step found; the update makes it the current state
    // before looking again. In an empty map the new search finds nothing, so pending falls to
    // Airborne while the rope counts for this one step.
    actor->profile.pendingState = MoveState::OnHorizontalRope;
    actor->hits.onGround = actor->hits.blockedLeft = true;
    actor->ceilingCell = 3;
    bank.update(10.0f);
    EXPECT_EQ(actor->profile.state, MoveState::OnHorizontalRope);
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
    EXPECT_FALSE(actor->hits.onGround);
    EXPECT_FALSE(actor->hits.blockedLeft);
    // The step starts from a clean record: the contact flags planted above are gone and the
    // ceiling cell is back at -1, meaning none.
    EXPECT_EQ(actor->ceilingCell, -1);
}

TEST_F(BankUpdate, APlatformsStateCarriesThroughAStepThatFindsNothing) {
    load({"....", "....", "....", "...."});
    Actor* actor = physical(50.0f, 50.0f);
    actor->profile.pendingState = MoveState::Airborne;
    // A platform that carries the actor puts it on itself every frame.
    for (int frame = 0; frame < 3; ++frame) {
        actor->profile.state = MoveState::OnPlatform;
        const float vy = actor->velocity->y;
        bank.update(10.0f);
        EXPECT_EQ(actor->profile.pendingState, MoveState::OnPlatform) << frame;
        // Frame 0 is left out because Airborne was still pending: the update notices the platform
        // state, then replaces it with Airborne and leaves OnPlatform pending. From frame 1 on,
        // the pending state is already OnPlatform, so gravity stays off.
        if (frame > 0) {
            EXPECT_EQ(actor->profile.state, MoveState::OnPlatform) << frame;
            EXPECT_LE(actor->velocity->y, vy) << "no gravity on a platform";
        }
    }
    // The step keeps it while the tiles find nothing...
    bank.update(10.0f);
    EXPECT_EQ(actor->profile.state, MoveState::OnPlatform);
    EXPECT_EQ(actor->profile.pendingState, MoveState::OnPlatform);
    // ...until the world lets the actor go: the pending platform state is
    // used up in one more step.
    actor->profile.state = MoveState::Airborne;
    // The state on entry is Airborne, so no platform is carried on. The OnPlatform still pending
    // becomes the state for this step, and pending drops to Airborne, which takes effect one
    // update later.
    bank.update(10.0f);
    EXPECT_EQ(actor->profile.state, MoveState::OnPlatform);
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
    bank.update(10.0f);
    EXPECT_EQ(actor->profile.state, MoveState::Airborne);
}

TEST_F(BankUpdate, EnteringWaterSplashesOnce) {
    load({"....", "....", ".~~.", ".~~.", "####"});
    // The box bottom starts at 40 + 4 + 40 = 84, which is 12 px above the water row at 96, so the
    // actor has to fall in rather than start wet.
    Actor* actor = physical(60.0f, 40.0f);
    int splashes = 0;
    int firstWet = -1;
    for (int frame = 0; frame < 60; ++frame) {
        bank.update(10.0f);
        if (actor->splashRequest) {
            ++splashes;
            // Taking the request back each time is what makes the count meaningful: a splash
            // raised again while the actor swims would bring it to two or more.
            actor->splashRequest = false;  // the effects step takes it
        }
        if (firstWet < 0 && actor->profile.pendingState == MoveState::Swimming) firstWet = frame;
    }
    EXPECT_EQ(splashes, 1);
    ASSERT_GE(firstWet, 0);
    EXPECT_EQ(actor->profile.state, MoveState::Swimming);
    EXPECT_TRUE(actor->isSwimming());
}

TEST_F(BankUpdate, WaterWinsOverSpikesAndBothOverTheFloor) {
    load({"....", "....", "^^~~", "####"});
    // Columns 0 and 1 are spikes, 2 and 3 water. The boxes span x 8 to 48, 104 to 144 and 56 to
    // 96. The last one just touches the water at 96, and that is enough for Swimming to win over
    // the spikes.
    Actor* onSpikes = physical(4.0f, 96.0f);
    Actor* inWater = physical(100.0f, 96.0f);
    Actor* onBoth = physical(52.0f, 96.0f);
    bank.update(10.0f);
    EXPECT_EQ(onSpikes->profile.pendingState, MoveState::OnSpikes);
    EXPECT_EQ(inWater->profile.pendingState, MoveState::Swimming);
    EXPECT_EQ(onBoth->profile.pendingState, MoveState::Swimming);
}

TEST_F(BankUpdate, DeadActorsTakeNoWaterOrSpikesState) {
    load({"....", "....", "^^~~", "####"});
    Actor* onSpikes = physical(4.0f, 96.0f);
    Actor* inWater = physical(100.0f, 96.0f);
    onSpikes->dead = inWater->dead = true;
    bank.update(10.0f);
    // The scan still reports the contact for a dead actor; what is withheld is the move state, and
    // with it the splash.
    EXPECT_TRUE(onSpikes->hits.touchedSpikes);
    EXPECT_TRUE(inWater->hits.touchedWater);
    EXPECT_EQ(onSpikes->profile.pendingState, MoveState::Airborne);
    EXPECT_EQ(inWater->profile.pendingState, MoveState::Airborne);
    EXPECT_FALSE(inWater->splashRequest);
}

TEST_F(BankUpdate, DeadActorsFallThroughUntilTheyAreGone) {
    load({"....", "....", "####", "....", "####"});
    Actor* actor = physical(50.0f, 40.0f);
    actor->dead = true;
    int frame = 0;
    // The limit of 500 frames ends the loop if the actor never gets gone, so a failure shows up as
    // a failed check instead of a hang.
    while (!actor->gone && frame < 500) {
        bank.update(10.0f);
        EXPECT_NE(actor->profile.pendingState, MoveState::Standing);
        ++frame;
    }
    EXPECT_TRUE(actor->gone);
    EXPECT_TRUE(actor->hitBounds);
    // Five rows of 48 px make 240. It is the frame's top that stops there, so a dead actor sinks
    // completely out of the map before it is gone.
    EXPECT_EQ(actor->position->y, 5 * 48.0f) << "clamped at the map's bottom edge";
    EXPECT_EQ(actor->velocity->y, 0.0f);
    EXPECT_EQ(bank.firstActor, actor) << "the update removes nobody";
}

TEST_F(BankUpdate, ExpiredActorsStayInTheList) {
    load({"....", "....", "....", "...."});
    Actor* actor = physical(50.0f, 50.0f);
    // One update of 10 outlasts a lifetime of 5. The update only marks the actor as expired;
    // taking it out of the list is left to the caller.
    actor->lifeTimer = 5.0f;
    bank.update(10.0f);
    bank.update(10.0f);
    EXPECT_TRUE(actor->expired);
    EXPECT_EQ(bank.firstActor, actor);
}

TEST_F(BankUpdate, TheClampKeepsTheBoxInsideAndReportsTheTop) {
    load({"....", "....", "....", "...."});
    // The two sides are clamped by different rules. On the left the box counts: at x -10 it starts
    // at -6 and is pushed back to 0, which puts the frame at -4. On the right the frame counts:
    // 180 + 48 = 228 exceeds the map's 192, so x becomes 144.
    Actor* left = physical(-10.0f, 50.0f);
    Actor* right = physical(180.0f, 50.0f);
    // A coin without physics shows that the edges are checked for such actors too. The top is only
    // reported: the actor keeps its y of -30 and lives.
    Actor* above = bank.createActor(SpriteKind::Coin, 0, 50, -30, 0, 0);
    bank.update(10.0f);
    EXPECT_EQ(left->position->x, -4.0f) << "the box's left edge at x 0";
    EXPECT_TRUE(left->hitBounds);
    EXPECT_EQ(left->edgeFlags, static_cast<uint32_t>(EdgeFlag::Left));
    EXPECT_EQ(right->position->x, 4 * 48.0f - 48.0f) << "the frame's right edge at the map's";
    EXPECT_EQ(right->edgeFlags, static_cast<uint32_t>(EdgeFlag::Right));
    EXPECT_EQ(above->edgeFlags, static_cast<uint32_t>(EdgeFlag::Above));
    EXPECT_EQ(above->position->y, -30.0f);
    EXPECT_TRUE(above->hitBounds);
    EXPECT_FALSE(above->dead);
}

TEST_F(BankUpdate, ActorsWithoutPhysicsStepWithoutCollision) {
    load({"....", "....", "####", "####"});
    Actor* actor = bank.createActor(SpriteKind::Coin, 0, 50, 80, 0.0f, 1.0f);
    bank.update(10.0f);
    // The plain step is 80 + 1 * 10 = 90. The frame then reaches down to 138, well into the solid
    // row at 96, and nothing stops it or records a hit.
    EXPECT_EQ(actor->position->y, 90.0f);
    EXPECT_EQ(actor->hits.count, 0);
}

TEST_F(BankUpdate, PositionsFarOutsideTheIntRangeAreSafe) {
    load({"####", "#..#", "####"});
    const float nan = std::nanf("");
    // 3e9 is beyond the largest 32-bit int, 2147483647, and converting such a float to int
    // directly is undefined in C++. NaN has the same problem and also fails every ordered
    // comparison, so a clamp built from plain comparisons would let it through.
    Actor* far = physical(3e9f, -3e9f);
    far->velocity->x = 5.0f;
    Actor* lost = physical(nan, nan);
    lost->velocity->y = nan;
    Actor* other = bank.createActor(SpriteKind::Coin, 0, 0, 0, 0, 0);
    other->scale = 1e30f;
    for (int frame = 0; frame < 3; ++frame) bank.update(10.0f);
    EXPECT_EQ(far->position->x, 4 * 48.0f - 48.0f) << "clamped at the right edge";
    EXPECT_TRUE(far->edgeFlags & EdgeFlag::Above);
    // Whatever the answers, the conversions saturate (the sanitizers watch).
    other->overlaps(far);
    far->overlaps(lost);
    other->overlaps(lost);
    far->draw(1e30f, -1e30f);
    lost->draw(0.0f, 0.0f);
}

// --- Drawing ----------------------------------------------------------------------

TEST(SpriteBankDraw, DrawsEveryActorInListOrderAtTheViewOffset) {
    headless::enable();
    headless::recordCalls(true);
    headless::clearCalls();
    std::unique_ptr<KGraphic> sheet(MakePicture());
    SpriteBank bank;
    bank.addSpriteDef(sheet.get(), 1, -1, 100, 1, 0, 0, 10, 10, 10, 10, 0, 0, -1, false);
    bank.addSpriteDef(sheet.get(), 2, -1, 100, 1, 10, 0, 20, 10, 20, 10, 0, 0, -1, false);
    bank.createActor(1, 0, 100, 50, 0, 0);
    bank.createActor(2, 1, 30, 40, 0, 0);
    bank.createActor(3, -1, 0, 0, 0, 0);  // no definition: not drawn
    bank.viewX = -20.0f;
    // Half a pixel shows how drawing rounds: 50 + 7.5 and 40 + 7.5 must come out as 57 and 47,
    // with the fraction dropped.
    bank.viewY = 7.5f;
    bank.draw();
    // Recording outlives this test, so it is switched off before the first ASSERT, which would
    // leave the function early on failure. The calls made so far can still be read.
    headless::recordCalls(false);
    ASSERT_EQ(headless::calls().size(), 2u);
    EXPECT_EQ(headless::calls()[0].args[0], 0.0);
    EXPECT_EQ(headless::calls()[0].args[4], 80.0);
    EXPECT_EQ(headless::calls()[0].args[5], 57.0);
    EXPECT_EQ(headless::calls()[1].args[0], 10.0);
    EXPECT_EQ(headless::calls()[1].args[4], 10.0);
    EXPECT_EQ(headless::calls()[1].args[5], 47.0);
}

}  // namespace
