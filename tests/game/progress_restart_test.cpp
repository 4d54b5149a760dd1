// A player's progress across a quit and a new start: a whole session of
// play (coins, a key, monsters stomped for experience, shop purchases, lives
// lost, a level finished, a game over, a quit through the quit question),
// the game ended as the program ends it, and a new game started in the same
// program folder, which must find everything the player earned and nothing
// more. Then progress files that are damaged or stand in the way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "game/shop_item.h"
#include "game_fixture.h"
#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/sound.h"
#include "platform/user_input.h"
#include "support/save_files.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/level.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world/geometry.h"

namespace {

namespace fs = std::filesystem;
using Values = ProgressValues;

Values valuesOf(const Player& p) { return progressValuesOf(p); }

std::string text(const Values& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? " " : "") + std::to_string(v[i]);
    return out;
}

// The sixteen numbers of a whole progress file; false when the text is not
// sixteen numbers and nothing else.
bool parseWhole(const std::string& s, Values& v) {
    std::istringstream in(s);
    for (int32_t& x : v) {
        if (!(in >> x)) return false;
    }
    std::string rest;
    return !(in >> rest);
}

class ProgressRestart : public GameTest {
protected:
    std::string filePath() const { return pathIn("Pelmox_config"); }
    std::string fileText() const {
        std::ifstream in(filePath(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void writeFile(const std::string& bytes) {
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The program started again in the same folder.
    void startAgain() {
        endGame();
        game = new Game();
        bool started = false;
        outputOf([&] { started = game->init(); });
        ASSERT_TRUE(started);
    }

    const std::string* untouched = nullptr;  // a damaged file not yet saved over
    // Every save the game made so far left a whole file of sixteen numbers
    // that matches the player, and no temporary file.
    void checkFileAfterFrame(const char* moment) {
        if (!fs::is_regular_file(filePath()) || (untouched != nullptr && fileText() == *untouched)) return;
        Values v{};
        ASSERT_TRUE(parseWhole(fileText(), v)) << moment << ": \"" << fileText() << "\"";
        EXPECT_TRUE(savefiles::temporariesBeside(filePath()).empty()) << moment;
    }
    void play(int count, const char* moment) {
        for (int i = 0; i < count; ++i) {
            frames(1);
            checkFileAfterFrame(moment);
        }
    }

    // The player stands on the actor (a coin, a key) and takes it; a coin
    // is waited for until it reaches the counter.
    bool takeActor(Actor* a) {
        Actor* hero = game->player->actor;
        hero->position->x = a->position->x;
        hero->position->y = a->position->y;
        hero->velocity->x = hero->velocity->y = 0.0f;
        for (int i = 0; i < 5 && !a->collected && !a->expired; ++i) play(1, "taking");
        if (!a->collected && !a->expired) return false;
        for (int i = 0; i < 400 && coinsInFlight(*game) > 0; ++i) play(1, "coin flying");
        return coinsInFlight(*game) == 0;
    }

    Vec2 safe{0.0f, 0.0f};
    bool exists(const Actor* p) const {
        for (const Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (a == p) return true;
        }
        return false;
    }
    int countOf(int kind) const {
        int n = 0;
        for (const Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (a->kind == kind && !a->collected && !a->expired) n += 1;
        }
        return n;
    }
    std::vector<Vec2> placesOf(int kind) const {
        std::vector<Vec2> out;
        for (const Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (a->kind == kind && !a->collected && !a->expired) out.emplace_back(a->position->x, a->position->y);
        }
        return out;
    }
    std::vector<Actor*> monstersNow() const {
        std::vector<Actor*> out;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (SpriteKind::isMonster(a->kind) && !a->dead) out.push_back(a);
        }
        return out;
    }
    // The player put where a pickup is, for a few frames, then waiting for
    // the coins to reach the counter.
    void walkTo(const Vec2& at) {
        Actor* hero = game->player->actor;
        hero->position->x = at.x;
        hero->position->y = at.y;
        hero->velocity->x = hero->velocity->y = 0.0f;
        play(2, "taking");
        hero->position->x = safe.x;  // back on the ground of the start
        hero->position->y = safe.y;
        hero->velocity->x = hero->velocity->y = 0.0f;
        for (int i = 0; i < 400 && coinsInFlight(*game) > 0; ++i) play(1, "coin flying");
        backToPlay();
    }
    // After a death on the way: the dying screen and the get-ready pause.
    void backToPlay() {
        if (game->state == ScreenState::Playing && game->player->actor->dead) {
            for (int i = 0; i < 400 && game->state == ScreenState::Playing; ++i) play(1, "falling dead");
        }
        for (int i = 0; i < 400 && game->state == ScreenState::Dying; ++i) play(1, "dying");
        for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) play(1, "get ready");
    }

    // The player drops on the monster from above until it is dead.
    bool stomp(Actor* monster) {
        Actor* hero = game->player->actor;
        for (int tries = 0; tries < 20 && exists(monster) && !monster->dead; ++tries) {
            hero->dead = false;
            hero->hp = 4.0f;
            hero->position->x = monster->position->x;
            hero->position->y = monster->position->y - 40.0f;
            hero->velocity->x = 0.0f;
            hero->velocity->y = 0.6f;
            hero->profile.state = MoveState::Airborne;
            for (int i = 0; i < 12 && exists(monster) && !monster->dead; ++i) play(1, "stomping");
            if (!exists(monster)) return true;
            play(20, "after a stomp");
            backToPlay();
        }
        return !exists(monster) || monster->dead;
    }

    // A coin where the player stands, taken and flown to the counter.
    void takeOneCoin() {
        const Actor* hero = game->player->actor;
        game->sprites->createActor(SpriteKind::Coin, game->coinDef, static_cast<int>(hero->position->x),
                                   static_cast<int>(hero->position->y), 0.0f, 0.0f);
        for (int i = 0; i < 400 && (i < 2 || coinsInFlight(*game) > 0); ++i) play(1, "coin");
    }

    bool standOnDoor(int slot) {
        if (!putPlayerOnDoor(slot)) return false;
        play(30, "at a door");
        return game->player->actor->isOnGround();
    }

    void pressKey(int key, const char* moment) {
        headless::setKey(key, true);
        play(1, moment);
        headless::setKey(key, false);
        play(1, moment);
    }

    // Buys the shop item `item` from the top of the list: down to it, Return,
    // Right to "yes", Return.
    void buyInShop(int item) {
        for (int i = 0; i < item; ++i) pressKey(KitKeyDown, "shop");
        pressKey(KitKeyReturn, "shop");
        pressKey(KitKeyRight, "shop");
        pressKey(KitKeyReturn, "shop");
    }

    // Dies once: the game's own damage, then the dying screen to its end.
    void dieOnce() {
        game->player->hurt(100.0f);
        for (int i = 0; i < 400 && game->state == ScreenState::Playing; ++i) play(1, "falling dead");
        for (int i = 0; i < 400 && game->state == ScreenState::Dying; ++i) play(1, "dying");
        for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) play(1, "get ready");
    }
};

TEST_F(ProgressRestart, EverythingThePlayerEarnedIsThereAfterAQuitAndANewStart) {
    Values beforeQuit{};
    int coinsTaken = 0, kills = 0, keysTaken = 0, livesAfterPickups = 0, coinsFromMonsters = 0;
    outputOf([&] {
        startPlaying(0);
        ASSERT_EQ(game->state, ScreenState::Playing);
        safe = Vec2(game->player->actor->position->x, game->player->actor->position->y);
        // Every coin and the key of level 0, then the monsters, stomped.
        for (Actor* monster : monstersNow()) {
            if (game->state == ScreenState::Playing && stomp(monster)) kills += 1;
        }
        coinsFromMonsters = game->player->coins;
        const int coinsAtStart = countOf(SpriteKind::Coin) + countOf(SpriteKind::BigCoin) * 5;
        // (The coins of the bottom row lie over the spikes.)
        for (const Vec2& at : placesOf(SpriteKind::Coin)) {
            walkTo(at);
        }
        coinsTaken = coinsAtStart - countOf(SpriteKind::Coin) - countOf(SpriteKind::BigCoin) * 5;
        const int keysAtStart = countOf(SpriteKind::Key);
        for (const Vec2& at : placesOf(SpriteKind::Key)) walkTo(at);
        keysTaken = keysAtStart - countOf(SpriteKind::Key);
        livesAfterPickups = game->player->lives;
    });
    ASSERT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->player->coins, coinsFromMonsters + coinsTaken);
    EXPECT_EQ(game->player->keys, keysTaken);
    EXPECT_EQ(game->player->xp, kills);
    ASSERT_GE(game->player->coins, 50);
    Values saved{};
    ASSERT_TRUE(parseWhole(fileText(), saved));
    EXPECT_EQ(saved, valuesOf(*game->player)) << "what the player has is not what was saved";

