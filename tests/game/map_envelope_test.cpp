// The map checks' movement envelope against the real game: fixture maps in
// the authoring format built by Game::buildLevel, the player driven by its
// own control (Player::update) through the game's world step, with the
// keys as an input mask and the kit's real frame times (9.6 and 10.4 game
// ms in turn). Where the game and the envelope disagree the game is right
// and the envelope must follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/input.h"
#include "game/player.h"
#include "game_fixture.h"
#include "map_envelope.h"
#include "map_fixtures.h"
#include "map_motion.h"
#include "world/actor.h"
#include "world/level.h"

namespace {

namespace E = MapEnvelope;
using MapModel::Body;
using MapModel::Controls;

constexpr uint32_t kRight = InputBit::Right;
constexpr uint32_t kSpace = InputBit::Space;

class MapEnvelopeEngine : public GameTest {
protected:
    // Builds the fixture map as the level map builds a level (its '@' cell
    // is the player's start) and lets the player settle on the floor.
    void build(const std::vector<std::string>& rows) {
        const std::string text = MapModel::mapTextFromRows(rows);
        outputOf([&] {
            game->releaseLevel();
            game->level = game->buildLevel(text.c_str());
        });
        game->state = ScreenState::Playing;
        height_ = game->level->height;
        frames_ = 0;  // every run takes the same frame times
        hero_ = game->player->actor;
        ASSERT_NE(hero_, nullptr);
        for (int i = 0; i < 10; ++i) frame(0);
        resetHighest();
    }

    // One pass of the game's world step with these keys held.
    void frame(uint32_t keys) {
        game->frameTime = (frames_++ % 2 == 0) ? 9.6f : 10.4f;
        game->inputBits = keys;
        game->stepWorld();
        highest_ = std::min(highest_, boxBottom());
    }

    // Puts the player at rest with its box's left edge and bottom there.
    void place(float boxLeft, float boxBottom) {
        hero_->position->x = boxLeft - E::kBoxOffsetX;
        hero_->position->y = boxBottom - E::kBoxHeight - E::kBoxOffsetY;
        hero_->velocity->x = hero_->velocity->y = 0.0f;
        for (int i = 0; i < 10; ++i) frame(0);
        resetHighest();
    }

    float boxLeft() const { return hero_->position->x + E::kBoxOffsetX; }
    float boxBottom() const { return hero_->position->y + E::kBoxOffsetY + E::kBoxHeight; }
    bool standing() const { return hero_->isOnGround() || hero_->profile.pendingState == MoveState::Standing; }
    bool fellOut() const { return hero_->gone || boxBottom() > 48.0f * height_; }
    // The highest the box's bottom came since the last reset.
    float highest() const { return highest_; }
    void resetHighest() { highest_ = boxBottom(); }

    // Runs at the near floor's edge from several tiles of run-up and jumps
    // when the box's left edge is `before` px short of its furthest take-off
    // (2 px inside the edge), Space and Right held from then on; true when
    // the player comes to stand on the far floor.
    bool runningJumpLands(int gap, float before, int rise = 0) {
        build(gapField(gap, rise));
        const float takeoff = 48.0f * kGapEdge - 2.0f - before;
        bool jumping = false, flying = false;
        for (int i = 0; i < 400; ++i) {
            jumping = jumping || boxLeft() >= takeoff;
            frame(kRight | (jumping ? kSpace : 0u));
            if (fellOut()) return false;
            flying = flying || boxBottom() < 48.0f * 10 - 20.0f;
            if (flying && standing()) return boxLeft() > 48.0f * (kGapEdge + gap) - E::kBoxWidth;
        }
        return false;
    }

    // The take-off positions (px before the furthest one, in 2 px steps up
    // to 80) from which a running jump clears the gap.
    struct Window {
        float first, last;  // -1 when no take-off lands
        float width() const { return first < 0.0f ? 0.0f : last - first; }
    };
    Window landingWindow(int gap, int rise = 0) {
        Window w{-1.0f, -1.0f};
        for (float before = 0.0f; before <= 80.0f; before += 2.0f) {
            if (!runningJumpLands(gap, before, rise)) continue;
            if (w.first < 0.0f) w.first = before;
            w.last = before;
        }
        return w;
    }

