// The progress file as the game reads it at start-up: any bytes in
// "Pelmox_config" load into values the game can play with, and saving and
// loading those again gives the same values back.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_files.h"
#include "game/player.h"
#include "game/shop_item.h"
#include "platform/headless.h"
#include "world/file_routines.h"

namespace {

void copyValues(const Player& p, int32_t* values) {
    const int32_t fields[] = {p.coins,    p.xpLevel,  p.skillPoints, p.xp,       p.lives,    p.keys,
                              p.jumpLevel, p.strength, p.armour,      p.owned[0], p.owned[1], p.owned[2],
                              p.owned[3], p.owned[4], p.owned[5],    p.owned[6]};
    for (int i = 0; i < 16; ++i) values[i] = fields[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    headless::setProgramFolder(fuzz::workFolder());
    fuzz::writeInputFile(kProgressFileName, data, size);

    Player first;
    first.loadConfig();
    FUZZ_CHECK(first.lives == 4 && first.keys == 0);
    FUZZ_CHECK(first.coins >= 0 && first.xpLevel >= 0 && first.skillPoints >= 0);
    FUZZ_CHECK(first.xp >= 0 && first.xp < 20);
    for (int32_t upgrade : {first.jumpLevel, first.strength, first.armour}) {
        FUZZ_CHECK(upgrade >= 0 && upgrade <= kUpgradeLimit);
    }

    first.saveConfig();
    Player second;
    second.loadConfig();
    int32_t before[16], after[16];
    copyValues(first, before);
    copyValues(second, after);
    for (int i = 0; i < 16; ++i) FUZZ_CHECK(before[i] == after[i]);
    return 0;
}