    // The shop: the big gun shots (50 coins); the jump upgrade cannot be
    // bought (no skill points) and must not be saved.
    const int coinsBeforeShop = game->player->coins;
    outputOf([&] {
        game->enterShop();
        play(2, "shop open");
        buyInShop(ShopItem::BigGunShots);
    });
    EXPECT_EQ(game->player->owned[0], 1);
    EXPECT_EQ(game->player->coins, coinsBeforeShop - 50);
    outputOf([&] {
        pressKey(KitKeyUp, "shop");
        pressKey(KitKeyUp, "shop");
        pressKey(KitKeyUp, "shop");  // the jump upgrade
        pressKey(KitKeyReturn, "shop");
        pressKey(KitKeyRight, "shop");
        pressKey(KitKeyReturn, "shop");  // "Sorry you cannot buy this item"
        pressKey(KitKeyReturn, "shop");
        pressKey(KitKeySpace, "shop");   // back to the level
        for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) play(1, "get ready");
    });
    EXPECT_EQ(game->player->jumpLevel, 0);
    EXPECT_EQ(game->state, ScreenState::Playing);
    ASSERT_TRUE(parseWhole(fileText(), saved));
    EXPECT_EQ(saved, valuesOf(*game->player));

    // Two lives lost, then the level exit.
    outputOf([&] {
        dieOnce();
        dieOnce();
    });
    EXPECT_EQ(game->player->lives, 2);
    bool onDoor = false;
    outputOf([&] {
        onDoor = standOnDoor(ProfileSlot::LevelExit);
        headless::setKey(KitKeyUp, true);
        for (int i = 0; i < 10 && game->state == ScreenState::Playing; ++i) play(1, "exit");
        headless::setKey(KitKeyUp, false);
        for (int i = 0; i < 1000 && game->state == ScreenState::LevelFinished; ++i) play(1, "level finished");
    });
    EXPECT_TRUE(onDoor);
    EXPECT_EQ(game->state, ScreenState::LevelMap);

    // Level 1 to the game over and through it.
    outputOf([&] {
        game->mapCursor = 1;
        game->startLevel();
        for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) play(1, "get ready");
        dieOnce();
        dieOnce();
        for (int i = 0; i < 1000 && game->state == ScreenState::GameOver; ++i) play(1, "game over");
    });
    EXPECT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->player->lives, 4);

    // Level 0 again, a few coins, then the quit question.
    int moreCoins = 0;
    outputOf([&] {
        startPlaying(0);
        for (Actor* a = game->sprites->firstActor; a != nullptr && moreCoins < 3; a = a->next) {
            if (a->kind == SpriteKind::Coin && !a->collected && takeActor(a)) moreCoins += 1;
        }
        pressKey(KitKeyEscape, "quit question");
        pressKey(KitKeyRight, "quit question");
        pressKey(KitKeyReturn, "quit question");
    });
    EXPECT_EQ(game->state, ScreenState::Title);
    beforeQuit = valuesOf(*game->player);
    EXPECT_EQ(beforeQuit[0], coinsFromMonsters + coinsTaken - 50 + moreCoins);

    startAgain();
    Values expected = beforeQuit;
    expected[4] = 4;  // lives start afresh
    expected[5] = 0;  // and keys
    EXPECT_EQ(valuesOf(*game->player), expected)
        << "before the quit: " << text(beforeQuit) << "\nafter the new start: " << text(valuesOf(*game->player));
    EXPECT_EQ(game->state, ScreenState::Title);
}


