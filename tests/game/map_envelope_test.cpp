// The map checks' movement envelope against the real engine: the player's
// box moved by the sprite bank through fixture maps, with the jump, the
// held-jump lift, the air control, the swim stroke and the spring driven as
// the player control and the world rules drive them, at the kit's real
// frame times (9.6 and 10.4 game ms in turn). Where the two disagree the
// engine is right and the envelope must follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content_tables.h"
#include "map_envelope.h"
#include "map_fixtures.h"
#include "map_motion.h"
#include "world/sprite_bank.h"

namespace {

namespace E = MapEnvelope;
using MapModel::Body;
using MapModel::Controls;

constexpr int kPlayerKind = 4;
constexpr int kSpringKind = 5;

// A fixture map with the player's box in it, run frame by frame.
class EngineRun {
public:
    explicit EngineRun(const std::vector<std::string>& rows) : text_(MapModel::mapTextFromRows(rows)) {
        testing::internal::CaptureStdout();  // the parsers' log lines
        level_.parsePropertyTable();
        level_.parseMap(text_.c_str());
        testing::internal::GetCapturedStdout();
        holder_.level = &level_;
        bank_.levelHolder = &holder_;
        bank_.level = &level_;
        fillMasterProfile(bank_.profile);
        heroDef_ = bank_.addSpriteDef(nullptr, kPlayerKind, -1, 100, 1, 0, 0, 60, 60, 34, 50, 0, 0, -1, false);
        springDef_ = bank_.addSpriteDef(nullptr, kSpringKind, -1, 80, 10, 0, 69, 48, 72, 40, 30, 0, 20, 1, false);
    }

    // The player at rest with its box's left edge and bottom there.
    void placeHero(float boxLeft, float boxBottom) {
        hero_ = bank_.createActor(kPlayerKind, heroDef_, static_cast<int>(boxLeft - E::kBoxOffsetX),
                                  static_cast<int>(boxBottom - E::kBoxHeight - E::kBoxOffsetY), 0.0f, 0.0f);
        hero_->physics = hero_->gravity = hero_->usesRopes = hero_->holdsRope = true;
        for (int i = 0; i < 10; ++i) frame(0, false);
    }
    // A spring standing in cell (column, row), as the level builder places it.
    void addSpring(int column, int row) {
        springs_.push_back(bank_.createActor(kSpringKind, springDef_, 48 * column, 48 * row - 12, 0.0f, 0.0f));
    }

    // One frame: the bank's step, then the player's keys, then the springs.
    void frame(int direction, bool space) {
        float dt = (frames_++ % 2 == 0) ? 9.6f : 10.4f;
        bank_.update(dt);
        Vec2& v = *hero_->velocity;
        MoveState state = hero_->profile.state, pending = hero_->profile.pendingState;
        const CollisionProfile& p = hero_->profile;
        if (state == MoveState::Swimming && pending == MoveState::Airborne && v.y <= 0.0f) v.y -= 0.25f;
        float factor = p.accelAir;
        if (state == MoveState::Standing || state == MoveState::OnSlope || state == MoveState::OnPlatform)
            factor = p.accelGround;
        if (state == MoveState::Swimming) factor = p.accelWater;
        v.x += static_cast<float>(direction) * factor * dt;
        if (space) {
            if (v.y == 0.0f && hero_->isOnGround()) v.y = E::kJumpImpulse;
            else if (state == MoveState::Swimming) v.y -= 0.0625f;
            if (v.y < 0.0f) v.y -= E::kJumpLift;
        }
        for (Actor* spring : springs_)
            if (spring->overlaps(hero_)) v.y = E::kSpringImpulse;
        lowest_ = std::min(lowest_, boxBottom());
    }

