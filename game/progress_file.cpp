// The progress file "Pelmox_config": the sixteen progress values of the
// player as one line of decimal numbers separated by blanks, read once at
// start-up and rewritten whole after every change that play and the shop
// save.
#include "game/progress_file.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/player.h"
#include "game/shop_item.h"
#include "platform/file_store.h"
#include "platform/system.h"
#include "world/file_routines.h"

namespace {

constexpr int kValueCount = 16;
constexpr const char* kFormat = "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d";

// The highest count of coins, experience levels or skill points taken from
// the file: far above anything play gives, and far enough below the int
// limit that play can keep adding to it.
constexpr int32_t kCounterCeiling = 999999999;
constexpr int32_t kXpCeiling = 19;

// The sixteen values in the file's order.
int32_t* valueSlot(Player& p, int place) {
    switch (place) {
    case 0: return &p.coins;
    case 1: return &p.xpLevel;
    case 2: return &p.skillPoints;
    case 3: return &p.xp;
    case 4: return &p.lives;
    case 5: return &p.keys;
    case 6: return &p.jumpLevel;
    case 7: return &p.strength;
    case 8: return &p.armour;
    default: return &p.owned[place - 9];
    }
}

// Reads one number as "%d" would: blanks skipped, an optional sign, decimal
// digits; a number beyond the int range saturates at its limit. False (and
// the text left where it was) when no number starts here.
bool readNumber(const char*& text, int32_t& value) {
    const char* at = text;
    while (isspace(static_cast<unsigned char>(*at))) ++at;
    bool negative = false;
    if (*at == '+' || *at == '-') negative = *at++ == '-';
    if (!isdigit(static_cast<unsigned char>(*at))) return false;
    int64_t magnitude = 0;
    for (; isdigit(static_cast<unsigned char>(*at)); ++at) {
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (*at - '0');
    }
    if (negative) {
        value = magnitude > -static_cast<int64_t>(INT32_MIN) ? INT32_MIN : static_cast<int32_t>(-magnitude);
    } else {
        value = magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
    }
    text = at;
    return true;
}

int32_t clampTo(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

// Values an edited or damaged file may hold that would break the game:
// negative counts, upgrades beyond the shop's three levels (a huge jump
// level throws the player off the map, a negative strength heals monsters),
// and counters so high that the next coin or point would overflow.
void keepPlayable(Player& p) {
    p.coins = clampTo(p.coins, 0, kCounterCeiling);
    p.xpLevel = clampTo(p.xpLevel, 0, kCounterCeiling);
    p.skillPoints = clampTo(p.skillPoints, 0, kCounterCeiling);
    p.xp = clampTo(p.xp, 0, kXpCeiling);
    p.jumpLevel = clampTo(p.jumpLevel, 0, kUpgradeLimit);
    p.strength = clampTo(p.strength, 0, kUpgradeLimit);
    p.armour = clampTo(p.armour, 0, kUpgradeLimit);
}

void newGameValues(Player& p) {
    for (int place = 0; place < kValueCount; ++place) *valueSlot(p, place) = 0;
    p.lives = 4;
}

// One line for a run of failed saves: the progress played since the last
// save that went through is not on the disk.
void reportSaveFailure() {
    const std::string failure = saveFailureToReport();
    if (!failure.empty()) std::fprintf(stderr, "PELMOX: cannot save the progress file %s\n", failure.c_str());
}

}  // namespace

void Player::loadConfig() {
    printf("loadConfig : %s\n", kProgressFileName);
    newGameValues(*this);
    if (files == nullptr) return;

    // The kit's path buffer is shared: keep a copy.
    const std::string path = KSystem::PathInProgramFolder(kProgressFileName);
    int error = 0;
    const int fd = KFileStore::OpenForReading(path.c_str(), &error);
    if (fd < 0) {
        // No file is a new game; anything else in its place is one too, said.
        if (error != ENOENT) {
            std::fprintf(stderr, "PELMOX: cannot read the progress file %s: %s\n", path.c_str(),
                         KFileStore::DescribeError(error).c_str());
        }
        return;
    }
    char* text = readWholeFile(fd);
    if (text == nullptr) return;
    printf("loadConfig datas : %s\n", text);

    if (strlen(text) >= 10) {
        // The numbers before the first thing that is not one, in file order;
        // the values after it stay 0, and numbers beyond the sixteenth are
        // not read.
        const char* at = text;
        for (int place = 0; place < kValueCount; ++place) {
            if (!readNumber(at, *valueSlot(*this, place))) break;
        }
        keepPlayable(*this);
        keys = 0;
        lives = 4;
    }
    free(text);
}

void Player::saveConfig() {
    if (files == nullptr) return;
    char buffer[256] = {0};
    snprintf(buffer, sizeof buffer, kFormat, coins, xpLevel, skillPoints, xp, lives, keys, jumpLevel,
             strength, armour, owned[0], owned[1], owned[2], owned[3], owned[4], owned[5], owned[6]);
    if (!WriteToFile(buffer)) reportSaveFailure();
}

void finishSaving() {
    if (!waitForSaves()) reportSaveFailure();
}
