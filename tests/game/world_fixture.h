// A game started headless and put into play on a small map given as rows of
// tile ids, for the tests of the world interactions: the player's actor,
// helpers to place it and other actors, the fixture's sound clips, and the
// game's diagnostic lines captured.
#pragma once
#include <string>
#include <vector>

#include "game_fixture.h"
#include "world/level.h"

class Actor;

// Tile ids of the game's property table that the fixture maps use.
namespace Tile {
enum : int {
    Empty = 0,
    PlayerStart = 1,
    Ground = 135,
    Coin = 10,
    BigCoin = 20,
    Key = 60,
    ExtraLife = 70,
    Spring = 31,
    RotatingPlatform = 80,
    SlidingPlatform = 90,
    Caterpillar = 22,
    LevelExit = 259,
    ShopDoor = 257,
    WarpDoor1 = 6,
    WarpDoor2 = 16,
    WarpDoor3 = 26,
    KeyDoor1 = 147,
    KeyDoor2 = 157,
    KeyDoor3 = 167,
    KeyDoor4 = 177,
    KeyDoor5 = 187,
    KeyDoor6 = 197,
    TileSwitch = 219,
    Scenery = 237,  // property 0: the closed-door art around a door
};
}

class WorldTest : public GameTest {
protected:
    // Builds the rows as the current level (level index 0, outside the warp
    // rooms) and enters play; the builder's log is swallowed.
    void play(const std::vector<std::vector<int>>& rows);
    // Plays an empty map with a floor row at the bottom and the player's
    // start at its left end.
    void playOnGround(int width, int height);

    Actor* hero() const;
    std::vector<Actor*> actorsOf(int kind) const;
    int actorCount() const;
    // The first sprite definition of the kind, -1 for none.
    int defOf(int kind) const;
    // A new actor of the bank, appended to the list as the game makes them.
    Actor* spawn(int kind, int def, float x, float y);

    // Puts the player at rest with its frame centred on the cell, standing
    // (or in the air), so that its centre lies in that cell.
    void standAt(int column, int row);
    void hangAt(int column, int row);

    TileId cell(int column, int row) const;
    int cellIndex(int column, int row) const;

    // Encodes small clips for the named sound files into the program folder
    // and loads the game's sound bank anew, so that playing them is logged.
    void loadSounds(const std::vector<std::string>& files);
    // Runs the action and returns what the game wrote to the standard output.
    template <typename Action>
    std::string quietly(Action action) {
        testing::internal::CaptureStdout();
        action();
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    // Runs the action with the kit's calls recorded and returns the file
    // names of the clips it played, in order; its standard output goes to
    // log when one is given.
    template <typename Action>
    std::vector<std::string> clipsPlayedBy(Action action, std::string* log = nullptr) {
        headless::clearCalls();
        headless::recordCalls(true);
        const std::string out = quietly(action);
        headless::recordCalls(false);
        if (log != nullptr) *log = out;
        return playedClips();
    }
    static std::vector<std::string> playedClips();

    // The sixteen values of the progress file in the program folder; empty
    // while no save has written it.
    std::vector<int> savedProgress() const;

    // One pass of the world interactions, its diagnostics swallowed.
    void pass();
};

// A map of `width` x `height` cells, empty but for a solid bottom row.
std::vector<std::vector<int>> groundedMap(int width, int height);
