// One actor on its own: steps, animation and life timer, strips, clamp,
// overlap and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/graphic.h"
#include "platform/headless.h"
#include "game/content_tables.h"
#include "support/level_fixture.h"
#include "world/actor.h"
#include "world/random.h"

namespace {

// A table of strips for the tests; offsets are set as given, not computed.
struct Strip {
    // By default a 40 x 40 box sits centred in a 48 x 48 frame, with a margin of 4 on each side.
    int frameWidth = 48, frameHeight = 48;
    int boxWidth = 40, boxHeight = 40;
    int boxOffsetX = 4, boxOffsetY = 4;
    // -1 loops for ever and 0 stops at the end of the first pass; with the single default frame
    // neither shows.
    int frameCount = 1, frameDelay = 100, loops = -1, dieAtEnd = 0;
};

// Fills the next free entry and returns its index, so the first strip added is definition 0 and
// the second is 1. The table must still have room. Members not set here keep their defaults.
int addStrip(SpriteDefTable& table, const Strip& s) {
    SpriteDef& def = table.entries[table.count];
    def.index = table.count;
    def.kind = 1;
    def.frameWidth = s.frameWidth;
    def.frameHeight = s.frameHeight;
    def.boxWidth = s.boxWidth;
    def.boxHeight = s.boxHeight;
    def.boxOffsetX = s.boxOffsetX;
    def.boxOffsetY = s.boxOffsetY;
    def.frameCount = s.frameCount;
    def.frameDelay = s.frameDelay;
    def.loops = s.loops;
    def.dieAtEnd = s.dieAtEnd;
    return table.count++;
}

TEST(ActorMade, StartsWithEverythingOff) {
    SpriteDefTable table;
    addStrip(table, Strip{});
    // These numbers are exact in binary floating point, so the members can be compared with
    // EXPECT_EQ without a tolerance.
    Actor actor(0, &table, 7, 10.5f, -3.0f, 0.25f, -0.5f);
    EXPECT_EQ(actor.defIndex, 0);
    EXPECT_EQ(actor.defs, &table);
    ASSERT_TRUE(actor.def);
    // The actor runs its own copy of the definition; frame and timer changes must not reach the
    // table, from which other actors are made.
    EXPECT_NE(actor.def.get(), &table.entries[0]);
    EXPECT_EQ(actor.kind, 7);
    EXPECT_EQ(actor.position->x, 10.5f);
    EXPECT_EQ(actor.position->y, -3.0f);
    EXPECT_EQ(actor.position->w, 1.0f);
    // Two separate objects with equal values: moving the actor must leave its spawn position
    // alone.
    EXPECT_NE(actor.spawnPosition, actor.position);
    EXPECT_EQ(actor.spawnPosition->x, 10.5f);
    EXPECT_EQ(actor.velocity->x, 0.25f);
    EXPECT_EQ(actor.velocity->y, -0.5f);
    EXPECT_EQ(actor.scale, 1.0f);
    EXPECT_EQ(actor.alpha, 1.0f);
    EXPECT_EQ(actor.lifeTimer, 0.0f);
    EXPECT_EQ(actor.hp, 0.0f);
    EXPECT_EQ(actor.ceilingCell, -1);
    EXPECT_EQ(actor.edgeFlags, 0u);
    EXPECT_FALSE(actor.physics || actor.gravity || actor.bounce || actor.usesRopes ||
                 actor.holdsRope || actor.dead || actor.expired || actor.gone ||
                 actor.ownerDrawn || actor.splashRequest || actor.forceGroundTest);
    EXPECT_EQ(actor.profile.state, MoveState::NoState);
    EXPECT_EQ(actor.profile.pendingState, MoveState::NoState);
    EXPECT_EQ(actor.profile.codes[ProfileSlot::Solid], -1);
    EXPECT_EQ(actor.hits.count, 0);
    EXPECT_FALSE(actor.hits.onGround || actor.hits.touchedWater);
    EXPECT_EQ(actor.next, nullptr);
}

TEST(ActorMade, AnIndexOutsideTheTableGivesNoDefinition) {
    SpriteDefTable table;
    addStrip(table, Strip{});
    // The table holds one strip, so 1 is the first index past its end. The size getters must
    // answer 0 when there is no definition, rather than follow a null pointer.
    for (int index : {-1, 1, 5, kMaxSpriteDefs, -100000}) {
        Actor actor(index, &table, 1, 0, 0, 0, 0);
        EXPECT_FALSE(actor.def) << index;
        EXPECT_EQ(actor.frameWidth(), 0);
        EXPECT_EQ(actor.boxOffsetY(), 0);
    }
    Actor untabled(0, nullptr, 1, 0, 0, 0, 0);
    EXPECT_FALSE(untabled.def);
}

TEST(SpriteDefClone, StartsAtARandomFrameUnlessTheStripStops) {
    SpriteDef def;
    def.frameCount = 7;
    def.frame = 3;
    def.frameTimer = 55.0f;

    // Notes the first two numbers of the sequence and then rewinds it, so that the clone draws the
    // number already known as first.
    resetGameRand();
    const int first = gameRand();
    const int second = gameRand();
    resetGameRand();
    std::unique_ptr<SpriteDef> looping = def.clone();
    EXPECT_EQ(looping->frame, first % 7);
    // The timer starts again from 0; the 55 of the source is not copied.
    EXPECT_EQ(looping->frameTimer, 0.0f);
    EXPECT_EQ(looping->frameCount, 7);

    def.loops = 0;
    std::unique_ptr<SpriteDef> stopping = def.clone();
    EXPECT_EQ(stopping->frame, 0);
    // The looping clone used up the first number. If the stopping clone had drawn one as well, the
    // third would come here instead of the second.
    EXPECT_EQ(gameRand(), second) << "a stopping strip draws no number";
}

// One row of the table below: the flags, state and velocity an actor starts with, one frame time,
// and the velocity and position expected after a single step on each axis.
struct StepCase {
    const char* name;
    bool physics;
    bool gravity;
    MoveState state;
    float vx, vy;
    float dt;
    // After stepX and then stepY:
    float expectVx, expectVy;
    float expectX, expectY;  // from (100, 100)
};

class ActorStep : public testing::TestWithParam<StepCase> {};

// Gravity 0.5, damping ground 0.5, air 0.25, water 0.125, rope 0.0625.
TEST_P(ActorStep, Cases) {
    const StepCase& c = GetParam();
    // No table is needed: stepping depends on the velocity, the flags and the profile, not on a
    // sprite definition.
    Actor actor(0, nullptr, 1, 100.0f, 100.0f, c.vx, c.vy);
    // Every damping factor is different, so the velocity left after a step shows which one the
    // state selected. All are powers of two, which keeps the products exact.
    actor.profile.gravity = 0.5f;
    actor.profile.dampGround = 0.5f;
    actor.profile.dampAir = 0.25f;
    actor.profile.dampWater = 0.125f;
    actor.profile.dampRope = 0.0625f;
    actor.profile.state = c.state;
    actor.physics = c.physics;
    actor.gravity = c.gravity;
    // Both steps get the same frame time, horizontal before vertical, and the results are checked
    // after the pair.
    actor.stepX(c.dt);
    actor.stepY(c.dt);
    EXPECT_NEAR(actor.velocity->x, c.expectVx, 1e-5f);
    EXPECT_NEAR(actor.velocity->y, c.expectVy, 1e-5f);
    EXPECT_NEAR(actor.position->x, c.expectX, 1e-4f);
    EXPECT_NEAR(actor.position->y, c.expectY, 1e-4f);
}

using M = MoveState;
// (8, 8) has length 11.31, so each part becomes 8 * 10 / 11.31 = 7.07.
const float kDiag = 10.0f / std::sqrt(2.0f);  // (8, 8) capped to length 10

// Gravity adds 0.5 to the vertical velocity before the move and without regard to the frame time,
// but the move itself is scaled: 20 ms at 0.5 goes from 100 to 110. Damping multiplies the
// velocity after the move, so an actor at speed 1 still reaches 101 and is then left with 0.5 on
// the ground. Passing a rope and standing on spikes use the air factor. The case names become test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ActorStep,
    testing::Values(
        // The speed cap keeps the direction; exactly 10 is left alone.
        StepCase{"capped", false, false, M::NoState, 8, 8, 1, kDiag, kDiag, 100 + kDiag,
                 100 + kDiag},
        StepCase{"exactlyTen", false, false, M::NoState, 10, 0, 2, 10, 0, 120, 100},
        // Gravity once per call, whatever the frame time.
        StepCase{"gravityShortFrame", false, true, M::NoState, 0, 0, 1, 0, 0.5f, 100, 100.5f},
        StepCase{"gravityLongFrame", false, true, M::NoState, 0, 0, 20, 0, 0.5f, 100, 110},
        StepCase{"noGravityFlag", false, false, M::Airborne, 0, 0, 10, 0, 0, 100, 100},
        // Standing, on a slope or a platform: no gravity with physics...
        StepCase{"standing", true, true, M::Standing, 0, 0, 10, 0, 0, 100, 100},
        StepCase{"onSlope", true, true, M::OnSlope, 0, 0, 10, 0, 0, 100, 100},
        StepCase{"onPlatform", true, true, M::OnPlatform, 0, 0, 10, 0, 0, 100, 100},
        // ...but gravity and no damping without it.
        StepCase{"standingNoPhysics", false, true, M::Standing, 1, 0, 1, 1, 0.5f, 101, 100.5f},
        // A vertical rope holds the actor with or without physics.
        StepCase{"verticalRope", false, true, M::OnVerticalRope, 0, 0, 10, 0, 0, 100, 100},
        StepCase{"verticalRopePhysics", true, true, M::OnVerticalRope, 0, 0, 10, 0, 0, 100, 100},
        // Damping by state, applied after the move.
        StepCase{"dampNone", true, false, M::NoState, 1, 1, 1, 1, 1, 101, 101},
        StepCase{"dampStanding", true, false, M::Standing, 1, 1, 1, 0.5f, 0.5f, 101, 101},
        StepCase{"dampSlope", true, false, M::OnSlope, 1, 1, 1, 0.5f, 0.5f, 101, 101},
        StepCase{"dampPlatform", true, false, M::OnPlatform, 1, 1, 1, 0.5f, 0.5f, 101, 101},
        StepCase{"dampSwimming", true, false, M::Swimming, 1, 1, 1, 0.125f, 0.125f, 101, 101},
        StepCase{"dampAirborne", true, false, M::Airborne, 1, 1, 1, 0.25f, 0.25f, 101, 101},
        StepCase{"dampPassingRope", true, false, M::PassingRope, 1, 1, 1, 0.25f, 0.25f, 101, 101},
        StepCase{"dampSpikes", true, false, M::OnSpikes, 1, 1, 1, 0.25f, 0.25f, 101, 101},
        StepCase{"dampHorizontalRope", true, false, M::OnHorizontalRope, 1, 1, 1, 0.0625f,
                 0.0625f, 101, 101},
        StepCase{"dampVerticalRope", true, false, M::OnVerticalRope, 1, 1, 1, 0.0625f, 0.0625f,
                 101, 101},
        StepCase{"noDampingWithoutPhysics", false, false, M::Swimming, 1, 1, 1, 1, 1, 101, 101}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The timer starts at 0 and counts down: three updates of 10 ms give -30. Only a timer that was
// above 0 can run out, so an actor nobody gave a lifetime does not expire.
TEST(ActorLifeTimer, ANewActorOnlyAges) {
    Actor actor(0, nullptr, 1, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) actor.updateAnimation(10.0f);
    EXPECT_EQ(actor.lifeTimer, -30.0f);
    EXPECT_FALSE(actor.expired);
}

TEST(ActorLifeTimer, ExpiresOnceAndThenAges) {
    Actor actor(0, nullptr, 1, 0, 0, 0, 0);
    actor.lifeTimer = 50.0f;
    actor.updateAnimation(20.0f);
    EXPECT_EQ(actor.lifeTimer, 30.0f);
    EXPECT_FALSE(actor.expired);
    // 30 - 60 would be -30, but running out sets the timer to -1. From there it goes on counting
    // down as for an actor without a lifetime: -1 - 10 = -11.
    actor.updateAnimation(60.0f);
    EXPECT_TRUE(actor.expired);
    EXPECT_EQ(actor.lifeTimer, -1.0f);
    actor.updateAnimation(10.0f);
    EXPECT_EQ(actor.lifeTimer, -11.0f);
}

// The boundary case: 30 - 30 = 0 already counts as run out, and the timer is set to -1 as if it
// had passed zero.
TEST(ActorLifeTimer, ReachingExactlyZeroExpires) {
    Actor actor(0, nullptr, 1, 0, 0, 0, 0);
    actor.lifeTimer = 30.0f;
    actor.updateAnimation(30.0f);
    EXPECT_TRUE(actor.expired);
    EXPECT_EQ(actor.lifeTimer, -1.0f);
}

// Frames shown after each update of a strip that starts at frame 0.
std::vector<int> framesOf(const Strip& strip, float dt, int updates, bool* expiredAfter = nullptr,
                          int* expiredAt = nullptr) {
    SpriteDefTable table;
    addStrip(table, strip);
    Actor actor(0, &table, 1, 0, 0, 0, 0);
    // A looping strip starts at a random frame, which would make the recorded sequence
    // unpredictable.
    actor.def->frame = 0;
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i) {
        actor.updateAnimation(dt);
        frames.push_back(actor.def->frame);
        // Keeps the index of the first update that left the actor expired. The caller must pass in
        // -1, since any value from 0 up is taken as already found.
        if (expiredAt != nullptr && actor.expired && *expiredAt < 0) *expiredAt = i;
    }
    if (expiredAfter != nullptr) *expiredAfter = actor.expired;
    return frames;
}

// The dropped excess is what the first sequence shows: if the 20 ms were carried over, frame 2
// would appear on the seventh update (20 + 3 * 30 = 110) instead of the eighth.
TEST(ActorAnimation, OneFramePerUpdateAtMostAndTheExcessDropped) {
    Strip s;
    s.frameCount = 3;
    s.frameDelay = 100;
    // 30 ms steps: 120 ms on the fourth update, the 20 ms excess dropped.
    EXPECT_EQ(framesOf(s, 30.0f, 8), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
    // A 500 ms step still advances one frame only.
    EXPECT_EQ(framesOf(s, 500.0f, 3), (std::vector<int>{1, 2, 0}));
}

// Two loops after the first pass make three passes in all. The frame wraps to 0 twice, and at the
// end of the third pass it stays on the last frame, 2. With -1 it wraps without end.
TEST(ActorAnimation, LoopCountsGiveThatManyMorePasses) {
    Strip s;
    s.frameCount = 3;
    s.frameDelay = 10;
    s.loops = 2;
    EXPECT_EQ(framesOf(s, 10.0f, 11), (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 2, 2, 2}));
    s.loops = -1;
    EXPECT_EQ(framesOf(s, 10.0f, 7), (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

// Both variants expire on the third update, index 2, when the last frame has had its time. The
// endless strip wraps to 0 at that moment and plays on; the stopping strip holds frame 2. Expiry
// only sets the flag and does not stop the animation.
TEST(ActorAnimation, DieAtEndExpiresAtTheEndOfTheFirstPass) {
    Strip s;
    s.frameCount = 3;
    s.frameDelay = 10;
    s.dieAtEnd = 1;
    s.loops = -1;
    int at = -1;
    EXPECT_EQ(framesOf(s, 10.0f, 5, nullptr, &at), (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(at, 2) << "expired as the strip wrapped, and it keeps looping";

    s.loops = 0;
    // Back to -1, or framesOf would keep the result of the first run.
    at = -1;
    EXPECT_EQ(framesOf(s, 10.0f, 4, nullptr, &at), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(at, 2);
}

TEST(ActorAnimation, OneFrameAndPausedStripsStandStill) {
    Strip one;
    one.frameCount = 1;
    one.frameDelay = 10;
    one.dieAtEnd = 1;
    // Starts as true, so the false checked below must have come from the actor: a strip of one
    // frame has no end to reach, even with dieAtEnd set.
    bool expired = true;
    EXPECT_EQ(framesOf(one, 50.0f, 3, &expired), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(expired);

    SpriteDefTable table;
    Strip three;
    three.frameCount = 3;
    three.frameDelay = 10;
    addStrip(table, three);
    Actor actor(0, &table, 1, 0, 0, 0, 0);
    actor.def->frame = 1;
    actor.def->paused = true;
    actor.updateAnimation(50.0f);
    EXPECT_EQ(actor.def->frame, 1);
    // No time gathers during a pause; otherwise the frame would jump on as soon as the pause
    // ended.
    EXPECT_EQ(actor.def->frameTimer, 0.0f);
    EXPECT_EQ(actor.lifeTimer, -50.0f) << "the life timer runs anyway";
}

TEST(ActorStrip, SwitchingKeepsOrRestartsTheAnimation) {
    SpriteDefTable table;
    Strip looping;
    looping.frameCount = 5;
    addStrip(table, looping);
    Strip stopping;
    stopping.frameCount = 4;
    stopping.loops = 0;
    stopping.frameWidth = 60;
    addStrip(table, stopping);

    Actor actor(0, &table, 1, 0, 0, 0, 0);
    // Values no fresh copy would have together, so a needless restart of the animation would show.
    actor.def->frame = 3;
    actor.def->frameTimer = 42.0f;
    SpriteDef* running = actor.def.get();
    actor.setSpriteDef(0);
    EXPECT_EQ(actor.def.get(), running) << "the current index changes nothing";
    EXPECT_EQ(actor.def->frame, 3);
    EXPECT_EQ(actor.def->frameTimer, 42.0f);

    actor.setSpriteDef(1);
    EXPECT_EQ(actor.defIndex, 1);
    // The new strip has loops 0, so its copy starts at frame 0 and not at a random one.
    EXPECT_EQ(actor.def->frame, 0);
    EXPECT_EQ(actor.def->frameTimer, 0.0f);
    EXPECT_EQ(actor.frameWidth(), 60);

    // Reads the next random number ahead and rewinds, so that the switch draws the same one. The
    // strip has 5 frames, hence the remainder by 5.
    resetGameRand();
    const int expected = gameRand() % 5;
    resetGameRand();
    actor.setSpriteDef(0);
    EXPECT_EQ(actor.def->frame, expected);
}

// An index that is negative or not below the table's count must leave both the index and the
// running copy as they were. Index 1 is the nearest such value, as the table holds one strip.
TEST(ActorStrip, IndicesThatNameNoDefinitionChangeNothing) {
    SpriteDefTable table;
    addStrip(table, Strip{});
    Actor actor(0, &table, 1, 0, 0, 0, 0);
    SpriteDef* running = actor.def.get();
    for (int index : {-1, 1, kMaxSpriteDefs, 5000, -7}) {
        actor.setSpriteDef(index);
        EXPECT_EQ(actor.def.get(), running) << index;
        EXPECT_EQ(actor.defIndex, 0);
    }
    Actor untabled(0, nullptr, 1, 0, 0, 0, 0);
    untabled.setSpriteDef(0);
    EXPECT_FALSE(untabled.def);
}

// A start position and velocity, the edges that should be reported, and the position and velocity
// after the clamp.
struct ClampCase {
    const char* name;
    float x, y, vx, vy;
    uint32_t flags;
    float expectX, expectY, expectVx, expectVy;
};

class ActorClamp : public testing::TestWithParam<ClampCase> {};

// Area from (-4, -4) of 484 x 484 (maxX = maxY = 480); frames 48 wide.
TEST_P(ActorClamp, Cases) {
    const ClampCase& c = GetParam();
    SpriteDefTable table;
    addStrip(table, Strip{});
    Actor actor(0, &table, 1, c.x, c.y, c.vx, c.vy);
    // Set beforehand so that the check below can tell a flag that was cleared from one that was
    // left alone.
    actor.hitBounds = true;
    EXPECT_EQ(actor.clampToArea(-4, -4, 484, 484), c.flags);
    EXPECT_EQ(actor.edgeFlags, c.flags);
    EXPECT_FALSE(actor.hitBounds) << "the caller sets it from the result";
    EXPECT_EQ(actor.position->x, c.expectX);
    EXPECT_EQ(actor.position->y, c.expectY);
    EXPECT_EQ(actor.velocity->x, c.expectVx);
    EXPECT_EQ(actor.velocity->y, c.expectVy);
}

// The area ends at -4 + 484 = 480 on both axes. To the right the whole frame must fit, so the
// largest x is 480 - 48 = 432; below, only the top of the frame counts, so y may reach 480. Lying
// exactly on a limit reports nothing. Velocity is set to zero only if it points out of the area:
// at the left edge -1 becomes 0 and 1 is kept. Above the area the edge is reported, but position
// and velocity stay.
INSTANTIATE_TEST_SUITE_P(
    Table, ActorClamp,
    testing::Values(
        ClampCase{"inside", 10, 10, -1, 1, 0, 10, 10, -1, 1},
        ClampCase{"leftMovingOut", -9, 10, -1, 0, EdgeFlag::Left, -4, 10, 0, 0},
        ClampCase{"leftMovingIn", -9, 10, 1, 0, EdgeFlag::Left, -4, 10, 1, 0},
        ClampCase{"right", 440, 10, 2, 0, EdgeFlag::Right, 432, 10, 0, 0},
        ClampCase{"rightEdgeExactly", 432, 10, 2, 0, 0, 432, 10, 2, 0},
        ClampCase{"aboveIsNotMoved", 10, -30, 0, -1, EdgeFlag::Above, 10, -30, 0, -1},
        ClampCase{"belowByTheFrameTop", 10, 481, 0, 1, EdgeFlag::Below, 10, 480, 0, 0},
        ClampCase{"frameTopOnTheBottom", 10, 480, 0, 1, 0, 10, 480, 0, 1},
        ClampCase{"leftAndBelow", -5, 500, 0, -1, EdgeFlag::Left | EdgeFlag::Below, -4, 480, 0,
                  -1}),
    [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

// Goes through the state numbers 0 to 9. Being on the ground holds for the three listed states and
// swimming for one, and both are false in every state once physics is off, so code that asks them
// need not check the flag itself.
TEST(ActorStates, SwimmingAndGroundNeedPhysics) {
    Actor actor(0, nullptr, 1, 0, 0, 0, 0);
    const MoveState grounded[] = {M::Standing, M::OnSlope, M::OnPlatform};
    for (int s = 0; s <= 9; ++s) {
        const MoveState state = static_cast<MoveState>(s);
        actor.profile.state = state;
        const bool ground = std::find(std::begin(grounded), std::end(grounded), state) !=
                            std::end(grounded);
        actor.physics = true;
        EXPECT_EQ(actor.isOnGround(), ground) << s;
        EXPECT_EQ(actor.isSwimming(), state == M::Swimming) << s;
        actor.physics = false;
        EXPECT_FALSE(actor.isOnGround());
        EXPECT_FALSE(actor.isSwimming());
    }
}

// The position of the second box and both scales, against a fixed first box.
struct OverlapCase {
    const char* name;
    float scale;       // of A
    float bx, by;      // B's position; B's box is 2 x 2 at offset 0
    float otherScale;  // of B: never used
    bool overlaps;
};

class ActorOverlap : public testing::TestWithParam<OverlapCase> {};

// A: a 20 x 20 box at (100, 100).
TEST_P(ActorOverlap, Cases) {
    const OverlapCase& c = GetParam();
    SpriteDefTable table;
    Strip a;
    a.boxWidth = a.boxHeight = 20;
    // With offsets of 0 the box begins at the actor's position, so the coordinates in the table
    // are box edges.
    a.boxOffsetX = a.boxOffsetY = 0;
    addStrip(table, a);
    Strip b;
    b.boxWidth = b.boxHeight = 2;
    b.boxOffsetX = b.boxOffsetY = 0;
    addStrip(table, b);
    Actor first(0, &table, 1, 100, 100, 0, 0);
    Actor second(1, &table, 1, c.bx, c.by, 0, 0);
    first.scale = c.scale;
    second.scale = c.otherScale;
    // The order matters: the scale of the actor asked decides how both boxes grow, and the scale
    // of the one passed in is ignored.
    EXPECT_EQ(first.overlaps(&second), c.overlaps);
}

// Unscaled, the first box spans 100 to 120 and touching counts: a box starting at 120 overlaps,
// one at 121 does not, and 120.9 is cut to 120. At scale 2 the first box grows by 10 on each side
// to 90 to 130, and the second by 1. So x = 131 is tested from 130 and touches, 133 from 132 and
// misses, and 87 reaches 86 + 4 = 90 and touches. A scale below 1 shrinks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ActorOverlap,
    testing::Values(OverlapCase{"sharedEdge", 1, 120, 105, 1, true},
                    OverlapCase{"sharedCorner", 1, 98, 98, 1, true},
                    OverlapCase{"onePixelApart", 1, 121, 105, 1, false},
                    OverlapCase{"fractionsTruncate", 1, 120.9f, 120.9f, 1, true},
                    // Scale 2: A is tested as 40 x 40 at 90, B as 4 x 4 one
                    // pixel up and left.
                    OverlapCase{"grownReachesRight", 2, 131, 105, 1, true},
                    OverlapCase{"grownShortOfRight", 2, 133, 105, 1, false},
                    OverlapCase{"grownReachesLeft", 2, 87, 105, 1, true},
                    OverlapCase{"otherScaleUnused", 1, 125, 105, 5, false},
                    OverlapCase{"scaleBelowOneUnused", 0.5f, 120, 105, 1, true}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(ActorOverlapNull, IsFalse) {
    Actor actor(0, nullptr, 1, 0, 0, 0, 0);
    EXPECT_FALSE(actor.overlaps(nullptr));
}

TEST(ActorSpawn, ResetGoesBackToTheSpawnPosition) {
    Actor actor(0, nullptr, 1, 30, 40, 0, 0);
    actor.position->x = 500;
    actor.position->y = -20;
    // Changed as well, to show that the reset restores all three parts of the position.
    actor.position->w = 0.0f;
    actor.resetToSpawn();
    EXPECT_EQ(actor.position->x, 30);
    EXPECT_EQ(actor.position->y, 40);
    EXPECT_EQ(actor.position->w, 1.0f);
}

TEST(ActorCollide, ScansTheBoxAfreshAndWithoutADefinitionAPointBox) {
    std::unique_ptr<Level> level = fixture::buildLevel({"...", ".#.", "..."});
    // The holder takes a plain pointer, so the level must outlive it; the unique_ptr above still
    // owns the level.
    LevelHolder holder{level.get()};
    Actor actor(0, nullptr, 1, 40.0f, 40.0f, 0, 0);
    fillMasterProfile(actor.profile);
    // A leftover count from an earlier scan. It must be replaced, not added to, so that one hit is
    // left.
    actor.hits.count = 10;
    // No definition: a 0 x 0 box at the position, grown to 4 x 4.
    EXPECT_TRUE(actor.collideWithMap(&holder));
    EXPECT_EQ(actor.hits.count, 1);
    // Cells are numbered row by row: row 1, column 1 of a map 3 wide is 1 * 3 + 1 = 4, the solid
    // tile in the middle.
    EXPECT_EQ(actor.hits.cell[0], 4);
    EXPECT_FALSE(actor.collideWithMap(nullptr));
}

// --- Drawing, through the kit-call log ---------------------------------------

class ActorDraw : public testing::Test {
protected:
    // No window is opened, because these tests read the call log and not the pixels. The log is
    // shared by the whole process, so it is emptied here; each test can then count from zero. The
    // table entry is filled before any actor is made, since an actor copies its definition when
    // constructed.
    void SetUp() override {
        headless::enable();
        headless::recordCalls(true);
        headless::clearCalls();
        sheet.reset(MakePicture());
        table.entries[0].sheet = sheet.get();
        table.entries[0].sheetX = 100;
        table.entries[0].sheetY = 50;
        table.entries[0].frameWidth = 30;
        table.entries[0].frameHeight = 20;
        table.entries[0].frameCount = 4;
        table.count = 1;
    }
    // Recording is a global switch too; left on, it would go on collecting the calls of later
    // tests.
    void TearDown() override { headless::recordCalls(false); }

    // The fixture owns the sheet; the table entry and the actors' copies merely point to it.
    std::unique_ptr<KGraphic> sheet;
    SpriteDefTable table;
};

TEST_F(ActorDraw, DrawsTheCurrentFrameAtTheTruncatedPosition) {
    Actor actor(0, &table, 1, 10.7f, -5.6f, 0, 0);
    actor.def->frame = 2;
    actor.angle = 30.0f;
    actor.scale = 1.5f;
    actor.alpha = 0.25f;
    actor.draw(-0.5f, 100.75f);
    ASSERT_EQ(headless::calls().size(), 1u);
    // Frame 2 of a strip of 30-pixel frames starting at 100 spans 100 + 2 * 30 = 160 to 190 across
    // and 50 to 70 down. The two truncations matter for x: cutting the plain sum 10.7 - 0.5 = 10.2
    // just once would give 10, not 9.
    const headless::KitCall& call = headless::calls()[0];
    EXPECT_EQ(call.op, "DrawRegionTransformed");
    // x: trunc(trunc(10.7) - 0.5) = 9; y: trunc(-5 + 100.75) = 95.
    EXPECT_EQ(call.args, (std::vector<double>{160, 50, 190, 70, 9, 95, 30, 1.5, 0.25, 0, 0, 0, 0}));
}

// Converting a float outside the int range, or NaN, to int is undefined in C++, so drawing has to
// limit the value first. 1e30 becomes the largest int, and NaN becomes 0 before the offset of -5
// is added.
TEST_F(ActorDraw, PositionsBeyondTheIntRangeSaturate) {
    Actor far(0, &table, 1, 1e30f, std::nanf(""), 0, 0);
    far.draw(0.0f, -5.0f);
    ASSERT_EQ(headless::calls().size(), 1u);
    EXPECT_EQ(headless::calls()[0].args[4], 2147483647.0);
    EXPECT_EQ(headless::calls()[0].args[5], -5.0) << "NaN counts as 0";
}

TEST_F(ActorDraw, ADeadActorIsDrawnUpsideDown) {
    Actor actor(0, &table, 1, 0, 0, 0, 0);
    // Death alone causes the flip; the angle stays 0, and the horizontal flip stays off.
    actor.dead = true;
    actor.draw(0, 0);
    ASSERT_EQ(headless::calls().size(), 1u);
    EXPECT_EQ(headless::calls()[0].args[9], 0.0);   // flipX
    EXPECT_EQ(headless::calls()[0].args[10], 1.0);  // flipY
}

TEST_F(ActorDraw, HiddenOwnerDrawnOrSheetlessActorsDrawNothing) {
    Actor hidden(0, &table, 1, 0, 0, 0, 0);
    // Set on the actor's own copy, so the actors made after it from the same table entry are still
    // visible.
    hidden.def->visible = false;
    hidden.draw(0, 0);
    Actor owned(0, &table, 1, 0, 0, 0, 0);
    owned.ownerDrawn = true;
    owned.draw(0, 0);
    Actor bare(0, nullptr, 1, 0, 0, 0, 0);
    bare.draw(0, 0);
    // Has to happen before the next actor is constructed, because the sheet pointer is taken over
    // with the copy of the definition.
    table.entries[0].sheet = nullptr;
    Actor sheetless(0, &table, 1, 0, 0, 0, 0);
    sheetless.draw(0, 0);
    EXPECT_TRUE(headless::calls().empty());
}

}  // namespace
