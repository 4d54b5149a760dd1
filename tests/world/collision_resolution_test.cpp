// What tiles do to an actor after its moves: walls, floors, ceilings,
// slopes, ledges and ropes, tile property by tile property.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "support/level_fixture.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Every actor here has a 48 x 48 frame with a 40 x 40 box at (4, 4).
class Resolve : public testing::Test {
protected:
    void SetUp() override {
        fillMasterProfile(bank.profile);
        bank.addSpriteDef(nullptr, SpriteKind::PlayerSprite, -1, 100, 1, 0, 0, 48, 48, 40, 40, 0,
                          0, -1, false);
    }
    void load(const std::vector<std::string>& rows) {
        level = fixture::buildLevel(rows);
        holder.level = level.get();
        bank.levelHolder = &holder;
        bank.spawnFromMap(level.get());
    }
    Actor* place(float x, float y, float vx, float vy, MoveState state = MoveState::Airborne) {
        Actor* actor = bank.createActor(SpriteKind::PlayerSprite, 0, 0, 0, vx, vy);
        actor->position->x = x;
        actor->position->y = y;
        actor->physics = true;
        actor->gravity = true;
        actor->profile.state = state;
        actor->profile.pendingState = MoveState::Airborne;
        return actor;
    }
    void vertical(Actor* actor) {
        actor->collideWithMap(&holder);
        bank.resolveVertical(actor);
    }
    void horizontal(Actor* actor) {
        actor->collideWithMap(&holder);
        bank.resolveHorizontal(actor);
    }
    static std::vector<std::string> withTile(std::vector<std::string> rows, int column, int row,
                                             char symbol) {
        rows[row][column] = symbol;
        return rows;
    }

    std::unique_ptr<Level> level;
    LevelHolder holder;
    SpriteBank bank;
};

const std::vector<std::string> kOpen = {"....", "....", "....", "...."};

// --- Floors: the tile at column 1, row 2 (top at y 96) ---------------------------

struct FloorCase {
    const char* name;
    char tile;
    int depth;    // how far the falling box's bottom is into the tile
    bool lands;
    int restDepth;  // where its bottom rests, below the tile's top
};

class Floors : public Resolve, public testing::WithParamInterface<FloorCase> {};

TEST_P(Floors, Cases) {
    const FloorCase& c = GetParam();
    load(withTile(kOpen, 1, 2, c.tile));
    const float y = 96.0f + c.depth - 44.0f;
    Actor* actor = place(48.0f, y, 0.0f, 0.2f);
    vertical(actor);
    if (c.lands) {
        EXPECT_EQ(actor->position->y + 44.0f, 96.0f + c.restDepth);
        EXPECT_EQ(actor->velocity->y, 0.0f);
        EXPECT_TRUE(actor->hits.onGround);
        EXPECT_EQ(actor->profile.pendingState, MoveState::Standing);
    } else {
        EXPECT_EQ(actor->position->y, y);
        EXPECT_EQ(actor->velocity->y, 0.2f);
        EXPECT_FALSE(actor->hits.onGround);
        EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
    }
    EXPECT_FALSE(actor->hits.hitCeiling);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Floors,
    testing::Values(FloorCase{"solid", '#', 3, true, 0},
                    FloorCase{"solidDeep", '#', 40, true, 0},
                    // Sunken, one-way and soft floors carry the box 15 px deep.
                    FloorCase{"sunken", 'S', 18, true, 15},
                    FloorCase{"oneWay", '-', 18, true, 15},
                    FloorCase{"soft", '=', 18, true, 15},
                    FloorCase{"sunkenTopPassed", 'S', 10, false, 0},
                    FloorCase{"oneWayTopPassed", '-', 14, false, 0},
                    FloorCase{"invisibleFallenThrough", 'i', 3, false, 0},
                    FloorCase{"probeGroundNotResolved", 'a', 3, false, 0},
                    FloorCase{"ropeNotAFloor", 'r', 3, false, 0},
                    FloorCase{"waterNotAFloor", '~', 3, false, 0}),
    [](const testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.name); });

TEST_F(Resolve, ABouncingActorLeavesTheFloorUpwards) {
    load(withTile(kOpen, 1, 2, '#'));
    Actor* actor = place(48.0f, 96.0f + 3.0f - 44.0f, 0.0f, 0.2f);
    actor->bounce = true;
    vertical(actor);
    EXPECT_EQ(actor->velocity->y, -0.2f);
    EXPECT_EQ(actor->position->y, 52.0f);
    EXPECT_TRUE(actor->hits.onGround);
}

