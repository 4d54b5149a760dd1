// Stalled frames in the real levels: when the machine is busy or wakes from
// sleep, one frame can take far longer than the 12 or 13 ms of the present,
// or the clock can even read a little less than before (which the 32-bit
// wrap turns into about 49.7 days). Such a frame must not throw the player
// through a floor, into a wall or across a pit.
//
// What it proves: a restless runner plays every level through the keyboard
// only (arrows, Space, Shift; no Up, so it stays in the level and out of
// doors). At moments of its play the game is copied (a forked process per
// row of the table) and each copy takes one frame of the row's length, then
// plays on with the same keys for a second and a quarter. A copy whose player
// dies in that time, or whose living player stays inside a wall for the last
// half second of it, counts against its row. No stalled row may count more
// than the rows of a normal frame (12 or 13 ms) taken at the same moments.
//
// What it does not prove: it does not look at the monsters, shots or
// platforms caught in the stall, nor at stalls while paused, in a warp room
// or in the shop; and a death that a normal frame would also have led to
// counts in both rows alike. Each level (and each new try after a game
// over) is entered by setting the level map's cursor and building the
// level as the level map does, not by the keys of the title and the level
// map, and the clock is stepped by hand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/player.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "soak_fixture.h"
#include "world/actor.h"
#include "world/random.h"

namespace {

// The rows of the table: the kit milliseconds of the one long frame. The
// first two are the present's normal frames; the last is the clock read one
// millisecond back.
const uint32_t kStalls[] = {12, 13, 25, 50, 100, 250, 500, 1000, 2000, 4294967295u};
constexpr int kRows = static_cast<int>(sizeof kStalls / sizeof kStalls[0]);
constexpr int kNormalRows = 2;

constexpr int kAfterFrames = 100;  // played after the long frame
constexpr int kWallFrames = 40;    // the last frames of those that count a wall

// How many moments per level; the sanitizer build runs several times
// slower and takes fewer (PELMOX_STALL_MOMENTS sets another number).
int momentsPerLevel() {
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kMoments = 30;
#else
    constexpr long kMoments = 100;
#endif
    return static_cast<int>(envNumber("PELMOX_STALL_MOMENTS", kMoments));
}

// Mostly running right and jumping, now and then back, crouching or firing.
const HeldKey kRunnerKeys[] = {
    {KitKeyRight, 'R', 6, 20, 160}, {KitKeyLeft, 'L', 40, 5, 60},      {KitKeySpace, 'S', 10, 1, 50},
    {KitKeyDown, 'D', 90, 1, 20},   {KitKeyLeftShift, 's', 25, 1, 30},
};
constexpr int kRunnerKeyCount = static_cast<int>(sizeof kRunnerKeys / sizeof kRunnerKeys[0]);

struct Outcome {
    int32_t died = 0;
    int32_t leftInWall = 0;
};

class StalledFrames : public GameTest, public testing::WithParamInterface<int> {
protected:
    // Builds the level as the level map does, passes the get-ready pause,
    // and from then on steps the clock by hand.
    void enter(int level) {
        headless::setAutoClock(true);
        startPlaying(level);
        syncClock();
    }

    // One pass of the main loop without the drawing, after `kitMilliseconds`
    // on the clock.
    void pass(uint32_t kitMilliseconds) {
        headless::advanceClock(kitMilliseconds);
        game->update();
    }
    void normalPass() {
        pass(longStep ? 13u : 12u);
        longStep = !longStep;
    }

    void steer() {
        holdKeysAtRandom(kRunnerKeys, kRunnerKeyCount, dice, frame, held, holdUntil,
                         [this](int key, bool down) { hold(key, down); });
    }
    void hold(int key, bool down) {
        held[key] = down;
        headless::setKey(key, down);
    }
    void releaseAll() {
        for (const HeldKey& k : kRunnerKeys) hold(k.key, false);
    }

    bool playing() const {
        const Actor* hero = game->player->actor;
        return game->state == ScreenState::Playing && hero != nullptr && !hero->dead;
    }

