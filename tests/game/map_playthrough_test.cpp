// Every level can be played from its start to its exit in the real game:
// the level built as the level map builds it, its monsters taken away so
// that the test is about the course, and the player driven by the input
// mask along the map checks' reach graph, closed-loop, until Up at the exit
// finishes the level (the credits after the last one).
//
// The test takes the monsters out of the level and gives the player 99
// lives, so it proves only that the course can be finished; it says nothing
// of what the monsters cost or of the game's four lives. That is what
// Levels/ArmedPlaythrough proves, from the title by the keys alone.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "map_fixtures.h"
#include "map_playthrough_driver.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Five minutes of game time at 80 frames a second.
constexpr int kFrameBudget = 5 * 60 * 80;

class MapPlaythrough : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // Builds the level under the map's cursor as the level map does, with
    // lives to spare and no monster left in it.
    void startLevel(int index) {
        frames(1);
        game->mapCursor = index;
        game->startLevel();
        ASSERT_NE(game->sprites, nullptr);
        for (Actor* actor = game->sprites->firstActor; actor != nullptr;)
            actor = SpriteKind::isMonster(actor->kind) ? game->sprites->removeActor(actor) : actor->next;
        game->player->lives = 99;
    }
};

TEST_P(MapPlaythrough, FromTheStartToTheExit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the playthrough runs in the normal build only: it plays minutes of game time";
#endif
    const int index = GetParam();
    const MapModel::BuiltMap& map = MapModel::builtInMaps()[index];
    Playthrough::Outcome outcome;
    outputOf([&] {
        startLevel(index);
        if (HasFatalFailure()) return;
        Playthrough::Driver driver(*game, map);
        outcome = driver.run(kFrameBudget);
    });
    ASSERT_FALSE(HasFatalFailure());
    RecordProperty("frames", outcome.frames);
    RecordProperty("moves", outcome.moves);
    RecordProperty("failed_moves", outcome.failedMoves);
    RecordProperty("deaths", outcome.deaths);
    std::printf("%s: %s in %d frames, %d moves (%d failed), %d lives lost\n", map.name.c_str(),
                outcome.finished ? "finished" : "NOT finished", outcome.frames, outcome.moves, outcome.failedMoves,
                outcome.deaths);
    EXPECT_TRUE(outcome.finished) << map.name << ": " << outcome.stuck
                                  << (outcome.framePath.empty() ? "" : "\n  last frame: " + outcome.framePath);
    if (index == 9) {
        EXPECT_EQ(game->state, ScreenState::Credits);
    } else {
        EXPECT_EQ(game->state, ScreenState::LevelFinished);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MapPlaythrough, ::testing::Range(0, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

}  // namespace
