// One frame of the world's actors: SpriteBank::update on a 200 x 93 map (the
// size of the largest level) holding 300 actors spread over it: walkers with
// physics and gravity, flyers with physics that bounce off the tiles, and
// pickups that only animate.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "support/level_fixture.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 93;
constexpr int kEachKind = 100;

// Walls round the map, a sunken floor every ten rows with gaps, slopes,
// one-way ledges, pools and ropes along them.
std::vector<std::string> benchMap() {
    std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
    for (int r = 0; r < kHeight; ++r) rows[r][0] = rows[r][kWidth - 1] = '#';
    for (int r = 9; r < kHeight; r += 10) {
        for (int c = 1; c < kWidth - 1; ++c) {
            const int segment = (c + r) % 40;
            if (segment < 3) continue;  // a gap to fall through
            rows[r][c] = 'S';
            if (segment == 10) rows[r - 1][c] = '/';
            if (segment > 10 && segment < 16) rows[r - 1][c] = 'S';
            if (segment >= 22 && segment < 27) rows[r - 1][c] = '~';
            if (segment >= 30 && segment < 34) rows[r - 4][c] = '-';
            if (segment >= 35 && segment < 39) rows[r - 5][c] = 'r';
        }
    }
    for (int c = 0; c < kWidth; ++c) rows[kHeight - 1][c] = 'S';
    return rows;
}

struct World {
    World() : level(fixture::buildLevel(benchMap())) {
        holder.level = level.get();
        fillMasterProfile(bank.profile);
        bank.levelHolder = &holder;
        walkerDef = bank.addSpriteDef(nullptr, SpriteKind::Caterpillar, -1, 80, 4, 481, 57, 48, 40,
                                      40, 30, 0, 0, -1, false);
        flyerDef = bank.addSpriteDef(nullptr, SpriteKind::BeeSwayX, -1, 80, 2, 0, 280, 60, 40, 30,
                                     20, 0, 0, -1, false);
        pickupDef = bank.addSpriteDef(nullptr, SpriteKind::Coin, -1, 100, 10, 0, 214, 24, 24, 24,
                                      24, 0, 0, -1, false);
        bank.spawnFromMap(level.get());
        for (int i = 0; i < kEachKind; ++i) {
            // Spread over the map: a column from a stride, a band of rows.
            const int x = 48 + (i * 389) % (kWidth * 48 - 144);
            const int band = i % 9;
            Actor* walker = bank.createActor(SpriteKind::Caterpillar, walkerDef, x,
                                             band * 480 + 9 * 48 - 60, 0.0f, 0.0f);
            walker->physics = walker->gravity = true;
            walkers.push_back(walker);

            Actor* flyer = bank.createActor(SpriteKind::BeeSwayX, flyerDef, (x + 2000) % 9400 + 48,
                                            band * 480 + 150, i % 2 ? 0.15f : -0.15f, 0.05f);
            flyer->physics = flyer->bounce = true;

            Actor* pickup = bank.createActor(SpriteKind::Coin, pickupDef, (x + 5000) % 9400 + 48,
                                             band * 480 + 300, 0.0f, 0.0f);
            (void)pickup;
        }
        // Let the walkers settle on their floors.
        for (int frame = 0; frame < 100; ++frame) frame_();
    }

    // The walkers keep walking, as the monsters' routine drives them.
    void frame_() {
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->velocity->x = i % 2 ? 0.1f : -0.1f;
        bank.update(10.0f);
    }

    std::unique_ptr<Level> level;
    LevelHolder holder;
    SpriteBank bank;
    int walkerDef = -1, flyerDef = -1, pickupDef = -1;
    std::vector<Actor*> walkers;
};

void BM_SpriteBankUpdate(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.frame_();
        benchmark::ClobberMemory();
    }
    const int actors = 3 * kEachKind;
    state.SetItemsProcessed(state.iterations() * actors);
    state.counters["per_actor"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * actors,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteBankUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