// A coin the player takes just before answering "yes" to the quit question
// is still flying to the counter; the title must not throw it away, as the
// level exit and the warp doors do not.
TEST_F(ProgressRestart, ACoinStillFlyingWhenThePlayerQuitsIsKept) {
    int before = 0;
    outputOf([&] {
        startPlaying(0);
        play(20, "standing");
        before = game->player->coins;
        const Actor* hero = game->player->actor;
        game->sprites->createActor(SpriteKind::Coin, game->coinDef, static_cast<int>(hero->position->x),
                                   static_cast<int>(hero->position->y), 0.0f, 0.0f);
        play(1, "taking");
    });
    ASSERT_EQ(coinsInFlight(*game), 1);
    outputOf([&] {
        pressKey(KitKeyEscape, "quit question");
        pressKey(KitKeyRight, "quit question");
        pressKey(KitKeyReturn, "quit question");
    });
    ASSERT_EQ(game->state, ScreenState::Title);
    EXPECT_EQ(game->player->coins, before + 1) << "the coin the player took is lost at the quit";
    startAgain();
    EXPECT_EQ(game->player->coins, before + 1) << "the coin the player took is not in the progress file";
}

// Damaged progress files: the game starts, the file stays as it was until
// the player earns something, and the numbers before the first thing that
// is not one are kept (a text under ten characters counts as no file).
struct Damaged {
    const char* name;
    std::string bytes;
    int32_t coinsExpected;  // what the game reads from it
};

