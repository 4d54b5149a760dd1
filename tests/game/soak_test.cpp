// The soak: a long random session of the real game from each of the ten
// levels (soak_fixture.h), sound after every frame (soak_checks.cpp).
//
// PELMOX_SOAK_FRAMES sets the frames per level and PELMOX_SOAK_SEED the seed
// family, for longer or other runs; PELMOX_SOAK_TRACE_FROM and _TO print a
// line per frame of that stretch on the standard error, to follow a break.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "soak_fixture.h"

namespace {

constexpr long kDefaultFrames = 4000;

TEST_P(Soak, ARestlessPlayerNeverBreaksTheGame) {
    const int level = GetParam();
    const int frameCount = static_cast<int>(envNumber("PELMOX_SOAK_FRAMES", kDefaultFrames));
    const uint64_t seed = static_cast<uint64_t>(envNumber("PELMOX_SOAK_SEED", 1)) * 100 + static_cast<uint64_t>(level);
    outputOf([&] { run(level, seed, frameCount); });
    RecordProperty("run", summary());
    std::printf("level %d, seed %llu, %d frames: %s\n", level, static_cast<unsigned long long>(seed), frameCount,
                summary().c_str());
    for (const Break& b : breaks) ADD_FAILURE() << b.kind << " -- " << b.detail << " (seed " << seed << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Soak, testing::Range(0, 10), [](const testing::TestParamInfo<int>& info) {
    return "level" + std::to_string(info.param);
});

}  // namespace