TEST_F(Resolve, AtRestOnlyTheGroundTestFindsAFloor) {
    load(withTile(kOpen, 1, 2, 'i'));
    Actor* resting = place(48.0f, 52.0f, 0.0f, 0.0f);
    vertical(resting);
    EXPECT_FALSE(resting->hits.onGround);
    // The invisible tile acts as a floor at vy 0 when the ground is tested.
    resting->forceGroundTest = true;
    vertical(resting);
    EXPECT_TRUE(resting->hits.onGround);
    EXPECT_EQ(resting->position->y, 52.0f);
    EXPECT_EQ(resting->profile.pendingState, MoveState::Standing);
}

TEST_F(Resolve, TheBoxMustShareMoreThanOneColumnWithTheFloor) {
    load(withTile(kOpen, 1, 2, '#'));
    // The box (x 9 to 49) one pixel over the tile's left edge: 48 > 48 fails.
    Actor* beside = place(5.0f, 55.0f, 0.0f, 0.2f);
    vertical(beside);
    EXPECT_FALSE(beside->hits.onGround);
    Actor* over = place(6.0f, 55.0f, 0.0f, 0.2f);
    vertical(over);
    EXPECT_TRUE(over->hits.onGround);
}

// --- Ceilings: the tile at column 1, row 1 (bottom at y 96) ------------------------

struct CeilingCase {
    const char* name;
    char tile;
    bool stops;
};

class Ceilings : public Resolve, public testing::WithParamInterface<CeilingCase> {};

TEST_P(Ceilings, Cases) {
    const CeilingCase& c = GetParam();
    load(withTile(kOpen, 1, 1, c.tile));
    // The rising box's top 3 px into the tile from below.
    Actor* actor = place(48.0f, 89.0f, 0.0f, -0.2f);
    actor->bounce = true;  // a ceiling stops even a bouncing actor
    vertical(actor);
    if (c.stops) {
        EXPECT_EQ(actor->position->y, 92.0f) << "the box's top at the tile's bottom";
        EXPECT_EQ(actor->velocity->y, 0.0f);
        EXPECT_TRUE(actor->hits.hitCeiling);
        EXPECT_EQ(actor->ceilingCell, 4 + 1);
    } else {
        EXPECT_EQ(actor->position->y, 89.0f);
        EXPECT_EQ(actor->velocity->y, -0.2f);
        EXPECT_FALSE(actor->hits.hitCeiling);
        EXPECT_EQ(actor->ceilingCell, -1);
    }
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne) << "a ceiling sets no state";
}