    // The near floor in row 10, a gap from column kGapEdge, the far floor
    // `rise` rows higher (lower when negative), the start far back.
    static constexpr int kGapEdge = 15;
    static std::vector<std::string> gapField(int gap, int rise = 0) {
        const int height = rise < 0 ? 12 - rise : 12;
        std::vector<std::string> rows(height, std::string(40, '.'));
        for (int r = 10; r < height; ++r) rows[r].replace(0, kGapEdge, kGapEdge, '#');
        for (int r = 10 - rise; r < height; ++r) rows[r].replace(kGapEdge + gap, 40, 40 - kGapEdge - gap, '#');
        rows[9][2] = '@';
        return rows;
    }
    static std::vector<std::string> flatFloor(int width, int height) {
        std::vector<std::string> rows(height, std::string(width, '.'));
        rows[height - 2] = rows[height - 1] = std::string(width, '#');
        return rows;
    }

private:
    Actor* hero_ = nullptr;
    int height_ = 0;
    int frames_ = 0;
    float highest_ = 1e9f;
};

TEST_F(MapEnvelopeEngine, JumpApexMatchesTheModel) {
    std::vector<std::string> rows = flatFloor(12, 10);
    rows[7][5] = '@';
    build(rows);
    const float floor = 48.0f * 8;
    ASSERT_FLOAT_EQ(boxBottom(), floor);
    for (int i = 0; i < 90; ++i) frame(kSpace);
    float engine = floor - highest();

    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 5 + 7.0f, floor - E::kBoxHeight, 0.0f,
                                                        E::kJumpImpulse - E::kJumpLift},
                                            Controls{0, 0, false, -1});
    float model = floor - flight.apexBottom;
    RecordProperty("engine_apex_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 3.0f) << "game " << engine << " px, model " << model << " px";
    EXPECT_NEAR(engine, 101.6f, 4.0f);
    // The envelope plans jumps with a margin under the apex.
    EXPECT_GT(engine, 2 * 48.0f - 15.0f + E::kHeightMargin) << "a sunken floor two rows up";
}

TEST_F(MapEnvelopeEngine, WidestComfortableGapAtTheSameHeight) {
    // Four tiles is the envelope's widest same-height gap for a running
    // jump: the game clears it over a window at least as wide as the checks
    // ask for.
    Window four = landingWindow(4);
    ASSERT_GE(four.first, 0.0f) << "a running jump never clears a 4-tile gap";
    RecordProperty("window_gap4_px", std::to_string(four.width()));
    EXPECT_GE(four.width(), E::kTakeoffWindow) << "from " << four.first << " to " << four.last << " px";
    EXPECT_TRUE(runningJumpLands(4, (four.first + four.last) / 2.0f));
    // Five tiles is not comfortable: the game's window is narrower than the
    // checks' window (when there is one at all).
    Window five = landingWindow(5);
    RecordProperty("window_gap5_px", std::to_string(five.width()));
    EXPECT_LT(five.width(), E::kTakeoffWindow);
    // One beyond the theoretical widest never lands.
    Window six = landingWindow(6);
    EXPECT_LT(six.first, 0.0f) << "a 6-tile gap was cleared from " << six.first << " px";

    // The map checks agree: the far floor is reachable over 4 tiles, not 5.
    for (int gap : {4, 5}) {
        MapModel::MapWorld world = MapModel::worldFromRows(gapField(gap));
        MapModel::ReachGraph graph(world);
        std::vector<char> seen = graph.reach({graph.standAt(2, 9)});
        int far = graph.standAt(kGapEdge + gap + 2, 9);
        ASSERT_GE(far, 0);
        EXPECT_EQ(seen[far] != 0, gap == 4) << "gap " << gap;
    }
}

