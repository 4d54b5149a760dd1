// Deaths in the real levels and their warp rooms, played through the main
// loop: the player comes back at its start, or at the last gold jar it
// struck, clear of the tiles, and can wait there; a death in a warp room
// keeps it in the room, and the last life lost there ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "real_play_fixture.h"
#include "world/level.h"

namespace {

class DeathsInTheLevels : public RealPlayTest {};

TEST_F(DeathsInTheLevels, AfterADeathInEveryLevelAndRoomThePlayerWaitsSafelyAtItsStart) {
    for (int index = 0; index < 10; ++index) {
        for (int room = 0; room <= 3; ++room) {
            const std::string where =
                "level " + std::to_string(index) + (room == 0 ? "" : " room " + std::to_string(room));
            SCOPED_TRACE(where);
            enterLevel(index);
            if (room != 0) throughWarpRoom(room);
            game->player->lives = 3;
            kill();
            expectDeathCycle(3, where);
            EXPECT_EQ(game->inWarpRoom, room != 0);
            // Eight more seconds without a key (three in the sanitizer
            // build): only a monster that walks up to the player may end
            // them, as a scorpion does in level 1.
            const int n = runUntil([&] { return game->state != ScreenState::Playing; }, shortSweeps() ? 300 : 800);
            EXPECT_TRUE(game->state == ScreenState::Playing || n > 100)
                << "the waiting player died " << n << " passes after coming back";
        }
    }
}

TEST_F(DeathsInTheLevels, TheLastLifeLostInAWarpRoomEndsTheGame) {
    for (int index : {0, 3, 7}) {
        SCOPED_TRACE(index);
        enterLevel(index);
        throughWarpRoom(1);
        game->player->lives = 1;
        kill();
        expectDeathCycle(1, "level " + std::to_string(index) + " room 1");
    }
}

TEST_F(DeathsInTheLevels, EveryCheckpointStruckAndThenDiedAtBringsThePlayerBackNearIt) {
    int struck = 0;
    for (int index = 0; index < 10; ++index) {
        enterLevel(index);
        std::vector<Cell> jars;
        for (int row = 0; row < game->level->height; ++row) {
            for (int column = 0; column < game->level->width; ++column) {
                if (game->level->tileAt(column, row) == game->level->specialTiles[SpecialTile::JarGold]) {
                    jars.push_back({column, row});
                }
            }
        }
        // The sanitizer build strikes the first and the last jar of each level.
        if (shortSweeps() && jars.size() > 2) jars = {jars.front(), jars.back()};
        for (Cell jar : jars) {
            const std::string where = "level " + std::to_string(index) + " gold jar at " +
                                      std::to_string(jar.column) + "," + std::to_string(jar.row);
            SCOPED_TRACE(where);
            enterLevel(index);
            game->player->lives = 3;
            // A jump from right under the jar strikes it.
            standOn({jar.column, jar.row + 1});
            hero()->velocity->y = -0.7f;
            runUntil([&] { return game->checkpointX != -1; }, 60);
            ASSERT_EQ(game->checkpointX, jar.column * kTileSize) << "not struck";
            ++struck;
            run(60);
            kill();
            expectDeathCycle(3, where);
            EXPECT_NEAR(hero()->position->x, jar.column * kTileSize, 3 * kTileSize);
            EXPECT_NEAR(hero()->position->y, jar.row * kTileSize, 5 * kTileSize);
        }
    }
    EXPECT_GT(struck, 0);
}

}  // namespace
