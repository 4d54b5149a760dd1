// The monsters: start speeds of a new level, the steering nudge, the walkers
// with their ledge probe, the pigs' modes and hops, the bees' and the ghost's
// phase motion and the chaser, the contact with the player (stomp or hurt)
// and the damage a monster takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/headless.h"
#include "support/headless_test.h"
#include "support/level_fixture.h"
#include "support/test_sounds.h"
#include "world/level.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

using namespace SpriteKind;

constexpr float kFrame = 10.0f;  // game ms of one frame at 80 Hz

// A bank with the game's master profile and the game's thirty monster
// definitions (their ids in the context's monsterDefs, as the level builder
// keeps them), a hero with the player's frame (60 x 60, box 34 x 50), the
// player and the context. With rows, a level of them for the ledge probe.
class Monsters : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetGameRand();
        fillMasterProfile(bank.profile);
        for (const SpriteDefRow& row : spriteDefTable) {
            if (row.holder != DefHolder::Monsters) continue;
            context.monsterDefs[row.holderSlot] = bank.addSpriteDef(
                nullptr, row.kind, -1, row.frameDelay, row.strip.frames, row.strip.x, row.strip.y,
                row.strip.w, row.strip.h, row.boxWidth, row.boxHeight, row.extraX,
                row.extraY, row.loops, row.dieAtEnd);
        }
        heroDef = bank.addSpriteDef(nullptr, PlayerSprite, -1, 100, 5, 0, 0, 60, 60, 34, 50, 0, 0,
                                    -1, false);
        context.player = &player;
    }

    void TearDown() override {
        player.actor = nullptr;
        HeadlessTest::TearDown();
    }

    // The map for the ledge probe; the context then probes it.
    void useMap(const std::vector<std::string>& rows) {
        testing::internal::CaptureStdout();  // the parser's log
        level = fixture::buildLevel(rows);
        testing::internal::GetCapturedStdout();
        holder.level = level.get();
        bank.levelHolder = &holder;
        bank.spawnFromMap(level.get());
        context.levelHolder = &holder;
        context.profile = &bank.profile;
    }

    // The hero, falling (vy > 0) by default, and the player's hit points.
    Actor* addHero(float x, float y, float vy = 0.2f) {
        hero = bank.createActor(PlayerSprite, heroDef, static_cast<int>(x), static_cast<int>(y),
                                0.0f, vy);
        hero->hp = 4.0f;
        player.actor = hero;
        return hero;
    }

    // A monster with the first definition of its kind's pair, 3 hit points.
    Actor* addMonster(int kind, float x, float y, float vx = 0.0f, float vy = 0.0f) {
        Actor* monster = bank.createActor(kind, firstDefOf(kind), static_cast<int>(x),
                                          static_cast<int>(y), vx, vy);
        monster->hp = 3.0f;
        return monster;
    }

    int firstDefOf(int kind) const {
        for (int i = 0; i < bank.defCount(); ++i) {
            if (bank.defs[i].kind == kind) return i;
        }
        return -1;
    }

    // The monsters' pass of one frame, with its standard output.
    std::string think(float dt = kFrame) {
        testing::internal::CaptureStdout();
        context.update(bank.firstActor, dt);
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    // One frame of the world: the monsters, then the bank's step.
    std::string frame() {
        std::string log = think();
        bank.update(kFrame);
        return log;
    }

    // The damage texts' numbers in slot order, free slots left out.
    std::vector<std::string> damageNumbers() const {
        std::vector<std::string> numbers;
        for (const DamageText& slot : player.damageTexts) {
            if (slot.timer > 0.0f && slot.text != nullptr) numbers.push_back(slot.text);
        }
        return numbers;
    }

    static int count(const std::string& log, const std::string& line) {
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }

    SpriteBank bank;
    Player player;
    MonsterContext context;
    LevelHolder holder;
    std::unique_ptr<Level> level;
    int heroDef = -1;
    Actor* hero = nullptr;
};

// --- Start of a level ------------------------------------------------------

TEST_F(Monsters, ANewLevelGivesWalkersAndPigsPhysicsAndARandomSpeedAndFreesTheFlyers) {
    struct Case {
        int kind;
        bool physics, gravity, draws;
    } cases[] = {
        {Caterpillar, true, true, true}, {Scorpion3, true, true, true},
        {BigWalker3, true, true, true},  {Pig1, true, true, true},
        {Pig2, true, true, true},        {BeeSwayX, false, false, false},
        {BeeChaser, false, false, false}, {Ghost, false, false, false},
        {Coin, true, true, false},  // not a monster: left as it was
    };
    std::vector<Actor*> actors;
    for (const Case& c : cases) {
        Actor* actor = bank.createActor(c.kind, -1, 0, 0, 0.25f, 0.0f);
        // Each monster starts with the opposite flags; the coin with both on.
        actor->physics = actor->gravity = c.kind == Coin || !c.physics;
        actors.push_back(actor);
    }
    resetGameRand();
    initMonsters(bank.firstActor);

    resetGameRand();  // one draw per walker or pig, in list order
    for (size_t i = 0; i < actors.size(); ++i) {
        const Case& c = cases[i];
        const float vx = c.draws ? static_cast<float>(gameRand() % 100 - 50) / 100.0f : 0.25f;
        EXPECT_EQ(actors[i]->physics, c.physics) << "kind " << c.kind;
        EXPECT_EQ(actors[i]->gravity, c.gravity) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(actors[i]->velocity->x, vx) << "kind " << c.kind;
        if (c.draws) {
            EXPECT_GE(vx, -0.5f);
            EXPECT_LE(vx, 0.49f + 1e-6f);
        }
    }
}

