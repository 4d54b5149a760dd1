// A whole game started headless on a small text map, in Playing, with every
// sound sample present (so that the sounds the weapons play are logged), for
// the tests of the weapons, the shots and the rail beams.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "world/level.h"

class Actor;

class CombatTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the map (rows in the legend of support/level_fixture.h) as the
    // level map does and enters Playing with a frame time of 10 game ms.
    void build(const std::vector<std::string>& rows);

    // The player's actor, standing at (x, y) facing right in the normal
    // stance.
    Actor* placeHero(float x, float y);
    // A live caterpillar (3 hit points) at (x, y), at rest.
    Actor* spawnMonster(float x, float y);
    Actor* spawn(int kind, int def, int x, int y, float vx = 0.0f, float vy = 0.0f);
    std::vector<Actor*> actorsOf(int kind) const;

    TileId cellAt(int column, int row) const;
    void setCell(int column, int row, TileId tile);

    // The file names of the samples played while the action runs, in order.
    std::vector<std::string> soundsOf(const std::function<void()>& action);
    // What the action printed on the standard output.
    std::string printedBy(const std::function<void()>& action);
};

// One open floor over a row of solid ground, the player's start on the left.
extern const std::vector<std::string> kOpenFloor;