class DamagedProgress : public ProgressRestart, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedProgress, StartsAndKeepsWhatCanBeRead) {
    const Damaged& d = GetParam();
    writeFile(d.bytes);
    untouched = &d.bytes;
    startAgain();
    EXPECT_EQ(game->state, ScreenState::Title);
    // Title, level map and back: nothing earned, nothing written.
    outputOf([&] {
        play(2, "title");
        pressKey(KitKeyReturn, "title");
        for (int i = 0; i < 200 && game->state == ScreenState::Title; ++i) play(1, "fade");
        play(5, "map");
    });
    EXPECT_EQ(game->state, ScreenState::LevelMap);
    EXPECT_EQ(fileText(), d.bytes) << "the progress file was rewritten before the player played";
    const Values v = valuesOf(*game->player);
    for (int i : {0, 1, 2, 3, 6, 7, 8}) EXPECT_GE(v[i], 0) << "value " << i;
    for (int i : {6, 7, 8}) EXPECT_LE(v[i], 3) << "value " << i;
    EXPECT_EQ(v[0], d.coinsExpected) << d.name;
    // One coin: the file is whole again.
    outputOf([&] {
        startPlaying(0);
        takeOneCoin();
    });
    Values saved{};
    EXPECT_TRUE(parseWhole(fileText(), saved)) << fileText();
    EXPECT_EQ(saved[0], d.coinsExpected + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgress,
    testing::Values(Damaged{"whole", "480 5 2 7 3 1 2 1 1 1 0 0 1 0 0 0", 480},
                    Damaged{"empty", "", 0},
                    Damaged{"cut after the sixth number", "480 5 2 7 3 1", 480},
                    Damaged{"cut after the fourth number", "480 5 2 7", 0},
                    Damaged{"cut after the second number", "480 5", 0},
                    Damaged{"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0},
                    Damaged{"negative", "-480 -5 -2 -7 -3 -1 -2 -1 -1 -1 0 0 1 0 0 0", 0},
                    Damaged{"huge", "99999999999999 99999999999 5 99 3 1 99 99 99 1 0 0 1 0 0 0", 999999999},
                    Damaged{"with a line end", "480 5 2 7 3 1 2 1 1 1 0 0 1 0 0 0\r\n", 480},
                    Damaged{"saved by a text editor with a byte-order mark",
                            "\xEF\xBB\xBF" "480 5 2 7 3 1 2 1 1 1 0 0 1 0 0 0", 0}),
    [](const testing::TestParamInfo<Damaged>& info) {
        std::string n;
        for (const char* c = info.param.name; *c; ++c) n += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// A folder where the progress file should be: the game starts as a new
// game and plays on; the saves fail and leave the folder as it is.
TEST_F(ProgressRestart, AFolderInPlaceOfTheFileDoesNotStopTheGame) {
    fs::create_directory(filePath());
    startAgain();
    EXPECT_EQ(game->state, ScreenState::Title);
    outputOf([&] {
        startPlaying(0);
        takeOneCoin();
    });
    EXPECT_EQ(game->player->coins, 1);
    EXPECT_TRUE(fs::is_directory(filePath()));
    EXPECT_TRUE(savefiles::temporariesBeside(filePath()).empty());
}

// The title's quit ends the process at once, but not before the last save
// is on the disk: here the disk holds the save back and lets it go a
// little later, from another thread. Proves that the quit waits; it does
// not play (the save is the player's own, called by the test), and the
// process runs apart (a death test), saving in this test's folder.
TEST_F(ProgressRestart, TheTitlesQuitWaitsForTheLastSave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const savefiles::FolderOfTheFirstProcess first(folder());
    const std::string path = first.folder() + "/Pelmox_config";
    EXPECT_EXIT(
        {
            headless::setProgramFolder(first.folder());
            headless::writeSavesInBackground(true);
            headless::holdFileWrites(true);
            game->player->coins = 123;
            outputOf([&] { game->player->saveConfig(); });
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                headless::holdFileWrites(false);
            }).detach();
            frames(1);
            headless::setKey(KitKeyUp, true);  // from "play" up to "quit"
            frames(1);
            headless::setKey(KitKeyUp, false);
            frames(1);
            headless::setKey(KitKeyReturn, true);
            frames(1);
            headless::setKey(KitKeyReturn, false);
            for (int i = 0; i < 200; ++i) frames(1);
            std::exit(7);  // not reached: the quit ends the process
        },
        testing::ExitedWithCode(0), "");
    Values saved{};
    ASSERT_TRUE(parseWhole(savefiles::readBytes(path), saved)) << savefiles::readBytes(path);
    EXPECT_EQ(saved[0], 123);
}

}  // namespace