    float boxLeft() const { return hero_->position->x + E::kBoxOffsetX; }
    float boxBottom() const { return hero_->position->y + E::kBoxOffsetY + E::kBoxHeight; }
    bool standing() const { return hero_->isOnGround() || hero_->profile.pendingState == MoveState::Standing; }
    bool fellOut() const { return hero_->gone || boxBottom() > 48.0f * level_.height; }
    // The highest the box's bottom came since the last reset.
    float highest() const { return lowest_; }
    void resetHighest() { lowest_ = boxBottom(); }

private:
    std::string text_;
    Level level_;
    LevelHolder holder_;
    SpriteBank bank_;
    int heroDef_ = -1, springDef_ = -1;
    Actor* hero_ = nullptr;
    std::vector<Actor*> springs_;
    int frames_ = 0;
    float lowest_ = 1e9f;
};

std::vector<std::string> flatFloor(int width, int height) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    rows[height - 2] = rows[height - 1] = std::string(width, '#');
    return rows;
}

TEST(MapEnvelopeEngine, JumpApexMatchesTheModel) {
    std::vector<std::string> rows = flatFloor(12, 10);
    EngineRun run(rows);
    const float floor = 48.0f * 8;
    run.placeHero(48.0f * 5 + 7.0f, floor);
    run.resetHighest();
    for (int i = 0; i < 90; ++i) run.frame(0, true);
    float engine = floor - run.highest();

    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 5 + 7.0f, floor - E::kBoxHeight, 0.0f,
                                                        E::kJumpImpulse - E::kJumpLift},
                                            Controls{0, 0, false, -1});
    float model = floor - flight.apexBottom;
    RecordProperty("engine_apex_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 3.0f) << "engine " << engine << " px, model " << model << " px";
    EXPECT_NEAR(engine, 101.6f, 4.0f);
}

// Runs at the near floor's edge from a run-up of several tiles and jumps
// when the box's left edge is `before` px short of its furthest take-off
// (2 px inside the edge); true when the player stands on the far floor.
bool runningJumpLands(int gap, float before) {
    const int edge = 15;  // the first column of the gap
    std::vector<std::string> rows = flatFloor(40, 12);
    for (int c = edge; c < edge + gap; ++c) rows[10][c] = rows[11][c] = '.';
    EngineRun run(rows);
    run.placeHero(48.0f * 2 + 7.0f, 48.0f * 10);
    const float takeoff = 48.0f * edge - 2.0f - before;
    bool jumping = false, flying = false;
    for (int i = 0; i < 400; ++i) {
        jumping = jumping || run.boxLeft() >= takeoff;
        run.frame(+1, jumping);
        if (run.fellOut()) return false;
        flying = flying || run.boxBottom() < 48.0f * 10 - 20.0f;
        if (flying && run.standing()) return run.boxLeft() > 48.0f * (edge + gap) - E::kBoxWidth;
    }
    return false;
}

// The take-off positions (px before the furthest one, in 2 px steps up to
// 80) from which a running jump clears the gap.
struct Window {
    float first, last;  // -1 when no take-off lands
};

Window landingWindow(int gap) {
    float first = -1.0f, last = -1.0f;
    for (float before = 0.0f; before <= 80.0f; before += 2.0f) {
        if (!runningJumpLands(gap, before)) continue;
        if (first < 0.0f) first = before;
        last = before;
    }
    return Window{first, last};
}

TEST(MapEnvelopeEngine, WidestComfortableGapAtTheSameHeight) {
    // Four tiles is the envelope's widest same-height gap for a running
    // jump: the engine clears it over a window at least as wide as the
    // checks ask for.
    auto four = landingWindow(4);
    ASSERT_GE(four.first, 0.0f) << "a running jump never clears a 4-tile gap";
    RecordProperty("window_gap4_px", std::to_string(four.last - four.first));
    EXPECT_GE(four.last - four.first, E::kTakeoffWindow);
    EXPECT_TRUE(runningJumpLands(4, (four.first + four.last) / 2.0f));
    // Five tiles is not comfortable: the engine's window is narrower than
    // the checks' window (when there is one at all).
    auto five = landingWindow(5);
    RecordProperty("window_gap5_px", std::to_string(five.first < 0.0f ? 0.0f : five.last - five.first));
    EXPECT_LT(five.first < 0.0f ? 0.0f : five.last - five.first, E::kTakeoffWindow);
    // One beyond the theoretical widest never lands.
    auto six = landingWindow(6);
    EXPECT_LT(six.first, 0.0f) << "a 6-tile gap was cleared from " << six.first << " px";

    // The map checks agree: the far floor is reachable over 4 tiles, not 5.
    for (int gap : {4, 5}) {
        std::vector<std::string> rows = flatFloor(40, 12);
        for (int c = 15; c < 15 + gap; ++c) rows[10][c] = rows[11][c] = '.';
        MapModel::MapWorld world = MapModel::worldFromRows(rows);
        MapModel::ReachGraph graph(world);
        std::vector<char> seen = graph.reach({graph.standAt(2, 9)});
        int far = graph.standAt(15 + gap + 2, 9);
        ASSERT_GE(far, 0);
        EXPECT_EQ(seen[far] != 0, gap == 4) << "gap " << gap;
    }
}