// --- Steering --------------------------------------------------------------

TEST(SteerTowards, NudgesBy0008TowardsEachNonZeroTargetAndNeverPullsBack) {
    struct Case {
        float vx, vy, targetX, targetY, wantX, wantY;
    } cases[] = {
        {0.115f, 0.0f, 0.12f, 0.0f, 0.123f, 0.0f},   // passes the target by less than a step
        {0.2f, 0.0f, 0.12f, 0.0f, 0.2f, 0.0f},       // beyond it: unchanged
        {0.0f, 0.5f, 0.0f, -1.0f, 0.0f, 0.492f},
        {0.0f, -0.5f, 0.0f, -1.0f, 0.0f, -0.508f},
        {-0.3f, 0.1f, -0.12f, 0.0f, -0.3f, 0.1f},    // already faster to the left
        {0.05f, 0.0f, -0.12f, 0.0f, 0.042f, 0.0f},
        {0.3f, -0.3f, 0.0f, 0.0f, 0.3f, -0.3f},      // zero targets touch nothing
    };
    for (const Case& c : cases) {
        Actor actor(-1, nullptr, Scorpion1, 0.0f, 0.0f, c.vx, c.vy);
        steerTowards(&actor, c.targetX, c.targetY);
        EXPECT_FLOAT_EQ(actor.velocity->x, c.wantX) << c.vx << " -> " << c.targetX;
        EXPECT_FLOAT_EQ(actor.velocity->y, c.wantY) << c.vy << " -> " << c.targetY;
    }
    steerTowards(nullptr, 1.0f, 1.0f);  // nothing to steer
}

TEST_F(Monsters, EachGroundKindSteersAtItsOwnSpeedAndShowsItsPairsStrip) {
    // kind, speed, the pair it shows (first slot in monsterDefs)
    struct Case {
        int kind;
        float speed;
        int pair;
    } cases[] = {
        {Caterpillar, 0.04f, 0}, {Scorpion1, 0.12f, 2},  {Scorpion2, 0.14f, 2},
        {Scorpion3, 0.16f, 2},   {Scorpion4, 0.12f, 2},  {BigWalker1, 0.06f, 10},
        {BigWalker2, 0.08f, 10}, {BigWalker3, std::nextafter(0.1f, 0.0f), 10},
        {Pig1, 0.02f, 24},       {Pig2, 0.06f, 24},
    };
    for (const Case& c : cases) {
        // Just below the speed, moving right: one step more, and the right
        // strip. Exactly at the speed, moving left: no step, the left strip.
        const float below = std::nextafter(c.speed, 0.0f);
        Actor* right = addMonster(c.kind, 0, 0, below);
        Actor* left = addMonster(c.kind, 0, 0, -c.speed);
        think();
        EXPECT_FLOAT_EQ(right->velocity->x, below + 0.008f) << "kind " << c.kind;
        EXPECT_EQ(right->defIndex, context.monsterDefs[c.pair + 1]) << "kind " << c.kind;
        EXPECT_EQ(left->velocity->x, -c.speed) << "kind " << c.kind;
        EXPECT_EQ(left->defIndex, context.monsterDefs[c.pair]) << "kind " << c.kind;
        bank.removeAllActors();
    }
    EXPECT_EQ(std::nextafter(0.1f, 0.0f), 0.099999994f);
}