TEST_F(MapEnvelopeEngine, ComfortableRunningGapsByRise) {
    // The envelope's widest comfortable running gap for each rise onto a
    // Solid floor: the game lands it over a window at least as wide as the
    // checks ask for, and the checks find the far floor.
    struct Case {
        int rise;  // rows up (negative: down)
        int gap;   // tiles
    };
    const Case cases[] = {{1, 3}, {0, 4}, {-1, 5}, {-2, 5}, {-3, 6}, {-4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rise " << c.rise << ", gap " << c.gap);
        Window w = landingWindow(c.gap, c.rise);
        RecordProperty("window_rise" + std::to_string(c.rise) + "_gap" + std::to_string(c.gap) + "_px",
                       std::to_string(w.width()));
        EXPECT_GE(w.width(), E::kTakeoffWindow) << "from " << w.first << " to " << w.last << " px";

        MapModel::MapWorld world = MapModel::worldFromRows(gapField(c.gap, c.rise));
        MapModel::ReachGraph graph(world);
        std::vector<char> seen = graph.reach({graph.standAt(2, 9)});
        int far = graph.standAt(kGapEdge + c.gap + 2, 9 - c.rise);
        ASSERT_GE(far, 0);
        EXPECT_TRUE(seen[far]) << "the map checks do not find the far floor";
    }
}

TEST_F(MapEnvelopeEngine, SpringHeightMatchesTheModel) {
    std::vector<std::string> rows = flatFloor(14, 12);
    rows[9][2] = '@';
    rows[9][6] = '*';
    build(rows);
    const float floor = 48.0f * 10;
    // Walk into the spring with Space held, then let go of the direction.
    for (int i = 0; i < 300; ++i) frame((boxLeft() < 48.0f * 6 + 7.0f ? kRight : 0u) | kSpace);
    float engine = floor - highest();

    rows[9][2] = '.';
    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 6 + 7.0f, floor - E::kBoxHeight, 0.0f,
                                                        E::kSpringImpulse},
                                            Controls{0, 0, false, -1});
    float model = floor - flight.apexBottom;
    RecordProperty("engine_spring_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 6.0f) << "game " << engine << " px, model " << model << " px";
    // Enough for a Solid floor three rows up with the checks' margin, not four.
    EXPECT_GT(engine, 3 * 48.0f + E::kHeightMargin);
    EXPECT_LT(engine, 4 * 48.0f);
}

TEST_F(MapEnvelopeEngine, BridgesCatchThreeRowsUpButNotFour) {
    for (int rowsUp : {3, 4}) {
        std::vector<std::string> rows = flatFloor(12, 12);
        rows[10 - rowsUp].replace(4, 4, "----");
        rows[9][5] = '@';
        build(rows);
        for (int i = 0; i < 120; ++i) frame(i < 60 ? kSpace : 0u);
        bool onBridge = standing() && boxBottom() < 48.0f * 10 - 1.0f;
        EXPECT_EQ(onBridge, rowsUp == 3) << rowsUp << " rows up";

        MapModel::MapWorld world = MapModel::worldFromRows(rows);
        MapModel::ReachGraph graph(world);
        std::vector<char> seen = graph.reach({graph.standAt(5, 9)});
        int bridge = graph.standAt(5, 9 - rowsUp);
        ASSERT_GE(bridge, 0);
        EXPECT_EQ(seen[bridge] != 0, rowsUp == 3) << rowsUp << " rows up, map checks";
    }
}

TEST_F(MapEnvelopeEngine, LeavingTheWaterMatchesTheModel) {
    // A pool four rows deep, its surface row 6; the player is put on its
    // floor, swims up with Space held and leaves it.
    std::vector<std::string> rows = flatFloor(12, 12);
    for (int r = 6; r <= 9; ++r) rows[r].replace(3, 6, "~~~~~~");
    rows[9][1] = '@';
    build(rows);
    place(48.0f * 5 + 7.0f, 48.0f * 10);
    for (int i = 0; i < 300; ++i) frame(kSpace);
    float engine = 48.0f * 6 - highest();

    MapModel::MapWorld world = MapModel::worldFromRows(rows);
    MapModel::Flight flight = MapModel::fly(world, Body{48.0f * 5 + 7.0f, 48.0f * 6 + 17.0f - E::kBoxHeight, 0.0f,
                                                        E::kWaterExitSpeed},
                                            Controls{0, 0, false, -1});
    float model = 48.0f * 6 - flight.apexBottom;
    RecordProperty("engine_water_exit_px", std::to_string(engine));
    EXPECT_NEAR(engine, model, 6.0f) << "game " << engine << " px above the water, model " << model;
}

}  // namespace
