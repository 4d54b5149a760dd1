// A game played pass by pass through its main loop, with the keys held as
// the player holds them, for the plays that run through several screens:
// deaths in every kind of place, the warp rooms and the shop of the real
// levels, things done at awkward moments. Every pass checks what must never
// happen to the player's actor, and every death is followed through the
// dying screen, the lives in the game and in the progress file, and the
// player's return to a sane place (or game over and the title).
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "world/actor.h"
#include "world_fixture.h"

// The names of the states, for the failure messages.
const char* screenName(ScreenState state);
const char* moveName(MoveState state);
void PrintTo(ScreenState state, std::ostream* out);
void PrintTo(MoveState state, std::ostream* out);

// Set (to anything) in the environment, PELMOX_LONG_PLAY draws every pass
// and gives the sanitizer build the whole sweeps of the normal build.
bool longPlay();
// The sanitizer build, where the game runs several times slower, plays
// shorter sweeps unless PELMOX_LONG_PLAY is set.
bool shortSweeps();

class RealPlayTest : public WorldTest {
public:
    struct Cell {
        int column, row;
    };

    void SetUp() override;

    // Passes of the main loop, the game's printing swallowed. The clock
    // steps 12 and 13 ms in turn, as the present steps it (10 game ms a
    // pass). The frame is drawn at every change of screen or dialog and
    // every fortieth pass (half a second) between them: drawing changes
    // nothing in the game and takes nearly all the time of a pass.
    void run(int count);
    // Passes until the condition holds, at most `limit`; the passes run.
    int runUntil(const std::function<bool()>& done, int limit);

    using WorldTest::hero;
    MoveState moving() const;
    // How many actors of the kind the sprite bank holds now.
    int countOf(int kind) const;

    // Builds the rows (one character a cell: the legend of
    // support/level_fixture.h, and * spring, R rotating platform, M sliding platform, C caterpillar,
    // B bee, X warp door 1, E level exit, $ shop door) as level 0 would be
    // started from the level map, and passes the get-ready pause.
    void enterMap(const std::vector<std::string>& rows);
    // A real level, as the level map starts it; the monsters' random draws
    // start afresh, so that each case plays the same.
    void enterLevel(int index);
    // Into warp room `room` of the current level, or out of it, and through
    // the get-ready pause.
    void throughWarpRoom(int room);

    void hold(int key, bool down);
    void releaseAll();
    // Holds the key for one pass and lets it go in the next.
    void tap(int key);

    // The lives in the progress file; -1 before the first save.
    int savedLives() const;

    // The cells of the current map whose property is the slot's code.
    std::vector<Cell> cellsOf(int slot) const;
    // Drops the player, still, with its centre in the cell.
    void standOn(Cell cell);

    // A blow that kills at once.
    void kill();

    // The player is alive inside the map, its collision box clear of solid
    // tiles, and after `idle` passes without a key it rests (on the ground,
    // a platform, a rope or in water) instead of falling.
    void expectSaneAndSettled(const std::string& where, int idle = 200);
    // From a death that has just happened, or that what the play has set up
    // is about to cause: the dying screen within `fallLimit` passes, lasting
    // at least 190; one life less in the game and in the file; the get-ready
    // pause and play again in a sane place. With the last life: game over,
    // then the title with four lives.
    void expectDeathCycle(int livesBefore, const std::string& where, int fallLimit = 2000);

private:
    void loopPass();
    void checkFrame();
    bool solidAt(int px, int py) const;

    bool longStep_ = false;
    int passes_ = 0;
    ScreenState drawnState_ = ScreenState::None;
    DialogKind drawnDialog_ = DialogKind::None;
};
