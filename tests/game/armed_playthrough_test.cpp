// Every level can be finished from its start with every monster in place,
// on the game's own four lives and with the weapons as the player finds
// them, within the lives, the health and the time it took when the table
// below was last set.
//
// What it proves: the game is started as a player starts it (Return on the
// title, Right on the level map up to the level, Return), and then only
// keys are pressed, through the headless keyboard: the arrows, Space and a
// Shift. The driver reads the game's state to choose its keys (where the
// player and the monsters are and how they move), as the no-monster
// playthrough does; it never sets a position, a state, the lives, the
// weapon or a monster. It plans along the map checks' reach graph, fires
// when a monster is in its line of fire (crouching or aiming up when it
// stands still), jumps onto a walker that comes at it, backs away from a
// bee, waits on safe ground until the way of its next move is clear, swims
// round the monsters in the water, and fetches a better weapon lying near
// its way.
//
// What it does not prove: that a person plays as well. The driver sees
// every monster, on the screen or not, foresees where each will be, and
// times its keys to the frame; a level it finishes unhurt may still be
// hard to play by hand. It takes the shortest way to the exit, so places
// off that way (most coins, the warp rooms, the shop) are not played here.
//
// A map change that makes a level cost more than the table allows fails the
// test with the new figures, so that it is seen and the table is set again
// on purpose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "map_fixtures.h"
#include "map_playthrough_driver.h"
#include "platform/user_input.h"
#include "world/random.h"

namespace {

// Ten minutes of game time at 80 frames a second.
constexpr int kFrameBudget = 10 * 60 * 80;

// The most each level may cost: measured on the maps as they stand, with
// room for the health (ten frames of a monster's touch) and a fifth more
// time.
struct Allowance {
    int livesLost;
    float healthLost;
    int frames;
};
constexpr Allowance kAllowed[10] = {
    {0, 1.0f, 4850},   // level 0: 4036 frames, no health lost
    {0, 1.0f, 6700},   // level 1: 5586 frames, no health lost
    {0, 1.6f, 9100},   // level 2: 7566 frames, 0.6 lost
    {0, 1.0f, 11000},  // level 3: 9158 frames, no health lost
    {0, 2.9f, 9700},   // level 4: 8078 frames, 1.9 lost
    {0, 1.0f, 11100},  // level 5: 9205 frames, no health lost
    {0, 1.3f, 19500},  // level 6: 16216 frames, 0.3 lost
    {0, 1.0f, 19200},  // level 7: 15974 frames, no health lost
    {0, 1.2f, 20700},  // level 8: 17216 frames, 0.2 lost
    {0, 1.0f, 22100},  // level 9: 18374 frames, no health lost
};

class ArmedPlaythrough : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // From the title to the level under the level map's cursor, by the
    // keys alone. The game's random numbers start afresh, as in a game just
    // started, so that every run of the test plays the same.
    void startFromTheLevelMap(int index) {
        resetGameRand();
        frames(1);  // the first update only reads the clock
        ASSERT_EQ(game->state, ScreenState::Title);
        press(KitKeyReturn);
        finishFade();
        ASSERT_EQ(game->state, ScreenState::LevelMap);
        for (int i = 0; i < index; ++i) press(KitKeyRight);
        ASSERT_EQ(game->mapCursor, index);
        press(KitKeyReturn);
        finishFade();
        ASSERT_EQ(game->state, ScreenState::GetReady);
        ASSERT_EQ(game->levelIndex, index);
        ASSERT_EQ(game->player->lives, 4);
    }
};

TEST_P(ArmedPlaythrough, FromTheStartToTheExit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the playthrough runs in the normal build only: it plays minutes of game time";
#endif
    const int index = GetParam();
    const MapModel::BuiltMap& map = MapModel::builtInMaps()[index];
    const Allowance& allowed = kAllowed[index];
    Playthrough::Outcome outcome;
    outputOf([&] {
        startFromTheLevelMap(index);
        if (HasFatalFailure()) return;
        Playthrough::Driver driver(*game, map, true);
        outcome = driver.run(kFrameBudget);
    });
    ASSERT_FALSE(HasFatalFailure());
    RecordProperty("frames", outcome.frames);
    RecordProperty("lives_lost", outcome.deaths);
    RecordProperty("health_lost", std::to_string(outcome.healthLost));
    RecordProperty("shots", outcome.shots);
    RecordProperty("stomps", outcome.stomps);
    RecordProperty("kills", outcome.kills);
    std::printf("%s: %s in %d frames, %d lives and %.1f hit points lost; %d shots, %d stomps, %d monsters killed\n",
                map.name.c_str(), outcome.finished ? "finished" : "NOT finished", outcome.frames, outcome.deaths,
                outcome.healthLost, outcome.shots, outcome.stomps, outcome.kills);
    for (const std::string& loss : outcome.losses) std::printf("  life lost at %s\n", loss.c_str());
    for (const auto& [cause, hp] : outcome.hurtBy) std::printf("  %.1f hit points to %s\n", hp, cause.c_str());

    EXPECT_TRUE(outcome.finished) << map.name << ": " << outcome.stuck
                                  << (outcome.framePath.empty() ? "" : "\n  last frame: " + outcome.framePath);
    EXPECT_EQ(game->state, index == 9 ? ScreenState::Credits : ScreenState::LevelFinished);
    char figures[64];
    std::snprintf(figures, sizeof figures, "{%d, %.1ff, %d}", outcome.deaths, outcome.healthLost, outcome.frames);
    EXPECT_LE(outcome.deaths, allowed.livesLost)
        << map.name << " costs more lives than it did (now " << figures << "): the map got harder";
    EXPECT_LE(outcome.healthLost, allowed.healthLost)
        << map.name << " costs more health than it did (now " << figures << "): the map got harder";
    EXPECT_LE(outcome.frames, allowed.frames)
        << map.name << " takes longer than it did (now " << figures << "): the map got longer or harder";
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmedPlaythrough, ::testing::Range(0, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