INSTANTIATE_TEST_SUITE_P(Table, Ceilings,
                         testing::Values(CeilingCase{"solid", '#', true},
                                         CeilingCase{"sunken", 'S', true},
                                         CeilingCase{"soft", '=', true},
                                         CeilingCase{"invisibleStruck", 'i', true},
                                         CeilingCase{"oneWayPassed", '-', false},
                                         CeilingCase{"ledgePassed", '_', false},
                                         CeilingCase{"slopePassed", '/', false},
                                         CeilingCase{"ropePassed", 'r', false}),
                         [](const testing::TestParamInfo<CeilingCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Walls: the tile at column 2, row 1 (left edge 96, right edge 144) ---------------

struct WallCase {
    const char* name;
    char tile;
    float boxTop;  // the 40-px box's top
    bool stops;
};

class Walls : public Resolve, public testing::WithParamInterface<WallCase> {};

TEST_P(Walls, FromTheLeft) {
    const WallCase& c = GetParam();
    load(withTile(kOpen, 2, 1, c.tile));
    // The box's right edge 3 px into the tile.
    Actor* actor = place(55.0f, c.boxTop - 4.0f, 0.2f, 0.0f);
    horizontal(actor);
    EXPECT_EQ(actor->hits.blockedRight, c.stops);
    EXPECT_FALSE(actor->hits.blockedLeft);
    EXPECT_EQ(actor->position->x, c.stops ? 52.0f : 55.0f);
    EXPECT_EQ(actor->velocity->x, c.stops ? 0.0f : 0.2f);
}

TEST_P(Walls, FromTheRight) {
    const WallCase& c = GetParam();
    load(withTile(kOpen, 2, 1, c.tile));
    // The box's left edge 3 px into the tile.
    Actor* actor = place(137.0f, c.boxTop - 4.0f, -0.2f, 0.0f);
    horizontal(actor);
    EXPECT_EQ(actor->hits.blockedLeft, c.stops);
    EXPECT_FALSE(actor->hits.blockedRight);
    EXPECT_EQ(actor->position->x, c.stops ? 140.0f : 137.0f);
    EXPECT_EQ(actor->velocity->x, c.stops ? 0.0f : -0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Walls,
    testing::Values(WallCase{"solid", '#', 56, true},
                    WallCase{"sunken", 'S', 56, true},
                    // Only the box's lowest 15 px beside the tile: 22 + 25 - 1 > 48 fails
                    // for the sunken wall, while a solid one still stops it.
                    WallCase{"sunkenBesideTheLowest15", 'S', 22, false},
                    WallCase{"solidBesideTheLowest15", '#', 22, true},
                    WallCase{"restingOnTheTile", '#', 8, false},
                    WallCase{"onePixelIntoTheTile", '#', 9, false},
                    WallCase{"twoPixelsIntoTheTile", '#', 10, true},
                    WallCase{"oneWay", '-', 56, false},
                    WallCase{"soft", '=', 56, false},
                    WallCase{"ledge", '_', 56, false},
                    WallCase{"slope", '/', 56, false},
                    WallCase{"invisible", 'i', 56, false},
                    WallCase{"rope", '|', 56, false}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(Resolve, BouncingOffAWallReversesTheSpeed) {
    load(withTile(kOpen, 2, 1, '#'));
    Actor* actor = place(55.0f, 52.0f, 0.2f, 0.0f);
    actor->bounce = true;
    horizontal(actor);
    EXPECT_EQ(actor->velocity->x, -0.2f);
    EXPECT_EQ(actor->position->x, 52.0f);
    EXPECT_TRUE(actor->hits.blockedRight);
}

TEST_F(Resolve, AForcedTestStopsAnActorTouchingTheWallAtRest) {
    load(withTile(kOpen, 2, 1, '#'));
    Actor* actor = place(52.0f, 52.0f, 0.0f, 0.0f);
    horizontal(actor);
    EXPECT_FALSE(actor->hits.blockedRight);
    actor->forceRightTest = true;
    horizontal(actor);
    EXPECT_TRUE(actor->hits.blockedRight);
    EXPECT_EQ(actor->position->x, 52.0f);
}

TEST_F(Resolve, OnASlopeNoWallIsTested) {
    load(withTile(kOpen, 2, 1, '#'));
    Actor* actor = place(55.0f, 52.0f, 0.2f, 0.0f, MoveState::OnSlope);
    horizontal(actor);
    EXPECT_FALSE(actor->hits.blockedRight);
    EXPECT_EQ(actor->position->x, 55.0f);
}

// --- Slopes and ledges: the tile at column 1, row 2 (x 48..96, y 96..144) -------------

struct SlopeCase {
    const char* name;
    char tile;
    int footHeight;  // the foot (15 px above the box's bottom) over the cell's bottom
    int moved;       // px down (negative: up); 0 and not OnSlope: left alone
    bool onSlope;
};

class Slopes : public Resolve, public testing::WithParamInterface<SlopeCase> {};

// The foot's x 30 px from the cell's left edge.
TEST_P(Slopes, PutTheFootOnTheSurfaceWithinEightPixels) {
    const SlopeCase& c = GetParam();
    load(withTile(kOpen, 1, 2, c.tile));
    const float y = 144.0f - c.footHeight - 29.0f;
    Actor* actor = place(54.0f, y, 0.0f, 0.1f);
    vertical(actor);
    EXPECT_EQ(actor->position->y, y + c.moved);
    EXPECT_EQ(actor->profile.pendingState, c.onSlope ? MoveState::OnSlope : MoveState::Airborne);
    EXPECT_EQ(actor->velocity->y, c.onSlope ? 0.0f : 0.1f);
    EXPECT_FALSE(actor->hits.onGround) << "slopes are not floors";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Slopes,
    testing::Values(SlopeCase{"upRightBelowTheSurface", '/', 25, -5, true},
                    SlopeCase{"upRightSevenOver", '/', 37, 7, true},
                    SlopeCase{"upRightEightOver", '/', 38, 8, true},
                    SlopeCase{"upRightNineOver", '/', 39, 0, false},
                    // Rising to the left, the surface at 30 px is 18 high.
                    SlopeCase{"upLeftBelowTheSurface", '\\', 10, -8, true},
                    SlopeCase{"upLeftSevenOver", '\\', 25, 7, true},
                    SlopeCase{"upLeftNineOver", '\\', 27, 0, false},
                    SlopeCase{"footAboveTheCell", '/', 49, 0, false}),
    [](const testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST_F(Resolve, ARisingActorPassesSlopesAndLedges) {
    for (char tile : {'/', '\\', '_'}) {
        load(withTile(kOpen, 1, 2, tile));
        Actor* actor = place(54.0f, 144.0f - 25.0f - 29.0f, 0.0f, -0.1f);
        vertical(actor);
        EXPECT_EQ(actor->position->y, 90.0f) << tile;
        EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne) << tile;
        bank.removeAllActors();
    }
}

TEST_F(Resolve, ALedgeCarriesTheBoxFifteenPixelsDeep) {
    load(withTile(kOpen, 1, 2, '_'));
    // Foot anywhere in the cell: the box's bottom goes to 15 px below the top.
    for (float footY : {96.0f, 120.0f, 144.0f}) {
        Actor* actor = place(54.0f, footY - 29.0f, 0.0f, 0.1f);
        vertical(actor);
        EXPECT_EQ(actor->position->y + 44.0f, 96.0f + 15.0f) << footY;
        EXPECT_EQ(actor->velocity->y, 0.0f);
        EXPECT_EQ(actor->profile.pendingState, MoveState::OnSlope);
        bank.removeActor(actor);
    }
    Actor* above = place(54.0f, 95.0f - 29.0f, 0.0f, 0.1f);
    vertical(above);
    EXPECT_EQ(above->position->y, 66.0f);
    EXPECT_EQ(above->profile.pendingState, MoveState::Airborne);
}

TEST_F(Resolve, TheSlopeProbeHasNoTolerance) {
    load(withTile(kOpen, 1, 2, '/'));
    // Standing, the foot 2 px above the cell's top and 10 px from its left
    // edge: the probe point, 4 px lower, lies in the slope cell.
    Actor* actor = place(34.0f, 65.0f, 0.0f, 0.0f, MoveState::Standing);
    vertical(actor);
    EXPECT_EQ(actor->position->y, 105.0f) << "moved down 40 px: h = 50, s = 10";
    EXPECT_EQ(actor->velocity->y, 0.0f);
    EXPECT_EQ(actor->profile.pendingState, MoveState::OnSlope);

    // The same actor airborne: no probe, and its foot is outside the cell.
    Actor* falling = place(34.0f, 65.0f, 0.0f, 0.0f, MoveState::Airborne);
    vertical(falling);
    EXPECT_EQ(falling->position->y, 65.0f);
    EXPECT_EQ(falling->profile.pendingState, MoveState::Airborne);
}

TEST_F(Resolve, TheProbeSkipsTheFloorsOfItsStep) {
    load({"....", "....", "./..", "####"});
    // Standing at the foot of the slope (foot x 55, 7 px into the cell), the
    // box's bottom 1 px into the floor: the probe puts the foot on the
    // surface at y 137, the box's bottom 8 px into the floor, and the floor
    // rule does not push it back out.
    Actor* actor = place(31.0f, 101.0f, 0.0f, 0.0f, MoveState::Standing);
    actor->forceGroundTest = true;
    vertical(actor);
    EXPECT_EQ(actor->position->y, 108.0f);
    EXPECT_EQ(actor->profile.pendingState, MoveState::OnSlope);
    EXPECT_FALSE(actor->hits.onGround);
}

// --- Ropes: the tile at column 1, row 1 (y 48..96) ------------------------------------

struct RopeCase {
    const char* name;
    char tile;
    bool usesRopes, holdsRope;
    float y, vy;
    MoveState pending;
    float expectX, expectY, expectVx, expectVy;
};

class Ropes : public Resolve, public testing::WithParamInterface<RopeCase> {};

TEST_P(Ropes, Cases) {
    const RopeCase& c = GetParam();
    load(withTile(kOpen, 1, 1, c.tile));
    Actor* actor = place(40.0f, c.y, 0.3f, c.vy);
    actor->usesRopes = c.usesRopes;
    actor->holdsRope = c.holdsRope;
    vertical(actor);
    EXPECT_EQ(actor->profile.pendingState, c.pending);
    EXPECT_EQ(actor->position->x, c.expectX);
    EXPECT_EQ(actor->position->y, c.expectY);
    EXPECT_EQ(actor->velocity->x, c.expectVx);
    EXPECT_EQ(actor->velocity->y, c.expectVy);
}

using M = MoveState;

INSTANTIATE_TEST_SUITE_P(
    Table, Ropes,
    testing::Values(
        // Stopped and centred: the frame's centre on x 72.
        RopeCase{"climb", '|', true, false, 30, 0.1f, M::OnVerticalRope, 48, 30, 0, 0},
        RopeCase{"climbAtRest", '|', true, true, 30, 0.0f, M::OnVerticalRope, 48, 30, 0, 0},
        RopeCase{"climbRising", '|', true, false, 30, -0.1f, M::Airborne, 40, 30, 0.3f, -0.1f},
        RopeCase{"climbNoRopes", '|', false, true, 30, 0.1f, M::Airborne, 40, 30, 0.3f, 0.1f},
        // Hold height 48 + 20 + 24 - 24 = 68.
        RopeCase{"hang", 'r', true, true, 70, 0.1f, M::OnHorizontalRope, 40, 68, 0.3f, 0},
        RopeCase{"hangAboveTheHold", 'r', true, true, 50, 0.1f, M::OnHorizontalRope, 40, 50, 0.3f,
                 0.1f},
        RopeCase{"pass", 'r', true, false, 70, 0.1f, M::PassingRope, 40, 70, 0.3f, 0.1f},
        RopeCase{"hangRising", 'r', true, true, 70, -0.1f, M::Airborne, 40, 70, 0.3f, -0.1f},
        RopeCase{"hangNoRopes", 'r', false, true, 70, 0.1f, M::Airborne, 40, 70, 0.3f, 0.1f},
        RopeCase{"hangBelowTheRope", 'r', true, true, 93, 0.1f, M::Airborne, 40, 93, 0.3f,
                 0.1f}),
    [](const testing::TestParamInfo<RopeCase>& info) { return std::string(info.param.name); });

// --- Tiles drawn at alpha 0.0 --------------------------------------------------------

// The render tweaks of a level decide which tiles are invisible: a tweak of
// the tile id first; without one, the tweak of the first tile kind that
// carries the tile's property.
struct TweakCase {
    const char* name;
    std::vector<TileKind> kinds;
    std::vector<RenderTweak> tweaks;  // added after the fixture's own
    bool invisible;
};

class InvisibleTiles : public Resolve, public testing::WithParamInterface<TweakCase> {
protected:
    void loadSolid() {
        load(withTile(withTile(kOpen, 1, 2, '#'), 2, 1, '#'));
        for (const TileKind& kind : GetParam().kinds) level->addTileKind(kind.kind, kind.property);
        for (const RenderTweak& tweak : GetParam().tweaks) {
            level->addRenderTweak(tweak.kind, tweak.tile, tweak.alpha);
        }
    }
};

TEST_P(InvisibleTiles, AreFallenThroughFromAbove) {
    loadSolid();
    Actor* actor = place(48.0f, 55.0f, 0.0f, 0.2f);  // the box's bottom 3 px into row 2
    vertical(actor);
    EXPECT_EQ(actor->hits.onGround, !GetParam().invisible);
    EXPECT_EQ(actor->position->y, GetParam().invisible ? 55.0f : 52.0f);
}

TEST_P(InvisibleTiles, AreWalkedThroughSideways) {
    loadSolid();
    Actor* actor = place(55.0f, 52.0f, 0.2f, 0.0f);  // the box's right edge 3 px into column 2
    horizontal(actor);
    EXPECT_EQ(actor->hits.blockedRight, !GetParam().invisible);
    EXPECT_EQ(actor->position->x, GetParam().invisible ? 55.0f : 52.0f);
}

TEST_P(InvisibleTiles, StopARisingActorAsTheirKind) {
    loadSolid();
    Actor* actor = place(48.0f, 137.0f, 0.0f, -0.2f);  // the box's top 3 px into row 2
    vertical(actor);
    EXPECT_TRUE(actor->hits.hitCeiling);
    EXPECT_EQ(actor->position->y, 140.0f);
}

constexpr int kSolidTile = 40;  // '#', property Solid

INSTANTIATE_TEST_SUITE_P(
    Table, InvisibleTiles,
    testing::Values(
        TweakCase{"noTweak", {}, {}, false},
        TweakCase{"kindAtZero", {{7, TileProperty::Solid}}, {{7, -1, 0.0f}}, true},
        TweakCase{"kindHalfSeen", {{7, TileProperty::Solid}}, {{7, -1, 0.5f}}, false},
        TweakCase{"tileAtZero", {}, {{-1, kSolidTile, 0.0f}}, true},
        // A tweak of the tile id wins over its kind's, in either order.
        TweakCase{"tileSeenOverKind", {{7, TileProperty::Solid}},
                  {{7, -1, 0.0f}, {-1, kSolidTile, 1.0f}}, false},
        TweakCase{"tileHiddenOverKind", {{7, TileProperty::Solid}},
                  {{7, -1, 1.0f}, {-1, kSolidTile, 0.0f}}, true},
        // Only the first kind of a property is asked.
        TweakCase{"secondKindNotAsked", {{7, TileProperty::Solid}, {8, TileProperty::Solid}},
                  {{8, -1, 0.0f}}, false},
        TweakCase{"kindOfAnotherProperty", {{7, TileProperty::SolidSunken}}, {{7, -1, 0.0f}},
                  false}),
    [](const testing::TestParamInfo<TweakCase>& info) { return std::string(info.param.name); });

// --- Forced tests at rest -----------------------------------------------------------------

TEST_F(Resolve, AForcedLeftTestStopsAnActorTouchingTheWallAtRest) {
    load(withTile(kOpen, 1, 1, '#'));
    Actor* actor = place(92.0f, 52.0f, 0.0f, 0.0f);  // the box's left edge on x 96
    horizontal(actor);
    EXPECT_FALSE(actor->hits.blockedLeft);
    actor->forceLeftTest = true;
    horizontal(actor);
    EXPECT_TRUE(actor->hits.blockedLeft);
    EXPECT_EQ(actor->position->x, 92.0f);
    EXPECT_EQ(actor->velocity->x, 0.0f);
}

TEST_F(Resolve, AForcedCeilingTestFindsTheCeilingAtRest) {
    load(withTile(kOpen, 1, 1, '#'));
    Actor* actor = place(48.0f, 92.0f, 0.0f, 0.0f);  // the box's top on y 96
    vertical(actor);
    EXPECT_FALSE(actor->hits.hitCeiling);
    EXPECT_EQ(actor->ceilingCell, -1);
    actor->forceCeilingTest = true;
    vertical(actor);
    EXPECT_TRUE(actor->hits.hitCeiling);
    EXPECT_EQ(actor->ceilingCell, 5);
    EXPECT_EQ(actor->position->y, 92.0f);
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
}

// --- The slope probe, by state ----------------------------------------------------------

struct ProbeCase {
    const char* name;
    char tile;
    MoveState state;
    bool physics;
    float vy;
    float expectY;  // from 65: the foot 2 px above the cell's top, 10 px from its left
};

class SlopeProbe : public Resolve, public testing::WithParamInterface<ProbeCase> {};

TEST_P(SlopeProbe, RunsForGroundedActorsThatAreNotRising) {
    const ProbeCase& c = GetParam();
    load(withTile(kOpen, 1, 2, c.tile));
    Actor* actor = place(34.0f, 65.0f, 0.0f, c.vy, c.state);
    actor->physics = c.physics;
    vertical(actor);
    const bool probed = c.expectY != 65.0f;
    EXPECT_EQ(actor->position->y, c.expectY);
    EXPECT_EQ(actor->velocity->y, probed ? 0.0f : c.vy);
    EXPECT_EQ(actor->profile.pendingState, probed ? MoveState::OnSlope : MoveState::Airborne);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlopeProbe,
    testing::Values(
        // s = 10, h = 50: 40 px down.
        ProbeCase{"standing", '/', MoveState::Standing, true, 0.0f, 105.0f},
        ProbeCase{"onSlope", '/', MoveState::OnSlope, true, 0.0f, 105.0f},
        ProbeCase{"onPlatform", '/', MoveState::OnPlatform, true, 0.1f, 105.0f},
        // Rising to the left, s is measured from the right edge: 38, 12 px down.
        ProbeCase{"upLeft", '\\', MoveState::Standing, true, 0.0f, 77.0f},
        ProbeCase{"airborne", '/', MoveState::Airborne, true, 0.0f, 65.0f},
        ProbeCase{"swimming", '/', MoveState::Swimming, true, 0.0f, 65.0f},
        ProbeCase{"rising", '/', MoveState::Standing, true, -0.1f, 65.0f},
        ProbeCase{"withoutPhysics", '/', MoveState::Standing, false, 0.0f, 65.0f},
        ProbeCase{"notASlope", '#', MoveState::Standing, true, 0.0f, 65.0f}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST_F(Resolve, TheProbeLeftOfTheMapReadsColumnZeroThenNothing) {
    load({"/...", "....", "...."});
    // The foot 2 px above row 0, its x at -42: truncated toward zero it
    // reads column 0, and the probe puts it on that slope's surface line
    // (s = -42, h = 50) without a tolerance.
    Actor* near = place(-66.0f, -31.0f, 0.0f, 0.0f, MoveState::Standing);
    vertical(near);
    EXPECT_EQ(near->position->y, 61.0f);
    EXPECT_EQ(near->profile.pendingState, MoveState::OnSlope);
    // At x -56 the probe point is off the map: no probe.
    Actor* off = place(-80.0f, -31.0f, 0.0f, 0.0f, MoveState::Standing);
    vertical(off);
    EXPECT_EQ(off->position->y, -31.0f);
    EXPECT_EQ(off->profile.pendingState, MoveState::Airborne);
}

// --- What skips the rules ---------------------------------------------------------------

TEST_F(Resolve, DeadActorsAreNeverResolved) {
    load({"....", ".##.", ".##.", "...."});
    Actor* actor = place(50.0f, 50.0f, 0.2f, 0.2f);
    actor->dead = true;
    vertical(actor);
    horizontal(actor);
    EXPECT_EQ(actor->position->x, 50.0f);
    EXPECT_EQ(actor->position->y, 50.0f);
    EXPECT_FALSE(actor->hits.onGround || actor->hits.blockedRight);
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
}

TEST_F(Resolve, MissingActorsAreIgnored) {
    load({"....", ".##.", ".##.", "...."});
    // An actor in the block with its hits recorded: the rules move it, but
    // resolving no actor leaves it, and the bank, as they are.
    Actor* actor = place(50.0f, 50.0f, 0.2f, 0.2f);
    actor->collideWithMap(&holder);
    bank.resolveVertical(nullptr);
    bank.resolveHorizontal(nullptr);
    EXPECT_EQ(actor->position->x, 50.0f);
    EXPECT_EQ(actor->position->y, 50.0f);
    EXPECT_EQ(actor->velocity->y, 0.2f);
    EXPECT_EQ(actor->profile.pendingState, MoveState::Airborne);
    EXPECT_EQ(bank.firstActor, actor);
    EXPECT_EQ(actor->next, nullptr);
    bank.resolveVertical(actor);
    EXPECT_NE(actor->position->y, 50.0f) << "the hits would have moved it";
}

TEST_F(Resolve, AStandingActorAlternatesWithAirborne) {
    load({"....", "....", "####"});
    Actor* actor = place(50.0f, 52.2f, 0.0f, 0.0f);
    std::vector<MoveState> states;
    std::vector<float> ys;
    for (int frame = 0; frame < 8; ++frame) {
        bank.update(10.0f);
        states.push_back(actor->profile.state);
        ys.push_back(actor->position->y);
    }
    // Landed in the first step; then vy is 0 while standing, so the floor
    // rule does not run and the next step is airborne again.
    EXPECT_EQ(states, (std::vector<MoveState>{M::Airborne, M::Standing, M::Airborne, M::Standing,
                                              M::Airborne, M::Standing, M::Airborne,
                                              M::Standing}));
    for (float y : ys) EXPECT_EQ(y, 52.0f);
}

TEST_F(Resolve, PressedAgainstAWallEveryStepIsBlockedEveryStep) {
    load({"....", "..#.", "..#.", "####"});
    Actor* actor = place(50.0f, 100.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 6; ++frame) {
        actor->velocity->x = 0.3f;  // held against the wall
        bank.update(10.0f);
        EXPECT_TRUE(actor->hits.blockedRight) << frame;
        EXPECT_EQ(actor->position->x, 52.0f) << frame;
    }
}

}  // namespace
