// A long random session of the real game, from the level of the test's
// parameter on: a seeded, restless player holds and taps the arrows, Space and Shift,
// now and then pauses, rarely opens the quit question and answers it, browses
// the shop, is handed each weapon in turn, shop items, coins and keys, and
// is now and then carried to another open place of the map (next to
// monsters, ropes, water, springs, platforms, doors, warp doors and the shop
// door). When the level ends, the game is over or the title shows, the next
// level starts. After every frame the game must still be sound (see
// soak_checks.cpp).
//
// The player (soak_player.cpp) has its own dice, apart from the game's
// sequence, so that a seed replays the same session.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"

// A xorshift generator: the player's dice.
struct SoakDice {
    uint64_t s;
    explicit SoakDice(uint64_t seed);
    uint32_t next();
    int below(int n);  // 0 to n - 1
    bool oneIn(int n) { return below(n) == 0; }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
};

// A key that a random player holds: how likely a press is in a frame while
// the key is up, and how long it is then held (frames).
struct HeldKey {
    int key;
    char letter;  // in a trace
    int pressOneIn;
    int minHold;
    int maxHold;
};

// The random player's hands in one frame: each of the `count` keys held
// past its time is let go, each key up is pressed by the dice and held
// until its frame in `holdUntil`. `setKey` holds or lets go of a key;
// `held` (by kit key code) says which are held.
void holdKeysAtRandom(const HeldKey* keys, int count, SoakDice& dice, int frame, const bool* held, int* holdUntil,
                      const std::function<void(int key, bool down)>& setKey);

// A whole number from the environment; `fallback` when unset or not above 0.
long envNumber(const char* name, long fallback);
const char* stateName(ScreenState state);
// The middle of the player's frame is inside a solid tile.
bool playerInsideWall(const Game& game);

class Soak : public GameTest, public testing::WithParamInterface<int> {
protected:
    // Plays `frameCount` frames from `firstLevel` on; what went wrong is in
    // `breaks`, the first of each kind.
    void run(int firstLevel, uint64_t seed, int frameCount);
    // What the run went through, on one line.
    std::string summary() const;

    struct Break {
        std::string kind;
        std::string detail;
    };
    std::vector<Break> breaks;

private:
    // --- the run and the player's hands (soak_player.cpp) ---
    void begin(int levelIndex);
    void restartWhenOver();
    void playFrame();
    void setKey(int key, bool down);
    void releaseAll();
    // A scripted stretch: (frames from its start, key, down); key -1 only
    // waits.
    struct Step {
        int at;
        int key;
        bool down;
    };
    void startSequence(std::vector<Step> steps, bool answersQuestion);
    bool runSequence();
    void randomKeys();
    void drive();
    void driveShop();
    void outfit();
    bool openCell(int column, int row) const;
    void carryTo(int column, int row);
    void carry();
    void trace();

    // --- the checks after every frame (soak_checks.cpp) ---
    // What the player has and the screen shows before a frame.
    struct Before {
        ScreenState state;
        bool frozen;  // the quit question open or Escape held: play reads no key
        int coins, lives, keys, skillPoints, coinsInFlight;
        bool inWarpRoom;
    };
    Before snapshot() const;
    void report(const std::string& kind, const std::string& detail);
    void check(const Before& was);
    void checkNumbers(const Before& was);
    void checkPause(const Before& was);
    bool checkPlayer(const Before& was);  // false after a lockup
    void checkScreens(const Before& was);

    SoakDice dice{1};
    int frame = 0;
    bool held[64] = {};
    int holdUntil[64] = {};
    std::vector<Step> sequence;
    int sequenceStart = 0;
    bool sequenceAnswersQuestion = false;
    int shopLeaveAt = -1;

    // Frame marks of the hands, -1 when none, for the checks.
    int spaceLetGoInShopAt = -1;
    int unpauseTapAt = -1;
    int questionAnsweredAt = -1;
    bool pLetGoSinceRead = false;  // since play last read the P key

    // Counters of the checks.
    int deadFrames = 0;
    int sameScreenFrames = 0;
    int insideWallFrames = 0;
    ScreenState lastState = ScreenState::None;

    // What the run went through.
    int levelsStarted = 0;
    int levelsFinished = 0;
    int credits = 0;
    int carried = 0;
    int quitQuestions = 0;
    int warpRooms = 0;
    int keysUsed = 0;
    int entries[12] = {};

    // PELMOX_SOAK_TRACE_FROM / _TO: a line per frame on the standard error.
    int traceFrom = static_cast<int>(envNumber("PELMOX_SOAK_TRACE_FROM", -1));
    int traceTo = static_cast<int>(envNumber("PELMOX_SOAK_TRACE_TO", -1));
    std::string events;
};
