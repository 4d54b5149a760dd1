// The kit's clock (active time, wrap-around, background time), the frame
// pacer that holds 80 frames a second, and the headless test clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/active_clock.h"
#include "platform/frame_pacer.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "support/headless_test.h"

namespace {

constexpr int64_t kMs = 1000;  // microseconds

TEST(ActiveClock, CountsMillisecondsLeavingOutBackgroundTime) {
    struct Case {
        const char* name;
        int64_t startUs;
        std::vector<std::pair<int64_t, int64_t>> background;  // spans, us
        int64_t nowUs;
        uint32_t expected;
    };
    const int64_t wrap = int64_t(1) << 32;  // milliseconds
    const Case cases[] = {
        {"at the start", 5000 * kMs, {}, 5000 * kMs, 0},
        {"whole milliseconds only", 0, {}, 12999, 12},
        {"one background span left out", 0, {{100 * kMs, 5100 * kMs}}, 5200 * kMs, 200},
        {"two spans", 0, {{10 * kMs, 20 * kMs}, {30 * kMs, 45 * kMs}}, 100 * kMs, 75},
        {"a span that goes back counts nothing", 0, {{50 * kMs, 40 * kMs}}, 100 * kMs, 100},
        {"wraps at 2^32 ms", 0, {}, (wrap + 5) * kMs, 5},
        {"wraps after background too", 7 * kMs, {{0, 1000 * kMs}}, (wrap + 1000 + 7 + 3) * kMs, 3},
    };
    for (const Case& c : cases) {
        ActiveClock clock;
        clock.start(c.startUs);
        for (auto span : c.background) clock.leaveOut(span.first, span.second);
        EXPECT_EQ(c.expected, clock.milliseconds(c.nowUs)) << c.name;
    }
}

TEST(FramePacer, HoldsEightyFramesASecondWithoutCatchUpBursts) {
    FramePacer pacer;
    pacer.setRate(80);
    ASSERT_EQ(12500, pacer.periodMicroseconds());
    struct Step {
        int64_t now, wake;
    };
    const Step steps[] = {
        {1000, 1000},       // the first frame sets the schedule
        {5000, 13500},      // waits for its deadline
        {14000, 26000},     //
        {39000, 39000},     // half a millisecond late: no wait, schedule kept
        {42000, 51000},     // the next frame is shorter and back on time
        {200000, 200000},   // a stall: no wait, and the schedule starts afresh
        {201000, 212500},   // a whole period after the stall, not a burst
        {213000, 225000},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.wake, pacer.frameEnd(s.now)) << "at " << s.now;
    }
}

TEST(FramePacer, FramesOfSteadyWorkEndExactlyOnTheSchedule) {
    FramePacer pacer;
    pacer.setRate(80);
    int64_t now = 0;
    int64_t end = pacer.frameEnd(now);
    for (int frame = 1; frame <= 800; ++frame) {
        now = end + 3000 + (frame % 7) * 1000;  // 3 to 9 ms of work
        end = pacer.frameEnd(now);
    }
    EXPECT_EQ(800 * 12500, end);  // 800 frames in exactly ten seconds
}

TEST(FramePacer, RatesAndRestart) {
    FramePacer pacer;
    pacer.setRate(60);
    EXPECT_EQ(16667, pacer.periodMicroseconds());
    pacer.setRate(0);
    EXPECT_EQ(500, pacer.frameEnd(500));
    EXPECT_EQ(600, pacer.frameEnd(600));  // no cap
    pacer.setRate(80);
    EXPECT_EQ(0, pacer.frameEnd(0));
    EXPECT_EQ(12500, pacer.frameEnd(100));
    pacer.restart();  // back from the background
    EXPECT_EQ(900000, pacer.frameEnd(900000));
    EXPECT_EQ(912500, pacer.frameEnd(900100));
}

// The wait is never short of its deadline, whether it sleeps first or only
// spins, and one already past returns at once (how late it may wake is a
// matter for the measurements, not for a test).
TEST(FramePacer, AWaitEndsNoEarlierThanItsDeadline) {
    for (int64_t ahead : {-5000, 0, 50, 150, 250, 3000, 12500}) {
        const int64_t deadline = steadyMicroseconds() + ahead;
        waitUntilMicroseconds(deadline);
        EXPECT_GE(steadyMicroseconds(), deadline) << ahead << " us ahead";
    }
}

class HeadlessClock : public HeadlessTest {};

TEST_F(HeadlessClock, EachPresentStepsTwelveThenThirteenMilliseconds) {
    std::vector<uint32_t> readings{KSystem::ActiveMilliseconds()};
    for (int i = 0; i < 8; ++i) {
        present();
        readings.push_back(KSystem::ActiveMilliseconds());
    }
    EXPECT_EQ((std::vector<uint32_t>{0, 12, 25, 37, 50, 62, 75, 87, 100}), readings);
    EXPECT_EQ(8u, headless::frameCount());
}

TEST_F(HeadlessClock, SetByHandAndAcrossTheWrap) {
    headless::setClock(4294967290u);
    EXPECT_EQ(4294967290u, KSystem::ActiveMilliseconds());
    present();
    const uint32_t after = KSystem::ActiveMilliseconds();
    EXPECT_EQ(6u, after);
    EXPECT_EQ(12u, after - 4294967290u);  // the elapsed time survives the wrap

    headless::setAutoClock(false);
    present(3);
    EXPECT_EQ(6u, KSystem::ActiveMilliseconds());
    headless::advanceClock(4294967295u);
    EXPECT_EQ(5u, KSystem::ActiveMilliseconds());
}

TEST_F(HeadlessClock, BackgroundTimeIsCountedButNotShown) {
    present();
    ASSERT_EQ(12u, KSystem::ActiveMilliseconds());
    headless::setWindowActive(false, 5000);
    present();  // waits 5 s in the background, then the frame goes on
    EXPECT_EQ(25u, KSystem::ActiveMilliseconds());
    EXPECT_EQ(5000u, headless::backgroundMilliseconds());
    present();  // active again
    EXPECT_EQ(37u, KSystem::ActiveMilliseconds());
    EXPECT_EQ(5000u, headless::backgroundMilliseconds());

    headless::setWindowActive(false, 300);
    headless::setWindowActive(true);  // back before the present
    present();
    EXPECT_EQ(5000u, headless::backgroundMilliseconds());
}

TEST_F(HeadlessClock, ResetStartsAgainAtZero) {
    headless::setClock(777);
    headless::setAutoClock(false);
    present(2);
    headless::reset();
    EXPECT_EQ(0u, KSystem::ActiveMilliseconds());
    EXPECT_EQ(0u, headless::frameCount());
    present();
    EXPECT_EQ(12u, KSystem::ActiveMilliseconds());  // automatic steps again
}

}  // namespace