TEST(MapEnvelopeEngine, SpringHeightMatchesTheModel) {
    std::vector<std::string> rows = flatFloor(14, 12);
    EngineRun run(rows);
    const float floor = 48.0f * 10;
    run.addSpring(6, 9);
    run.placeHero(48.0f * 2 + 7.0f, floor);
    run.resetHighest();
    // Walk into the spring with Space held, then let go of the direction.
    for (int i = 0; i < 300; ++i) run.frame(run.boxLeft() < 48.0f * 6 + 7.0f ? +1 : 0, true);
    float engine = floor - run.highest();

    rows[9][6] = '*';
    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 6 + 7.0f, floor - E::kBoxHeight, 0.0f,
                                                        E::kSpringImpulse},
                                            Controls{0, 0, false, -1});
    float model = floor - flight.apexBottom;
    RecordProperty("engine_spring_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 6.0f) << "engine " << engine << " px, model " << model << " px";
    // Enough for a Solid floor three rows up with the checks' margin, not four.
    EXPECT_GT(engine, 3 * 48.0f + E::kHeightMargin);
    EXPECT_LT(engine, 4 * 48.0f);
}

TEST(MapEnvelopeEngine, BridgesCatchThreeRowsUpButNotFour) {
    for (int rowsUp : {3, 4}) {
        std::vector<std::string> rows = flatFloor(12, 12);
        rows[10 - rowsUp].replace(4, 4, "----");
        EngineRun run(rows);
        run.placeHero(48.0f * 5 + 7.0f, 48.0f * 10);
        for (int i = 0; i < 120; ++i) run.frame(0, i < 60);
        bool onBridge = run.standing() && run.boxBottom() < 48.0f * 10 - 1.0f;
        EXPECT_EQ(onBridge, rowsUp == 3) << rowsUp << " rows up";

        MapModel::MapWorld world = MapModel::worldFromRows(rows);
        MapModel::ReachGraph graph(world);
        std::vector<char> seen = graph.reach({graph.standAt(5, 9)});
        int bridge = graph.standAt(5, 9 - rowsUp);
        ASSERT_GE(bridge, 0);
        EXPECT_EQ(seen[bridge] != 0, rowsUp == 3) << rowsUp << " rows up, map checks";
    }
}

TEST(MapEnvelopeEngine, LeavingTheWaterMatchesTheModel) {
    // A pool three rows deep, its surface row 6; the player swims up and out.
    std::vector<std::string> rows = flatFloor(12, 12);
    for (int r = 6; r <= 9; ++r) rows[r].replace(3, 6, "~~~~~~");
    EngineRun run(rows);
    run.placeHero(48.0f * 5 + 7.0f, 48.0f * 10);
    run.resetHighest();
    for (int i = 0; i < 300; ++i) run.frame(0, true);
    float engine = 48.0f * 6 - run.highest();

    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 5 + 7.0f, 48.0f * 6 + 17.0f - E::kBoxHeight, 0.0f,
                                                        E::kWaterExitSpeed},
                                            Controls{0, 0, false, -1});
    float model = 48.0f * 6 - flight.apexBottom;
    RecordProperty("engine_water_exit_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 6.0f) << "engine " << engine << " px above the water, model " << model;
}

}  // namespace