TEST_F(Monsters, WallsAndLoneMapEdgesPushAWalkerBackAndOneAtRestStaysAtRest) {
    struct Case {
        const char* what;
        bool blockedLeft, blockedRight;
        uint32_t edges;
        float vx, want;
    } cases[] = {
        {"at rest", false, false, 0, 0.0f, 0.0f},
        {"wall right, stopped", false, true, 0, 0.0f, -0.016f},
        {"wall left, stopped", true, false, 0, 0.0f, 0.016f},
        {"right edge alone", false, false, EdgeFlag::Right, 0.0f, -0.016f},
        {"left edge alone", false, false, EdgeFlag::Left, 0.0f, 0.016f},
        {"right edge and below", false, false, EdgeFlag::Right | EdgeFlag::Below, 0.0f, 0.0f},
        {"left edge and above", false, false, EdgeFlag::Left | EdgeFlag::Above, 0.0f, 0.0f},
        {"walls on both sides", true, true, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Actor* walker = addMonster(Scorpion1, 0, 0, c.vx);
        const int shown = walker->defIndex;
        walker->hits.blockedLeft = c.blockedLeft;
        walker->hits.blockedRight = c.blockedRight;
        walker->edgeFlags = c.edges;
        think();
        EXPECT_FLOAT_EQ(walker->velocity->x, c.want) << c.what;
        if (c.want == 0.0f) {
            EXPECT_EQ(walker->defIndex, shown) << c.what;
        }
        bank.removeAllActors();
    }
}

// --- The walkers' ledge probe -----------------------------------------------

// A caterpillar's frame is 48 x 40 with its 40 x 30 box 5 px down, so the
// probe point is (x + 24, y + 39): 4 px below the box, under its middle.
TEST_F(Monsters, AWalkerTurnsWhenTheTileUnderItsProbeCannotBeStoodOn) {
    // Each symbol as the one tile under the probe point (column 2, row 2).
    struct Case {
        char symbol;
        bool turns;
    } cases[] = {
        {'#', false}, {'S', false}, {'-', false}, {'a', false}, {'b', false}, {'/', false},
        {'\\', false}, {'_', false}, {'.', true}, {'~', true},  {'^', true},  {'r', true},
        {'|', true},  {'=', true},  {'i', false},
    };
    for (const Case& c : cases) {
        useMap({"....", "....", std::string("..") + c.symbol + ".", "...."});
        Actor* walker = addMonster(Caterpillar, 100 - 24, 96 - 39, 0.03f);
        think();
        EXPECT_EQ(walker->velocity->x < 0.0f, c.turns) << "tile '" << c.symbol << "'";
        EXPECT_EQ(walker->turnTimer, c.turns ? 1000.0f : 0.0f) << "tile '" << c.symbol << "'";
        bank.removeAllActors();
    }
}

TEST_F(Monsters, TheProbePointLiesUnderTheFrameMiddleFourPixelsBelowTheBox) {
    useMap({"....", "....", "..#.", "...."});  // the floor cell spans x 96-143, y 96-143
    struct Case {
        float x, y;
        bool turns;
    } cases[] = {
        {96 - 24, 96 - 39, false},  // the floor's top-left pixel
        {96 - 25, 96 - 39, true},   // one pixel left of it
        {96 - 24, 95 - 39, true},   // one pixel above it
        {143 - 24, 143 - 39, false},
        {144 - 24, 96 - 39, true},  // one pixel right of it
        {96.9f - 24, 96.9f - 39, false},
    };
    for (const Case& c : cases) {
        Actor* walker = addMonster(Caterpillar, 0, 0, 0.03f);
        walker->position->x = c.x;
        walker->position->y = c.y;
        think();
        EXPECT_EQ(walker->velocity->x < 0.0f, c.turns) << c.x << ", " << c.y;
        bank.removeAllActors();
    }
}

TEST_F(Monsters, AfterATurnAWalkerWalksOnAtLeast1000MsWithoutProbing) {
    useMap({"....", "....", "....", "...."});  // nothing to stand on anywhere
    Actor* walker = addMonster(Caterpillar, 40, 10, 0.03f);
    think();
    ASSERT_LT(walker->velocity->x, 0.0f);
    const float turned = walker->velocity->x;
    for (int i = 1; i < 100; ++i) {
        think();
        ASSERT_LT(walker->velocity->x, 0.0f) << "frame " << i;  // no second turn
    }
    EXPECT_FLOAT_EQ(walker->turnTimer, 10.0f);
    EXPECT_LT(walker->velocity->x, turned);  // it steers on to the left
    think();                                 // the hold runs out
    EXPECT_EQ(walker->turnTimer, 0.0f);
    EXPECT_LT(walker->velocity->x, 0.0f);
    think();  // and the next frame probes again
    EXPECT_GT(walker->velocity->x, 0.0f);
    EXPECT_EQ(walker->turnTimer, 1000.0f);

    walker->turnTimer = 4.0f;  // a countdown ends at 0, not below
    think();
    EXPECT_EQ(walker->turnTimer, 0.0f);
}

TEST_F(Monsters, AProbeOffTheMapOrWithoutALevelChangesNothing) {
    useMap({"....", "...."});  // 96 px high, nothing to stand on
    Actor* bottom = addMonster(Caterpillar, 60, 61, 0.03f);  // probe at y 100: off the map
    Actor* inside = addMonster(Caterpillar, 60, 50, 0.03f);  // probe at y 89: over nothing
    think();
    EXPECT_GT(bottom->velocity->x, 0.0f);
    EXPECT_EQ(bottom->turnTimer, 0.0f);
    EXPECT_LT(inside->velocity->x, 0.0f);

    bank.removeAllActors();
    context.profile = nullptr;  // no profile: no probe, and the hold stands still
    Actor* held = addMonster(Caterpillar, 40, 10, 0.03f);
    held->turnTimer = 500.0f;
    think();
    EXPECT_GT(held->velocity->x, 0.0f);
    EXPECT_EQ(held->turnTimer, 500.0f);
    context.profile = &bank.profile;
    context.levelHolder = nullptr;
    think();
    EXPECT_EQ(held->turnTimer, 500.0f);
}

TEST_F(Monsters, AWalkerPacesItsPlatformAndOneAtRestStaysPut) {
    useMap({
        "........",
        "........",
        "..####..",
        "........",
    });
    // A scorpion (50 x 36, box 40 x 20 8 px down) standing on the platform.
    Actor* pacer = addMonster(Scorpion1, 110, 96 - 28, 0.1f);
    Actor* still = addMonster(Scorpion1, 150, 96 - 28, 0.0f);
    pacer->physics = pacer->gravity = still->physics = still->gravity = true;
    float minX = 1e9f, maxX = -1e9f;
    int turns = 0;
    float lastVx = pacer->velocity->x;
    for (int i = 0; i < 2000; ++i) {
        frame();
        minX = std::min(minX, pacer->position->x);
        maxX = std::max(maxX, pacer->position->x);
        if ((pacer->velocity->x < 0.0f) != (lastVx < 0.0f)) ++turns;
        lastVx = pacer->velocity->x;
        ASSERT_LT(pacer->position->y, 96.0f) << "fell off at frame " << i;
    }
    EXPECT_GE(turns, 2);
    // The middle of its frame stays over the platform (x 96 to 287), give
    // or take a frame's overshoot before a turn.
    EXPECT_GE(minX + 25, 96.0f - 4);
    EXPECT_LE(maxX + 25, 288.0f + 4);
    EXPECT_EQ(still->velocity->x, 0.0f);
    EXPECT_EQ(still->position->x, 150.0f);
}

// --- Pigs ------------------------------------------------------------------

TEST_F(Monsters, APigOnTheGroundHopsEvery2000MsAndOnlyThen) {
    Actor* pig = addMonster(Pig1, 0, 0);
    pig->physics = true;
    pig->profile.state = MoveState::Standing;
    resetGameRand();
    think();  // the first frame draws a mode (timer 0), exactly one draw
    const int next = gameRand();
    resetGameRand();
    gameRand();
    EXPECT_EQ(next, gameRand());
    EXPECT_EQ(pig->mode, 2);
    EXPECT_TRUE(pig->gravity);
    EXPECT_FLOAT_EQ(pig->velocity->y, -7.0f / 30.0f);
    EXPECT_FLOAT_EQ(pig->velocity->y, -0.23333333f);
    EXPECT_EQ(pig->turnTimer, 2000.0f);

    int hops = 0;
    for (int i = 1; i <= 402; ++i) {  // 4020 ms more, still on the ground
        pig->velocity->y = 0.0f;
        think();
        if (pig->velocity->y != 0.0f) {
            ++hops;
            EXPECT_TRUE(i == 201 || i == 402) << "hop at frame " << i;
        }
    }
    EXPECT_EQ(hops, 2);

    // Airborne at the draw: mode 2 still, no hop.
    pig->profile.state = MoveState::Airborne;
    pig->turnTimer = 0.0f;
    pig->velocity->y = 0.1f;
    think();
    EXPECT_EQ(pig->mode, 2);
    EXPECT_FLOAT_EQ(pig->velocity->y, 0.1f);
}

TEST_F(Monsters, InWaterAPigHoversRisesOrSinksByItsMode) {
    struct Case {
        int mode;
        bool swimming, gravity;
        float vy;
    } cases[] = {
        {0, true, false, 0.1f},   {1, true, false, -0.25f}, {2, true, true, 0.1f},
        {0, false, false, 0.1f},  // mode 0 switches gravity off anywhere (a fresh draw fixes it)
        {1, false, true, 0.1f},   // mode 1 does nothing out of water
    };
    for (const Case& c : cases) {
        Actor* pig = addMonster(Pig2, 0, 0, 0.0f, 0.1f);
        pig->physics = true;
        pig->gravity = true;
        pig->profile.state = c.swimming ? MoveState::Swimming : MoveState::Airborne;
        pig->mode = c.mode;
        pig->turnTimer = 1500.0f;  // no draw in this frame
        think();
        EXPECT_EQ(pig->gravity, c.gravity) << "mode " << c.mode << " swimming " << c.swimming;
        EXPECT_FLOAT_EQ(pig->velocity->y, c.vy) << "mode " << c.mode << " swimming " << c.swimming;
        EXPECT_EQ(pig->turnTimer, 1490.0f);
        bank.removeAllActors();
    }
}

TEST_F(Monsters, ASwimmingPigKeepsTheModeItDraws) {
    Actor* pig = addMonster(Pig1, 0, 0);
    pig->physics = true;
    pig->profile.state = MoveState::Swimming;
    resetGameRand();
    think();
    resetGameRand();
    EXPECT_EQ(pig->mode, gameRand() % 3);
    EXPECT_EQ(pig->turnTimer, 2000.0f);
    EXPECT_EQ(pig->velocity->y, pig->mode == 1 ? -0.25f : 0.0f);
}

// --- Bees and the ghost --------------------------------------------------------

TEST_F(Monsters, FlyersMoveByTheSineAndCosineOfThePhaseBeforeItsAdvance) {
    struct Case {
        int kind;
        float dx, dy;  // per unit of sin and cos
    } cases[] = {
        {BeeSwayX, 4, 0}, {BeeSwayY, 0, 4}, {BeeCircle, 4, 4}, {Ghost, 4, 3},
    };
    for (const Case& c : cases) {
        Actor* flyer = addMonster(c.kind, 200, 300, 0.5f, -0.5f);
        flyer->phase = 0.5f;
        think();
        const float s = static_cast<float>(std::sin(0.5)), co = static_cast<float>(std::cos(0.5));
        EXPECT_FLOAT_EQ(flyer->position->x, 200 + c.dx * s) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(flyer->position->y, 300 + c.dy * co) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(flyer->phase, 0.52f) << "kind " << c.kind;
        // The contact test damps the velocity by the ground damping.
        EXPECT_FLOAT_EQ(flyer->velocity->x, 0.5f * 0.85f) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(flyer->velocity->y, -0.5f * 0.85f) << "kind " << c.kind;
        bank.removeAllActors();
    }
}

TEST_F(Monsters, ThePhaseWrapsOncePast628AndMonstersOfALevelMoveInStep) {
    Actor* a = addMonster(BeeSwayX, 0, 0);
    Actor* b = addMonster(Ghost, 0, 0);
    a->phase = 6.275f;
    think();  // 6.295 is above 6.28
    EXPECT_NEAR(a->phase, 0.015f, 1e-5f);
    a->phase = 6.2f;
    think();
    EXPECT_FLOAT_EQ(a->phase, 6.22f);

    Actor* c = addMonster(BeeCircle, 0, 0);
    b->phase = 0.0f;
    for (int i = 0; i < 50; ++i) think();
    EXPECT_FLOAT_EQ(b->phase, c->phase);
}

TEST_F(Monsters, TheChaserSteersTowardsThePlayerByThePhase) {
    // The bee at (500, 500); s = sin(phase).
    struct Case {
        const char* what;
        float phase, heroX, heroY;
        float wantVx, wantVy;  // before the damping
    } cases[] = {
        {"player right and below, s 0", 0.0f, 700, 700, 0.008f, 0.008f},
        {"player left and above, s 0", 0.0f, 300, 300, -0.008f, -0.008f},
        // a = 2s + 1 below 0: the horizontal pull points away, the downward
        // pull becomes an upward one, the upward one stays.
        {"player right and below, s -1", 4.712389f, 700, 700, -0.008f, -0.008f},
        {"player right and above, s -1", 4.712389f, 700, 300, -0.008f, -0.008f},
        // Same x and y count as "not greater": left and up.
        {"player level with it, s 0", 0.0f, 500, 500, -0.008f, -0.008f},
    };
    for (const Case& c : cases) {
        addHero(c.heroX, c.heroY);
        Actor* bee = addMonster(BeeChaser, 500, 500);
        bee->phase = c.phase;
        think();
        EXPECT_FLOAT_EQ(bee->velocity->x, c.wantVx * 0.85f) << c.what;
        EXPECT_FLOAT_EQ(bee->velocity->y, c.wantVy * 0.85f) << c.what;
        EXPECT_EQ(bee->position->x, 500.0f) << c.what;  // only its velocity moves it
        bank.removeAllActors();
    }
    // The vertical target: 2s + 1 towards a lower player, -(0.5s + 1) towards
    // a higher one, so it stops steering only where the target is reached.
    addHero(700, 300);
    Actor* bee = addMonster(BeeChaser, 500, 500, 0.0f, -1.4f);
    bee->phase = 1.5707964f;  // s 1: the upward target is -1.5
    think();
    EXPECT_FLOAT_EQ(bee->velocity->y, (-1.4f - 0.008f) * 0.85f);
    bee->velocity->y = -1.6f;
    bee->phase = 1.5707964f;
    think();
    EXPECT_FLOAT_EQ(bee->velocity->y, -1.6f * 0.85f);
}

TEST_F(Monsters, WithoutAPlayerTheChaserOnlyDrifts) {
    context.player = nullptr;
    Actor* bee = addMonster(BeeChaser, 500, 500, 0.1f, 0.0f);
    think();
    EXPECT_FLOAT_EQ(bee->velocity->x, 0.085f);
    EXPECT_EQ(bee->velocity->y, 0.0f);
    context.player = &player;  // a player without an actor: the same
    think();
    EXPECT_FLOAT_EQ(bee->velocity->x, 0.085f * 0.85f);
}

// --- Contact with the player ---------------------------------------------------

// The hero's box (34 x 50, 13 px in and 5 down) over the monster's box.
TEST_F(Monsters, AFallingPlayerStompsStompableMonstersAndBouncesByVariant) {
    struct Case {
        int kind;
        float playerVy, monsterVy;  // after the stomp; NaN: unchanged
    } cases[] = {
        {Caterpillar, -7.0f / 12.0f, -0.4375f}, {Scorpion2, -7.0f / 12.0f, -0.4375f},
        {BigWalker3, -7.0f / 12.0f, -0.4375f},  {Pig1, -7.0f / 15.0f, NAN},
        {Pig2, -7.0f / 15.0f, NAN},            {Ghost, -7.0f / 15.0f, NAN},
    };
    for (const Case& c : cases) {
        Actor* monster = addMonster(c.kind, 100, 100, 0.0f, 0.05f);
        addHero(100, 70, 0.3f);
        const std::string log = think();
        EXPECT_EQ(count(log, "player kill monster\n"), 1) << "kind " << c.kind;
        EXPECT_EQ(count(log, "monster kill player\n"), 0) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(hero->velocity->y, c.playerVy) << "kind " << c.kind;
        const float monsterVy = std::isnan(c.monsterVy)
                                    ? (c.kind == Ghost ? 0.05f * 0.85f : 0.05f)
                                    : c.monsterVy;
        EXPECT_FLOAT_EQ(monster->velocity->y, monsterVy) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(monster->hp, 2.5f) << "kind " << c.kind;
        EXPECT_EQ(hero->stompCooldown, 1000.0f) << "kind " << c.kind;
        EXPECT_EQ(hero->hp, 4.0f) << "kind " << c.kind;
        bank.removeAllActors();
        player.actor = nullptr;
    }
    EXPECT_FLOAT_EQ(-7.0f / 12.0f, -0.58333331f);
    EXPECT_FLOAT_EQ(-7.0f / 15.0f, -0.46666667f);
}

TEST_F(Monsters, AStompShowsTheDamageAtTheMonstersCornerAndScalesWithStrength) {
    struct Case {
        int strength;
        const char* number;
        float hpLeft;
    } cases[] = {{0, "-10", 2.5f}, {1, "-20", 2.0f}, {3, "-40", 1.0f}};
    for (const Case& c : cases) {
        player.strength = c.strength;
        Actor* scorpion = addMonster(Scorpion1, 120.7f, 100.2f);
        scorpion->position->x = 120.7f;
        scorpion->position->y = 100.2f;
        addHero(120, 70, 0.3f);
        const std::string log = think();
        EXPECT_NE(log.find(std::string("attackstr=") + c.number + "\n"), std::string::npos);
        EXPECT_FLOAT_EQ(scorpion->hp, c.hpLeft);
        EXPECT_EQ(scorpion->barTimer, 3000.0f);
        ASSERT_EQ(damageNumbers(), std::vector<std::string>{c.number});
        EXPECT_EQ(player.damageTexts[0].x, 120);
        EXPECT_EQ(player.damageTexts[0].y, 100);
        for (DamageText& slot : player.damageTexts) {
            delete[] slot.text;
            slot = DamageText();
        }
        bank.removeAllActors();
        player.actor = nullptr;
    }
}

TEST_F(Monsters, ATouchFromBesideOrBelowAndAnyTouchOfABeeHurtsThePlayerEveryFrame) {
    struct Case {
        int kind;
        float heroVy;
    } cases[] = {
        {Scorpion1, 0.0f},   {Pig1, -0.2f},       {Ghost, 0.0f},       {BeeSwayX, 0.3f},
        {BeeSwayY, 0.3f},    {BeeCircle, 0.3f},   {BeeChaser, 0.0f},   {Caterpillar, -0.5f},
    };
    for (const Case& c : cases) {
        addMonster(c.kind, 100, 100);
        addHero(100, 80, c.heroVy);
        std::string log;
        for (int i = 0; i < 3; ++i) {
            hero->velocity->y = c.heroVy;
            hero->position->x = 100;
            hero->position->y = 80;
            log += think();
        }
        EXPECT_EQ(count(log, "monster kill player\n"), 3) << "kind " << c.kind;
        EXPECT_EQ(count(log, "player kill monster\n"), 0) << "kind " << c.kind;
        EXPECT_NEAR(hero->hp, 4.0f - 0.3f, 1e-5f) << "kind " << c.kind;
        EXPECT_EQ(hero->barTimer, 3000.0f) << "kind " << c.kind;
        bank.removeAllActors();
        player.actor = nullptr;
    }
}

TEST_F(Monsters, NoTouchCountsWhileTheCooldownRunsAndEveryMonsterCountsItDown) {
    // One scorpion under the player and nine bees far off.
    Actor* scorpion = addMonster(Scorpion1, 100, 100);
    for (int i = 0; i < 9; ++i) addMonster(BeeSwayX, 2000 + 100 * i, 2000);
    addHero(100, 80, 0.0f);
    hero->stompCooldown = 1000.0f;
    // Ten tests a frame: the cooldown is over after 100 game ms.
    for (int i = 0; i < 10; ++i) {
        const std::string log = think();
        EXPECT_EQ(log, "") << "frame " << i;
        EXPECT_NEAR(hero->stompCooldown, 1000.0f - 100.0f * (i + 1), 1e-3f);
    }
    EXPECT_EQ(hero->stompCooldown, 0.0f);
    EXPECT_EQ(hero->hp, 4.0f);
    EXPECT_EQ(count(think(), "monster kill player\n"), 1);  // the next frame's touch counts
    EXPECT_EQ(scorpion->hp, 3.0f);
}

TEST_F(Monsters, DeadMonstersAndADeadPlayerTouchNothingButStillCountTheCooldown) {
    Actor* corpse = addMonster(Scorpion1, 100, 100);
    corpse->dead = true;
    addHero(100, 80, 0.3f);
    hero->stompCooldown = 25.0f;
    EXPECT_EQ(think(), "");
    EXPECT_EQ(hero->stompCooldown, 15.0f);
    EXPECT_EQ(think(), "");
    EXPECT_EQ(think(), "");
    EXPECT_EQ(hero->stompCooldown, 0.0f);  // to 0, not below

    corpse->dead = false;
    hero->dead = true;
    EXPECT_EQ(think(), "");
    EXPECT_EQ(hero->hp, 4.0f);
    EXPECT_EQ(corpse->hp, 3.0f);

    hero->dead = false;
    context.player = nullptr;  // no player: no contact at all
    EXPECT_EQ(think(), "");
}

TEST_F(Monsters, AStompThatKillsGivesOneExperiencePoint) {
    Actor* scorpion = addMonster(Scorpion4, 100, 100);
    scorpion->hp = 0.5f;
    addHero(100, 70, 0.3f);
    player.xp = 3;
    think();
    EXPECT_TRUE(scorpion->dead);
    EXPECT_EQ(player.xp, 4);
    // The kill's hop wins over the walker's stomp hop.
    EXPECT_FLOAT_EQ(scorpion->velocity->y, -2.0f / 3.0f);

    Actor* other = addMonster(Scorpion4, 300, 100);  // a stomp that does not kill
    hero->position->x = 300;
    hero->position->y = 70;
    hero->velocity->y = 0.3f;
    hero->stompCooldown = 0.0f;
    think();
    EXPECT_FALSE(other->dead);
    EXPECT_EQ(player.xp, 4);
}

// --- Damage ----------------------------------------------------------------

TEST_F(Monsters, DamageTakesHalfAndKillsWithAHopAFallAndNoMore) {
    Actor* bee = addMonster(BeeCircle, 50.9f, 60.2f);
    bee->physics = bee->gravity = false;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(context.damageMonster(bee, 1.0f));
    EXPECT_FLOAT_EQ(bee->hp, 2.5f);
    EXPECT_FALSE(context.damageMonster(bee, 4.0f));
    EXPECT_FLOAT_EQ(bee->hp, 0.5f);
    EXPECT_TRUE(context.damageMonster(bee, 1.0f));  // hp exactly 0 kills
    EXPECT_EQ(bee->hp, 0.0f);
    EXPECT_TRUE(bee->dead);
    EXPECT_TRUE(bee->gravity);
    EXPECT_FALSE(bee->physics);
    EXPECT_FLOAT_EQ(bee->velocity->y, -0.66666669f);
    EXPECT_FALSE(context.damageMonster(bee, 1000.0f));  // dead: nothing more
    fflush(stdout);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "attackstr=-10\nattackstr=-40\nattackstr=-10\n");
    EXPECT_EQ(damageNumbers(), (std::vector<std::string>{"-10", "-40", "-10"}));

    Actor* ghost = addMonster(Ghost, 0, 0);
    ghost->hp = 1000.0f;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(context.damageMonster(ghost, 2500.0f));
    EXPECT_FALSE(context.damageMonster(ghost, 1.0f));
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "attackstr=-25000\n");
}

