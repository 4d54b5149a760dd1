// Every built-in map builds in the real game and is played headless for four
// seconds without a key pressed: the player comes to rest on a floor
// at the start, the spawn cells are emptied, none of them in a pool, and
// nothing kills the player where it stands.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "map_fixtures.h"
#include "world/actor.h"
#include "world/level.h"

namespace {

using MapModel::BuiltMap;

// The level and warp door whose room is each warp map: level 0 leads to
// maps 1 to 3, level 1 to map 4 and 5, level 2 to map 6, level 4 to map 7.
const int kRoomOf[8][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 2}, {4, 1}};

class MapBuild : public GameTest, public ::testing::WithParamInterface<BuiltMap> {};

TEST_P(MapBuild, ThePlayerComesToRestAtTheStart) {
    const BuiltMap& map = GetParam();
    // The start: the first player-start cell in reading order.
    std::unique_ptr<Level> parsed = MapModel::parseBuiltMap(map);
    int startColumn = -1, startRow = -1;
    for (int i = 0; i < map.width * map.height && startColumn < 0; ++i) {
        int p = parsed->propertyOf(parsed->cells[i]);
        if (p == 60 || p == 81) {
            startColumn = i % map.width;
            startRow = i / map.width;
        }
    }
    ASSERT_GE(startColumn, 0);

    outputOf([&] {
        if (map.isLevel) {
            startPlaying(map.index);
        } else {
            frames(1);
            game->levelIndex = kRoomOf[map.index][0];
            game->warpRoom(kRoomOf[map.index][1]);
            for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) frames(1);
        }
        frames(300);
    });
    // Standing alternates with a frame of falling back onto the floor.
    bool standing = game->player->actor != nullptr && game->player->actor->isOnGround();
    outputOf([&] { frames(1); });
    standing = standing || (game->player->actor != nullptr && game->player->actor->isOnGround());
    ASSERT_NE(game->level, nullptr);
    EXPECT_EQ(game->level->width, map.width) << map.name;
    EXPECT_EQ(game->level->height, map.height) << map.name;
    EXPECT_EQ(game->level->tileAt(startColumn, startRow), 0) << map.name << ": the start cell is emptied";
    ASSERT_NE(game->player->actor, nullptr) << map.name;
    const Actor* hero = game->player->actor;
    EXPECT_EQ(game->state, ScreenState::Playing) << map.name;
    EXPECT_FALSE(hero->dead) << map.name;
    EXPECT_TRUE(standing) << map.name << ": the player stands after four seconds";
    // The cells the build emptied, none of them in the water.
    MapModel::MapWorld built = MapModel::makeWorld(*game->level, map.name, true);
    auto emptied = [&](int c, int r) {
        return parsed->tileAt(c, r) != 0 && game->level->tileAt(c, r) == 0;
    };
    for (int r = 0; r < map.height; ++r)
        for (int c = 0; c < map.width; ++c)
            if (emptied(c, r))
                if (const char* side = MapModel::waterAround(built, c, r, emptied))
                    ADD_FAILURE() << map.name << " cell (" << c << ", " << r << "): the build emptied it with water "
                                  << side << " of it, a hole in the pool";
    int centreColumn = static_cast<int>(hero->position->x + 30.0f) / 48;
    int centreRow = static_cast<int>(hero->position->y + 30.0f) / 48;
    EXPECT_EQ(centreColumn, startColumn) << map.name;
    EXPECT_EQ(centreRow, startRow) << map.name << ": the player stands in the start's cell";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapBuild, ::testing::ValuesIn(MapModel::builtInMaps()), MapModel::mapName);

}  // namespace
