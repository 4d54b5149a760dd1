// A whole game started headless in the test's own program folder, which
// holds only small stand-in pictures (a sprite sheet, so that start-up goes
// through, and the level pictures, so that the layers are drawn and logged).
// There are no sounds, music, font or full-screen pictures: those calls are
// still made and logged, and draw or play nothing.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/headless_test.h"

class Game;
class Player;

class GameTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` passes of the main loop: update, then render (whose
    // present advances the test clock and applies the key script).
    void frames(int count = 1);
    // One pass of the main loop for long plays: the update, and the render
    // only every eighth pass (it takes most of a pass); the other passes are
    // updateOnly(). Skipping renders plays the same game: drawing changes
    // nothing, as render_only_draws_test.cpp checks on every screen.
    void quickFrame();
    // The update of one pass without its render: the clock steps by 12 or
    // 13 ms as the present would have stepped it.
    void updateOnly();

    // Holds a key for one pass and releases it in the next one: the key's
    // latch fires in the second pass.
    void press(int kitKey);
    // Passes until the fade to black has run and the screen has changed.
    void finishFade();

    // Stops the automatic clock and makes the next update measure from now,
    // so that advanceClock gives the exact frame time.
    void syncClock();

    // Releases the game and all it holds, as the end of the program does.
    void endGame();

    // Builds a level as the level map does and passes the get-ready pause.
    void startPlaying(int levelIndex);

    // Puts the player in the cell (column, row) of the map, still and in the
    // air: the box (34 x 50 in the middle of the 60 x 60 frame) inside the
    // column, its feet on the bottom of the cell.
    void putPlayerInCell(int column, int row);
    // Puts the player in the door cell (the bottom-right cell of the door's
    // picture) of the first tile with the profile slot's property, to settle
    // on its floor; false when the map has none.
    bool putPlayerOnDoor(int slot);

    // Gives the game a font from plain white strips of the font's sizes
    // ("fonte.png", "numbers.png" in the test's folder), so that texts and
    // numbers are drawn and logged.
    void addFont();

    // The kit calls of one pass of render(), in order.
    std::vector<headless::KitCall> renderCalls();

    Game* game = nullptr;

private:
    int quickFrameCount = 0;
    bool longClockStep = false;
};

// The sixteen values of the progress file, in the file's order.
using ProgressValues = std::array<int32_t, 16>;
ProgressValues progressValuesOf(const Player& player);

// Runs the action and returns what the game wrote to the standard output
// meanwhile, which stays out of the test's own output.
template <typename Action>
std::string outputOf(Action action) {
    testing::internal::CaptureStdout();
    action();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// The coin value the player has taken that is still flying to the coin
// counter (a coin 1, a big coin 5).
int coinsInFlight(const Game& game);

// The index of the first call of `op` on `picture` at or after `from`; -1
// when there is none.
int findCall(const std::vector<headless::KitCall>& calls, const std::string& op,
             const std::string& picture, int from = 0);
// The index of the last such call; -1 when there is none.
int findLastCall(const std::vector<headless::KitCall>& calls, const std::string& op,
                 const std::string& picture);