TEST_F(Monsters, DamageNumbersFollowTheDamageTimesTen) {
    struct Case {
        float damage;
        const char* text;
    } cases[] = {
        {0.5f, "-5"}, {1.0f, "-10"}, {2.5f, "-25"}, {5.0f, "-50"}, {50.0f, "-500"},
        {1000.0f, "-10000"}, {0.05f, "-0"}, {3e9f, "-2147483647"},
    };
    for (const Case& c : cases) {
        Actor* monster = addMonster(Pig1, 0, 0);
        monster->hp = 1e12f;
        testing::internal::CaptureStdout();
        context.damageMonster(monster, c.damage);
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("attackstr=") + c.text + "\n");
        bank.removeAllActors();
    }
}

TEST_F(Monsters, SixStompsKillAtStrengthZeroAndTwoAtStrengthThree) {
    for (int strength : {0, 3}) {
        player.strength = strength;
        Actor* walker = addMonster(BigWalker1, 100, 100);
        addHero(100, 60, 0.3f);
        int stomps = 0;
        while (!walker->dead && stomps < 10) {
            hero->position->x = 100;
            hero->position->y = 60;
            walker->position->x = 100;
            walker->position->y = 100;
            hero->velocity->y = 0.3f;
            hero->stompCooldown = 0.0f;
            think();
            ++stomps;
        }
        EXPECT_EQ(stomps, strength == 0 ? 6 : 2) << "strength " << strength;
        EXPECT_EQ(player.xp, strength == 0 ? 1 : 2);
        bank.removeAllActors();
        player.actor = nullptr;
    }
}