    // In a forked copy of the game: the long frame, then the same runner.
    Outcome afterStall(uint32_t stall) {
        Outcome out;
        const int livesBefore = game->player->lives;
        pass(stall);
        int inWall = 0;
        for (int i = 0; i < kAfterFrames; ++i) {
            if (game->state == ScreenState::Dying || game->player->lives < livesBefore ||
                (game->player->actor != nullptr && game->player->actor->dead)) {
                out.died = 1;
                return out;
            }
            inWall = playing() && playerInsideWall(*game) ? inWall + 1 : 0;
            ++frame;
            steer();
            normalPass();
        }
        out.leftInWall = inWall >= kWallFrames ? 1 : 0;
        return out;
    }

    // Every row from the game as it is now, each in a copy of the process.
    void tryEveryRow(Outcome (&outcomes)[kRows]) {
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t children[kRows];
        int pipes[kRows];
        for (int r = 0; r < kRows; ++r) {
            int fds[2];
            ASSERT_EQ(0, pipe(fds));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(fds[0]);
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, 1);
                dup2(quiet, 2);
                const Outcome o = afterStall(kStalls[r]);
                const bool sent = write(fds[1], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
                _exit(sent ? 0 : 1);
            }
            close(fds[1]);
            children[r] = child;
            pipes[r] = fds[0];
        }
        for (int r = 0; r < kRows; ++r) {
            Outcome o;
            const ssize_t got = read(pipes[r], &o, sizeof o);
            close(pipes[r]);
            int status = 0;
            waitpid(children[r], &status, 0);
            ASSERT_EQ(static_cast<ssize_t>(sizeof o), got) << "the copy for " << kStalls[r] << " ms ended early";
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            outcomes[r] = o;
        }
    }

    SoakDice dice{1};
    int frame = 0;
    bool longStep = false;
    bool held[64] = {};
    int holdUntil[64] = {};
};

TEST_P(StalledFrames, NoStallKillsOrWallsThePlayerMoreThanANormalFrame) {
    const int level = GetParam();
    dice = SoakDice(7000 + static_cast<uint64_t>(level));
    resetGameRand();
    const int moments = momentsPerLevel();
    Outcome total[kRows];
    int tried = 0;
    outputOf([&] {
        enter(level);
        int nextMoment = dice.between(30, 90);
        for (frame = 0; tried < moments && frame < moments * 400 && !HasFatalFailure(); ++frame) {
            const ScreenState s = game->state;
            if (s == ScreenState::Title || s == ScreenState::LevelMap || s == ScreenState::Credits) {
                releaseAll();
                enter(level);  // after a game over: again
            }
            steer();
            if (frame >= nextMoment && playing() && !playerInsideWall(*game)) {
                Outcome outcomes[kRows];
                tryEveryRow(outcomes);
                for (int r = 0; r < kRows; ++r) {
                    total[r].died += outcomes[r].died;
                    total[r].leftInWall += outcomes[r].leftInWall;
                }
                ++tried;
                nextMoment = frame + dice.between(30, 90);
            }
            normalPass();
        }
    });
    releaseAll();
    ASSERT_EQ(moments, tried) << "the runner was not in play often enough";

    std::string table = "level " + std::to_string(level) + ", " + std::to_string(tried) + " moments:";
    for (int r = 0; r < kRows; ++r) {
        table += " " + std::to_string(kStalls[r]) + " ms " + std::to_string(total[r].died) + " died " +
                 std::to_string(total[r].leftInWall) + " in a wall;";
    }
    std::printf("%s\n", table.c_str());
    RecordProperty("stalls", table);
    // A normal frame's count: the worse of the two normal rows.
    const int normalDied = std::max(total[0].died, total[1].died);
    const int normalInWall = std::max(total[0].leftInWall, total[1].leftInWall);
    for (int r = kNormalRows; r < kRows; ++r) {
        EXPECT_LE(total[r].died, normalDied) << kStalls[r] << " ms";
        EXPECT_LE(total[r].leftInWall, normalInWall) << kStalls[r] << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StalledFrames, testing::Range(0, 10),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