TEST_F(Monsters, WithoutAPlayerDamageStillAppliesButShowsNoNumber) {
    context.player = nullptr;
    Actor* monster = addMonster(Caterpillar, 0, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(context.damageMonster(monster, 2.0f));
    EXPECT_TRUE(context.damageMonster(monster, 4.0f));
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(monster->dead);
    EXPECT_EQ(monster->barTimer, 3000.0f);
    EXPECT_TRUE(damageNumbers().empty());
    EXPECT_FALSE(context.damageMonster(nullptr, 1.0f));
}

TEST_F(Monsters, EachFamilyDiesWithItsOwnCry) {
    for (const char* file : soundSlotFiles) {
        ASSERT_TRUE(writeFixtureOgg(pathIn(file), toneSamples(441, 1, 44100, 440.0, 0.5), 1, 44100));
    }
    SoundBank sounds;
    context.sounds = &sounds;
    context.player = nullptr;
    struct Case {
        int kind;
        const char* file;  // "" for none
    } cases[] = {
        {Caterpillar, "grizzly_chenille.ogg"}, {Scorpion1, "scorpion-killed.ogg"},
        {Scorpion4, "scorpion-killed.ogg"},    {BigWalker2, "scorpion-killed.ogg"},
        {BeeSwayX, "grizzly_abeille.ogg"},     {BeeChaser, "grizzly_abeille.ogg"},
        {Ghost, "grizzly_fantome.ogg"},        {Pig1, "grizzly_cochon.ogg"},
        {Pig2, "grizzly_cochon.ogg"},          {Coin, ""},
    };
    for (const Case& c : cases) {
        Actor* monster = bank.createActor(c.kind, -1, 0, 0, 0.0f, 0.0f);
        monster->hp = 3.0f;
        headless::clearCalls();
        headless::recordCalls(true);
        EXPECT_TRUE(context.damageMonster(monster, 6.0f));
        headless::recordCalls(false);
        std::vector<std::string> played;
        for (const headless::KitCall& call : headless::calls()) {
            if (call.op == "Play") played.push_back(call.picture);
        }
        if (*c.file == '\0') {
            EXPECT_TRUE(played.empty()) << "kind " << c.kind;
        } else {
            EXPECT_EQ(played, std::vector<std::string>{c.file}) << "kind " << c.kind;
        }
        bank.removeAllActors();
    }
    context.sounds = nullptr;
}

// --- The pass ----------------------------------------------------------------

TEST_F(Monsters, ThePassStoresTheFrameTimeAndLeavesOtherKindsAlone) {
    Actor* coin = bank.createActor(Coin, -1, 10, 10, 0.2f, 0.3f);
    Actor* shot = bank.createActor(GunShot, -1, 10, 10, 0.2f, 0.3f);
    Actor* corpse = addMonster(BeeSwayX, 100, 100);
    corpse->dead = true;
    think(7.5f);
    EXPECT_EQ(context.frameTime, 7.5f);
    EXPECT_EQ(coin->velocity->x, 0.2f);
    EXPECT_EQ(shot->velocity->y, 0.3f);
    EXPECT_EQ(coin->phase, 0.0f);
    // A dead monster goes through its routine like a live one.
    EXPECT_FLOAT_EQ(corpse->phase, 0.015f);
    context.update(nullptr, 5.0f);
    EXPECT_EQ(context.frameTime, 5.0f);
}

TEST_F(Monsters, AMissingPairKeepsTheShownStrip) {
    for (int32_t& def : context.monsterDefs) def = -1;
    Actor* walker = addMonster(Scorpion2, 0, 0, 0.05f);
    const int shown = walker->defIndex;
    think();
    EXPECT_EQ(walker->defIndex, shown);
    EXPECT_FLOAT_EQ(walker->velocity->x, 0.058f);
}

}  // namespace
